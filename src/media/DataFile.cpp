/*
 * Reads and writes text files as plain code page 949 text, as UTF-16, or as an enciphered body
 * behind a header. OpenBytes probes the header, creates the reader for that kind, reads the header
 * again into it and then calls LoadBytes, which depends on the header fields being set. Saving
 * runs the other way: the body is padded, summed and enciphered before the header that carries its
 * checksum is written. A body that fails its checks clears bodyValid_, which the game-data loader
 * at the end tests along with the content stamp.
 */
#include "media/DataFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "media/Tea.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"

namespace {

uint32_t Get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Reads size bytes at pos, zero where the data runs short.
uint32_t ReadField(const uint8_t* data, size_t size, size_t pos, size_t width) {
    // Bytes past the end stay zero, so a file shorter than the header can be probed without
    // reading out of bounds. The bytes FF FE read with width 2 give 0xFEFF.
    uint8_t b[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < width; ++i)
        if (pos + i < size) b[i] = data[pos + i];
    return Get32(b);
}

bool WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
    if (!path || !*path) return false;
    return plat::WriteFileAtomic(path, bytes.data(), bytes.size());
}

std::vector<uint8_t> Utf16Bytes(std::u16string_view s) {
    // Writes the low byte first and adds neither byte-order mark nor terminator; callers that need
    // the mark put it in front themselves.
    std::vector<uint8_t> out;
    out.reserve(s.size() * 2);
    for (char16_t c : s) {
        out.push_back(static_cast<uint8_t>(c & 0xFF));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
    return out;
}

// UTF-16 units from little-endian bytes, up to the first zero unit.
std::u16string UnitsUpToZero(const uint8_t* p, size_t bytes) {
    std::u16string s;
    // The i + 1 bound keeps the pair inside the data and ignores a single byte left over at the
    // end.
    for (size_t i = 0; i + 1 < bytes; i += 2) {
        char16_t c = static_cast<char16_t>(p[i] | (p[i + 1] << 8));
        if (c == 0) break;
        s.push_back(c);
    }
    return s;
}

std::string BytesUpToZero(const uint8_t* p, size_t bytes) {
    const uint8_t* end = static_cast<const uint8_t*>(std::memchr(p, 0, bytes));
    return std::string(reinterpret_cast<const char*>(p), end ? static_cast<size_t>(end - p) : bytes);
}

// Replaces every occurrence in one pass; false when the result would pass limit.
bool ReplaceAll(std::string& s, const std::string& from, const std::string& to, size_t limit = SIZE_MAX) {
    // An empty pattern would match at every position without moving pos, and the loop would never
    // end.
    if (from.empty()) return true;
    std::string out;
    size_t pos = 0, hit;
    while ((hit = s.find(from, pos)) != std::string::npos) {
        out.append(s, pos, hit - pos);
        out += to;
        // The search goes on in the source text behind the hit, so inserted text is not scanned
        // again and replacing A with <A> terminates.
        pos = hit + from.size();
        if (out.size() > limit) return false;
    }
    // A hit always moves pos past 0 because the pattern is not empty, so 0 here means nothing
    // matched and s can stay as it is. When the limit is passed s is unchanged too, since the
    // result is built in out.
    if (pos == 0) return true;
    out.append(s, pos, std::string::npos);
    if (out.size() > limit) return false;
    s.swap(out);
    return true;
}

// Compares characters directly because the library's isspace is undefined for negative char
// values, which the bytes of Korean text can be.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

// ---------------------------------------------------------------------------
// DataFile

DataFile::DataFile(const char* path) : fileName_(path ? path : "") {
    // The name is kept only when the file could be read.
    if (ReadHeaderFromPath(path) < 0) fileName_.clear();
}

int DataFile::ReadHeaderFromPath(const char* path) {
    std::vector<uint8_t> bytes;
    if (!path || !*path || !plat::ReadWholeFile(path, bytes)) return -1;
    ReadHeader(bytes.data(), bytes.size());
    return 0;
}

// Returns the header size when there is a header, 0 for plain text without one, and -1 for a
// header of another version. Callers need to tell 0 from -1: plain text is still loadable.
int DataFile::ReadHeader(const uint8_t* data, size_t size) {
    byteOrder_ = static_cast<uint16_t>(ReadField(data, size, 0, 2));
    uint32_t magic = ReadField(data, size, 2, 4);
    int32_t version = static_cast<int32_t>(ReadField(data, size, 6, 4));
    if (magic == kDataFileMagic) {
        if (version != kDataFileVersion) return -1;
        kind_ = static_cast<int32_t>(ReadField(data, size, 10, 4));
        enciphered_ = static_cast<int32_t>(ReadField(data, size, 14, 4));
        checksum_ = static_cast<uint8_t>(ReadField(data, size, 18, 1));
        contentStamp_ = static_cast<int32_t>(ReadField(data, size, 19, 4));
        return static_cast<int>(kDataFileHeaderSize);
    }
    // Without the magic number the data is plain text, and a leading FF FE marks it as UTF-16.
    // enciphered_ is reset so that LoadBytes does not try to decipher it; checksum_ and
    // contentStamp_ keep their earlier values.
    enciphered_ = 0;
    kind_ = byteOrder_ == 0xFEFF ? kUnicode : kAnsi;
    return 0;
}

void DataFile::WriteHeader(std::vector<uint8_t>& out) const {
    out.push_back(static_cast<uint8_t>(byteOrder_ & 0xFF));
    out.push_back(static_cast<uint8_t>(byteOrder_ >> 8));
    Put32(out, kDataFileMagic);
    Put32(out, static_cast<uint32_t>(kDataFileVersion));
    Put32(out, static_cast<uint32_t>(kind_));
    Put32(out, static_cast<uint32_t>(enciphered_));
    out.push_back(checksum_);
    Put32(out, static_cast<uint32_t>(contentStamp_));
    // The fields take 23 bytes and this padding makes 51. The total has to equal
    // kDataFileHeaderSize, because DecipherBody looks for the body at that offset.
    out.insert(out.end(), 28, 0);
}

bool DataFile::VerifyChecksum(const uint8_t* body, size_t length) const {
    if (!body) return false;
    uint8_t sum = 0;
    // The sum wraps at 256: bytes 200 and 100 add up to 300 and leave 44.
    for (size_t i = 0; i < length; ++i) sum = static_cast<uint8_t>(sum + body[i]);
    return sum == checksum_;
}

bool DataFile::DecipherBody(const uint8_t* data, size_t size, std::vector<uint8_t>& plain) {
    int after = ReadHeader(data, size);
    // Refuses plain text (0), another version (-1) and a header with no body behind it. ReadHeader
    // has also just refreshed checksum_, which the check below compares against.
    if (after <= 0 || size <= static_cast<size_t>(after)) return false;
    size_t n = size - static_cast<size_t>(after);
    // The body consists of whole 8-byte blocks, and the upper bound lets n fit the int parameter
    // of the cipher call.
    if (n % 8 != 0 || n > 0x7FFFFFF8u) return false;
    plain.assign(n + 2, 0);  // room for a terminator of either width
    if (DecipherDataBody(data + after, plain.data(), static_cast<int>(n), DataBodyKey()) < 0) return false;
    if (!VerifyChecksum(plain.data(), n)) return false;
    plain.resize(n);
    return true;
}

int DataFile::BuildEnciphered(const uint8_t* bytes, size_t count, uint16_t byteOrder, std::vector<uint8_t>& out) {
    if (count == 0 || count > 0x7FFFFFF0u) return -1;
    // Rounds up to whole 8-byte blocks, zero filled: 13 bytes become 16, while 8 stay 8.
    std::vector<uint8_t> body((count + 7) & ~static_cast<size_t>(7), 0);
    std::memcpy(body.data(), bytes, count);
    uint8_t sum = 0;
    // The sum covers the padded text before it is enciphered, because VerifyChecksum runs over the
    // deciphered body with its padding. Summing after the in-place encipherment below would make
    // every load fail.
    for (uint8_t b : body) sum = static_cast<uint8_t>(sum + b);
    checksum_ = sum;
    enciphered_ = 1;
    if (EncipherDataBody(body.data(), body.data(), static_cast<int>(body.size()), DataBodyKey()) < 0) return -1;
    byteOrder_ = byteOrder;
    // out is touched only after enciphering succeeded. WriteHeader takes kind_ and contentStamp_
    // as they stand in this object, so they must be right before the call.
    out.clear();
    WriteHeader(out);
    out.insert(out.end(), body.begin(), body.end());
    return 0;
}

std::unique_ptr<DataFile> DataFile::Open(const char* path) {
    // one read serves the probe and the load
    std::vector<uint8_t> bytes;
    if (!path || !*path || !plat::ReadWholeFile(path, bytes)) return nullptr;
    return OpenBytes(bytes.data(), bytes.size(), path);
}

std::unique_ptr<DataFile> DataFile::OpenBytes(const uint8_t* data, size_t size, const char* name) {
    DataFile probe;
    if (!data && size) return nullptr;
    static const uint8_t kNone = 0;
    // Empty input may come with a null pointer; a static byte gives the readers a valid address.
    // With no mark and no magic number it opens as an empty ANSI file.
    if (!data) data = &kNone;
    if (probe.ReadHeader(data, size) < 0) return nullptr;
    std::unique_ptr<DataFile> file;
    if (probe.kind_ == kAnsi)
        file.reset(new AnsiDataFile());
    else if (probe.kind_ == kUnicode)
        file.reset(new UnicodeDataFile());
    else
        return nullptr;
    file->fileName_ = name ? name : "";
    // LoadBytes chooses between plain and enciphered by enciphered_, so the header must be read
    // into the new object first.
    file->ReadHeader(data, size);
    // The result is not passed on: a damaged enciphered body still yields an object, and callers
    // have to ask BodyValid before using its text.
    file->LoadBytes(data, size);
    return file;
}

// ---------------------------------------------------------------------------
// AnsiDataFile

AnsiDataFile::AnsiDataFile(const char* path) : DataFile(path) { Load(path); }

int AnsiDataFile::Load(const char* path) {
    std::vector<uint8_t> bytes;
    if (!path || !*path || !plat::ReadWholeFile(path, bytes)) return -1;
    // Load does not read the header itself; it relies on the fields the constructor or an earlier
    // ReadHeader has set.
    return LoadBytes(bytes.data(), bytes.size());
}

int AnsiDataFile::LoadBytes(const uint8_t* data, size_t size) {
    if (enciphered_) return ReadEncipheredBody(data, size);
    text_ = BytesUpToZero(data, size);
    return 0;
}

int AnsiDataFile::ReadEncipheredBody(const uint8_t* data, size_t size) {
    std::vector<uint8_t> plain;
    if (!DecipherBody(data, size, plain)) {
        bodyValid_ = false;
        return -1;
    }
    // Stopping at the first zero byte also removes the block padding: "abc" is stored as 8 bytes
    // and comes back as 3. On the failure path above, text_ keeps its old content.
    text_ = BytesUpToZero(plain.data(), plain.size());
    return 0;
}

int AnsiDataFile::SaveText(const char* path) {
    std::vector<uint8_t> bytes(text_.begin(), text_.end());
    return WriteBytes(path, bytes) ? 0 : -1;
}

std::vector<uint8_t> AnsiDataFile::UnicodeTextBytes() const {
    // The FF FE mark is what lets ReadHeader recognise the written file as UTF-16 later.
    std::vector<uint8_t> bytes = {0xFF, 0xFE};
    std::vector<uint8_t> units = Utf16Bytes(plat::Cp949ToUtf16(text_));
    bytes.insert(bytes.end(), units.begin(), units.end());
    return bytes;
}

bool AnsiDataFile::WriteUnicodeText(const char* path) const { return WriteBytes(path, UnicodeTextBytes()); }

int AnsiDataFile::SaveUnicode(const char* path) { return WriteUnicodeText(path) ? 0 : -1; }

int AnsiDataFile::EncipheredBytes(std::vector<uint8_t>& out) {
    // Empty text fails here, since BuildEnciphered refuses a count of 0. A successful call also
    // leaves this object marked as enciphered, with the new checksum.
    return BuildEnciphered(reinterpret_cast<const uint8_t*>(text_.data()), text_.size(), 0, out);
}

int AnsiDataFile::SaveEnciphered(const char* path) {
    std::vector<uint8_t> out;
    if (EncipheredBytes(out) < 0) return -1;
    return WriteBytes(path, out) ? 0 : -1;
}

// Works in two passes: the first collects names and quoted texts from the source, the second
// replaces them throughout a copy. The line #define A "x" first becomes A "x", then <A> "x", and
// finally <A> <x>. When false is returned, result may hold a partly converted text.
bool ConvertHeaderDefinitionsText(const std::string& src, std::string& result) {
    std::vector<std::string> names, quoted;
    size_t cursor = 0;
    while (cursor < src.size()) {
        // A definition must start and close its quotes within 260 characters of the cursor;
        // otherwise collecting stops and the definitions found so far are still applied.
        size_t windowEnd = std::min(src.size(), cursor + 260);
        size_t hash = src.find('#', cursor);
        if (hash == std::string::npos || hash >= windowEnd) break;
        std::string line;
        int quotes = 0;
        bool complete = false;
        for (size_t i = hash; i < windowEnd; ++i) {
            line.push_back(src[i]);
            if (src[i] == '"' && ++quotes == 2) {
                complete = true;
                break;
            }
        }
        // a line that does not close within the window ends the scan
        if (!complete) break;
        if (line.find("#END_OF_HEADER_FILE") != std::string::npos) break;
        // Computed before line is shortened, as it measures the source: the characters before '#',
        // the definition, and 2 for a CR LF. The 13 characters of #define A "x" advance the cursor
        // by 15.
        size_t advance = (hash - cursor) + line.size() + 2;
        ReplaceAll(line, "#define ", "");
        size_t b = 0, e = line.size();
        while (b < e && IsSpace(line[b])) ++b;
        while (e > b && IsSpace(line[e - 1])) --e;
        line = line.substr(b, e - b);
        // A tab is preferred as the end of the name; a space counts only when the line has no tab.
        size_t sep = line.find('\t');
        if (sep == std::string::npos) sep = line.find(' ');
        size_t q = line.find('"');
        if (sep != std::string::npos && q != std::string::npos) {
            names.push_back(line.substr(0, sep));
            quoted.push_back(line.substr(q));
        }
        cursor += advance;
    }
    // names that hold their own brackets could grow the text without end
    const size_t limit = src.size() * 4 + 65536;
    result = src;
    ReplaceAll(result, "#define ", "");
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& qt = quoted[i];
        std::string inner = qt.size() >= 2 ? qt.substr(1, qt.size() - 2) : std::string();
        if (!ReplaceAll(result, names[i], "<" + names[i] + ">", limit) ||
            !ReplaceAll(result, qt, "<" + inner + ">", limit))
            return false;
    }
    return true;
}

