/*
 * Measures, stamps, creates, copies, moves and deletes files and folders named by game paths.
 * Copying and deleting share one walk that hands entries to a callback; for a subfolder the
 * callback calls the public function again, so the recursion passes through both. Moving is a copy
 * followed by a delete, while measuring has its own loop, which applies the pattern to subfolder
 * names too. No state is kept between calls.
 */
#include "platform/FileUtilities.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "platform/Files.h"

namespace plat {

namespace {

std::string Trim(std::string_view path) {
    const size_t first = path.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const size_t last = path.find_last_not_of(" \t\r\n");
    return std::string(path.substr(first, last - first + 1));
}

// The entries of a folder that match the pattern, in name order. "*.*" and
// an empty pattern take every entry, as they always did, dot or none.
std::vector<std::string> Entries(std::string_view folder, std::string_view pattern) {
    const std::string all = pattern.empty() || pattern == "*.*" ? "*" : std::string(pattern);
    std::vector<std::string> names = ListMatching(AddTrailingBackslash(folder) + all);
    std::sort(names.begin(), names.end());
    return names;
}

std::string Join(std::string_view folder, const std::string& name) { return AddTrailingBackslash(folder) + name; }

bool CopyOneFile(const std::string& from, const std::string& to) {
    std::vector<uint8_t> bytes;
    // The read comes first, so a source that cannot be read leaves the destination untouched. The
    // whole file is held in memory meanwhile.
    return ReadWholeFile(from, bytes) && WriteFileAtomic(to, bytes.data(), bytes.size());
}

// One walk over a folder: each entry that is no dot name goes to `visit` with
// its path, its kind and the pass; the walk ends at a failed operation or
// when it is stopped. Two passes when recursive with a pattern: the matching
// files first, then every subfolder.
template <class Visit>
bool Walk(std::string_view folder, bool recursive, std::string_view pattern, const FolderWalk& walk, Visit visit) {
    // With "*.txt" a subfolder "maps" would not be listed, so a second pass lists everything and
    // takes the folders alone. "*.*" counts as a pattern here and also gives two passes; only an
    // empty one visits files and folders together.
    const int passes = recursive && !pattern.empty() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        // The list is complete before the first visit, so a visit may delete its entry without
        // disturbing the loop.
        for (const std::string& name : Entries(folder, pass == 0 ? pattern : "*.*")) {
            if (walk.pump) walk.pump();
            if (name.front() == '.') continue;
            const std::string path = Join(folder, name);
            const EntryKind kind = EntryKindOf(path);
            bool ok = true;
            if (kind == EntryKind::File && pass == 0) ok = visit(path, name, false);
            else if (kind == EntryKind::Folder && recursive && (pass == 1 || passes == 1)) ok = visit(path, name, true);
            // Tested after the visit, so an entry under way is finished first.
            if (walk.Stopped() || !ok) return false;
        }
    }
    // Dot names skip the test in the loop, so a folder holding nothing else still reports a stop
    // here.
    return !walk.Stopped();
}

}  // namespace

std::string AddTrailingBackslash(std::string_view path) {
    std::string s = Trim(path);
    // Either separator counts as an ending: "maps/" stays as it is, "maps" gains a backslash, and
    // a blank path becomes a lone backslash.
    if (s.empty() || (s.back() != '\\' && s.back() != '/')) s += '\\';
    return s;
}

std::string RemoveTrailingBackslash(std::string_view path) {
    std::string s = Trim(path);
    // Takes off one separator at most: "maps//" becomes "maps/".
    if (!s.empty() && (s.back() == '\\' || s.back() == '/')) s.pop_back();
    return s;
}

