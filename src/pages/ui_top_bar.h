// The corner that lies over every page: Settings on the home page, Return everywhere else. It is also what
// takes a closed popup off the page stack.
#pragma once

#include <optional>

#include "engine/ui/canvas.h"
#include "framework/ui/abutton.h"
#include "framework/ui/ui_base.h"

namespace Kestrune {

class UITopBar final : public UIBase {
public:
    /// The payload of `EventId_SetTopBarReturnState`.
    enum class PageState { Home = 0, PackSelect = 1, LevelSelect = 2, PlayGame = 3, Shop = 4, LevelFail = 5 };
    /// The payload of `EventId_TopRightSortUp`.
    enum class TopRightUpSource { Normal = 0, LevelFailed = 1, OpenBox = 2, Daily = 3 };
    /// The payload of `EventId_PlayTopBarCoinAni`.
    struct CoinAniData {
        Engine::Ref<Engine::Node> orgTrans;
        int count = 0;
    };

    /// Empty until the bar has been created.
    static Engine::Ref<UITopBar> Instance();

    /// What the last page announced; a popup does not change it.
    PageState pageState = PageState::Home;
    TopRightUpSource topRightUpSource = TopRightUpSource::Normal;

    void InitEvent() override;
    void Preload(Engine::Callback<> ac) override;

    void OnShowReturn();
    void OnHideReturn();
    /// Raises the corner above the popups, so that Return works while one is open.
    void OnTopLeftUp();
    void OnTopLeftDown();
    void OnHome();
    void OnAddCoins();

private:
    void OnSetting();
    void OnClickReturn();
    void OnReturn();
    void ResetCorners();
    void AnnounceCoins(const CoinAniData& coins);
    void NotifyCoinChange();

    Engine::Ref<AButton> btnSetting;
    Engine::Ref<AButton> btnReturn;
    Engine::Ref<Engine::Canvas> topLeftCanvas;
    std::optional<CoinAniData> curCoinAniData;
};

}  // namespace Kestrune
