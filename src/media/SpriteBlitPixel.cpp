// Pixel blitters: scaled, partial, blended and palette-swapped draws that hand
// every pixel to the clipped drawing primitives. They serve small or rare
// pictures, so they favour plainness over speed.
#include <algorithm>
#include <cstdint>

#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"

namespace {

// Raw 16-bit pixel value that DrawLeftPart and DrawRightPart leave undrawn, along with the key
// colour and their own skip2.
constexpr uint16_t kGaugeSkip1 = 0x7280;

// Frame and position checks shared by the pixel blitters.
const SpriteFrame* PixelFrame(const Sprite& s, int frame, int x, int y) {
    const SpriteFrame* f = s.GetFrame(frame);
    if (!f || !f->pixels) return nullptr;
    // The sums are made in 64 bits, so an x or y near the limits of int cannot wrap. The test is
    // coarse: a frame that only touches an edge, such as x + width == 0, still passes, and the
    // bounds in the walkers then leave nothing of it to draw.
    if (int64_t(x) + f->width < 0 || int64_t(y) + f->height < 0) return nullptr;
    if (x > g_ScreenWidth || y > g_ScreenHeight) return nullptr;
    return f;
}

// Calls put(pageX, pageY, pixel) for every pixel of columns [c0, c1) that is
// not the key colour, mirrored for facing 2. Rows and columns that cannot
// land on the screen are passed over.
template <class Put>
void WalkPixels(const SpriteFrame& f, int x, int y, int facing, int c0, int c1, Put put) {
    if (facing != kFacingRight && facing != kFacingLeft) return;
    // Columns that land off the page are cut once here, not tested per pixel.
    const int64_t w = f.width, left = x, screen = g_ScreenWidth;
    const bool right = facing == kFacingRight;
    // c0 and c1 count source columns, also when mirrored. Plain, column c lands on left + c;
    // mirrored, on left + w - 1 - c, so the page's right edge sets the first column and its left
    // edge the last. With w = 10 and left = -3 on a wide screen, plain keeps columns 3 to 9 and
    // mirrored keeps 0 to 6, both filling page columns 0 to 6.
    const int64_t cs = std::max<int64_t>({c0, 0, right ? -left : left + w - screen});
    const int64_t ce = std::min<int64_t>({c1, w, right ? screen - left : left + w});
    // Past this line cs and ce both lie within 0..w, so narrowing them to int loses nothing. An
    // empty range from the caller (c0 >= c1) also ends here.
    if (cs >= ce) return;
    // With y = -4 the walk starts at source row 4. For a frame wholly above or below the page r1
    // is not above r0, and the loop does not run.
    int r0 = int(std::max<int64_t>(0, -int64_t(y)));
    int r1 = int(std::min<int64_t>(f.height, int64_t(g_ScreenHeight) - y));
    for (int r = r0; r < r1; ++r) {
        const uint16_t* row = &f.pixels[size_t(r) * size_t(f.width)];
        for (int c = int(cs); c < int(ce); ++c) {
            uint16_t p = row[c];
            if (p == kSpriteKeyColor) continue;
            put(int(right ? left + c : left + w - 1 - c), y + r, p);
        }
    }
}

// Where the scaled picture sits: centred on the unscaled frame's area, with its top left corner at
// (x, y), or at the corner for facing right and centred for facing left.
enum class ScaleMode { CentredBoth, FromCorner, CornerOrMirroredCentred };

// Scaled walk: output pixel (j, i) takes source (j * 100 / xp, i * 100 / yp).
template <class Put>
void WalkScaled(const SpriteFrame& f, int x, int y, int xp, int yp, int facing, ScaleMode mode, Put put) {
    if (facing != kFacingRight && facing != kFacingLeft) return;
    // Both percentages are divisors in the source lookup below, so zero must not get past here.
    if (xp <= 0 || yp <= 0) return;
    const int64_t w = f.width, h = f.height;
    // Rounding the output size down keeps the lookup inside the frame: j < n gives j * 100 < xp *
    // w, hence j * 100 / xp < w. With w = 30 and xp = 50, n is 15 and the last j, 14, reads column
    // 28.
    const int64_t n = int64_t(xp) * w / 100, m = int64_t(yp) * h / 100;
    // Half the size difference, negative when the picture grows: a width of 30 moves 7 right at 50
    // percent and 15 left at 200 percent.
    const int64_t cx = (w - n) / 2, cy = (h - m) / 2;
    bool mirror = facing == kFacingLeft;
    bool centre = mode == ScaleMode::CentredBoth || (mode == ScaleMode::CornerOrMirroredCentred && mirror);
    int64_t ox = x + (centre ? cx : 0), oy = y + (centre ? cy : 0);
    // rows i with 0 <= oy + i < height
    int64_t i0 = std::max<int64_t>(0, -oy), i1 = std::min<int64_t>(m, g_ScreenHeight - oy);
    // columns: ox + j (plain) or ox + n - j (mirrored) on the screen
    int64_t j0, j1;
    if (!mirror) {
        j0 = std::max<int64_t>(0, -ox);
        j1 = std::min<int64_t>(n, g_ScreenWidth - ox);
    } else {
        // Mirrored, output column j lands on ox + n - j, so the screen's right edge gives the
        // lower bound and its left edge the upper one. With ox = -4 and n = 15, j1 is 12, and the
        // last column, j = 11, lands on page column 0.
        j0 = std::max<int64_t>(0, ox + n - (g_ScreenWidth - 1));
        j1 = std::min<int64_t>(n, ox + n + 1);
    }
    for (int64_t i = i0; i < i1; ++i) {
        const uint16_t* row = &f.pixels[size_t(i * 100 / yp) * size_t(w)];
        for (int64_t j = j0; j < j1; ++j) {
            uint16_t p = row[j * 100 / xp];
            if (p == kSpriteKeyColor) continue;
            int64_t px = mirror ? ox + n - j : ox + j;
            put(int(px), int(oy + i), p);
        }
    }
}

uint16_t Colour(const PaletteRgb& c) { return MakeColor16(c.r, c.g, c.b); }

// Recolours through a set of reference colours; with keepOthers every other
// pixel is drawn as it is, else only the matched ones are drawn.
void DrawPaletteSwap(const SpriteFrame& f, int x, int y, int facing, const PaletteRgb* refs,
                     const PaletteRgb* replacements, int count, bool skipMagenta, bool keepOthers) {
    // Sized for the largest set, the 52 colours of DrawPalette52; count must not exceed it.
    uint16_t ref[52], rep[52];
    for (int k = 0; k < count; ++k) {
        // References go through the same conversion as drawn colours, once per draw, because the
        // walk compares 16-bit pixels. Two references that become equal in 16 bits both match, and
        // the lower index wins.
        ref[k] = Colour(refs[k]);
        rep[k] = Colour(replacements[k]);
    }
    const uint16_t magenta = MakeColor16(255, 0, 255);
    WalkPixels(f, x, y, facing, 0, f.width, [&](int px, int py, uint16_t p) {
        // Tested before the references, so with skipMagenta a magenta pixel stays undrawn even if
        // a reference matches it or keepOthers is set.
        if (skipMagenta && p == magenta) return;
        for (int k = 0; k < count; ++k)
            if (p == ref[k]) {
                PutPixel(px, py, rep[k]);
                return;
            }
        if (keepOthers) PutPixel(px, py, p);
    });
}

}  // namespace

