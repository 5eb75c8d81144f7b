// Game paths are written Windows-style (".\Data\0\Cro.ark"). One resolver maps
// them onto the disk: backslashes become slashes, a leading ".\" goes, and each
// component is matched without regard to case. The game folder is the working
// directory.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The disk path for a game path. Components that exist in another case are
// replaced by the existing spelling; components that do not exist are kept as
// written, so a new file reuses an existing case variant of its folders.
std::string ResolvePath(std::string_view gamePath);

// While one lives, the resolver on this thread reads a folder once when it
// looks for a case variant there and keeps what it learnt, adding what this
// thread creates or removes through these functions; a folder whose times
// move otherwise is read again. Writing thousands of new files into one folder
// would otherwise read the whole folder for every one of them. When the last
// one ends, everything kept is forgotten.
class KeepFolderListings {
public:
    KeepFolderListings();
    ~KeepFolderListings();
    KeepFolderListings(const KeepFolderListings&) = delete;
    KeepFolderListings& operator=(const KeepFolderListings&) = delete;
};

bool FileExists(std::string_view gamePath);
bool DirectoryExists(std::string_view gamePath);
// Reads the whole file; false when it cannot be opened or read.
bool ReadWholeFile(std::string_view gamePath, std::vector<uint8_t>& out);
// The same for a path already on the disk.
bool ReadDiskFile(const std::string& diskPath, std::vector<uint8_t>& out);
// Reads the first count bytes (fewer when the file is shorter).
bool ReadFileHead(std::string_view gamePath, size_t count, std::vector<uint8_t>& out);
// Writes through a temporary file renamed over the target, so a crash mid-write
// leaves the old file whole.
bool WriteFileAtomic(std::string_view gamePath, const void* data, size_t size);
// Writes a whole new file; false, leaving what is there, when the name is
// already taken (another program may take it between a look and the write).
bool WriteNewFile(std::string_view gamePath, const void* data, size_t size);
// Appends the text to the end of the file, creating it when missing (log
// lines that only ever grow).
bool AppendToFile(std::string_view gamePath, std::string_view text);
bool RemoveFile(std::string_view gamePath);
// An empty folder.
bool RemoveFolder(std::string_view gamePath);
// What the entry itself is; a link is not followed and counts as a file.
enum class EntryKind { None, File, Folder };
EntryKind EntryKindOf(std::string_view gamePath);
// Creates every missing folder of the path (the path itself is a folder).
bool MakeDirectories(std::string_view gamePath);

// Names of the entries of a folder matching a pattern with '*' and '?' (case
// insensitive), without "." and "..". Tests look for stray files with it.
std::vector<std::string> ListMatching(std::string_view gamePattern);

}  // namespace plat
