// One More Go. A man goes back to the carousel he rode as a boy, and finds that the boy never got off.
#include "levelengine/story_scene.h"

namespace Kestrune {
namespace {

/// The fairground: a plain search that ends with its last clue. Nothing opens its panel or plays its scare.
class SceneOne3147 final : public StoryScene {
    void Init() override {
        StoryScene::Init();
        WireScare();
        WireChooser([this] { Win(); }, [] {});
    }

    void OnFinishDes() override { StartMusic("bgm4"); }
    void Restore() override { chooser->OnReset(); }
};

REGISTER_COMPONENT(SceneOne3147);

}  // namespace
}  // namespace Kestrune
