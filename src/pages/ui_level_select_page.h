// The level list of the current pack. A tap starts a level, or offers to unlock it; a new player is pointed
// to the first.
#pragma once

#include "pages/atlas_page.h"
#include "pages/level_item.h"

namespace Kestrune {

class UILevelSelectPage final : public AtlasPage {
public:
    UILevelSelectPage() : AtlasPage("LevelPage") {}

    void InitEvent() override;
    void Preload(Engine::Callback<> ac) override;
    void InitView() override;

    void OnOpenBox();

private:
    void SetUpGrid(const Engine::Handle<Engine::Template>& cell);
    void Refresh();

    void OnPlayLevel(int index);
    void PlayGame(const LevelPtr& level);
    void OnOpenUnlock();
    void OnShortcutMade();

    void OnGuideInfo(const Engine::Ref<Engine::Node>& cell);
    void ShowGuide();
    void MoveGuideWithGrid();
    void OnClickGuide();

    /// Empty until the cell's layout has arrived.
    static constexpr std::string_view kIntroMask = "levels/shared/intro#mask";
    /// Held while the list shows, so that the display keeps it ready.
    std::vector<Engine::Handle<Engine::Sprite>> introMask_;
    Engine::Ref<AGridView> gridView;
    Engine::Ref<Engine::Node> unlockBtn;
    Engine::Ref<Engine::Text> adCountTMP;
    bool isGuide = false;
    /// The grid's cell of the first level, and the copy of it that carries the finger.
    Engine::Ref<Engine::Node> guideGo;
    Engine::Ref<Engine::Node> guideCopy_;
    Engine::Ref<Engine::Node> guideLayer_;
};

}  // namespace Kestrune
