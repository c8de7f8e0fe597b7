// A popup that holds the level's countdown while it is open. One that is replaced leaves it to its successor
// to let the countdown go on.
#pragma once

#include "pages/popups/popup_item.h"

namespace Kestrune {

class PausingPopup : public PopupItem {
public:
    /// An override calls its base.
    void InitEvent() override { Publish(EventId_PauseGameTimeCount); }

    void OnClose() final {
        PopupItem::OnClose();
        Publish(EventId_ContinueTimeCount);
    }
};

}  // namespace Kestrune
