// How strong the machine is.
#pragma once

namespace Engine {

struct Hardware {
    /// Of the first processor; 0 where the system does not say.
    int megahertz = 0;
    int processors = 0;
    int memoryMegabytes = 0;

    static Hardware OfThisMachine();
};

}  // namespace Engine