// alpha is handed on unchanged, so its range is whatever PutPixelAlpha takes.
void Sprite::DrawAlphaPixels(int x, int y, int frame, int alpha) const {
    if (const SpriteFrame* f = PixelFrame(*this, frame, x, y))
        WalkPixels(*f, x, y, 1, 0, f->width, [&](int px, int py, uint16_t p) { PutPixelAlpha(px, py, p, alpha); });
}

void Sprite::DrawHalfBlend(int x, int y, int frame) const {
    if (const SpriteFrame* f = PixelFrame(*this, frame, x, y))
        WalkPixels(*f, x, y, 1, 0, f->width, [](int px, int py, uint16_t p) { PutPixelHalfBlend(px, py, p); });
}

// 100 percent is the frame's own size; a percentage of zero or below draws nothing.
void Sprite::DrawScaled(int x, int y, int frame, int xPercent, int yPercent, int facing) const {
    if (const SpriteFrame* f = PixelFrame(*this, frame, x, y))
        WalkScaled(*f, x, y, xPercent, yPercent, facing, ScaleMode::CentredBoth,
                   [](int px, int py, uint16_t p) { PutPixel(px, py, p); });
}

void Sprite::DrawScaledPixels(int x, int y, int frame, int xPercent, int yPercent) const {
    if (const SpriteFrame* f = PixelFrame(*this, frame, x, y))
        WalkScaled(*f, x, y, xPercent, yPercent, 1, ScaleMode::FromCorner,
                   [](int px, int py, uint16_t p) { PutPixel(px, py, p); });
}