// Turns a run of lines '#define NAME "text"' into "<NAME> <text>" entries for
// the text table and writes the result in UTF-16.
int AnsiDataFile::ConvertHeaderDefinitions(const char* path) {
    if (!path || !*path) return -1;
    std::string converted;
    if (!ConvertHeaderDefinitionsText(text_, converted)) return -1;
    // WriteUnicodeText writes text_, so the converted text is swapped in first. If writing fails,
    // the second swap restores the original; after success the object keeps the converted text.
    converted.swap(text_);
    if (WriteUnicodeText(path)) return 0;
    converted.swap(text_);
    return -1;
}

// ---------------------------------------------------------------------------
// UnicodeDataFile

UnicodeDataFile::UnicodeDataFile(const char* path) : DataFile(path) { Load(path); }

int UnicodeDataFile::Load(const char* path) {
    // Zeroed before anything can fail, so that SaveText refuses to write after a failed read.
    byteCount_ = 0;
    std::vector<uint8_t> bytes;
    if (!path || !*path || !plat::ReadWholeFile(path, bytes)) return -1;
    return LoadBytes(bytes.data(), bytes.size());
}

int UnicodeDataFile::LoadBytes(const uint8_t* data, size_t size) {
    byteCount_ = 0;
    if (enciphered_) return ReadEncipheredBody(data, size);
    if (size == 0 || size > 0x7FFFFFF0u) return -1;
    // an odd size reads as if one more zero byte followed
    size_t rounded = (size + 1) & ~static_cast<size_t>(1);
    // Counts the whole rounded file including its byte-order mark: 7 bytes on disk give 8. The
    // size limit above keeps the value within int32_t.
    byteCount_ = static_cast<int32_t>(rounded);
    std::vector<uint8_t> buf(rounded, 0);
    std::memcpy(buf.data(), data, size);
    // the first unit is the byte-order mark
    wideText_ = UnitsUpToZero(buf.data() + 2, rounded - 2);
    text_ = plat::Utf16ToCp949(wideText_);
    return 0;
}

