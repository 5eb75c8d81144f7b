/*
 * Paints simple pictures in 16-bit colour: boxes, numbered frames and stick figures with text in a
 * built-in font. The Canvas shapes end in Put, which clips them to the picture, and the free
 * functions at the end combine those shapes into finished images. The colour kClear marks a
 * see-through pixel: Get returns it outside the canvas, Paste skips it, and Shade moves its
 * results off it. Later strokes cover earlier ones, so the order of the drawing calls decides what
 * is in front.
 */
#include "writers/Painter.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace paint {

namespace {

// Rows run from top to bottom. In 'L', six rows of 0x10 set the leftmost column and the last row,
// 0x1F, sets all five.
struct Glyph {
    char ch;
    uint8_t rows[7];  // bit 4 is the leftmost column
};

// Our own 5 x 7 font: digits, capitals and the common signs.
constexpr Glyph kFont[] = {
    {' ', {0, 0, 0, 0, 0, 0, 0}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'.', {0, 0, 0, 0, 0, 0x0C, 0x0C}},
    {',', {0, 0, 0, 0, 0x0C, 0x04, 0x08}},
    {':', {0, 0x0C, 0x0C, 0, 0x0C, 0x0C, 0}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0, 0x04}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0, 0x04}},
    {'-', {0, 0, 0, 0x1F, 0, 0, 0}},
    {'+', {0, 0x04, 0x04, 0x1F, 0x04, 0x04, 0}},
    {'/', {0, 0x01, 0x02, 0x04, 0x08, 0x10, 0}},
    {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},
    {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
    {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},
    {'#', {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A}},
    {'_', {0, 0, 0, 0, 0, 0, 0x1F}},
    {'\'', {0x04, 0x04, 0x08, 0, 0, 0, 0}},
    {'"', {0x0A, 0x0A, 0, 0, 0, 0, 0}},
    {'=', {0, 0, 0x1F, 0, 0x1F, 0, 0}},
    {'<', {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}},
    {'>', {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}},
    {'*', {0, 0x04, 0x15, 0x0E, 0x15, 0x04, 0}},
    {'[', {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E}},
    {']', {0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E}},
    {'&', {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D}},
};
// A hollow box for characters the font lacks. It stands outside kFont, so its ch is not searched
// and '?' keeps its own glyph.
constexpr Glyph kUnknown = {'?', {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F}};

// Small letters are drawn as capitals. The reference points into constant tables, so it stays
// valid after the call.
const Glyph& GlyphFor(char c) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    for (const auto& g : kFont)
        if (g.ch == c) return g;
    return kUnknown;
}

constexpr int kAdvance = 6;  // 5 columns and a gap

}  // namespace

uint16_t ColourFor(int index) {
    static const uint16_t base[] = {Rgb(230, 70, 60),  Rgb(60, 140, 230), Rgb(80, 200, 90),  Rgb(240, 200, 60),
                                    Rgb(180, 90, 220), Rgb(240, 140, 50), Rgb(60, 200, 200), Rgb(220, 100, 160),
                                    Rgb(150, 150, 150), Rgb(140, 110, 70)};
    int n = int(std::size(base));
    // The second remainder brings negative indexes into range: -3 gives -3, then 7, then entry 7.
    int i = ((index % n) + n) % n;
    // Each further round of ten colours is 20 percent darker, for three rounds: index 4 is at 100
    // percent, 14 at 80, 24 at 60, and 34 is back at 100.
    uint16_t c = Shade(base[i], 100 - ((std::abs(index) / n) % 3) * 20);
    return c == kClear ? uint16_t(c ^ 0x0020) : c;
}

// Scales the 5-bit red, 6-bit green and 5-bit blue parts separately, each capped at its own
// maximum so that it cannot spill into its neighbour. A red of 20 becomes 30 at 150 percent, and
// at 200 percent its 40 is cut to 31.
uint16_t Shade(uint16_t colour, int percent) {
    percent = std::clamp(percent, 0, 200);
    int r = std::min(31, (colour >> 11) * percent / 100);
    int g = std::min(63, ((colour >> 5) & 63) * percent / 100);
    int b = std::min(31, (colour & 31) * percent / 100);
    uint16_t c = uint16_t(r << 11 | g << 5 | b);
    // Flips the lowest green bit when the result happens to be the see-through colour; otherwise
    // the shaded area would vanish when pasted.
    return c == kClear ? uint16_t(c ^ 0x0020) : c;
}

Canvas::Canvas(int width, int height, uint16_t fill) {
    // Negative sizes become 0, so the pixel count always equals width times height, which Put and
    // Get rely on.
    image_.width = std::max(0, width);
    image_.height = std::max(0, height);
    image_.pixels.assign(size_t(image_.width) * size_t(image_.height), fill);
}

