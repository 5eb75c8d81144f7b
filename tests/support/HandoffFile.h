// The launcher's side of the hand-off file, which the game only reads: the
// tests write it as the launcher would.
#pragma once
#include <string>
#include <string_view>

#include "net/HandoffText.h"
#include "platform/Files.h"

inline bool WriteHandoffFile(const std::string& path, std::string_view plain, std::string_view pass) {
    std::string text;
    if (plain.empty() || !EncodeHandoffText(plain, pass, text) || text.size() + 1 > kHandoffTextBytes) return false;
    return plat::WriteFileAtomic(path, text.data(), text.size());
}