int UnicodeDataFile::ReadEncipheredBody(const uint8_t* data, size_t size) {
    std::vector<uint8_t> plain;
    if (!DecipherBody(data, size, plain)) {
        bodyValid_ = false;
        return -1;
    }
    byteCount_ = static_cast<int32_t>(plain.size());
    // An enciphered body has no byte-order mark, so the text starts at its first unit, unlike in a
    // plain file. EncipheredBytes matches this by putting 0xFEFF in the header only.
    wideText_ = UnitsUpToZero(plain.data(), plain.size());
    text_ = plat::Utf16ToCp949(wideText_);
    return 0;
}

int UnicodeDataFile::SaveText(const char* path) {
    // A count of 0 means no load has succeeded, so there is nothing to save.
    if (byteCount_ <= 0) return -1;
    std::vector<uint8_t> bytes = {0xFF, 0xFE};
    std::vector<uint8_t> units = Utf16Bytes(wideText_);
    units.resize(static_cast<size_t>(byteCount_), 0);
    bytes.insert(bytes.end(), units.begin(), units.end());
    return WriteBytes(path, bytes) ? 0 : -1;
}

int UnicodeDataFile::EncipheredBytes(std::vector<uint8_t>& out) {
    std::vector<uint8_t> units = Utf16Bytes(wideText_);
    return BuildEnciphered(units.data(), units.size(), 0xFEFF, out);
}

int UnicodeDataFile::SaveEnciphered(const char* path) {
    std::vector<uint8_t> out;
    if (EncipheredBytes(out) < 0) return -1;
    return WriteBytes(path, out) ? 0 : -1;
}

// ---------------------------------------------------------------------------
// Game-data tables

namespace {
// A body that fails its checks is a failed load, not an empty table.
bool CheckTable(std::unique_ptr<DataFile> file, std::string& text) {
    // The null test comes first because Open returns null for unreadable files and unknown kinds.
    // Plain text is refused even when readable, and text is left unchanged on every failure.
    if (!file || !file->IsEnciphered() || file->GetContentStamp() != kGameDataStamp || !file->BodyValid()) return false;
    text = file->GetText();
    return true;
}
}  // namespace

bool LoadGameDataText(const char* path, std::string& text) { return CheckTable(DataFile::Open(path), text); }
