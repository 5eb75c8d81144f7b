/*
 * Reads zip archives through minizip and zlib, unpacks members into memory or onto disk, and can
 * fall back to loose files. An archive object holds one open handle with a current entry: Open
 * comes first, then Locate or the Goto calls choose an entry, and the read, info and extract calls
 * work on that entry. Directory positions are remembered in an index shared by all archive objects
 * and keyed by full path. LoadMemberOrFile and LoadMemberOrFileHead wrap the whole sequence for
 * callers that want the bytes of one member.
 */
#include "media/ArkArchive.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <utility>

#include "core/Singleton.h"
#include "platform/FileTimes.h"
#include "platform/Files.h"

namespace {

// The tests use >=, so a path of 4095 bytes passes and one of 4096 is refused.
constexpr size_t kFullPathMax = 4096;

unzFile H(void* h) { return static_cast<unzFile>(h); }

// Independent of the locale. Bytes outside A to Z stay as they are, so letters beyond ASCII must
// match exactly.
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

// A path that ends in a separator gives an empty name.
std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The extension is given without its dot, and a null one accepts every name. Only the part behind
// the last separator is searched, so the dot in "v1.2/readme" does not count.
bool ExtensionMatches(const std::string& name, const char* extension) {
    if (!extension) return true;
    std::string base = BaseName(name);
    size_t dot = base.rfind('.');
    if (dot == std::string::npos) return false;
    return SameEntryPath(base.substr(dot + 1), extension);
}

// An empty folder adds no separator, since a leading one would turn a relative name into a path
// from the root.
std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    char last = folder.back();
    return (last == '\\' || last == '/') ? folder + name : folder + "\\" + name;
}

// ----- the current entry -----------------------------------------------------

