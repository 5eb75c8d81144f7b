// The seed corpora of the fuzz targets, written by the `seeds` program into
// fuzz/corpus/<target>/ of the source tree. Each writer file registers one
// sub-command that writes its seeds with the game's and the tests' own writers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using SeedWriterFn = void (*)();

// Registers a sub-command; put one at namespace scope in each writer file:
//   const SeedWriter kWriter("net_payload", &WritePayloadSeeds);
struct SeedWriter {
    SeedWriter(const char* name, SeedWriterFn write);
};

// A seed that cannot be built ends the program with the reason.
void Require(bool ok, const char* what);

// The sample game folder that the build wrote, for seeds cut from its files.
const std::string& SampleGameDir();

void WriteSeed(const std::string& target, const std::string& name, std::string_view bytes);
inline void WriteSeed(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteSeed(target, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Appends one message of a seed run: its u16 length, low byte first, then the message.
inline void AppendMessage(std::vector<uint8_t>& run, const std::vector<uint8_t>& message) {
    run.push_back(static_cast<uint8_t>(message.size()));
    run.push_back(static_cast<uint8_t>(message.size() >> 8));
    run.insert(run.end(), message.begin(), message.end());
}

// The leading bytes, then every message as AppendMessage puts it.
inline std::vector<uint8_t> MessageRun(std::vector<uint8_t> head, const std::vector<std::vector<uint8_t>>& messages) {
    for (const std::vector<uint8_t>& m : messages) AppendMessage(head, m);
    return head;
}
