// A request for a popup, which the popup host takes as its page data (a `std::shared_ptr<PopupData>`).
#pragma once

#include <string>
#include <string_view>

#include "framework/core/payload.h"

namespace Kestrune {

struct PopupData {
    std::string title;
    /// The key of the popup's layout.
    std::string viewPath;
    std::string des;
    std::string className;
    Payload data;
    /// Whether the host shows its title and backdrop.
    bool needBg = true;
};

/// Who asks for the coins popup: the payload of `EventId_CoinNotEnough`, and that popup's data.
enum class AddCoinsSource { LevelFail = 0, ShopClose = 1, PlayGame = 2 };

struct PopupOptions {
    std::string title;
    std::string des = "Des";
    Payload data;
    bool needBg = true;
};

/// Pushes the popup host with the layout and the class that are both called `name`.
///
///     PushPopup("PopupRate", {.title = " ", .needBg = false});
void PushPopup(std::string_view name, PopupOptions options = {});

}  // namespace Kestrune
