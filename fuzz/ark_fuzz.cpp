// Archives from arbitrary bytes: opening, walking the entries, reading their
// information and contents, and both kinds of lookup.
#include <cstdint>
#include <vector>

#include "media/ArkArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ArkArchive ark;
    if (!ark.OpenBytes(data, size)) return 0;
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
