// The key-binding file over arbitrary bytes, read from a game folder of the
// target's own: the read takes the file's first 19 bytes at most into the
// configurable slots, in order, and leaves every other slot as it was.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "OwnFolder.h"
#include "core/Game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::InOwnFolder folder("key_bindings_fuzz", "data");
    if (!folder.Entered()) __builtin_trap();
    std::ofstream(std::filesystem::path("data") / "KeyBoard.cfg", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Game game;
    uint8_t before[kKeySlotCount];
    std::memcpy(before, game.keys, sizeof before);
    if (!game.ReadKeyBindings()) __builtin_trap();
    const size_t read = size < static_cast<size_t>(kKeyFileSize) ? size : kKeyFileSize;
    for (int s = 0; s < kKeySlotCount; ++s) {
        const size_t at = static_cast<size_t>(s - kFirstConfigurableSlot);
        const bool fromFile = s >= kFirstConfigurableSlot && at < read;
        if (game.keys[s] != (fromFile ? data[at] : before[s])) __builtin_trap();
    }
    return 0;
}
