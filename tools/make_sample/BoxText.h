// The item texts of the sample as the game's boxes show them: the boxes wrap
// by bytes (a Korean character 16 pixels, any other 6) and keep the character
// that crosses the width on its line, so a long text would split a word and
// pass the box's edge. The sample's texts break their lines with "|" between
// words instead, as the game's own texts do.
#pragma once
#include <string>
#include <string_view>

#include "platform/TextCodec.h"

namespace box_text {

// The narrowest box an item's description meets: the purchase menu's 125 pixels.
inline constexpr int kDescriptionWidth = 125;
// The use description shows only in the 200-pixel tooltips.
inline constexpr int kUseWidth = 200;
// The hints over the mix screens' empty boxes.
inline constexpr int kMixHintWidth = 180;
// The message box wraps at 280 pixels, but a line after a "|" starts 6 pixels
// in (the bar's own width), so its texts are broken to fit 274.
inline constexpr int kMessageBoxWidth = 274;

// The text in the game's code page with each line as full as fits in the
// width: a "|" takes the place of the space before each word that would not
// fit. A word longer than the width keeps its own line.
inline std::string Reflowed(std::string_view utf8, int width) {
    const std::string text = plat::Utf8ToCp949(utf8);
    auto widthOf = [](std::string_view s) {
        int w = 0;
        for (size_t i = 0; i < s.size();) {
            const bool wide = static_cast<unsigned char>(s[i]) >= 0x80 && i + 1 < s.size();
            w += wide ? 16 : 6;
            i += wide ? 2 : 1;
        }
        return w;
    };
    std::string out, line;
    size_t start = 0;
    while (start <= text.size()) {
        size_t space = text.find(' ', start);
        if (space == std::string::npos) space = text.size();
        const std::string word = text.substr(start, space - start);
        if (line.empty())
            line = word;
        else if (widthOf(line + " " + word) <= width)
            line += " " + word;
        else {
            out += line + "|";
            line = word;
        }
        start = space + 1;
    }
    return out + line;
}

}  // namespace box_text
