// The base of every popup. The host adds one, by its class name, to the root of the layout of the same name.
//
// The hooks come in this order: `InitEvent`, before `page` is set; `InitView`; then `OnClose` if the host
// closes, `OnBack` if it is popped off the stack, or neither if another popup takes this one's place.
#pragma once

#include <memory>
#include <string_view>

#include "framework/core/anodelet.h"
#include "framework/ui/abutton.h"
#include "framework/ui/popup_data.h"

namespace Kestrune {

class UIPopupPage;

using PopupRequest = std::shared_ptr<PopupData>;

class PopupItem : public ANodelet {
public:
    PopupRequest popupData;
    Engine::Ref<UIPopupPage> page;

    /// An override calls its base.
    virtual void InitView(const PopupRequest& data) { popupData = data; }
    /// Asks the host to close; only the first call counts.
    virtual void Close() { std::exchange(cb, nullptr)(); }
    virtual void OnClose() { Publish(EventId_ColsePopup); }
    virtual void OnBack() {}

    void InitPage(const Engine::Ref<UIPopupPage>& host) { page = host; }
    void SetOnClosedListener(Engine::Callback<> callback) { cb = std::move(callback); }
    void SetOnBackListener(Engine::Callback<> callback) { backCb = std::move(callback); }

protected:
    /// Makes the button at `path` run `function`, a method of this popup or a lambda.
    template <class Function>
    Engine::Ref<AButton> Bind(std::string_view path, Function function) {
        const auto button = Get<AButton>(path);
        button->SetClickCallback(this, std::move(function));
        return button;
    }
    /// A one-shot timer that fires even if the popup is gone by then, so `step` must not capture it.
    static void StartLastingTimer(Engine::Seconds delay, void (*step)());

private:
    Engine::Callback<> cb;
    Engine::Callback<> backCb;
};

}  // namespace Kestrune
