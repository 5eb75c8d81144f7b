// Folder walks that delete, copy, move and measure, nested folder creation,
// and the size and times of files. Paths are game paths (see Files.h); a link
// is never followed, it is handled as a file.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plat {

// What may interrupt a long walk: a stop flag tested after every entry, and a
// pump called before every entry so the window keeps answering.
struct FolderWalk {
    const std::atomic<bool>* stop = nullptr;
    std::function<void()> pump;
    bool Stopped() const { return stop && stop->load(); }
};

// Trims blanks, then makes sure the path ends (or does not end) in one backslash.
std::string AddTrailingBackslash(std::string_view path);
std::string RemoveTrailingBackslash(std::string_view path);

// 0 for a missing path or a folder.
int64_t GetFileSize64(std::string_view path);
// 0 when the file cannot be opened for reading.
int64_t GetFileSizeByName(std::string_view path);

struct SystemTime {
    int year = 0, month = 0, dayOfWeek = 0, day = 0, hour = 0, minute = 0, second = 0, milliseconds = 0;
};
// The last write time, in local time when asked, else UTC; false (and `out`
// cleared) when the path does not exist.
bool GetFileWriteTime(std::string_view path, SystemTime& out, bool local);
// Both file times (access and write) to now; true when they could be set.
bool SetFileTimesToNow(std::string_view path);
// The normal permissions and both file times to now; true when the times
// could be set.
bool ResetFileAttributes(std::string_view path);

// Deletes the matching files ("*.*" or an empty pattern: all) and, when
// recursive, walks the subfolders with the same pattern, removing each one
// emptied without a pattern. The folder itself stays. True when the walk ran
// to its end and its last operation succeeded.
bool DeleteFolderContents(std::string_view folder, bool recursive, std::string_view pattern,
                          const FolderWalk& walk = {});
// The whole folder: true at once when the path is no folder.
bool DeleteFolder(std::string_view folder, const FolderWalk& walk = {});
// The bytes of the matching files, with the matching subfolders when
// recursive; 0 when the path is no folder, -1 when the walk was stopped.
int64_t GetFolderSize(std::string_view folder, bool recursive, std::string_view pattern, const FolderWalk& walk = {});
// Every missing level, from the outermost inwards.
bool CreateNestedFolder(std::string_view path);
// Copies the matching files (overwriting) and, when recursive, every
// subfolder whole into the destination, which is made first.
bool CopyFolderContents(std::string_view source, std::string_view destination, bool recursive,
                        std::string_view pattern, const FolderWalk& walk = {});
bool CopyFolder(std::string_view source, std::string_view destination, const FolderWalk& walk = {});
// A copy, then the copied part of the source deleted (without the stop flag);
// the result is the copy's.
bool MoveFolderContents(std::string_view source, std::string_view destination, bool recursive,
                        std::string_view pattern, const FolderWalk& walk = {});
bool MoveFolder(std::string_view source, std::string_view destination, const FolderWalk& walk = {});

}  // namespace plat
