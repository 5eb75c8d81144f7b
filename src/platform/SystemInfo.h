// What the debug overlay reports about the machine.
#pragma once
#include <cstdint>

namespace plat {

// Physical memory in bytes; false (and zeros) when the system does not say.
bool GetPhysicalMemory(uint64_t& total, uint64_t& available);

}  // namespace plat
