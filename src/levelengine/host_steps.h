// Steps that the hosts with a clue bar have in common.
#pragma once

#include <string>

#include "engine/scene/node.h"

namespace Kestrune {

/// Covers the level with the host's "Obj_mask", opaque and without words.
void RaiseIntroMask(const Engine::Node& host);
/// Fades the words in on the mask, leaves them for `narration` and a second more, and fades the mask away.
Engine::Routine TellIntro(Engine::Ref<Engine::Node> host, std::string words, Engine::Seconds narration);

/// Starts the hint frames of the clues under `itemRoot` that are still to be found.
void StartHintFrames(const Engine::Node& itemRoot);

}  // namespace Kestrune