int64_t GetFileSize64(std::string_view path) {
    struct stat st{};
    if (::stat(ResolvePath(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
    return static_cast<int64_t>(st.st_size);
}

int64_t GetFileSizeByName(std::string_view path) {
    const int fd = ::open(ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat st{};
    // Asks the open descriptor, so the size belongs to the very file that was opened; anything but
    // a regular file counts as 0.
    const int64_t size = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : 0;
    ::close(fd);
    return size;
}

bool GetFileWriteTime(std::string_view path, SystemTime& out, bool local) {
    out = SystemTime{};
    struct stat st{};
    if (::stat(ResolvePath(path).c_str(), &st) != 0) return false;
    std::tm t{};
    const std::time_t seconds = st.st_mtim.tv_sec;
    if (!(local ? localtime_r(&seconds, &t) : gmtime_r(&seconds, &t))) return false;
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1. The weekday
    // stays as it is, with Sunday as 0. Nanoseconds are cut, not rounded: 999999999 gives 999.
    out = SystemTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_wday, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                     static_cast<int>(st.st_mtim.tv_nsec / 1000000)};
    return true;
}

bool SetFileTimesToNow(std::string_view path) {
    // A null times pointer stands for the current time in both fields.
    return ::utimensat(AT_FDCWD, ResolvePath(path).c_str(), nullptr, 0) == 0;
}

bool ResetFileAttributes(std::string_view path) {
    ::chmod(ResolvePath(path).c_str(), EntryKindOf(path) == EntryKind::Folder ? 0755 : 0644);
    return SetFileTimesToNow(path);
}

bool DeleteFolderContents(std::string_view folder, bool recursive, std::string_view pattern, const FolderWalk& walk) {
    if (EntryKindOf(folder) != EntryKind::Folder) return false;
    return Walk(folder, recursive, pattern, walk, [&](const std::string& path, const std::string&, bool isFolder) {
        if (!isFolder) return RemoveFile(path);
        if (!DeleteFolderContents(path, recursive, pattern, walk)) return false;
        // Under a pattern the subfolder stays even if it is now empty, since files that did not
        // match may remain in it.
        return !pattern.empty() || RemoveFolder(path);
    });
}

bool DeleteFolder(std::string_view folder, const FolderWalk& walk) {
    if (EntryKindOf(folder) != EntryKind::Folder) return true;
    // The result is not looked at: removal is tried even after a stopped or failed walk, and that
    // attempt alone decides the answer.
    DeleteFolderContents(folder, true, "", walk);
    ResetFileAttributes(folder);
    return RemoveFolder(folder);
}

int64_t GetFolderSize(std::string_view folder, bool recursive, std::string_view pattern, const FolderWalk& walk) {
    if (EntryKindOf(folder) != EntryKind::Folder) return 0;
    int64_t total = 0;
    // The pattern filters subfolders by name as well: with "*.txt" a subfolder "maps" adds
    // nothing, whatever it holds.
    for (const std::string& name : Entries(folder, pattern)) {
        if (walk.pump) walk.pump();
        if (name.front() == '.') continue;
        const std::string path = Join(folder, name);
        const EntryKind kind = EntryKindOf(path);
        if (kind == EntryKind::File) total += GetFileSize64(path);
        else if (kind == EntryKind::Folder && recursive) {
            const int64_t sub = GetFolderSize(path, recursive, pattern, walk);
            // -1 marks a stop in a deeper level and must be passed up before the addition, or it
            // would lower the total by one byte.
            if (sub < 0) return -1;
            total += sub;
        }
        if (walk.Stopped()) return -1;
    }
    return total;
}

bool CreateNestedFolder(std::string_view path) {
    const std::string s = RemoveTrailingBackslash(path);
    if (s.empty()) return false;
    // Levels are rebuilt with forward slashes: "a\b/c" tries "a", "a/b" and "a/b/c". A leading
    // separator is kept as "/", so a rooted path stays rooted.
    std::string level = s[0] == '/' || s[0] == '\\' ? "/" : "";
    size_t pos = level.size();
    while (pos <= s.size()) {
        size_t next = s.find_first_of("\\/", pos);
        if (next == std::string::npos) next = s.size();
        const std::string part = s.substr(pos, next - pos);
        // After the last part this is one past the length, which ends the loop.
        pos = next + 1;
        // Doubled separators give empty parts, which name no level.
        if (part.empty()) continue;
        if (!level.empty() && level.back() != '/') level += '/';
        level += part;
        if (DirectoryExists(level)) continue;
        // Levels made before a failure are left in place.
        if (::mkdir(ResolvePath(level).c_str(), 0755) != 0) return false;
    }
    return true;
}

bool CopyFolderContents(std::string_view source, std::string_view destination, bool recursive,
                        std::string_view pattern, const FolderWalk& walk) {
    // The destination is made before the source is checked, so a missing source still leaves a new
    // folder behind.
    if (!CreateNestedFolder(destination) || EntryKindOf(source) != EntryKind::Folder) return false;
    return Walk(source, recursive, pattern, walk, [&](const std::string& path, const std::string& name, bool isFolder) {
        const std::string to = Join(destination, name);
        // A subfolder is copied without the pattern, so "*.txt" filters the files of the top level
        // only.
        return isFolder ? CopyFolder(path, to, walk) : CopyOneFile(path, to);
    });
}

bool CopyFolder(std::string_view source, std::string_view destination, const FolderWalk& walk) {
    return CopyFolderContents(source, destination, true, "", walk);
}

bool MoveFolderContents(std::string_view source, std::string_view destination, bool recursive,
                        std::string_view pattern, const FolderWalk& walk) {
    // A stopped or failed copy returns before anything in the source is deleted; files already
    // copied stay in the destination.
    if (!CopyFolderContents(source, destination, recursive, pattern, walk)) return false;
    // Without a stop flag, a stop raised after the copy cannot leave the source half deleted; the
    // pump is kept so it still runs between entries.
    FolderWalk unstopped;
    unstopped.pump = walk.pump;
    DeleteFolderContents(source, recursive, pattern, unstopped);
    return true;
}

bool MoveFolder(std::string_view source, std::string_view destination, const FolderWalk& walk) {
    return MoveFolderContents(source, destination, true, "", walk);
}

}  // namespace plat