// The anchor depends on facing: (x, y) is the top left corner when facing right, while facing left
// the picture is centred on the unscaled frame's area.
void Sprite::DrawScaledAlpha(int x, int y, int frame, int xPercent, int yPercent, int facing, int alpha) const {
    if (const SpriteFrame* f = PixelFrame(*this, frame, x, y))
        WalkScaled(*f, x, y, xPercent, yPercent, facing, ScaleMode::CornerOrMirroredCentred,
                   [&](int px, int py, uint16_t p) { PutPixelAlpha(px, py, p, alpha); });
}

void Sprite::DrawScaledHalfBlend(int x, int y, int frame, int xPercent, int yPercent, int facing) const {
    if (const SpriteFrame* f = PixelFrame(*this, frame, x, y))
        WalkScaled(*f, x, y, xPercent, yPercent, facing, ScaleMode::CornerOrMirroredCentred,
                   [](int px, int py, uint16_t p) { PutPixelHalfBlend(px, py, p); });
}

void Sprite::DrawLeftPart(int x, int y, int frame, int visibleWidth) const {
    if (visibleWidth <= 0) return;
    const SpriteFrame* f = PixelFrame(*this, frame, x, y);
    if (!f) return;
    const uint16_t skip2 = MakeColor16(66, 113, 82);
    // The column numbered visibleWidth is included: 10 draws columns 0 to 10, eleven in all, if
    // the frame is that wide. Adding in 64 bits keeps INT_MAX from overflowing.
    int c1 = int(std::min<int64_t>(int64_t(visibleWidth) + 1, f->width));
    WalkPixels(*f, x, y, 1, 0, c1, [&](int px, int py, uint16_t p) {
        if (p != kGaugeSkip1 && p != skip2) PutPixel(px, py, p);
    });
}

void Sprite::DrawRightPart(int x, int y, int frame, int visibleWidth, int fullWidth) const {
    if (visibleWidth < 0 || fullWidth < 0) return;
    const SpriteFrame* f = PixelFrame(*this, frame, x, y);
    if (!f) return;
    const uint16_t skip2 = MakeColor16(66, 113, 82);
    // The part keeps its place in the frame instead of moving to x: fullWidth 100 and visibleWidth
    // 30 draw from column 70 to the frame's end. A visibleWidth above fullWidth clamps to column
    // 0, the whole frame; a start at the frame's width draws nothing.
    int c0 = int(std::clamp<int64_t>(int64_t(fullWidth) - visibleWidth, 0, f->width));
    WalkPixels(*f, x, y, 1, c0, f->width, [&](int px, int py, uint16_t p) {
        if (p != kGaugeSkip1 && p != skip2) PutPixel(px, py, p);
    });
}

