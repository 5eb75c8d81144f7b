/*
 * Asks Linux's sysinfo for memory counts, scales them by mem_unit to bytes, and counts free plus
 * buffer memory as available.
 */
#include "platform/SystemInfo.h"

#include <sys/sysinfo.h>

namespace plat {

bool GetPhysicalMemory(uint64_t& total, uint64_t& available) {
    total = available = 0;
    struct sysinfo si{};
    if (sysinfo(&si) != 0) return false;
    uint64_t unit = si.mem_unit ? si.mem_unit : 1;
    total = static_cast<uint64_t>(si.totalram) * unit;
    available = (static_cast<uint64_t>(si.freeram) + si.bufferram) * unit;
    return true;
}

}  // namespace plat
