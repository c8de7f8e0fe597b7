/*
 * Turns a scene's parallel lists into single lines, and carries words to a label and sounds to the
 * speaker. One index picks a line's words, its clip or its sound name, but only the word list has
 * to reach that far. A sound is either a clip that the scene already holds or a name that is
 * loaded asynchronously, in which case the callback gets the clip or null.
 */
#include "levelengine/dialogue.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "framework/core/adr_res_manager.h"
#include "framework/core/global_config.h"
#include "framework/core/utils.h"
#include "framework/ui/localize_components.h"
#include "levelengine/scene_object_base.h"

namespace Kestrune {

using namespace Engine;

namespace {

constexpr Seconds kLineTimeWithoutClip = 3s;

}  // namespace

REGISTER_COMPONENT(DialogueContainerItem);

void DialogueContainerItem::Load(Fields& fields) {
    fields.Read("wordList", wordList);
    fields.Read("audioList", audioList);
}

DialogueInfo DialogueContainerItem::GetInfo(int index) const {
    if (index < 0 || index >= std::ssize(wordList)) throw Error("the scene has no line {}", index);
    const auto line = static_cast<std::size_t>(index);
    DialogueInfo info{wordList[line], kLineTimeWithoutClip, nullptr, ""};
    // With the level text in use a clip in `audioList` is passed over, and the time stays 3 s
    // because a name alone gives no length. A missing or empty name becomes "None", which
    // `NamesAudio` rejects.
    if (isLoadCfg_) {
        const bool isNamed = line < audioNameList.size() && !audioNameList[line].empty();
        info.audioName = isNamed ? audioNameList[line] : kNoAudio;
    } else if (const Handle<AudioClip> clip = ClipOf(index)) {
        info.audioClip = clip;
        info.time = clip->length;
    }
    return info;
}

Seconds DialogueContainerItem::GetClipTime(int index) const {
    const Handle<AudioClip> clip = ClipOf(index);
    return clip ? clip->length : Seconds{};
}

Handle<AudioClip> DialogueContainerItem::ClipOf(int index) const {
    return index >= 0 && index < std::ssize(audioList) ? audioList[static_cast<std::size_t>(index)] : nullptr;
}

void SetWords(Text& label, std::string_view words) {
    label.SetText(GlobalConfig::GetText(words));
    // The localizer gets the words as they came in, not the text looked up for the label.
    if (const auto localize = label.GetNode().TryGet<TextLocalize>()) localize->UpdateString(words);
}

void PlayVoice(const Handle<AudioClip>& clip) {
    if (!clip) return;
    Utils::StopAudio();
    Utils::PlayAudioOnPrefab(clip);
}

bool NamesAudio(std::string_view audioName) {
    return !audioName.empty() && audioName != kNoAudio;
}

void LoadLevelAudio(std::string_view prefabPath, std::string_view audioName,
                    const Callback<Handle<AudioClip>>& done) {
    // Path "4001" and name "door" end in "/Level4001/door.MP3".
    const std::string address =
        fmt::format("{}/Level{}/{}.MP3", SceneObjectBase::AudioUrl, prefabPath, audioName);
    // Both captures are copies, since the answer may come after this function has returned.
    const auto onFailed = [address, done] {
        Log::Error("音频加载失败=>{}", address);
        done(nullptr);
    };
    AdrRes::AdrResManager::LoadAssetAsync<AudioClip>(address, done, {done.GetOwner(), onFailed});
}

}  // namespace Kestrune
