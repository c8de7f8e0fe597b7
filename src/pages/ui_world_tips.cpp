#include "engine/scene/registry.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_base.h"

namespace Kestrune {
namespace {

using namespace Engine;

/// A toast: shows its page data, a line of text, and goes two seconds after it first came up.
class UIWorldTips final : public UIBase {
    void Preload(Callback<> cb) override {
        UIBase::Preload(std::move(cb));
        PreloadComplete();
    }

    void InitView() override {
        Get<Text>("Text")->SetText(Data().Or<std::string>());
        After(2s, [this] { Close(); });
    }
};

REGISTER_COMPONENT(UIWorldTips);

}  // namespace
}  // namespace Kestrune