uint64_t LeBytes(const uint8_t* p, int n) {
    // Starts at the highest byte, so 34 12 gives 0x1234.
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// In a 32-bit size field this value means that the real size is in the zip64 extra.
constexpr ZPOS64_T kZip64Marker = 0xFFFFFFFFu;

// minizip 1.1 on LP64 compares the 32-bit fields with (unsigned long)-1 and so
// never takes the zip64 values; read them here. The extra holds, in order, the
// fields that are 0xFFFFFFFF in the directory. True when it has a zip64 part.
bool ApplyZip64Extra(const std::vector<uint8_t>& extra, unz_file_info64& fi) {
    // The extra field is a chain of records, each with a 2-byte id, a 2-byte length and its data.
    // A record that claims to reach past the end stops the walk.
    size_t pos = 0;
    while (pos + 4 <= extra.size()) {
        const uint64_t id = LeBytes(&extra[pos], 2);
        const size_t end = pos + 4 + LeBytes(&extra[pos + 2], 2);
        if (end > extra.size()) return false;
        if (id == 0x0001) {
            size_t at = pos + 4;
            // The order is fixed by the zip format: uncompressed size first, then compressed.
            for (ZPOS64_T* field : {&fi.uncompressed_size, &fi.compressed_size}) {
                // A size that fits its 32-bit field has no value in the extra, so at must not
                // move. If only the compressed size is marked, the first 8 bytes belong to it.
                if (*field != kZip64Marker) continue;
                if (at + 8 > end) break;
                *field = LeBytes(&extra[at], 8);
                at += 8;
            }
            // True even if no size was replaced, because CurrentEntry needs to know that the part
            // is there before it reads the comment.
            return true;
        }
        pos = end;
    }
    return false;
}

// The directory record of the current entry with the real sizes, its whole
// name and its comment.
bool CurrentEntry(unzFile h, unz_file_info64& fi, std::string* name, std::string* comment) {
    // The first call only fetches the lengths, so that the buffers for the second can be made to
    // fit.
    if (unzGetCurrentFileInfo64(h, &fi, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    // one spare byte: minizip writes a terminator when there is room
    std::vector<char> nameBuf(fi.size_filename + 1);
    std::vector<uint8_t> extra(fi.size_file_extra);
    if (unzGetCurrentFileInfo64(h, &fi, nameBuf.data(), static_cast<uLong>(nameBuf.size()), extra.data(),
                                static_cast<uLong>(extra.size()), nullptr, 0) != UNZ_OK)
        return false;
    // Must follow the second call, which fills fi afresh and would put the 32-bit sizes back.
    const bool zip64 = ApplyZip64Extra(extra, fi);
    // Assigned by length and not up to a terminator, so a zero byte inside the name survives for
    // IsSafeMemberName to find.
    if (name) name->assign(nameBuf.data(), fi.size_filename);
    if (!comment) return true;
    comment->clear();
    // minizip does not step over the zip64 part and would read the comment from
    // the wrong place: such an entry's comment stays empty
    if (zip64 || fi.size_file_comment == 0) return true;
    // A separate record takes the repeated fields, so fi stays as it was worked out above.
    unz_file_info64 again{};
    std::vector<char> commentBuf(fi.size_file_comment + 1);
    if (unzGetCurrentFileInfo64(h, &again, nullptr, 0, nullptr, 0, commentBuf.data(),
                                static_cast<uLong>(commentBuf.size())) != UNZ_OK)
        return false;
    comment->assign(commentBuf.data(), fi.size_file_comment);
    return true;
}

// Unpacks size bytes of stored or deflated data read from the stream at its
// position; more than limit bytes out (the recorded size) fail.
bool Unpack(const zlib_filefunc64_def& funcs, voidpf stream, uint64_t size, bool deflated, uint64_t limit,
            std::vector<uint8_t>& out) {
    z_stream z{};
    // Negative window bits select raw deflate, as zip members carry no zlib header or trailer.
    if (deflated && inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    std::vector<uint8_t> in(16384), piece(16384);
    uint64_t left = size;
    bool ok = true, done = false;
    while (ok && !done) {
        if (z.avail_in == 0) {
            if (left == 0) {
                ok = !deflated;  // deflated data that ends before its stream does is damaged
                break;
            }
            const uLong n = static_cast<uLong>(std::min<uint64_t>(left, in.size()));
            // A short read counts as failure, so a cut-off archive file is not taken for the end
            // of the data.
            if (funcs.zread_file(funcs.opaque, stream, in.data(), n) != n) {
                ok = false;
                break;
            }
            left -= n;
            z.next_in = in.data();
            z.avail_in = static_cast<uInt>(n);
        }
        // Stored data goes out straight from the input buffer; for deflated data both values are
        // replaced below.
        const uint8_t* from = z.next_in;
        size_t got = z.avail_in;
        if (deflated) {
            z.next_out = piece.data();
            z.avail_out = static_cast<uInt>(piece.size());
            const int r = inflate(&z, Z_NO_FLUSH);
            if (r != Z_OK && r != Z_STREAM_END) ok = false;
            done = r == Z_STREAM_END;
            from = piece.data();
            got = piece.size() - z.avail_out;
        } else {
            // Marks the stored piece as used up, so the next round reads on. Otherwise the same
            // bytes would be appended again.
            z.avail_in = 0;
        }
        // out never grows past limit, so the subtraction cannot wrap. With limit 100 and 90 bytes
        // out, a piece of 20 is more than the 10 left and fails.
        if (got > limit - out.size())
            ok = false;
        else
            out.insert(out.end(), from, from + got);
    }
    // Failures inside the loop leave it by flag or break instead of returning, so that the inflate
    // state is released here.
    if (deflated) inflateEnd(&z);
    return ok;
}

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

// Closes the previous archive first, so a failed Open leaves nothing open. The path is made
// absolute because ReadCurrent opens it a second time and the index uses it as its key; a later
// change of working directory then does no harm.
bool ArkArchive::Open(const char* path) {
    Close();
    if (!path || !*path) return false;
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(plat::ResolvePath(path), ec);
    if (ec || full.native().size() >= kFullPathMax) return false;
    if (!OpenWith(unzOpen64(full.c_str()))) return false;
    defaultFolder_ = full.parent_path().native() + "/";
    path_ = full.native();
    return true;
}

// False also means that nothing was open. The output folder is cleared in either case, since
// SetOutputFolder can set it without an open archive.
bool ArkArchive::Close() {
    if (!handle_) {
        defaultFolder_.clear();
        path_.clear();
        return false;
    }
    unzCloseCurrentFile(H(handle_));
    bool ok = unzClose(H(handle_)) == UNZ_OK;
    handle_ = nullptr;
    defaultFolder_.clear();
    path_.clear();
    return ok;
}

bool ArkArchive::GetCurrentEntryInfo(ArkEntryInfo& info) {
    if (!handle_) return false;
    unz_file_info64 fi{};
    if (!CurrentEntry(H(handle_), fi, &info.name, &info.comment)) return false;
    // Names leave here with backslashes only; the folder test below and the name comparison in
    // Locate count on that.
    for (char& c : info.name)
        if (c == '/') c = '\\';
    info.versionMadeBy = static_cast<uint32_t>(fi.version);
    info.versionNeeded = static_cast<uint32_t>(fi.version_needed);
    info.flags = static_cast<uint32_t>(fi.flag);
    info.compressionMethod = static_cast<uint32_t>(fi.compression_method);
    info.dosDateTime = static_cast<uint32_t>(fi.dosDate);
    info.crc32 = static_cast<uint32_t>(fi.crc);
    info.compressedSize = fi.compressed_size;
    info.uncompressedSize = fi.uncompressed_size;
    info.internalAttributes = static_cast<uint32_t>(fi.internal_fa);
    info.externalAttributes = static_cast<uint32_t>(fi.external_fa);
    // 0x10 is the DOS directory attribute. The trailing separator also counts, for entries that
    // mark a folder by name alone.
    info.isFolder = (info.externalAttributes & 0x10) != 0 || (!info.name.empty() && info.name.back() == '\\');
    return true;
}

namespace {

// The entry names of an archive file and where each sits in its directory, kept
// for the life of the program: start-up looks up hundreds of members in a few
// archives, and each scan of the directory reads it entry by entry. A name the
// index lacks (or one no longer where the index says) scans the archive again,
// so an archive written again is seen as it is now. Archives are read on the
// main thread only (as the one archive object is), so the index has no lock.
std::map<std::string, std::vector<std::pair<std::string, unz64_file_pos>>>& ArkIndexes() {
    static std::map<std::string, std::vector<std::pair<std::string, unz64_file_pos>>> indexes;
    return indexes;
}

// Tries full paths over the whole list before base names, so "a.ani" finds the entry "a.ani" even
// if "old\a.ani" comes earlier. Among equal names the first wins. The result points into entries
// and is void after a new scan.
const std::pair<std::string, unz64_file_pos>* FindEntry(
    const std::vector<std::pair<std::string, unz64_file_pos>>& entries, const char* name, bool matchBaseName) {
    const std::string wanted(name);
    for (const auto& entry : entries)
        if (SameEntryPath(entry.first, wanted)) return &entry;
    if (matchBaseName)
        for (const auto& entry : entries)
            if (SameEntryPath(BaseName(entry.first), wanted)) return &entry;
    return nullptr;
}

// Walks the archive's own current entry to the end, so the caller has to seek afterwards. Entries
// whose record cannot be read are left out.
void ScanIntoIndex(ArkArchive& ark, void* handle, std::vector<std::pair<std::string, unz64_file_pos>>& entries) {
    entries.clear();
    ArkEntryInfo info;
    unz64_file_pos pos{};
    for (bool more = ark.GotoFirstEntry(); more; more = ark.GotoNextEntry())
        if (ark.GetCurrentEntryInfo(info) && unzGetFilePos64(H(handle), &pos) == UNZ_OK)
            entries.emplace_back(info.name, pos);
}

}  // namespace

// Makes the named member the current entry. With matchBaseName, a name without folders may also
// match a member inside a folder.
bool ArkArchive::Locate(const char* name, bool matchBaseName) {
    if (!handle_ || !name || !*name) return false;
    // The first lookup in an archive creates an empty list here, finds nothing and so falls
    // through to the scan.
    auto& entries = ArkIndexes()[path_];
    if (const auto* entry = FindEntry(entries, name, matchBaseName)) {
        ArkEntryInfo found;
        // Reading the name back at the remembered position shows whether the index still fits the
        // file.
        if (unzGoToFilePos64(H(handle_), &entry->second) == UNZ_OK && GetCurrentEntryInfo(found) &&
            found.name == entry->first)
            return true;
    }
    // Also reached for a name that the archive lacks, so each such lookup costs a full scan.
    ScanIntoIndex(*this, handle_, entries);
    const auto* entry = FindEntry(entries, name, matchBaseName);
    return entry && unzGoToFilePos64(H(handle_), &entry->second) == UNZ_OK;
}

// Succeeds only with the whole member: its length and CRC must match the directory record. On
// failure out is empty, so no partial data reaches the caller.
bool ArkArchive::ReadCurrent(std::vector<uint8_t>& out) {
    out.clear();
    if (!handle_) return false;
    unz_file_info64 fi{};
    if (!CurrentEntry(H(handle_), fi, nullptr, nullptr)) return false;
    // Tested on the size corrected for zip64, and before any memory is reserved for it.
    if (fi.uncompressed_size > kArkMemberLimit) return false;
    // no password is ever given
    if ((fi.flag & 1) != 0) return false;
    if (fi.compression_method != 0 && fi.compression_method != Z_DEFLATED) return false;
    // minizip checks the local header and tells where the data starts; the data
    // is read here because its reader would go by the 32-bit sizes
    int method = 0, level = 0;
    // The final 1 asks for raw mode, in which minizip does not set up its own decompression.
    if (unzOpenCurrentFile2(H(handle_), &method, &level, 1) != UNZ_OK) return false;
    // Has to be asked while the entry is open; closing it discards the position.
    const ZPOS64_T start = unzGetCurrentFileZStreamPos64(H(handle_));
    unzCloseCurrentFile(H(handle_));
    zlib_filefunc64_def funcs{};
    fill_fopen64_filefunc(&funcs);
    // A second stream on the same file leaves the position of minizip's own stream alone.
    voidpf stream =
        funcs.zopen64_file(funcs.opaque, path_.c_str(), ZLIB_FILEFUNC_MODE_READ | ZLIB_FILEFUNC_MODE_EXISTING);
    if (!stream) return false;
    // Room for the recorded size at once (it is also the most Unpack takes, and
    // under kArkMemberLimit): growing step by step copied the member over and
    // over. Pages that a short member never fills are never touched.
    out.reserve(static_cast<size_t>(fi.uncompressed_size));
    bool ok = funcs.zseek64_file(funcs.opaque, stream, start, ZLIB_FILEFUNC_SEEK_SET) == 0 &&
              Unpack(funcs, stream, fi.compressed_size, fi.compression_method == Z_DEFLATED, fi.uncompressed_size,
                     out);
    funcs.zclose_file(funcs.opaque, stream);
    ok = ok && out.size() == fi.uncompressed_size &&
         crc32(0, out.data(), static_cast<uInt>(out.size())) == fi.crc;
    if (!ok) out.clear();
    return ok;
}

// Reads at most count bytes from the start of the member through minizip's reader. There is no
// member limit, as only the head is held in memory, and no CRC comparison, as a partial read
// cannot give one. A member of 40 bytes asked for 72 yields 40 and still succeeds.
bool ArkArchive::ReadCurrentHead(size_t count, std::vector<uint8_t>& out) {
    out.clear();
    if (!handle_) return false;
    unz_file_info64 fi{};
    if (!CurrentEntry(H(handle_), fi, nullptr, nullptr)) return false;
    if ((fi.flag & 1) != 0) return false;
    if (fi.compression_method != 0 && fi.compression_method != Z_DEFLATED) return false;
    if (unzOpenCurrentFile(H(handle_)) != UNZ_OK) return false;
    out.resize(static_cast<size_t>(std::min<uint64_t>(count, fi.uncompressed_size)));
    const int got =
        out.empty() ? 0 : unzReadCurrentFile(H(handle_), out.data(), static_cast<unsigned>(out.size()));
    unzCloseCurrentFile(H(handle_));
    if (got < 0) {
        out.clear();
        return false;
    }
    out.resize(static_cast<size_t>(got));
    return true;
}

bool ArkArchive::ExtractCurrent(const char* folder, bool dropEntryFolders) {
    if (!handle_) return false;
    // A null folder means the output folder, which Open sets to the one holding the archive.
    std::string dir = folder ? folder : defaultFolder_;
    if (!CreateFolderPath(dir.c_str())) return false;
    ArkEntryInfo info;
    if (!GetCurrentEntryInfo(info)) return false;
    // Has to come before the name is joined to a folder, or ".." parts could lead out of it.
    if (!IsSafeMemberName(info.name)) return false;
    if (info.isFolder) return CreateFolderPath(JoinPath(dir, info.name).c_str());
    // Without their folders, members of the same base name share one target, and the later one
    // replaces the earlier.
    std::string name = dropEntryFolders ? BaseName(info.name) : info.name;
    if (name.empty()) return false;
    std::string target = JoinPath(dir, name);
    if (target.size() >= kFullPathMax) return false;
    if (!CreateParentFolders(target.c_str())) return false;
    std::vector<uint8_t> bytes;
    // The member is unpacked and checked in memory before the target is written, so a damaged one
    // does not touch an existing file.
    if (!ReadCurrent(bytes)) return false;
    if (!plat::WriteFileAtomic(target, bytes.data(), bytes.size())) return false;
    // The result is ignored: a date that cannot be set does not undo the extraction.
    SetFileTimeFromDos(target.c_str(), info.dosDateTime);
    return true;
}

// Stops at the first member that fails and leaves those already written in place. An archive
// without entries counts as failure.
bool ArkArchive::ExtractAllTo(const char* folder, bool dropEntryFolders) {
    if (!handle_ || !folder || !CreateFolderPath(folder)) return false;
    if (GetEntryCount() <= 0 || !GotoFirstEntry()) return false;
    // each new member would read its whole folder for case variants again
    plat::KeepFolderListings listings;
    do {
        if (!ExtractCurrent(folder, dropEntryFolders)) return false;
    } while (GotoNextEntry());
    return true;
}

bool ArkArchive::ExtractAll(bool dropEntryFolders) {
    std::string folder = defaultFolder_;
    return ExtractAllTo(folder.c_str(), dropEntryFolders);
}

// Uses an archive object of its own, so whatever TheArkArchive has open stays open.
bool ArkArchive::ExtractArchive(const char* archivePath, const char* folder, bool dropEntryFolders) {
    ArkArchive archive;
    if (!archive.Open(archivePath)) return false;
    bool ok = archive.ExtractAllTo(folder, dropEntryFolders);
    archive.Close();
    return ok;
}

// Call it after Open, which resets the folder to the archive's own.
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

// When the first entry has another extension, the search goes on through GotoNextEntry, so a true
// result means that the current entry fits.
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

// Steps from the first entry each time, so reaching entry 500 takes 500 moves. Loops over a whole
// archive do better with GotoFirstEntry and GotoNextEntry.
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

// LoadMemberOrFile opens and closes this same object, so an archive opened on it does not stay
// open across such a call.
ArkArchive& TheArkArchive() { return Singleton<ArkArchive>::Get(); }

// ---------------------------------------------------------------------------

bool IsSafeMemberName(const std::string& name) {
    // Refuses names that start at the root; the next test refuses those with a drive letter.
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    // C file calls stop at a zero byte and would use a shorter name than the one checked here.
    if (name.find('\0') != std::string::npos) return false;
    size_t pos = 0;
    while (pos <= name.size()) {
        size_t next = name.find_first_of("/\\", pos);
        if (next == std::string::npos) next = name.size();
        // Compares whole parts only: "a/../b" is refused, while "a..b" passes.
        if (name.compare(pos, next - pos, "..") == 0) return false;
        pos = next + 1;
    }
    return true;
}

// The archive member has priority, and the loose file is read only if the archive, the member or
// its data cannot be had. Without an archive or member name the archive is skipped.
bool LoadMemberOrFile(const char* path, const char* memberName, const char* folder, const char* archiveName,
                      std::vector<uint8_t>& out) {
    out.clear();
    if (archiveName && *archiveName && memberName) {
        ArkArchive& ark = TheArkArchive();
        std::string archivePath = JoinPath(folder ? folder : "", archiveName);
        bool ok = ark.Open(archivePath.c_str()) && ark.Locate(memberName, true) && ark.ReadCurrent(out);
        // Runs on failure too, so the shared object does not keep the file open.
        ark.Close();
        if (ok) return true;
    }
    return path && *path && plat::ReadWholeFile(path, out);
}

bool LoadMemberOrFileHead(const char* path, const char* memberName, const char* folder, const char* archiveName,
                          size_t count, std::vector<uint8_t>& out) {
    out.clear();
    if (archiveName && *archiveName && memberName) {
        // A local object, closed by its destructor on either way out, so the shared one is left
        // alone.
        ArkArchive ark;
        if (ark.Open(JoinPath(folder ? folder : "", archiveName).c_str()) && ark.Locate(memberName, true) &&
            ark.ReadCurrentHead(count, out))
            return true;
    }
    return path && *path && plat::ReadFileHead(path, count, out);
}

// A folder that already exists is success; a file of the same name is failure.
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
    // A bare file name has no parent to create and gives false.
    if (slash == std::string::npos) return false;
    if (slash == 0) return true;  // the root
    return CreateFolderPath(p.substr(0, slash).c_str());
}

// The high half holds the date and the low half the time, both as packed bit fields in local time.
// The time 0x6B2F gives 0x6B2F >> 11 = 13 hours, 25 minutes and 15 * 2 = 30 seconds.
bool SetFileTimeFromDos(const char* filePath, uint32_t dosDateTime) {
    if (!filePath || !plat::FileExists(filePath)) return false;
    uint32_t date = dosDateTime >> 16, time = dosDateTime & 0xFFFF;
    std::tm tm{};
    // DOS years count from 1980 and tm_year from 1900, hence the 80. DOS months start at 1 and
    // tm_mon at 0.
    tm.tm_year = static_cast<int>((date >> 9) & 0x7F) + 80;
    tm.tm_mon = static_cast<int>((date >> 5) & 0x0F) - 1;
    tm.tm_mday = static_cast<int>(date & 0x1F);
    tm.tm_hour = static_cast<int>(time >> 11);
    tm.tm_min = static_cast<int>((time >> 5) & 0x3F);
    tm.tm_sec = static_cast<int>(time & 0x1F) * 2;
    // Lets mktime work out whether daylight saving applied, as the DOS fields do not record it.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return false;
    return plat::SetFileWriteTime(filePath, static_cast<int64_t>(t));
}
