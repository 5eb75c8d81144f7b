// Text data files: one text in the ANSI code page (CP949) or UTF-16, stored
// plain or behind a 51-byte header with a TEA-enciphered body. Readers load the
// whole file into memory; the writers produce the same four forms.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline constexpr uint32_t kDataFileMagic = 0xFF00FEFFu;
inline constexpr int32_t kDataFileVersion = 20081118;
// The content stamp every game-data table must carry.
inline constexpr int32_t kGameDataStamp = 20090105;
inline constexpr size_t kDataFileHeaderSize = 51;

class DataFile {
public:
    enum Kind : int32_t { kUnknown = -1, kAnsi = 0, kUnicode = 1 };

    // A new AnsiDataFile or UnicodeDataFile with the whole file loaded; null when
    // the file cannot be opened, its header has the magic but another version,
    // or its kind is neither 0 nor 1. The caller owns the object.
    static std::unique_ptr<DataFile> Open(const char* path);
    // The same over bytes already in memory (archive members, fuzzing); name is
    // kept as the file name.
    static std::unique_ptr<DataFile> OpenBytes(const uint8_t* data, size_t size, const char* name);

    explicit DataFile(const char* path);
    virtual int Load(const char* path) { return 0; }
    virtual ~DataFile() = default;
    virtual void Clear() {}
    virtual int SaveText(const char* path) { return 0; }
    virtual int SaveUnicode(const char* path) { return 0; }
    virtual int ConvertHeaderDefinitions(const char* path) { return 0; }
    virtual int SaveEnciphered(const char* path) { return 0; }

    bool IsEnciphered() const { return enciphered_ != 0; }
    int32_t GetContentStamp() const { return contentStamp_; }
    int32_t GetKind() const { return kind_; }
    const std::string& GetFileName() const { return fileName_; }
    // The ANSI (CP949) text; for a UTF-16 file its conversion.
    const std::string& GetText() const { return text_; }
    uint16_t GetByteOrderSlot() const { return byteOrder_; }
    uint8_t GetChecksum() const { return checksum_; }
    // False when the enciphered body failed its length rule or checksum (the
    // object then holds an empty text).
    bool BodyValid() const { return bodyValid_; }

    // Writers: the stamp recorded in the header written by SaveEnciphered.
    void SetContentStamp(int32_t stamp) { contentStamp_ = stamp; }

    // -1 only when the file cannot be opened, else 0.
    int ReadHeaderFromPath(const char* path);
    // Probes the header at the start of bytes; returns the offset after it
    // (0 without a header), or -1 for a header of another version.
    int ReadHeader(const uint8_t* data, size_t size);
    void WriteHeader(std::vector<uint8_t>& out) const;
    bool VerifyChecksum(const uint8_t* body, size_t length) const;

protected:
    DataFile() = default;
    // Deciphers the body after the header of data into plain (length n, zero
    // padding included); false when n is not a positive multiple of 8 or the
    // checksum fails.
    bool DecipherBody(const uint8_t* data, size_t size, std::vector<uint8_t>& plain);
    // Builds header + enciphered body from the given plain bytes.
    int BuildEnciphered(const uint8_t* bytes, size_t count, uint16_t byteOrder, std::vector<uint8_t>& out);
    virtual int LoadBytes(const uint8_t* data, size_t size) { return 0; }

    int32_t contentStamp_ = 0;
    int32_t kind_ = kUnknown;
    int32_t enciphered_ = 0;
    uint8_t checksum_ = 0;
    std::string text_;
    std::string fileName_;
    uint16_t byteOrder_ = 0;
    bool bodyValid_ = true;

};

class AnsiDataFile : public DataFile {
public:
    explicit AnsiDataFile(const char* path);

    int Load(const char* path) override;
    int SaveText(const char* path) override;
    int SaveUnicode(const char* path) override;
    int ConvertHeaderDefinitions(const char* path) override;
    int SaveEnciphered(const char* path) override;
    // The bytes SaveEnciphered would write; -1 for an empty text.
    int EncipheredBytes(std::vector<uint8_t>& out);

protected:
    AnsiDataFile() = default;
    int LoadBytes(const uint8_t* data, size_t size) override;
    // The text from the enciphered body after the header; -1 (text kept) when
    // the body fails its length rule or checksum.
    int ReadEncipheredBody(const uint8_t* data, size_t size);
    std::vector<uint8_t> UnicodeTextBytes() const;
    // FF FE and the text in UTF-16 units, no terminator; false when the file
    // cannot be written.
    bool WriteUnicodeText(const char* path) const;
    friend class DataFile;
};

class UnicodeDataFile : public DataFile {
public:
    explicit UnicodeDataFile(const char* path);

    int Load(const char* path) override;
    int SaveText(const char* path) override;
    int SaveEnciphered(const char* path) override;
    int EncipheredBytes(std::vector<uint8_t>& out);

    const std::u16string& GetWideText() const { return wideText_; }
    int32_t GetByteCount() const { return byteCount_; }

protected:
    UnicodeDataFile() = default;
    int LoadBytes(const uint8_t* data, size_t size) override;
    // As AnsiDataFile's; the byte count becomes the body's length.
    int ReadEncipheredBody(const uint8_t* data, size_t size);
    friend class DataFile;

    std::u16string wideText_;
    int32_t byteCount_ = 0;
};

// The text-table form of a header of definitions ('#define NAME "text"'
// lines up to "#END_OF_HEADER_FILE"), as ConvertHeaderDefinitions writes it;
// false when the replacements would grow the text past four times its size.
bool ConvertHeaderDefinitionsText(const std::string& text, std::string& result);

// Opens a game-data table: it must be an enciphered text data file with the
// game-data stamp and a sound body. On success text holds its CP949 text
// (for a UTF-16 file, its conversion). Parsing it in memory replaces the
// round trip through a temporary file.
bool LoadGameDataText(const char* path, std::string& text);
