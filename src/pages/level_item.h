// The grid of the level list, and its cell: a level's picture and title, with a badge for its state.
#pragma once

#include "engine/anim/clip_player.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/grid_views.h"
#include "game/level_data.h"

namespace Kestrune {

class AGridView final : public AGridViewOf<LevelPtr> {};

class LevelItem final : public GridCell<LevelPtr> {
public:
    void Initialize() override;
    void UpdateContent(const LevelPtr& itemData) override;

private:
    void LoadPicture();
    void ShowName();
    void OnClick();

    Engine::Ref<Engine::Text> nameTmp;
    Engine::Ref<Engine::Node> completeObj;
    Engine::Ref<Engine::Node> playObj;
    Engine::Ref<Engine::Node> unlockedObj;
    Engine::Ref<Engine::RawImage> iconImg;
    Engine::Ref<Engine::ClipPlayer> lockAni;
    LevelPtr levelData;
};

}  // namespace Kestrune
