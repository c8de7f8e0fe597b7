// A page that keeps a sprite atlas loaded for as long as it lives, and gives back the atlas and its own
// layout when it is destroyed.
#pragma once

#include <string>
#include <string_view>

#include "framework/ui/ui_base.h"

namespace Kestrune {

/// The asset key of the atlas of that name.
std::string AtlasKey(std::string_view name);

class AtlasPage : public UIBase {
public:
    // An override of either calls its base.
    void InitEvent() override;
    void DestroyView() override;

protected:
    explicit AtlasPage(std::string_view atlasName) : atlasPath(AtlasKey(atlasName)) {}

private:
    std::string atlasPath;
    bool holdsAtlas_ = false;
};

}  // namespace Kestrune
