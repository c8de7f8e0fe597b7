// What the game manager knows of the controllers it keeps.
#pragma once

#include "engine/core/ref.h"

namespace Kestrune {

enum class ControllerType { Level = 0, DailySigin = 1 };

class IController : public Engine::Object {
public:
    /// Once, after the first tables and the save records are loaded.
    virtual void Init() = 0;
    virtual ControllerType GetControllerType() const = 0;
};

}  // namespace Kestrune
