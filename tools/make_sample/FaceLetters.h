// Text painted into the sample's pictures in the game's own face, which has
// the Korean letters the painter's own lack; the painter's letters when no
// face opens.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/Font.h"
#include "writers/Painter.h"

class FaceLetters {
public:
    FaceLetters() : small_(plat::Font::Open(16, false)), large_(plat::Font::Open(28, true)) {}
    // Draws the UTF-8 text with its top-left at (x, y), outlined when edge is
    // not the key colour; returns the width.
    int Draw(paint::Canvas& c, int x, int y, const std::string& text, uint16_t colour, bool large,
             uint16_t edge = paint::kClear) const {
        const plat::Font* font = large ? large_.get() : small_.get();
        plat::GlyphMask mask;
        if (!font || !font->RenderMask(text, mask)) {
            return edge == paint::kClear ? c.Text(x, y, text, colour, large ? 3 : 2)
                                         : c.OutlinedText(x, y, text, colour, large ? 3 : 2);
        }
        auto paintMask = [&](int dx, int dy, uint16_t ink) {
            for (int j = 0; j < mask.height; ++j)
                for (int i = 0; i < mask.width; ++i)
                    if (mask.bits[size_t(j) * mask.width + i]) c.Put(x + i + dx, y + j + dy, ink);
        };
        if (edge != paint::kClear)
            for (int d = 0; d < 4; ++d) paintMask(d == 0 ? -1 : d == 1 ? 1 : 0, d == 2 ? -1 : d == 3 ? 1 : 0, edge);
        paintMask(0, 0, colour);
        return mask.width;
    }
    int Width(const std::string& text, bool large) const {
        const plat::Font* font = large ? large_.get() : small_.get();
        return font ? font->MeasureUtf8(text) : paint::Canvas::TextWidth(text, large ? 3 : 2);
    }

private:
    std::unique_ptr<plat::Font> small_, large_;
};