void Canvas::Put(int x, int y, uint16_t colour) {
    // The shapes count on this test for clipping and pass coordinates outside the canvas freely.
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    image_.pixels[size_t(y) * image_.width + x] = colour;
}

uint16_t Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return kClear;
    return image_.pixels[size_t(y) * image_.width + x];
}

void Canvas::Fill(uint16_t colour) { std::fill(image_.pixels.begin(), image_.pixels.end(), colour); }

// A width or height of zero or less paints nothing.
void Canvas::FillRect(int left, int top, int width, int height, uint16_t colour) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) Put(x, y, colour);
}

// Draws one ring per step of thickness, each a pixel further in. For a 10 by 10 box with thickness
// 2, the second ring starts at 1 and is 8 long.
void Canvas::Outline(int left, int top, int width, int height, uint16_t colour, int thickness) {
    for (int t = 0; t < thickness; ++t) {
        FillRect(left + t, top + t, width - 2 * t, 1, colour);
        FillRect(left + t, top + height - 1 - t, width - 2 * t, 1, colour);
        FillRect(left + t, top + t, 1, height - 2 * t, colour);
        FillRect(left + width - 1 - t, top + t, 1, height - 2 * t, colour);
    }
}

void Canvas::FillEllipse(int cx, int cy, int rx, int ry, uint16_t colour) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x)
            if (int64_t(x) * x * ry * ry + int64_t(y) * y * rx * rx <= int64_t(rx) * rx * ry * ry)
                Put(cx + x, cy + y, colour);
}

