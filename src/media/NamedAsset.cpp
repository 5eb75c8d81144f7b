/*
 * Reads a whole data file by its path, and makes or checks the 64-byte enciphered name at the
 * start of one. MakeNameHeader and NameHeaderMatches use the same NameHeaderKey, so a header made
 * by one is accepted by the other for names of up to 63 bytes.
 */
#include "media/NamedAsset.h"

#include <algorithm>
#include <cstring>

#include "media/Tea.h"
#include "platform/Files.h"

namespace {
constexpr int kHeaderSize = 64;

std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}
}  // namespace

bool ReadNamedAsset(const char* path, const char* memberName, const char* folder, const char* archiveName,
                    std::vector<uint8_t>& out) {
    out.clear();
    (void)memberName;
    (void)folder;
    (void)archiveName;
    if (!path || !*path) return false;
    return plat::ReadWholeFile(path, out);
}

bool NameHeaderMatches(const std::vector<uint8_t>& bytes, const char* memberName) {
    if (bytes.size() < kHeaderSize || !memberName) return false;
    uint8_t plain[kHeaderSize];
    if (TeaDecrypt32(bytes.data(), plain, kHeaderSize, NameHeaderKey()) != kHeaderSize) return false;
    size_t len = 0;
    while (len < kHeaderSize && plain[len] != 0) ++len;
    std::string stored(reinterpret_cast<const char*>(plain), len);
    return UpperAscii(stored) == UpperAscii(memberName);
}

std::vector<uint8_t> MakeNameHeader(const std::string& fileName) {
    std::vector<uint8_t> header(kHeaderSize, 0);
    // At most 63 bytes are copied, so a zero still ends the name: a 70-byte name is cut to its
    // first 63.
    std::memcpy(header.data(), fileName.data(), std::min<size_t>(fileName.size(), kHeaderSize - 1));
    TeaEncrypt32(header.data(), header.data(), kHeaderSize, NameHeaderKey());
    return header;
}
