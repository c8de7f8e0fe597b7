// Components that fit a layout's pictures and labels to the current language.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/assets.h"
#include "engine/scene/node.h"

namespace Kestrune {

/// Swaps the sprite of its node's image when it is created. The layout's own sprite is the Chinese one.
class ImageLocalize final : public Engine::Component {
public:
    Engine::Handle<Engine::Sprite> spriteEN;
    Engine::Handle<Engine::Sprite> spriteJP;
    Engine::Handle<Engine::Sprite> spriteKR;
    bool needNativeSize = true;

    void UpdateSprite();
    void Load(Engine::Fields& fields) override;

private:
    void OnCreate() override { UpdateSprite(); }
};

/// A translated text on its way.
struct StringLoad {
    enum class Status { Loading, Succeeded, Failed };

    Status status = Status::Loading;
    std::string text;
};

/// Marks a label whose text the level code sets.
class TextLocalize final : public Engine::Component {
public:
    /// Does nothing: callers set the text themselves.
    void UpdateString(std::string_view /*tarStr*/) {}
    void OnCheckFont();
    void SetString(const StringLoad& handle);
    Engine::Routine LoadStringWithCoroutine(std::shared_ptr<const StringLoad> handle);
};

}  // namespace Kestrune
