// A scene's scripted lines, and how words and voices reach the player.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/assets.h"
#include "framework/core/anodelet.h"

namespace Engine {
class Text;
}

namespace Kestrune {

/// The audio name that stands for silence.
inline constexpr std::string_view kNoAudio = "None";

/// One line: the payload of `EventId_SceneShowDialog`.
struct DialogueInfo {
    std::string words;
    /// How long the box stays open.
    Engine::Seconds time{};
    Engine::Handle<Engine::AudioClip> audioClip;
    /// A sound in the level's audio folder, for a line without a clip.
    std::string audioName;
};

class DialogueContainerItem final : public ANodelet {
public:
    std::vector<std::string> wordList;
    /// May be shorter than `wordList`, and have gaps.
    std::vector<Engine::Handle<Engine::AudioClip>> audioList;
    std::vector<std::string> audioNameList;

    /// Throws when there is no such line.
    DialogueInfo GetInfo(int index) const;
    /// 0 for a line without a clip.
    Engine::Seconds GetClipTime(int index) const;
    /// Whether the lines come from the level text file.
    void SetLoadState(bool isLoad) { isLoadCfg_ = isLoad; }

    void Load(Engine::Fields& fields) override;

private:
    Engine::Handle<Engine::AudioClip> ClipOf(int index) const;

    bool isLoadCfg_ = false;
};

/// Puts a level's words in a label, and tells its `TextLocalize` if it has one.
void SetWords(Engine::Text& label, std::string_view words);

/// Stops every effect sound and plays the clip; without a clip it does neither.
void PlayVoice(const Engine::Handle<Engine::AudioClip>& clip);

/// Neither empty nor "None".
bool NamesAudio(std::string_view audioName);

/// Loads a sound from the audio folder of the level with that template path. A failure is logged, and
/// answered with no clip.
void LoadLevelAudio(std::string_view prefabPath, std::string_view audioName,
                    const Engine::Callback<Engine::Handle<Engine::AudioClip>>& done);

}  // namespace Kestrune
