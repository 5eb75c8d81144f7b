// The quick-slot file over arbitrary bytes: the first byte picks the length
// of the account's name (0..29), the rest is the file. A bar read from it
// holds empty slots and inventory positions only, and writes and reads back
// to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "hud/QuickSlots.h"
#include "player/ItemQueries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const char kNameChars[] = "abcdefghijklmnopqrstuvwxyz0123";
    const std::string account(kNameChars, data[0] % kQuickSlotAccountSize);
    QuickSlotBar bar;
    if (!DecodeQuickSlots(data + 1, size - 1, account.c_str(), bar)) return 0;
    for (int i = 0; i < kQuickSlotCount; ++i)
        if (!bar.IsEmpty(i) && !IsInventoryPosition(bar.tabs[i], bar.slots[i])) __builtin_trap();
    uint8_t image[kQuickSlotFileSize];
    EncodeQuickSlots(bar, account.c_str(), image);
    QuickSlotBar again;
    if (!DecodeQuickSlots(image, sizeof image, account.c_str(), again)) __builtin_trap();
    for (int i = 0; i < kQuickSlotCount; ++i)
        if (again.slots[i] != bar.slots[i] || (!bar.IsEmpty(i) && again.tabs[i] != bar.tabs[i])) __builtin_trap();
    return 0;
}
