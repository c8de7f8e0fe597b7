#include "engine/scene/registry.h"
#include "framework/ui/ui_base.h"

namespace Kestrune {
namespace {

/// Covers the screen from the start of the game until the home page is up.
class UILoadingPage final : public UIBase {
    void InitEvent() override {
        Subscribe(EventId_HideLoading, [this] { Close(); });
    }

    void Preload(Engine::Callback<> cb) override {
        cb();
        PreloadComplete();
    }
};

REGISTER_COMPONENT(UILoadingPage);

}  // namespace
}  // namespace Kestrune
