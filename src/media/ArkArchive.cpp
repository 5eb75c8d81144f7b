#include "media/ArkArchive.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "core/Singleton.h"
#include "platform/FileTimes.h"
#include "platform/Files.h"

namespace {

constexpr size_t kFullPathMax = 4096;

unzFile H(void* h) { return static_cast<unzFile>(h); }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive comparison with '\' and '/' alike.
bool SameEntryPath(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] == '\\' ? '/' : LowerAscii(a[i]);
        char y = b[i] == '\\' ? '/' : LowerAscii(b[i]);
        if (x != y) return false;
    }
    return true;
}

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ExtensionMatches(const std::string& name, const char* extension) {
    if (!extension) return true;
    std::string base = BaseName(name);
    size_t dot = base.rfind('.');
    if (dot == std::string::npos) return false;
    return SameEntryPath(base.substr(dot + 1), extension);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    char last = folder.back();
    return (last == '\\' || last == '/') ? folder + name : folder + "\\" + name;
}

// ----- an archive read from memory -----------------------------------------

struct MemStream {
    const std::vector<uint8_t>* data;
    size_t pos;
};

voidpf ZCALLBACK MemOpen(voidpf opaque, const void*, int) {
    return new MemStream{static_cast<const std::vector<uint8_t>*>(opaque), 0};
}
uLong ZCALLBACK MemRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* s = static_cast<MemStream*>(stream);
    size_t left = s->data->size() - s->pos;
    size_t n = size < left ? size : left;
    if (n) std::memcpy(buf, s->data->data() + s->pos, n);
    s->pos += n;
    return static_cast<uLong>(n);
}
uLong ZCALLBACK MemWrite(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T ZCALLBACK MemTell(voidpf, voidpf stream) { return static_cast<MemStream*>(stream)->pos; }
long ZCALLBACK MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* s = static_cast<MemStream*>(stream);
    uint64_t base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = s->pos; break;
        case ZLIB_FILEFUNC_SEEK_END: base = s->data->size(); break;
        default: return -1;
    }
    if (offset > s->data->size() || base + offset > s->data->size()) return -1;
    s->pos = static_cast<size_t>(base + offset);
    return 0;
}
int ZCALLBACK MemClose(voidpf, voidpf stream) {
    delete static_cast<MemStream*>(stream);
    return 0;
}
int ZCALLBACK MemError(voidpf, voidpf) { return 0; }

}  // namespace

// ---------------------------------------------------------------------------

ArkArchive::ArkArchive() = default;

ArkArchive::ArkArchive(const char* path) {
    if (path) Open(path);
}

ArkArchive::~ArkArchive() { Close(); }

bool ArkArchive::OpenWith(void* handle) {
    handle_ = handle;
    return handle_ != nullptr;
}

bool ArkArchive::Open(const char* path) {
    Close();
    if (!path || !*path) return false;
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(plat::ResolvePath(path), ec);
    if (ec || full.native().size() >= kFullPathMax) return false;
    if (!OpenWith(unzOpen64(full.c_str()))) return false;
    defaultFolder_ = full.parent_path().native() + "/";
    return true;
}

bool ArkArchive::OpenBytes(const uint8_t* data, size_t size) {
    Close();
    if (!data && size) return false;
    memory_ = std::make_shared<std::vector<uint8_t>>(data, data + size);
    zlib_filefunc64_def funcs{};
    funcs.zopen64_file = MemOpen;
    funcs.zread_file = MemRead;
    funcs.zwrite_file = MemWrite;
    funcs.ztell64_file = MemTell;
    funcs.zseek64_file = MemSeek;
    funcs.zclose_file = MemClose;
    funcs.zerror_file = MemError;
    funcs.opaque = memory_.get();
    if (!OpenWith(unzOpen2_64("memory", &funcs))) {
        memory_.reset();
        return false;
    }
    return true;
}

bool ArkArchive::Close() {
    if (!handle_) {
        defaultFolder_.clear();
        return false;
    }
    unzCloseCurrentFile(H(handle_));
    bool ok = unzClose(H(handle_)) == UNZ_OK;
    handle_ = nullptr;
    memory_.reset();
    defaultFolder_.clear();
    return ok;
}

