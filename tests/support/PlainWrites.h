// Writing a file with plain system calls, for a measurement to set beside the
// game's own writes.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace plain_writes {

// Creates the file (it must not exist), writes the bytes and syncs them.
inline bool WriteAndSync(const std::string& path, const std::string& data) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = ::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size()) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace plain_writes
