// Writes the seed corpora of the small file readers' fuzz targets: the
// quick-slot file of an account, the key-binding file and the two notice
// files, each made as the game writes or ships it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Game.h"
#include "hud/QuickSlots.h"
#include "seeds/SeedCorpus.h"

namespace {

using Bytes = std::vector<uint8_t>;

void WriteQuickSlotSeeds() {
    // the target's first byte is the account name's length: "abc"
    const char* account = "abc";
    QuickSlotBar bar;
    bar.tabs[0] = 0, bar.slots[0] = 3;
    bar.tabs[1] = 2, bar.slots[1] = 10;
    uint8_t image[kQuickSlotFileSize];
    EncodeQuickSlots(bar, account, image);
    Bytes file{3};
    file.insert(file.end(), image, image + sizeof image);
    WriteSeed("hud_quick_slots_fuzz", "two_slots", file);
    QuickSlotBar empty;
    EncodeQuickSlots(empty, account, image);
    file.assign(1, 3);
    file.insert(file.end(), image, image + sizeof image);
    WriteSeed("hud_quick_slots_fuzz", "empty", file);
}

void WriteKeyBindingSeeds() {
    const Bytes defaults(kDefaultKeyBindings + kFirstConfigurableSlot, kDefaultKeyBindings + kKeySlotCount);
    WriteSeed("core_key_bindings_fuzz", "defaults", defaults);
    WriteSeed("core_key_bindings_fuzz", "short", Bytes(defaults.begin(), defaults.begin() + 5));
}

void WriteNoticeSeeds() {
    const std::string game = "Welcome to the village.\r\nMind the cliffs.\r\n";
    const std::string event = "Double rewards this weekend.\n";
    WriteSeed("messages_notice_list_fuzz", "both", game + std::string(1, '\0') + event);
    WriteSeed("messages_notice_list_fuzz", "long_line", std::string(300, 'x') + "\nshort");
}

const SeedWriter kWriteQuickSlotSeeds("hud_quick_slots", &WriteQuickSlotSeeds);
const SeedWriter kWriteKeyBindingSeeds("core_key_bindings", &WriteKeyBindingSeeds);
const SeedWriter kWriteNoticeSeeds("messages_notice_list", &WriteNoticeSeeds);

}  // namespace
