// File times for extracted archive members.
#pragma once
#include <cstdint>
#include <string_view>

namespace plat {
// Sets the file's last-write time (seconds since the epoch), keeping its
// last-access time. This system keeps no settable creation time.
bool SetFileWriteTime(std::string_view gamePath, int64_t unixSeconds);
// The file's last-write time, or -1 when it cannot be read (tests).
int64_t GetFileWriteTime(std::string_view gamePath);
}  // namespace plat
