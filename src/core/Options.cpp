/*
 * Converts the options between their globals and a fixed file image: twelve 32-bit words, lowest
 * byte first, then ten macro slots. Saving encodes the image and writes it whole; loading decodes
 * what was read and then forces two switches off. Two of the words belong to the game object and
 * take part only while it exists. The preset records are filled from constant tables and do not
 * touch the file.
 */
#include "core/Options.h"

#include <cstring>
#include <vector>

#include "core/Game.h"
#include "core/GameState.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"

int g_MusicMode = 0;
int g_SoundOn = 1;
int g_RefuseRoomInvites = 0;
int g_RefuseWhispers = 0;
int g_RefuseParty = 0;
int g_RefuseTrade = 0;
bool g_MinimapOn = false;
bool g_OptionRow9 = false;
int g_KeyScheme = 0;
int g_ShowEffects = 1;
std::string g_ChatMacros[kChatMacroCount];
int32_t g_FightEnabled = 0;

namespace {

// The twelve words take 12 * 4 = 48 bytes; ten slots of 30 bytes follow and end at 348, the file
// size.
constexpr size_t kMacroOffset = 48;

// Writing byte by byte keeps the layout independent of the machine's byte order: 258 is stored as
// 2, 1, 0, 0.
void PutInt(uint8_t* p, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    p[2] = static_cast<uint8_t>(u >> 16);
    p[3] = static_cast<uint8_t>(u >> 24);
}

// The bytes are widened to unsigned before the shift, because a top byte of 128 or more would not
// fit a signed int.
int32_t GetInt(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

void EncodeOptions(uint8_t (&out)[kOptionsFileSize]) {
    // SaveOptions passes an uninitialised buffer, so this keeps stray memory out of the unused
    // tail of each macro slot.
    std::memset(out, 0, sizeof out);
    const int firstWord = g_pGame ? g_pGame->zoneInviteOff : 0;
    const int secondWord = g_pGame ? g_pGame->secondOption : 0;
    // The order is the file format: entry i lands at byte 4 * i, and DecodeOptions reads it back
    // by the same index. Moving an entry here alone would swap options on the next load.
    const int32_t words[12] = {g_MusicMode,     g_SoundOn,          firstWord,    g_RefuseRoomInvites,
                               g_RefuseWhispers, g_MinimapOn ? 1 : 0, g_OptionRow9 ? 1 : 0, g_KeyScheme,
                               g_RefuseParty,    g_RefuseTrade,       g_ShowEffects, secondWord};
    for (int i = 0; i < 12; ++i) PutInt(out + 4 * i, words[i]);
    for (int i = 0; i < kChatMacroCount; ++i) {
        // the slot keeps its terminator; a longer text is cut on a character boundary
        plat::CopyTextBounded(reinterpret_cast<char*>(out + kMacroOffset + kChatMacroBytes * i), kChatMacroBytes,
                              g_ChatMacros[i]);
    }
}

void DecodeOptions(const uint8_t* data, size_t size) {
    // only whole fields are taken; the rest keep their values
    auto word = [&](int index, auto&& store) {
        const size_t at = 4 * static_cast<size_t>(index);
        // A file of 10 bytes gives words 0 and 1, which end at 4 and 8; word 2 would need 12.
        if (at + 4 <= size) store(GetInt(data + at));
    };
    word(0, [](int32_t v) { g_MusicMode = v; });
    word(1, [](int32_t v) { g_SoundOn = v; });
    word(2, [](int32_t v) { if (g_pGame) g_pGame->zoneInviteOff = v; });
    word(3, [](int32_t v) { g_RefuseRoomInvites = v; });
    word(4, [](int32_t v) { g_RefuseWhispers = v; });
    word(5, [](int32_t v) { g_MinimapOn = v != 0; });
    word(6, [](int32_t v) { g_OptionRow9 = v != 0; });
    word(7, [](int32_t v) { g_KeyScheme = v; });
    word(8, [](int32_t v) { g_RefuseParty = v; });
    word(9, [](int32_t v) { g_RefuseTrade = v; });
    word(10, [](int32_t v) { g_ShowEffects = v; });
    word(11, [](int32_t v) { if (g_pGame) g_pGame->secondOption = v; });
    for (int i = 0; i < kChatMacroCount; ++i) {
        const size_t at = kMacroOffset + kChatMacroBytes * static_cast<size_t>(i);
        // Slots lie in rising order, so the first that does not fit ends the loop. With 100 bytes
        // only slot 0 (48..77) is read, as slot 1 ends at 108.
        if (at + kChatMacroBytes > size) break;
        const char* slot = reinterpret_cast<const char*>(data + at);
        // a slot without its terminator is cut to what a slot can carry back
        char text[kChatMacroBytes];
        // strnlen keeps the read inside the slot when it holds no zero byte.
        plat::CopyTextBounded(text, sizeof text, std::string_view(slot, strnlen(slot, kChatMacroBytes)));
        g_ChatMacros[i] = text;
    }
}

void LoadOptions() {
    std::vector<uint8_t> data;
    if (!plat::ReadWholeFile(kOptionsReadPath, data)) return;
    DecodeOptions(data.data(), data.size());
    // Must follow the decoding, which sets the minimap from word 5.
    g_MinimapOn = false;
    g_FightEnabled = 0;
}

int SaveOptions() {
    uint8_t image[kOptionsFileSize];
    EncodeOptions(image);
    return plat::WriteFileAtomic(kOptionsWritePath, image, sizeof image) ? 0 : -1;
}

// Options not set here, such as the party and trade refusals and the macros, keep their current
// values and are saved with the rest. g_FightEnabled has no place in the image, so it is set in
// memory only.
void ResetToNewPlayerOptions() {
    g_MusicMode = 1;
    g_SoundOn = 1;
    g_RefuseRoomInvites = 0;
    g_RefuseWhispers = 0;
    g_MinimapOn = false;
    g_KeyScheme = 1;
    g_ShowEffects = 1;
    g_FightEnabled = 1;
    SaveOptions();
}

void GameOptions::SetDefaults() {
    // byte 47 belongs to neither preset
    static constexpr uint8_t kDefaults[kSize] = {
        1, 0, 1, 1, 0, 0, 0, 1, 1, 1,  // 0..9
        1, 1, 0,                       // 10..12
        1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0,  // 13..24: fighter types 0..11
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 25..36
        0, 1, 3, 0, 0, 0, 0, 0, 0, 0,        // 37..46
        0, 0,                                // 47, 48
    };
    // The copy below covers all 49 bytes, so byte 47 is put aside and restored. The constructor
    // zeroes the bytes first, which makes it start at 0.
    const uint8_t keep47 = bytes[47];
    std::memcpy(bytes, kDefaults, kSize);
    bytes[47] = keep47;
}

void GameOptions::SetAlternate() {
    // byte 47 and byte 48 are left as they are
    static constexpr uint8_t kAlternate[47] = {
        1, 1, 1, 1, 1, 1, 1, 1, 0, 2,        // 0..9
        1, 0, 2,                             // 10..12
        1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1,  // 13..24
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 25..36
        0, 1, 3, 0, 1, 0, 1, 0, 1, 1,        // 37..46
    };
    // The table's own size, 47, ends the copy at byte 46; kSize would read past the table.
    std::memcpy(bytes, kAlternate, sizeof kAlternate);
}

void EventSettings::SetDefaults() {
    static constexpr uint8_t kDefaults[6] = {0, 0, 1, 0, 0, 0};
    std::memcpy(bytes, kDefaults, sizeof bytes);
    count = 4;
}

// Differs from the default preset in two bytes: byte 2 goes from 1 to 0 and byte 3 from 0 to 1.
void EventSettings::SetAlternate() {
    static constexpr uint8_t kAlternate[6] = {0, 0, 0, 1, 0, 0};
    std::memcpy(bytes, kAlternate, sizeof bytes);
    count = 4;
}
