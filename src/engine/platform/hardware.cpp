/*
 * Reads the first processor's top speed from sysfs, where 3600000 kHz becomes 3600 MHz, and asks
 * SDL for the rest.
 */
#include "engine/platform/hardware.h"

#include <SDL_cpuinfo.h>

#include <fstream>

namespace Engine {

Hardware Hardware::OfThisMachine() {
    int kilohertz = 0;
    std::ifstream("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") >> kilohertz;
    return {kilohertz / 1000, SDL_GetCPUCount(), SDL_GetSystemRAM()};
}

}  // namespace Engine
