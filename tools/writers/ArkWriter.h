// Writes ".ark" archives (zip, members stored or deflated) for the sample
// content and the tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// 2009-01-05 12:00:00 as a DOS date-time, the time given to members by default.
inline constexpr uint32_t kArkDefaultDosTime = ((2009u - 1980u) << 25) | (1u << 21) | (5u << 16) | (12u << 11);

struct ArkMember {
    std::string name;  // path inside the archive; '\' is stored as '/'
    std::vector<uint8_t> data;
    bool deflate = true;
    uint32_t dosDateTime = kArkDefaultDosTime;
};

class ArkWriter {
public:
    ArkWriter() = default;
    ~ArkWriter();
    ArkWriter(const ArkWriter&) = delete;
    ArkWriter& operator=(const ArkWriter&) = delete;

    // Creates (replaces) the archive at the game path; its folders are made.
    bool Create(const char* gamePath);
    bool Add(const std::string& name, const void* data, size_t size, bool deflate = true,
             uint32_t dosDateTime = kArkDefaultDosTime);
    bool Add(const ArkMember& m) { return Add(m.name, m.data.data(), m.data.size(), m.deflate, m.dosDateTime); }
    // A folder entry (name ends with '/', directory attribute set).
    bool AddFolder(const std::string& name, uint32_t dosDateTime = kArkDefaultDosTime);
    bool Close();

private:
    bool AddEntry(const std::string& name, const void* data, size_t size, bool deflate, uint32_t dosDateTime,
                  uint32_t externalAttributes);
    void* zip_ = nullptr;
    bool failed_ = false;
};

bool WriteArk(const char* gamePath, const std::vector<ArkMember>& members);
// The bytes of an archive holding the members (written through a temporary file).
std::vector<uint8_t> BuildArkBytes(const std::vector<ArkMember>& members);
