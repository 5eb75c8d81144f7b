/*
 * Turns typed text into window messages. A message has no room for a string, so composition
 * strings wait in a ring of 256 slots and the message carries a growing key, which
 * CompositionString uses to find the slot. The ring has no lock.
 */
#include "platform/TypedText.h"

#include <algorithm>

#include "platform/TextCodec.h"

namespace plat {
namespace {

// the strings of the latest composition messages, by a key that grows
constexpr uint64_t kKeptCompositions = 256;
std::string g_compositions[kKeptCompositions];
uint64_t g_lastCompositionKey = 0;

WinMsg MakeCompositionMessage(std::string cp949, uint32_t which) {
    ++g_lastCompositionKey;
    g_compositions[g_lastCompositionKey % kKeptCompositions] = std::move(cp949);
    return {WM_IME_COMPOSITION, static_cast<WPARAM>(g_lastCompositionKey), static_cast<LPARAM>(which)};
}

}  // namespace

std::vector<WinMsg> TypedTextMessages(std::string_view utf8) {
    std::string cp = Utf8ToCp949(utf8);
    if (cp.empty()) return {};
    const bool ascii = std::all_of(cp.begin(), cp.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) return {MakeCompositionMessage(std::move(cp), GCS_RESULTSTR)};
    std::vector<WinMsg> out;
    for (unsigned char c : cp) out.push_back({WM_CHAR, c, 1});
    return out;
}

WinMsg CompositionMessage(std::string_view utf8) { return MakeCompositionMessage(Utf8ToCp949(utf8), GCS_COMPSTR); }

std::string CompositionString(WPARAM key) {
    // Keys start at 1, so 0 is never valid. With 300 as the latest key, 45 is the oldest still
    // kept; key 44 shares slot 44 with key 300 and has been overwritten.
    if (key == 0 || key > g_lastCompositionKey || g_lastCompositionKey - key >= kKeptCompositions) return {};
    return g_compositions[key % kKeptCompositions];
}

}  // namespace plat
