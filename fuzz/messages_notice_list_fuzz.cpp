// The notice files over arbitrary bytes, read from a game folder of the
// target's own: the input up to its first zero byte is the game notices, the
// rest the event notices. Every line read holds no line break and at most 255
// bytes, and the posting starts again from the first notice.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OwnFolder.h"
#include "messages/NoticeList.h"

namespace {

void Write(const char* name, const uint8_t* bytes, size_t n) {
    std::ofstream(std::filesystem::path("Data") / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(n));
}

bool LinesHold(const std::vector<std::string>& lines) {
    return std::all_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.size() <= kNoticeLineMax && line.find('\n') == std::string::npos;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::InOwnFolder folder("notice_list_fuzz", "Data");
    if (!folder.Entered()) __builtin_trap();
    const uint8_t* zero = std::find(data, data + size, uint8_t{0});
    const size_t first = static_cast<size_t>(zero - data);
    Write("GameNotice.txt", data, first);
    Write("EventNotice.txt", zero + (first < size ? 1 : 0), size - first - (first < size ? 1 : 0));
    NoticeList notices;
    notices.Load();
    if (!LinesHold(notices.GameNotices()) || !LinesHold(notices.EventNotices())) __builtin_trap();
    if (notices.NextIndex() != 0) __builtin_trap();
    return 0;
}
