// A request for a popup.
//
//     PopupData request = PopupData::For("PopupAddTime");
//     request.data = true;
//     PushPopup(request);
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/payload.h"

namespace Kestrune {

struct PopupData {
    PopupData(std::string name, std::string path, std::string description, std::string qualifiedClass)
        : title(std::move(name)),
          viewPath(std::move(path)),
          des(std::move(description)),
          className(std::move(qualifiedClass)) {}

    /// For the popup class of that bare name, with the layout of the same name.
    static PopupData For(std::string_view popup, std::string title = "", std::string des = "Des");

    std::string title;
    /// The asset key of the popup's layout.
    std::string viewPath;
    std::string des;
    std::string className;
    Payload data;
    /// Off, the host hides its backdrop and title.
    bool needBg = true;
};

/// Who asks for the coins popup: the payload of `EventId_CoinNotEnough`, and that popup's data.
enum class AddCoinsSource { LevelFail = 0, ShopClose = 1, PlayGame = 2 };

/// Pushes the popup host, whose page data is then a `std::shared_ptr<PopupData>`.
void PushPopup(PopupData request);

}  // namespace Kestrune
