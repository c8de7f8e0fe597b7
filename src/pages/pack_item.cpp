/*
 * Draws a pack's card and reacts to taps on it. UpdateContent stores the pack first, because the
 * helpers it then calls read it from there. Theme() turns the pack's index into the one number
 * that selects name colour, mascot and background, so the three stay in step. The background atlas
 * is loaded on first need and kept for later packs shown in the same cell.
 */
#include "pages/pack_item.h"

#include <array>

#include "engine/anim/clip_player.h"
#include "engine/anim/rig.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/adr_res_manager.h"
#include "framework/core/global_config.h"
#include "framework/ui/abutton.h"
#include "game/data_save_manager.h"
#include "pages/atlas_page.h"
#include "pages/page_tools.h"

namespace Kestrune {

using namespace Engine;

namespace {

// Theme() takes its upper bound from this array, so BrainNames needs at least as many entries, or
// its at() throws.
constexpr std::array NameColors{"#1e5e0f", "#185a76", "#7a551b", "#643910", "#932020", "#8c1474", "#1c59a5"};
constexpr std::array BrainNames{"1_teacher_SkeletonData",    "2_homework_SkeletonData",
                                "3_skateboard_SkeletonData", "4_experiment_SkeletonData",
                                "5_sport_SkeletonData",      "6_rocket_SkeletonData",
                                "7_draw_SkeletonData"};

}  // namespace

REGISTER_COMPONENT(AScrollView);
REGISTER_COMPONENT(PackItem);

void PackItem::Initialize() {
    face_ = GetNode().Child("Sprite2");
    GetNode().Get<AButton>()->SetClickCallback(this, &PackItem::OnClick);
}

void PackItem::UpdateContent(const PackPtr& pack) {
    data = pack;
    SetText("TMPLevelName", fmt::format("<{}>{}</color>", NameColors.at(Theme()), data->Cfg().packName));
    SetText("TMPCount", fmt::format("{}/{}", data->completeLevelCount, data->levelCount));
    SetText("LevelCountTMP", RangeText());
    ShowMascot();
    ShowLock();
    ShowBackground();
}

// With seven colours, index 3 gives 3 and index 9 gives 6. A negative index would become a huge
// unsigned value and also end at 6.
std::size_t PackItem::Theme() const {
    return std::min(static_cast<std::size_t>(data->index), NameColors.size() - 1);
}

void PackItem::SetText(std::string_view path, const std::string& text) const {
    face_->Get<Text>(path)->SetText(text);
}

void PackItem::ShowMascot() const {
    const Ref<Node> stand = face_->Child("LevelImage/SkeletonGraphic");
    // A reused cell still holds its former pack's mascot, and without this the skeletons would
    // pile up on the stand.
    for (const Ref<Node>& earlier : stand->Children()) earlier->DestroyNow();
    const std::string key = fmt::format("ui/mascots/{}", BrainNames.at(Theme()));
    const auto mascot = Runtime::Current().GetAssets().Load<Template>(key);
    if (!mascot) return Log::Error("there is no mascot {}", key);
    mascot->Instantiate(stand)->Get<Rig>()->Loop("animation");
}

void PackItem::ShowLock() const {
    const bool isLocked = !Progression().IsPackUnlock(data);
    face_->Child("Unlocked")->SetActive(isLocked);
    // A locked pack answers a press with its lock alone.
    GetNode().Get<AButton>()->pressedScale = isLocked ? 1 : 0.97F;
    if (!isLocked) return;
    // The price is set against levels completed in the whole game, not in this pack: at 20 needed
    // and 12 done, the text asks for 8.
    const int missing = data->Cfg().unlockCount - DataSaveManager::Levels().completeLevelCount;
    // The translated pattern is known only at run time, so fmt::runtime is needed to skip the
    // compile-time format check.
    SetText("Unlocked/unlockCountTMP",
            fmt::format(fmt::runtime(GlobalConfig::GetText("Get {0} <sprite=2> to unlock")), missing));
}

void PackItem::ShowBackground() {
    if (spriteAtlas) {
        face_->Get<Image>("bg")->sprite = spriteAtlas->GetSprite(fmt::format("bg_theme0{}", Theme() + 1));
        return;
    }
    AdrRes::AdrResManager::LoadAssetAsync<Atlas>(AtlasKey("LevelPage"), this,
                                                 [this](const Handle<Atlas>& atlas) {
                                                     // Storing the handle first makes the repeated call
                                                     // take the branch above. Theme() is read again
                                                     // there, so the sprite fits the pack that the cell
                                                     // shows by then.
                                                     spriteAtlas = atlas;
                                                     ShowBackground();
                                                 });
}

// Tried in order: a completed pack, a pack without a level list (3 of 20 done reads "3-20"), then
// the level numbers. cfgIndex counts from 0, so 10 to 19 reads "Lv.11-20". front() and back()
// require a list that is not empty.
std::string PackItem::RangeText() const {
    if (data->completeLevelCount == data->levelCount) return GlobalConfig::GetText("Finished");
    const auto found = Progression().packDic().find(data);
    if (found == Progression().packDic().end())
        return fmt::format("{}-{}", data->completeLevelCount, data->levelCount);
    const auto& levels = found->second;
    return fmt::format("Lv.{}-{}", levels.front()->Cfg().cfgIndex + 1, levels.back()->Cfg().cfgIndex + 1);
}

void PackItem::OnClick() {
    ReportClick();
    if (!Progression().IsPackUnlock(data)) face_->Get<ClipPlayer>("Unlocked/AniLock")->Play();
}

}  // namespace Kestrune
