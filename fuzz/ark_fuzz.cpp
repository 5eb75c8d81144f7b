// Archives from arbitrary bytes, read from a file in a game folder of the
// target's own: opening, walking the entries, reading their information and
// contents, and both kinds of lookup.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "OwnFolder.h"
#include "media/ArkArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::InOwnFolder folder("ark_fuzz", "Data");
    if (!folder.Entered()) __builtin_trap();
    std::ofstream(std::filesystem::path("Data") / "fuzz.ark", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    ArkArchive ark;
    if (!ark.Open("Data\\fuzz.ark")) return 0;
    int count = ark.GetEntryCount();
    (void)count;
    ArkEntryInfo info;
    std::vector<uint8_t> bytes;
    int walked = 0;
    for (bool more = ark.GotoFirstEntry(); more && walked < 64; more = ark.GotoNextEntry(), ++walked) {
        if (ark.GetCurrentEntryInfo(info)) IsSafeMemberName(info.name);
        ark.ReadCurrent(bytes);
    }
    if (ark.Locate("Cro.spr", true)) ark.ReadCurrent(bytes);
    ark.GotoFirstEntry("spr");
    ark.GetEntryInfoAt(1, info);
    ark.Close();
    return 0;
}
