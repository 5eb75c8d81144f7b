// Scalable fonts for the game's text. The game lays text out by byte counts and
// draws on its own 16-bit pages, so all it needs from a font is the ink of a
// run of text as a mask; colouring and compositing happen above this layer.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// One byte per pixel, row after row without padding: 1 where the glyphs have
// ink, 0 elsewhere. Row 0 is the top of the font's cell.
struct GlyphMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bits;
};

class Font {
public:
    // A font whose cell (ascent + descent) is at most cellHeight pixels, as
    // near to it as the face allows, from the face ChooseFontFile picks. Null
    // when no face file can be opened.
    static std::unique_ptr<Font> Open(int cellHeight, bool bold);
    // The same from a given face file (a disk path).
    static std::unique_ptr<Font> OpenFile(const std::string& diskPath, int cellHeight);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int CellHeight() const { return cellHeight_; }
    // Renders UTF-8 text, unsmoothed like the old draft-quality text. An empty
    // or unrenderable text gives an empty mask (false).
    bool RenderMask(std::string_view utf8, GlyphMask& out) const;
    // Advance width of UTF-8 text in pixels.
    int MeasureUtf8(std::string_view utf8) const;

private:
    Font() = default;
    void* face_ = nullptr;
    int cellHeight_ = 0;
};

// The face files in use: the settings "FontFile" and "FontFileBold", by
// default the Nanum Gothic pair of the system's font folder.
std::string_view DefaultFontFile(bool bold);

// The disk path of the face to use for a weight: the setting's file (a game
// path) when it opens and draws Latin and Korean text; else the built-in default of that weight, then of the
// other weight, with one line on standard error saying why. Empty when no face
// file opens at all.
std::string ChooseFontFile(bool bold);

}  // namespace plat
