// The list of the pack page, and its cell: a pack's name, mascot and progress on a card of its own colour.
#pragma once

#include "framework/ui/grid_views.h"
#include "game/level_data.h"

namespace Kestrune {

class AScrollView final : public AScrollViewOf<PackPtr> {};

class PackItem final : public GridCell<PackPtr> {
public:
    void Initialize() override;
    void UpdateContent(const PackPtr& pack) override;

private:
    /// Packs beyond the last theme share it.
    std::size_t Theme() const;
    void SetText(std::string_view path, const std::string& text) const;
    void ShowMascot() const;
    void ShowLock() const;
    void ShowBackground();
    std::string RangeText() const;
    void OnClick();

    Engine::Ref<Engine::Node> face_;
    PackPtr data;
    Engine::Handle<Engine::Atlas> spriteAtlas;
};

}  // namespace Kestrune
