/*
 * Reads and sets a file's last-write time in whole seconds, resolving the game path before each
 * system call.
 */
#include "platform/FileTimes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "platform/Files.h"

namespace plat {

bool SetFileWriteTime(std::string_view gamePath, int64_t unixSeconds) {
    std::string path = ResolvePath(gamePath);
    struct timespec times[2];
    times[0].tv_sec = 0;
    // With UTIME_OMIT the call ignores this entry's tv_sec, so the zero above never becomes the
    // access time.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(unixSeconds);
    times[1].tv_nsec = 0;
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

int64_t GetFileWriteTime(std::string_view gamePath) {
    struct stat st{};
    if (::stat(ResolvePath(gamePath).c_str(), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_mtime);
}

}  // namespace plat