bool ArkArchive::GetCurrentEntryInfo(ArkEntryInfo& info) {
    if (!handle_) return false;
    unz_file_info64 fi{};
    char name[kArkPathMax + 1] = {};
    char comment[256] = {};
    if (unzGetCurrentFileInfo64(H(handle_), &fi, name, sizeof name - 1, nullptr, 0, comment, sizeof comment - 1) !=
        UNZ_OK)
        return false;
    info.name.assign(name, strnlen(name, sizeof name - 1));
    for (char& c : info.name)
        if (c == '/') c = '\\';
    info.comment.assign(comment, strnlen(comment, sizeof comment - 1));
    info.versionMadeBy = static_cast<uint32_t>(fi.version);
    info.versionNeeded = static_cast<uint32_t>(fi.version_needed);
    info.flags = static_cast<uint32_t>(fi.flag);
    info.compressionMethod = static_cast<uint32_t>(fi.compression_method);
    info.dosDateTime = static_cast<uint32_t>(fi.dosDate);
    info.crc32 = static_cast<uint32_t>(fi.crc);
    info.compressedSize = static_cast<uint32_t>(fi.compressed_size);
    info.uncompressedSize = static_cast<uint32_t>(fi.uncompressed_size);
    info.internalAttributes = static_cast<uint32_t>(fi.internal_fa);
    info.externalAttributes = static_cast<uint32_t>(fi.external_fa);
    info.isFolder = (info.externalAttributes & 0x10) != 0;
    return true;
}

bool ArkArchive::Locate(const char* name, bool matchBaseName) {
    if (!handle_ || !name || !*name) return false;
    const std::string wanted(name);
    ArkEntryInfo info;
    for (bool more = GotoFirstEntry(); more; more = GotoNextEntry())
        if (GetCurrentEntryInfo(info) && SameEntryPath(info.name, wanted)) return true;
    if (!matchBaseName) return false;
    for (bool more = GotoFirstEntry(); more; more = GotoNextEntry())
        if (GetCurrentEntryInfo(info) && SameEntryPath(BaseName(info.name), wanted)) return true;
    return false;
}

bool ArkArchive::ReadCurrent(std::vector<uint8_t>& out) {
    out.clear();
    if (!handle_) return false;
    unz_file_info64 fi{};
    if (unzGetCurrentFileInfo64(H(handle_), &fi, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    if (fi.uncompressed_size > kArkMemberLimit) return false;
    if (unzOpenCurrentFile(H(handle_)) != UNZ_OK) return false;
    // the recorded size is only a hint
    out.reserve(static_cast<size_t>(std::min<ZPOS64_T>(fi.uncompressed_size, 1u << 20)));
    uint8_t piece[2048];
    bool ok = true;
    for (;;) {
        int got = unzReadCurrentFile(H(handle_), piece, sizeof piece);
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0) break;
        // the recorded size may lie; the limit holds regardless
        if (out.size() + static_cast<size_t>(got) > kArkMemberLimit) {
            ok = false;
            break;
        }
        out.insert(out.end(), piece, piece + got);
    }
    // closing checks the CRC of a completely read member
    if (unzCloseCurrentFile(H(handle_)) != UNZ_OK) ok = false;
    if (ok && out.size() != fi.uncompressed_size) ok = false;
    if (!ok) out.clear();
    return ok;
}

bool ArkArchive::ExtractCurrent(const char* folder, bool dropEntryFolders) {
    if (!handle_) return false;
    std::string dir = folder ? folder : defaultFolder_;
    if (!CreateFolderPath(dir.c_str())) return false;
    ArkEntryInfo info;
    if (!GetCurrentEntryInfo(info)) return false;
    if (!IsSafeMemberName(info.name)) return false;
    if (info.isFolder) return CreateFolderPath(JoinPath(dir, info.name).c_str());
    std::string name = dropEntryFolders ? BaseName(info.name) : info.name;
    if (name.empty()) return false;
    std::string target = JoinPath(dir, name);
    if (target.size() >= kFullPathMax) return false;
    if (!CreateParentFolders(target.c_str())) return false;
    std::vector<uint8_t> bytes;
    if (!ReadCurrent(bytes)) return false;
    if (!plat::WriteFileAtomic(target, bytes.data(), bytes.size())) return false;
    SetFileTimeFromDos(target.c_str(), info.dosDateTime);
    return true;
}

bool ArkArchive::ExtractAllTo(const char* folder, bool dropEntryFolders) {
    if (!handle_ || !folder || !CreateFolderPath(folder)) return false;
    if (GetEntryCount() <= 0 || !GotoFirstEntry()) return false;
    do {
        if (!ExtractCurrent(folder, dropEntryFolders)) return false;
    } while (GotoNextEntry());
    return true;
}

bool ArkArchive::ExtractAll(bool dropEntryFolders) {
    std::string folder = defaultFolder_;
    return ExtractAllTo(folder.c_str(), dropEntryFolders);
}

bool ArkArchive::ExtractArchive(const char* archivePath, const char* folder, bool dropEntryFolders) {
    ArkArchive archive;
    if (!archive.Open(archivePath)) return false;
    bool ok = archive.ExtractAllTo(folder, dropEntryFolders);
    archive.Close();
    return ok;
}

bool ArkArchive::SetOutputFolder(const char* folder) {
    if (!folder || !*folder) return false;
    if (plat::FileExists(folder) && !plat::DirectoryExists(folder)) return false;
    defaultFolder_ = folder;
    return CreateFolderPath(folder);
}

int ArkArchive::GetEntryCount() {
    if (!handle_) return 0;
    unz_global_info64 gi{};
    if (unzGetGlobalInfo64(H(handle_), &gi) != UNZ_OK) return 0;
    return gi.number_entry > static_cast<ZPOS64_T>(INT_MAX) ? INT_MAX : static_cast<int>(gi.number_entry);
}

bool ArkArchive::GotoFirstEntry(const char* extension) {
    if (!handle_ || unzGoToFirstFile(H(handle_)) != UNZ_OK) return false;
    ArkEntryInfo info;
    if (!extension || (GetCurrentEntryInfo(info) && ExtensionMatches(info.name, extension))) return true;
    return GotoNextEntry(extension);
}

bool ArkArchive::GotoNextEntry(const char* extension) {
    if (!handle_) return false;
    ArkEntryInfo info;
    while (unzGoToNextFile(H(handle_)) == UNZ_OK)
        if (!extension || (GetCurrentEntryInfo(info) && ExtensionMatches(info.name, extension))) return true;
    return false;
}

bool ArkArchive::GotoEntry(int index) {
    if (index < 0 || index >= GetEntryCount()) return false;
    if (!GotoFirstEntry()) return false;
    for (int i = 0; i < index; ++i)
        if (!GotoNextEntry()) return false;
    return true;
}

bool ArkArchive::GetEntryInfoAt(int index, ArkEntryInfo& info) {
    return GotoEntry(index) && GetCurrentEntryInfo(info);
}

bool ArkArchive::ExtractAt(int index, const char* folder, bool dropEntryFolders) {
    return GotoEntry(index) && ExtractCurrent(folder, dropEntryFolders);
}

ArkArchive& TheArkArchive() { return Singleton<ArkArchive>::Get(); }

// ---------------------------------------------------------------------------

bool IsSafeMemberName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    if (name.find('\0') != std::string::npos) return false;
    size_t pos = 0;
    while (pos <= name.size()) {
        size_t next = name.find_first_of("/\\", pos);
        if (next == std::string::npos) next = name.size();
        if (name.compare(pos, next - pos, "..") == 0) return false;
        pos = next + 1;
    }
    return true;
}

