/*
 * Makes data file objects from text in memory, so that the file classes' own save code does the
 * enciphering. Two local subclasses fill the protected fields that a load would fill, and the Make
 * functions hand them out as their base types. The Write functions create the parent folders,
 * build such an object and save it.
 */
#include "writers/DataFileWriter.h"

#include <string>

#include "platform/Files.h"
#include "platform/TextCodec.h"

namespace {

// The file classes fill these fields only from a file; the writers fill them
// from the text.
class AnsiText : public AnsiDataFile {
public:
    AnsiText(std::string_view cp949, int32_t contentStamp) {
        kind_ = kAnsi;
        contentStamp_ = contentStamp;
        text_.assign(cp949.data(), cp949.size());
    }
};

class UnicodeText : public UnicodeDataFile {
public:
    UnicodeText(std::u16string_view text, int32_t contentStamp) {
        kind_ = kUnicode;
        byteOrder_ = 0xFEFF;
        contentStamp_ = contentStamp;
        wideText_.assign(text.data(), text.size());
        // Counted in bytes, two for each UTF-16 unit.
        byteCount_ = static_cast<int32_t>(text.size() * 2);
        // Converted from wideText_, so that must be filled first.
        text_ = plat::Utf16ToCp949(wideText_);
    }
};

void MakeParentFolders(const char* path) {
    if (!path) return;
    std::string p(path);
    size_t slash = p.find_last_of("/\\");
    // A slash at position 0, as in "/a.txt", names the root, which needs no making.
    if (slash != std::string::npos && slash > 0) plat::MakeDirectories(p.substr(0, slash));
}

}  // namespace

std::unique_ptr<AnsiDataFile> MakeAnsiDataFile(std::string_view cp949, int32_t contentStamp) {
    return std::make_unique<AnsiText>(cp949, contentStamp);
}

std::unique_ptr<UnicodeDataFile> MakeUnicodeDataFile(std::u16string_view text, int32_t contentStamp) {
    return std::make_unique<UnicodeText>(text, contentStamp);
}

bool WriteEncipheredAnsiFile(const char* path, std::string_view cp949, int32_t stamp) {
    MakeParentFolders(path);
    // SaveEnciphered returns 0 on success; a folder that could not be made shows up here as a
    // failed save.
    return MakeAnsiDataFile(cp949, stamp)->SaveEnciphered(path) == 0;
}

bool WriteEncipheredUnicodeFile(const char* path, std::u16string_view text, int32_t stamp) {
    MakeParentFolders(path);
    return MakeUnicodeDataFile(text, stamp)->SaveEnciphered(path) == 0;
}