void Canvas::Line(int x0, int y0, int x1, int y1, uint16_t colour, int thickness) {
    // Bresenham's line, with dy kept negative so that one error term serves all directions. From
    // (0, 0) to (3, 1), dx is 3, dy is -1 and err starts at 2; the cells visited are (0, 0), (1,
    // 0), (2, 1) and (3, 1).
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
    // The pen is a square around the point; an even thickness reaches one pixel further left and
    // up, so 2 covers x0 - 1 and x0.
    const int h = thickness / 2;
    for (;;) {
        FillRect(x0 - h, y0 - h, thickness, thickness, colour);
        // Tested after painting, so the end point is drawn and a line of zero length still leaves
        // a dot.
        if (x0 == x1 && y0 == y1) break;
        // Taken once, before err changes, so both tests judge the same error and a step can move
        // in x and y together.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::Paste(const SpriteImage& image, int x, int y) {
    for (int py = 0; py < image.height; ++py)
        for (int px = 0; px < image.width; ++px) {
            // Put writes the key too, which would punch holes through what lies below
            const uint16_t p = image.pixels[size_t(py) * image.width + px];
            if (p != kClear) Put(x + px, y + py, p);
        }
}

int Canvas::TextWidth(const std::string& text, int scale) {
    // The last character has no gap after it: three characters at scale 2 take (3 * 6 - 1) * 2 =
    // 34 pixels. Every byte counts as one character.
    return text.empty() ? 0 : (int(text.size()) * kAdvance - 1) * scale;
}

// Paints the set bits as squares of scale by scale pixels and leaves the background as it was.
// Returns the width drawn, not the final pen position.
int Canvas::Text(int x, int y, const std::string& text, uint16_t colour, int scale) {
    int pen = x;
    for (char c : text) {
        const Glyph& g = GlyphFor(c);
        for (int r = 0; r < 7; ++r)
            for (int col = 0; col < 5; ++col)
                if (g.rows[r] & (0x10 >> col)) FillRect(pen + col * scale, y + r * scale, scale, scale, colour);
        pen += kAdvance * scale;
    }
    return TextWidth(text, scale);
}

int Canvas::OutlinedText(int x, int y, const std::string& text, uint16_t colour, int scale) {
    const uint16_t dark = Rgb(16, 16, 16);
    // Eight dark copies, each one pixel off, form the edge, and the coloured text goes on last to
    // stay on top. The edge is one pixel wide at any scale and lies outside the width returned.
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
            if (ox || oy) Text(x + ox, y + oy, text, dark, scale);
    return Text(x, y, text, colour, scale);
}

SpriteImage Rim(int width, int height, uint16_t colour) {
    Canvas c(width, height);
    c.Outline(0, 0, width, height, colour, 2);
    return c.Image();
}

namespace {
bool IsBareNumber(const std::string& label) {
    // The empty test is needed because all_of is true for an empty string, and a box without a
    // label is allowed.
    return !label.empty() && std::all_of(label.begin(), label.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

SpriteImage Box(int width, int height, uint16_t fill, const std::string& label, int scale) {
    Canvas c(width, height, fill);
    c.Outline(0, 0, width, height, Rgb(250, 200, 60), 2);
    // A label wider than the box gets a negative offset and is clipped on both sides.
    c.OutlinedText((width - Canvas::TextWidth(label, scale)) / 2, (height - Canvas::TextHeight(scale)) / 2, label,
                   Rgb(240, 240, 240), scale);
    return c.Image();
}
}  // namespace

SpriteImage LabelledBox(int width, int height, uint16_t fill, const std::string& label, int scale) {
    // Refuses labels made of digits alone, while "LV 3" passes. DigitBox calls Box directly and so
    // is not stopped here.
    if (IsBareNumber(label)) throw std::invalid_argument("a box labelled only \"" + label + "\" stands in for a picture");
    return Box(width, height, fill, label, scale);
}

SpriteImage DigitBox(int width, int height, uint16_t fill, int digit, int scale) {
    // The range check also ensures that to_string gives a single character.
    if (digit < 0 || digit > 9) throw std::invalid_argument("a digit box holds one digit");
    return Box(width, height, fill, std::to_string(digit), scale);
}

SpriteImage NumberedFrame(int width, int height, int number, uint16_t colour, const std::string& label) {
    Canvas c(width, height, kPlaceholder);
    // a number would cover a small tile whole: it stays bare fill, which a
    // scan of the screen finds
    if (std::min(width, height) < kSmallestNumberedTile) return c.Image();
    // A twelfth of the shorter side, at least 1: a 64 by 48 frame gets 48 / 12 = 4 pixels.
    c.Outline(0, 0, width, height, colour, std::max(1, std::min(width, height) / 12));
    const std::string digits = std::to_string(number);
    int scale = 1;
    // Grows the digits while the next size still fits three quarters of the width and half the
    // height. By width alone, "12" in a 64-pixel frame may take 48: scale 4 needs 44 and scale 5
    // needs 55, so it stops at 4. Scale 1 is used even if it does not fit.
    while (Canvas::TextWidth(digits, scale + 1) <= width * 3 / 4 && Canvas::TextHeight(scale + 1) <= height / 2)
        ++scale;
    // Space kept at the bottom for the label, so the digits are centred in what remains above it.
    int labelRoom = label.empty() ? 0 : Canvas::TextHeight() + 2;
    c.OutlinedText((width - Canvas::TextWidth(digits, scale)) / 2,
                   (height - labelRoom - Canvas::TextHeight(scale)) / 2, digits, Rgb(255, 255, 255), scale);
    if (!label.empty())
        c.OutlinedText(std::max(2, (width - Canvas::TextWidth(label)) / 2), height - Canvas::TextHeight() - 2, label,
                       Rgb(255, 255, 230));
    return c.Image();
}

SpriteImage FigureFrame(int width, int height, uint16_t colour, int pose, const std::string& label) {
    Canvas c(width, height);
    const int cx = width / 2;
    // All limbs are measured in this unit. For 48 by 64 it is min(48, 42) / 12 = 3, which puts the
    // head's centre at row 7, the neck at 13, the hip at 38 and the feet at 60.
    const int unit = std::max(1, std::min(width, height * 2 / 3) / 12);
    const int headR = unit * 2;
    const int headY = headR + 1;
    const int neck = headY + headR;
    const int hip = neck + height * 2 / 5;
    const int foot = height - 1 - unit;
    const int swing = ((pose % 4) - 1) * unit * 2;  // -2, 0, 2, 0 units: a walk cycle
    // Pose 3 would carry the legs on to 4 units; zero brings them back to the stance of pose 1.
    // The feet stand 4 units either side of the centre in pose 0, 2 units in poses 1 and 3, and
    // meet in pose 2.
    const int sway = (pose % 4 == 3) ? 0 : swing;
    const uint16_t skin = Rgb(240, 200, 160), dark = Shade(colour, 60);
    // legs and arms behind, body, head in front
    c.Line(cx, hip, cx - unit * 2 + sway, foot, dark, unit + 1);
    c.Line(cx, hip, cx + unit * 2 - sway, foot, dark, unit + 1);
    // The extra pixel in each radius makes the body overlap the neck and hip points, so the limbs
    // join it without a gap.
    c.FillEllipse(cx, (neck + hip) / 2, unit * 2 + 1, (hip - neck) / 2 + 1, colour);
    c.Line(cx, neck + unit, cx - unit * 3, neck + unit * 3 - swing / 2, skin, unit);
    c.Line(cx, neck + unit, cx + unit * 3, neck + unit * 3 + swing / 2, skin, unit);
    c.FillEllipse(cx, headY, headR, headR, skin);
    c.Put(cx + headR / 2, headY - 1, Rgb(0, 0, 0));  // the eye looks right: the stored facing
    if (!label.empty()) c.OutlinedText(1, 1, label, Rgb(255, 255, 255));
    return c.Image();
}

}  // namespace paint
