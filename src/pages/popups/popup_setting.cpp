#include "engine/scene/registry.h"
#include "framework/core/audio_manager.h"
#include "framework/core/local_storage_util.h"
#include "game/data_save_manager.h"
#include "game/game_manager.h"
#include "pages/popups/popup_item.h"
#include "services/sdk/velmora_sdk.h"

namespace Kestrune {
namespace {

using namespace Engine;

/// The player's four switches, each saved as it is thrown, and the way to the small print.
class PopupSetting final : public PopupItem {
public:
    /// Only notes the choice: the language in use does not change.
    void OnDropdown(int index) {
        LocalStorageUtil::SetCacheStr("Language", std::to_string(index >= 0 && index <= 3 ? index : 0));
        Log::Info("切换语言成功=》{}", LocalizeUtils::NameOf(GameManager::curLanguage()));
    }

private:
    using Field = int PlayerSaveData::*;

    void InitView(const PopupRequest& data) override {
        PopupItem::InitView(data);
        AddSwitch("Music", &PlayerSaveData::openBGMState, &AudioManager::SetMusic);
        AddSwitch("Sound", &PlayerSaveData::openMusicState, &AudioManager::SetSound);
        AddSwitch("SoundMan", &PlayerSaveData::openSoundManState);
        AddSwitch("Vibrate", &PlayerSaveData::openVibrateState);
        Bind("BtnUser", [] { VelmoraSDK::instance().ShowTermsContentStatic(); });
        Bind("BtnPrivacy", [] { VelmoraSDK::instance().ShowPrivacyContentStatic(); });
    }

    /// `setAudio` is for a switch of which the audio manager keeps its own copy.
    void AddSwitch(std::string_view name, Field field, void (AudioManager::*setAudio)(bool) = nullptr) {
        const Ref<Node> row = Child(name);
        ShowMarks(row, DataSaveManager::Player().*field);
        row->Get<Button>()->onClick.Add(this, [row, field, setAudio] {
            int& state = DataSaveManager::Player().*field;
            state = state == 1 ? 0 : 1;
            if (setAudio) (AudioManager::instance().*setAudio)(state == 1);
            ShowMarks(row, state);
            Publish(EventId_SaveAllData);
        });
    }

    static void ShowMarks(const Node& row, int state) {
        row.Child("Checkmark")->SetActive(state == 1);
        row.Child("Checkmark2")->SetActive(state == 0);
    }
};

REGISTER_COMPONENT(PopupSetting);

}  // namespace
}  // namespace Kestrune
