/*
 * Fills one grid cell from a level. Initialize looks up the parts under Sprite2 once, and
 * UpdateContent rewrites them whenever the cell is given a level. The picture comes separately,
 * through an asynchronous load that checks on arrival whether the cell still shows the same level.
 */
#include "pages/level_item.h"

#include "engine/scene/registry.h"
#include "framework/core/adr_res_manager.h"
#include "framework/core/localize_utils.h"
#include "framework/core/pub_sub_manager.h"
#include "framework/ui/abutton.h"
#include "pages/page_tools.h"

namespace Kestrune {

using namespace Engine;

REGISTER_COMPONENT(AGridView);
REGISTER_COMPONENT(LevelItem);

void LevelItem::Initialize() {
    const Ref<Node> face = GetNode().Child("Sprite2");
    nameTmp = face->Get<Text>("TMPLevelName");
    completeObj = face->Child("Complete");
    playObj = face->Child("BtnPlay");
    unlockedObj = face->Child("Unlocked");
    iconImg = face->Get<RawImage>("LevelImage");
    lockAni = face->Get<ClipPlayer>("Unlocked/aniLock");
    GetNode().Get<AButton>()->SetClickCallback(this, &LevelItem::OnClick);
}

void LevelItem::UpdateContent(const LevelPtr& itemData) {
    levelData = itemData;
    if (levelData->Index() == 0) Publish(EventId_GuideInfo, &GetNode());
    LoadPicture();
    ShowName();
    // All three tests read the same state, so at most one badge is visible, and a reused cell
    // loses the badge of its former level.
    completeObj->SetActive(levelData->levelState == LevelState::Complete);
    playObj->SetActive(levelData->levelState == LevelState::UnPlay);
    unlockedObj->SetActive(levelData->levelState == LevelState::Locked);
}

void LevelItem::LoadPicture() {
    // Hidden until the new picture arrives; otherwise a reused cell would show the former level's
    // picture under the new title.
    iconImg->Disable();
    const std::string key = fmt::format("Assets/Art/UI/AllLevelIcon/{}.png", levelData->Cfg().imagePath);
    AdrRes::AdrResManager::LoadAssetAsync<Sprite>(key, this,
                                                  [this, level = levelData](const Handle<Sprite>& picture) {
                                                      // The grid may have given this cell another level
                                                      // meanwhile.
                                                      if (level != levelData) return;
                                                      iconImg->texture = picture->texture;
                                                      iconImg->Enable();
                                                  });
}

void LevelItem::ShowName() {
    // Index() counts from 0, so level 0 is labelled (1).
    const std::string number =
        PageFlags::instance().isCheating ? fmt::format("<#f47920>({})</color>", levelData->Index() + 1) : "";
    nameTmp->SetText(number + LocalizeUtils::GetLocalizeText(levelData->Cfg().title));
}

void LevelItem::OnClick() {
    // levelData is null until the first UpdateContent. A locked level's tap is still reported
    // after its lock animation starts.
    if (levelData && levelData->levelState == LevelState::Locked) lockAni->Play();
    ReportClick();
}

}  // namespace Kestrune
