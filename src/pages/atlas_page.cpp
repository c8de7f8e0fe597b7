/*
 * Requests the atlas under its derived key and notes its arrival in a flag, so that destruction
 * releases the atlas only if the load had reported back.
 */
#include "pages/atlas_page.h"

#include "framework/core/adr_res_manager.h"
#include "framework/core/global_config.h"

namespace Kestrune {

using AdrRes::AdrResManager;

std::string AtlasKey(std::string_view name) {
    return fmt::format("{}Atlas/{}.spriteatlasv2", GlobalConfig::AdrUrl, name);
}

void AtlasPage::InitEvent() {
    AdrResManager::LoadAssetAsync<Engine::Atlas>(atlasPath, this, [this] { holdsAtlas_ = true; });
}

void AtlasPage::DestroyView() {
    AdrResManager::Release(UiData->PrefabPath);
    if (holdsAtlas_) AdrResManager::Release(atlasPath);
}

}  // namespace Kestrune