// Covers the same columns as DrawLeftPart but without its two skipped colours, so every pixel
// there other than the key colour is painted.
void Sprite::FillLeftPart(int x, int y, int frame, int visibleWidth, uint16_t colour) const {
    if (visibleWidth <= 0) return;
    const SpriteFrame* f = PixelFrame(*this, frame, x, y);
    if (!f) return;
    int c1 = int(std::min<int64_t>(int64_t(visibleWidth) + 1, f->width));
    WalkPixels(*f, x, y, 1, 0, c1, [&](int px, int py, uint16_t) { PutPixel(px, py, colour); });
}

void Sprite::DrawWhite(int x, int y, int frame, int facing) const {
    const SpriteFrame* f = PixelFrame(*this, frame, x, y);
    if (!f) return;
    const uint16_t white = MakeColor16(255, 255, 255);
    WalkPixels(*f, x, y, facing, 0, f->width, [&](int px, int py, uint16_t) { PutPixel(px, py, white); });
}

// The palette arguments are checked here so a wrong set or row draws nothing
// instead of reading past the tables.
void Sprite::DrawPalette5(int x, int y, int frame, int facing, int paletteSet, int colourRow) const {
    if (paletteSet < 0 || paletteSet >= kPalette5Sets || colourRow < 0 || colourRow >= kPalette5Rows) return;
    // Each set spans 48 replacement entries, six rows of 8, of which a draw reads the first 5 of
    // one row: set 1, row 2 starts at 48 + 16 = 64 and uses 64 to 68. Pixels that match no
    // reference are not drawn.
    if (const SpriteFrame* f = PixelFrame(*this, frame, x, y))
        DrawPaletteSwap(*f, x, y, facing, &g_Palette5Ref[paletteSet * 5],
                        &g_Palette5Rows[paletteSet * 48 + colourRow * 8], 5, true, false);
}

void Sprite::DrawPalette8(int x, int y, int frame, int facing, int paletteSet, int colourRow) const {
    if (paletteSet < 0 || paletteSet >= kPalette8Sets || colourRow < 0 || colourRow >= kPalette8Rows) return;
    // Here all 8 entries of the row are used. Magenta gets no test of its own, so it is drawn only
    // where it matches a reference.
    if (const SpriteFrame* f = PixelFrame(*this, frame, x, y))
        DrawPaletteSwap(*f, x, y, facing, &g_Palette8Ref[paletteSet * 8],
                        &g_Palette8Rows[paletteSet * 48 + colourRow * 8], 8, false, false);
}

void Sprite::DrawPalette10(int x, int y, int frame, int facing, int colourRow) const {
    if (colourRow < 0 || colourRow >= kPalette10Rows) return;
    // Row 0 doubles as the reference set, so colourRow 0 draws the matched pixels in their own
    // colours.
    if (const SpriteFrame* f = PixelFrame(*this, frame, x, y))
        DrawPaletteSwap(*f, x, y, facing, &g_Palette10Rows[0], &g_Palette10Rows[colourRow * 10], 10, true, false);
}

void Sprite::DrawPalette14(int x, int y, int frame, int facing, int paletteSet, int colourRow) const {
    if (paletteSet < 0 || paletteSet >= kPalette14Sets || colourRow < 0 || colourRow >= kPalette14Rows) return;
    // A set spans 28 replacement entries, two rows of 14: set 1, row 1 starts at 42. Unmatched
    // pixels other than magenta keep their colour, so the whole picture appears.
    if (const SpriteFrame* f = PixelFrame(*this, frame, x, y))
        DrawPaletteSwap(*f, x, y, facing, &g_Palette14Ref[paletteSet * 14],
                        &g_Palette14Rows[paletteSet * 28 + colourRow * 14], 14, true, true);
}

void Sprite::DrawPalette52(int x, int y, int frame, int facing, int colourRow) const {
    if (colourRow < 0 || colourRow >= kPalette52Rows) return;
    // There is one reference set for all rows, and unmatched pixels are kept as in DrawPalette14.
    if (const SpriteFrame* f = PixelFrame(*this, frame, x, y))
        DrawPaletteSwap(*f, x, y, facing, &g_Palette52Ref[0], &g_Palette52Rows[colourRow * 52], 52, true, true);
}
