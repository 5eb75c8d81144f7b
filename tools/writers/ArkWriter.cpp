/*
 * Writes zip archives through minizip, one entry at a time. Create opens the archive, Add and
 * AddFolder both go through AddEntry, and Close finishes the file. A failed entry is remembered in
 * failed_, so Close reports it even if the caller ignored the earlier result. WriteArk runs that
 * whole sequence for a member list, and BuildArkBytes runs WriteArk on a temporary file and reads
 * it back.
 */
#include "writers/ArkWriter.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <filesystem>

#include "platform/Files.h"

// Finishes an archive that was left open, for example when WriteArk returns early; the result is
// lost here, so call Close to learn it.
ArkWriter::~ArkWriter() {
    if (zip_) zipClose(static_cast<zipFile>(zip_), nullptr);
}

bool ArkWriter::Create(const char* gamePath) {
    // One archive at a time: a second Create is refused until Close has cleared zip_.
    if (zip_ || !gamePath || !*gamePath) return false;
    std::string path = plat::ResolvePath(gamePath);
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) plat::MakeDirectories(parent.native());
    zip_ = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    failed_ = false;
    return zip_ != nullptr;
}

bool ArkWriter::AddEntry(const std::string& rawName, const void* data, size_t size, bool deflate,
                         uint32_t dosDateTime, uint32_t externalAttributes) {
    // The size is later narrowed to unsigned for minizip, so larger data is refused before an
    // entry is opened.
    if (!zip_ || size > 0x7FFFFFFFu) return false;
    std::string name = rawName;
    for (char& c : name)
        if (c == '\\') c = '/';
    zip_fileinfo zi{};
    zi.dosDate = dosDateTime;
    zi.external_fa = externalAttributes;
    zipFile z = static_cast<zipFile>(zip_);
    if (zipOpenNewFileInZip(z, name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, deflate ? Z_DEFLATED : 0,
                            deflate ? Z_BEST_COMPRESSION : 0) != ZIP_OK) {
        failed_ = true;
        return false;
    }
    // Empty entries skip the write, which lets AddFolder pass a null pointer.
    bool ok = size == 0 || zipWriteInFileInZip(z, data, static_cast<unsigned>(size)) == ZIP_OK;
    // The entry is closed even after a failed write, since minizip has one entry open at a time.
    if (zipCloseFileInZip(z) != ZIP_OK) ok = false;
    if (!ok) failed_ = true;
    return ok;
}

bool ArkWriter::Add(const std::string& name, const void* data, size_t size, bool deflate, uint32_t dosDateTime) {
    return AddEntry(name, data, size, deflate, dosDateTime, 0x20);
}

bool ArkWriter::AddFolder(const std::string& name, uint32_t dosDateTime) {
    std::string n = name;
    // An empty name becomes "/"; a trailing backslash is enough, as AddEntry turns it into a
    // slash.
    if (n.empty() || (n.back() != '/' && n.back() != '\\')) n += '/';
    return AddEntry(n, nullptr, 0, false, dosDateTime, 0x10);
}

bool ArkWriter::Close() {
    if (!zip_) return false;
    // zipClose stands first in the condition so that it runs, and frees the handle, even when an
    // entry has failed.
    bool ok = zipClose(static_cast<zipFile>(zip_), nullptr) == ZIP_OK && !failed_;
    zip_ = nullptr;
    return ok;
}

bool WriteArk(const char* gamePath, const std::vector<ArkMember>& members) {
    ArkWriter w;
    if (!w.Create(gamePath)) return false;
    for (const ArkMember& m : members)
        if (!w.Add(m)) return false;
    return w.Close();
}

std::vector<uint8_t> BuildArkBytes(const std::vector<ArkMember>& members) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) dir = ".";
    static int counter = 0;
    std::filesystem::path tmp =
        dir / ("tb-ark-" + std::to_string(reinterpret_cast<uintptr_t>(&counter)) + "-" + std::to_string(++counter) +
               ".ark");
    std::vector<uint8_t> bytes;
    // A failed write leaves bytes empty, which is how the caller sees the failure.
    if (WriteArk(tmp.c_str(), members)) plat::ReadWholeFile(tmp.native(), bytes);
    std::filesystem::remove(tmp, ec);
    return bytes;
}
