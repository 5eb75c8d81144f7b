// ".ark" content archives (zip files, members stored or deflated). One global
// archive object serves the readers, which open, read one member and close in
// one go. Members are best read into memory (ReadCurrent / LoadMemberOrFile);
// extraction to disk refuses member names that would leave the target folder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Members larger than this are refused when read into memory.
inline constexpr size_t kArkMemberLimit = 256u * 1024 * 1024;

struct ArkEntryInfo {
    std::string name;  // path inside the archive (whole, any length), '/' turned into '\'
    std::string comment;
    uint32_t versionMadeBy = 0;
    uint32_t versionNeeded = 0;
    uint32_t flags = 0;
    uint32_t compressionMethod = 0;
    uint32_t dosDateTime = 0;  // date in the high 16 bits
    uint32_t crc32 = 0;
    // zip64 archives give the real sizes in an extra field; these are the real ones
    uint64_t compressedSize = 0;
    uint64_t uncompressedSize = 0;
    uint32_t internalAttributes = 0;
    uint32_t externalAttributes = 0;
    // directory attribute 0x10 of the external attributes, or a name ending in
    // '/' (tools that write no attributes mark folders that way only)
    bool isFolder = false;
};

class ArkArchive {
public:
    ArkArchive();
    explicit ArkArchive(const char* path);
    virtual ~ArkArchive();
    ArkArchive(const ArkArchive&) = delete;
    ArkArchive& operator=(const ArkArchive&) = delete;

    // Closes first; true when the archive at the (game) path is open.
    bool Open(const char* path);
    // Closes the current entry and the archive; true when an open archive
    // closed without error.
    bool Close();
    bool IsOpen() const { return handle_ != nullptr; }

    // Finds the entry whose stored path equals name (case ignored, '\' and '/'
    // alike); failing that, with matchBaseName, the first entry whose file
    // name without folders equals name's.
    bool Locate(const char* name, bool matchBaseName);

    // Reads the current entry into memory; false on any error (a CRC or size
    // that does not match included) or a member over kArkMemberLimit.
    bool ReadCurrent(std::vector<uint8_t>& out);
    // Reads the first count bytes of the current entry (fewer when it is
    // shorter), unpacking no more of it than that.
    bool ReadCurrentHead(size_t count, std::vector<uint8_t>& out);
    // Writes the current entry into folder (null: the default folder). Names
    // that are absolute or hold ".." are refused.
    bool ExtractCurrent(const char* folder, bool dropEntryFolders);

    bool ExtractAllTo(const char* folder, bool dropEntryFolders);
    bool ExtractAll(bool dropEntryFolders);
    static bool ExtractArchive(const char* archivePath, const char* folder, bool dropEntryFolders);
    bool SetOutputFolder(const char* folder);
    int GetEntryCount();
    bool GotoFirstEntry(const char* extension = nullptr);
    bool GotoNextEntry(const char* extension = nullptr);
    bool GotoEntry(int index);
    bool GetCurrentEntryInfo(ArkEntryInfo& info);
    bool GetEntryInfoAt(int index, ArkEntryInfo& info);
    bool ExtractAt(int index, const char* folder, bool dropEntryFolders);

    const std::string& GetDefaultFolder() const { return defaultFolder_; }

private:
    bool OpenWith(void* handle);

    void* handle_ = nullptr;  // unzFile
    std::string defaultFolder_;
    std::string path_;  // the open archive file
};

// The one archive object of the program.
ArkArchive& TheArkArchive();

// True when an archive entry name may be joined onto a folder: not empty, not
// absolute (no leading '/' or '\', no drive letter) and without a ".."
// component.
bool IsSafeMemberName(const std::string& name);

// The bytes a reader needs: when archiveName is not empty, the member out of
// folder + archiveName (found by stored path or base name); otherwise, or when
// that fails, the file at path.
bool LoadMemberOrFile(const char* path, const char* memberName, const char* folder, const char* archiveName,
                      std::vector<uint8_t>& out);

// The first count bytes of what LoadMemberOrFile would read (fewer when it is
// shorter); false when neither the member nor the file can be read.
bool LoadMemberOrFileHead(const char* path, const char* memberName, const char* folder, const char* archiveName,
                          size_t count, std::vector<uint8_t>& out);

// Folder helpers (game paths, '\' or '/').
bool CreateFolderPath(const char* path);
bool CreateParentFolders(const char* filePath);
// Sets the file's modification time from a DOS date-time read as local time.
bool SetFileTimeFromDos(const char* filePath, uint32_t dosDateTime);
