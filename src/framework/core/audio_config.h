// The names of the game's sounds. A value that begins with "Audio/" is a full resource path; any other
// is a name that the audio events play from "Audio/" + name.
#pragma once

#include <string>

namespace Kestrune::AudioConfig {

// AudioManager does not add the folder: its path overloads hand the string to the asset loader
// unchanged, so Click1 stands for "Audio/click1" only on the event route. These are plain
// pointers, and == between two of them compares addresses, not text.
inline constexpr const char* Click1 = "click1";
inline constexpr const char* Click2 = "click2";
inline constexpr const char* BGM = "bgm";
inline constexpr const char* GiftBox = "giftbox";
inline constexpr const char* HPCost = "kouxin";
inline constexpr const char* AddMedal = "medal";
inline constexpr const char* Pass = "pass";
inline constexpr const char* Wrong = "wrong";
inline constexpr const char* Popups = "popups";
inline constexpr const char* Cheer = "cheer";
inline constexpr const char* DailyCoins = "dailycoins";
inline constexpr const char* ChangeCoins = "shouyin";
inline constexpr const char* OpenBox = "openbox";
inline constexpr const char* Coins = "coins";
inline constexpr const char* Fly = "xiu";
inline constexpr const char* Jumpscare = "jumpscare";
inline constexpr const char* Bell = "bell";
inline constexpr const char* Dragon = "dragon";
inline constexpr const char* door = "door";

inline constexpr const char* yinxiao1029_1 = "Level1029/1029 (1)";
inline constexpr const char* yinxiao1029_9 = "Level1029/1029 (9)";
// Unlike its neighbours this is a full path; put through the prefixing route it would become
// "Audio/Audio/Level1029/1029 (15)".
inline constexpr const char* yinxiao1029_15 = "Audio/Level1029/1029 (15)";
inline constexpr const char* yinxiao1029_26 = "Level1029/1029 (26)";
inline constexpr const char* yinxiao1029_29 = "Level1029/1029 (29)";
inline constexpr const char* yinxiao3120_1 = "Level3120/1035";
inline constexpr const char* yinxiao1048_1 = "Audio/Level1048/bgm";
// The same value as door above, so both names lead to one sound.
inline constexpr const char* yinxiao1050_1 = "door";
inline constexpr const char* yinxiao1050_2 = "jianjiao";
// From here to levelFun2 the values are full paths, ready for a call that takes a path as it
// stands.
inline constexpr const char* levelbgm = "Audio/LevelBgm/bgm";
inline constexpr const char* levelbgm2 = "Audio/LevelBgm/bgm2";
inline constexpr const char* levelbgm4 = "Audio/LevelBgm/bgm4";
inline constexpr const char* levelbgm5 = "Audio/LevelBgm/bgm5";
inline constexpr const char* levelbgm6 = "Audio/LevelBgm/bgm6";
inline constexpr const char* levelbgm7 = "Audio/LevelBgm/bgm7";
inline constexpr const char* levelbgm8 = "Audio/LevelBgm/bgm8";
inline constexpr const char* levelbgm9 = "Audio/LevelBgm/bgm9";
inline constexpr const char* levelFun = "Audio/LevelBgm/funny";
inline constexpr const char* levelFun2 = "Audio/LevelBgm/funny2";
// Back to the short form, which needs the prefix.
inline constexpr const char* dance_loop = "Level1093/dance_loop";

/// A request to play a sound a number of times.
struct AudioData {
    std::string path;
    // One play by default. AudioMono::Play takes a count of zero or less as endless, so a zero
    // handed on to it would loop rather than stay silent.
    int loopCount = 1;
};

}  // namespace Kestrune::AudioConfig
