// The placeholder painter of the sample content: numbered, coloured frames,
// simple figures and labels in a tiny 5 x 7 bitmap font of our own, painted in
// RGB565 with 0x07FF (see-through) as the background.
#pragma once
#include <cstdint>
#include <string>

#include "writers/SpriteWriter.h"

namespace paint {

inline constexpr uint16_t kClear = 0x07FF;

constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); }
// A colour of a steady sequence of distinct, fairly bright colours (never the key).
uint16_t ColourFor(int index);
// A darker or lighter shade of a colour (percent 0..200).
uint16_t Shade(uint16_t colour, int percent);

class Canvas {
public:
    Canvas(int width, int height, uint16_t fill = kClear);
    int Width() const { return image_.width; }
    int Height() const { return image_.height; }

    void Put(int x, int y, uint16_t colour);  // clipped; the key colour is never painted
    uint16_t Get(int x, int y) const;
    void Fill(uint16_t colour);
    void FillRect(int left, int top, int width, int height, uint16_t colour);
    void Outline(int left, int top, int width, int height, uint16_t colour, int thickness = 1);
    void FillEllipse(int cx, int cy, int rx, int ry, uint16_t colour);
    void Line(int x0, int y0, int x1, int y1, uint16_t colour, int thickness = 1);
    // Paints an image with its top-left at (x, y), its see-through pixels left out.
    void Paste(const SpriteImage& image, int x, int y);
    // Draws text (letters shown as capitals) with its top-left at (x, y), each
    // font pixel scale x scale; returns the width drawn.
    int Text(int x, int y, const std::string& text, uint16_t colour, int scale = 1);
    // Text with a one-pixel dark outline so it reads on any background.
    int OutlinedText(int x, int y, const std::string& text, uint16_t colour, int scale = 1);
    static int TextWidth(const std::string& text, int scale = 1);
    static int TextHeight(int scale = 1) { return 7 * scale; }

    const SpriteImage& Image() const { return image_; }

private:
    SpriteImage image_;
};

// The fill of every placeholder tile: a colour no picture of the sample uses,
// so that a screen can be scanned for a frame the sample does not know.
inline constexpr uint16_t kPlaceholder = Rgb(255, 0, 208);

// A placeholder tile: the placeholder colour framed in the colour, with the
// number large in the middle and an optional label along its bottom. A tile
// narrower or lower than kSmallestNumberedTile is the bare placeholder colour.
inline constexpr int kSmallestNumberedTile = 16;
SpriteImage NumberedFrame(int width, int height, int number, uint16_t colour, const std::string& label = "");

// A box of the fill with a gold frame and the label, light and outlined, in
// the middle: the sample menus' buttons and panels. A label of digits alone
// would make a numbered stand-in that the screen scan cannot tell from a
// picture: it throws std::invalid_argument, and the maker stops.
SpriteImage LabelledBox(int width, int height, uint16_t fill, const std::string& label, int scale = 1);
// The same box holding one digit 0..9: a digit of a number the game draws
// digit by digit (scores, counts, clocks).
SpriteImage DigitBox(int width, int height, uint16_t fill, int digit, int scale = 1);
// A lit rim, see-through inside: a button's hover or press drawn over the
// words of the picture under it.
SpriteImage Rim(int width, int height, uint16_t colour);
// A simple stick-and-blob figure (head, body, limbs) on a clear background;
// pose moves its limbs, so successive poses animate.
SpriteImage FigureFrame(int width, int height, uint16_t colour, int pose, const std::string& label = "");

}  // namespace paint