bool LoadMemberOrFile(const char* path, const char* memberName, const char* folder, const char* archiveName,
                      std::vector<uint8_t>& out) {
    out.clear();
    if (archiveName && *archiveName && memberName) {
        ArkArchive& ark = TheArkArchive();
        std::string archivePath = JoinPath(folder ? folder : "", archiveName);
        bool ok = ark.Open(archivePath.c_str()) && ark.Locate(memberName, true) && ark.ReadCurrent(out);
        ark.Close();
        if (ok) return true;
    }
    return path && *path && plat::ReadWholeFile(path, out);
}

bool CreateFolderPath(const char* path) {
    if (!path || !*path) return false;
    if (plat::DirectoryExists(path)) return true;
    if (plat::FileExists(path)) return false;
    return plat::MakeDirectories(path) && plat::DirectoryExists(path);
}

bool CreateParentFolders(const char* filePath) {
    if (!filePath) return false;
    std::string p(filePath);
    size_t slash = p.find_last_of("/\\");
    if (slash == std::string::npos) return false;
    if (slash == 0) return true;  // the root
    return CreateFolderPath(p.substr(0, slash).c_str());
}

bool SetFileTimeFromDos(const char* filePath, uint32_t dosDateTime) {
    if (!filePath || !plat::FileExists(filePath)) return false;
    uint32_t date = dosDateTime >> 16, time = dosDateTime & 0xFFFF;
    std::tm tm{};
    tm.tm_year = static_cast<int>((date >> 9) & 0x7F) + 80;
    tm.tm_mon = static_cast<int>((date >> 5) & 0x0F) - 1;
    tm.tm_mday = static_cast<int>(date & 0x1F);
    tm.tm_hour = static_cast<int>(time >> 11);
    tm.tm_min = static_cast<int>((time >> 5) & 0x3F);
    tm.tm_sec = static_cast<int>(time & 0x1F) * 2;
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return false;
    return plat::SetFileWriteTime(filePath, static_cast<int64_t>(t));
}
