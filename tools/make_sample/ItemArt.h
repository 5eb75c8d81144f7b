// The pictures of the sample's articles, one painter each, so that an article
// looks the same wherever it is drawn: its small picture on the item picture
// sheet (inventory, tooltips, menus) and its shop picture, the small one
// enlarged with its word under it.
#pragma once
#include <string>

#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace item_art {

using paint::Canvas;
using paint::Rgb;

inline constexpr uint16_t kInk = Rgb(20, 20, 30);


// An article that stacks shows its count over the lower part of its cell
// (from 6 rows under the cell's middle, where its picture is centred): a
// picture's word stays above it.
inline constexpr int CountRowIn(int pictureHeight) { return pictureHeight / 2 + 6; }

inline SpriteImage Bottle(uint16_t liquid, const std::string& label) {
    Canvas c(28, 34);
    c.FillRect(11, 1, 6, 6, Rgb(170, 120, 70));
    c.FillEllipse(14, 21, 11, 12, Rgb(220, 230, 240));
    c.FillEllipse(14, 23, 9, 9, liquid);
    c.Outline(11, 1, 6, 6, kInk);
    c.OutlinedText(14 - Canvas::TextWidth(label) / 2, CountRowIn(34) - Canvas::TextHeight() - 3, label,
                   Rgb(255, 255, 255));
    return c.Image();
}

inline SpriteImage Glove() {
    Canvas c(30, 30);
    c.FillEllipse(15, 12, 11, 10, Rgb(200, 40, 40));
    c.FillRect(7, 18, 16, 10, Rgb(240, 240, 240));
    c.FillEllipse(5, 13, 4, 5, Rgb(180, 30, 30));
    c.Outline(7, 18, 16, 10, kInk);
    return c.Image();
}

inline SpriteImage Ring() {
    Canvas c(26, 26);
    c.FillEllipse(13, 15, 10, 10, Rgb(230, 190, 60));
    c.FillEllipse(13, 15, 6, 6, paint::kClear);
    for (int y = 9; y <= 21; ++y)
        for (int x = 7; x <= 19; ++x)
            if ((x - 13) * (x - 13) + (y - 15) * (y - 15) < 36) c.Put(x, y, paint::kClear);
    c.FillEllipse(13, 5, 4, 4, Rgb(90, 200, 255));
    return c.Image();
}

inline SpriteImage Costume() {
    Canvas c(32, 34);
    c.FillRect(8, 4, 16, 28, Rgb(250, 250, 250));
    c.FillRect(2, 4, 8, 12, Rgb(250, 250, 250));
    c.FillRect(22, 4, 8, 12, Rgb(250, 250, 250));
    c.FillRect(8, 18, 16, 3, Rgb(30, 30, 30));
    c.Line(12, 4, 16, 12, kInk);
    c.Line(20, 4, 16, 12, kInk);
    return c.Image();
}

inline SpriteImage Broom() {
    Canvas c(36, 36);
    c.Line(4, 4, 26, 26, Rgb(140, 90, 40), 3);
    for (int i = 0; i < 6; ++i) c.Line(24, 24, 30 + i / 2, 34 - i, Rgb(230, 200, 90), 1);
    return c.Image();
}

inline SpriteImage GoldBar() {
    Canvas c(34, 22);
    c.FillRect(2, 6, 30, 14, Rgb(240, 190, 40));
    c.FillRect(6, 2, 22, 6, Rgb(255, 225, 110));
    c.Outline(2, 6, 30, 14, Rgb(150, 100, 10));
    return c.Image();
}

inline SpriteImage Scroll() {
    Canvas c(30, 30);
    c.FillRect(5, 5, 20, 20, Rgb(240, 225, 180));
    c.FillRect(3, 3, 24, 4, Rgb(170, 120, 70));
    c.FillRect(3, 23, 24, 4, Rgb(170, 120, 70));
    c.Text(8, 12, "ATK", Rgb(180, 30, 30));
    return c.Image();
}

// The nickname card: a name tag.
inline SpriteImage NameCard() {
    Canvas c(30, 30);
    c.FillRect(2, 6, 26, 18, Rgb(120, 200, 250));
    c.Outline(2, 6, 26, 18, Rgb(30, 80, 160));
    c.FillRect(5, 9, 6, 6, Rgb(255, 255, 255));
    c.Text(6, 17, "NAME", kInk);
    return c.Image();
}

// The shop permit: a paper with a stall's awning and its word.
inline SpriteImage Permit() {
    Canvas c(30, 30);
    c.FillRect(4, 2, 22, 26, Rgb(250, 245, 230));
    c.Outline(4, 2, 22, 26, Rgb(120, 90, 60));
    for (int i = 0; i < 4; ++i) c.FillRect(6 + 5 * i, 5, 5, 6, i % 2 ? Rgb(250, 250, 250) : Rgb(220, 60, 60));
    c.OutlinedText(15 - Canvas::TextWidth("SHOP") / 2, 16, "SHOP", Rgb(40, 140, 60));
    return c.Image();
}

// A rolled paper of the colour with a word on it: the travel scrolls.
inline SpriteImage TravelScroll(uint16_t paper, const char* word) {
    Canvas c(30, 30);
    c.FillRect(5, 5, 20, 20, paper);
    c.FillRect(3, 3, 24, 4, Rgb(120, 80, 160));
    c.FillRect(3, 23, 24, 4, Rgb(120, 80, 160));
    c.OutlinedText(15 - Canvas::TextWidth(word) / 2, 12, word, Rgb(255, 255, 255));
    return c.Image();
}

// A dark purple glove with a leaf: the Dark Wood glove.
inline SpriteImage DarkGlove() {
    Canvas c(30, 30);
    c.FillEllipse(15, 12, 11, 10, Rgb(110, 50, 150));
    c.FillRect(7, 18, 16, 10, Rgb(60, 40, 70));
    c.FillEllipse(5, 13, 4, 5, Rgb(90, 40, 120));
    c.FillEllipse(16, 10, 4, 3, Rgb(80, 200, 90));
    c.Outline(7, 18, 16, 10, kInk);
    return c.Image();
}

inline SpriteImage Shoe() {
    Canvas c(32, 26);
    c.FillRect(6, 4, 10, 14, Rgb(150, 100, 60));
    c.FillEllipse(18, 18, 13, 6, Rgb(150, 100, 60));
    c.FillRect(4, 20, 26, 4, Rgb(60, 40, 30));
    c.Outline(6, 4, 10, 14, kInk);
    return c.Image();
}

// A cut stone of the colour with its word: the mix and striking stones, the unbind token.
inline SpriteImage Stone(uint16_t colour, const char* word) {
    Canvas c(30, 30);
    c.FillEllipse(15, 16, 13, 11, colour);
    c.FillEllipse(11, 11, 4, 3, paint::Shade(colour, 160));
    c.OutlinedText(15 - Canvas::TextWidth(word) / 2, CountRowIn(30) - Canvas::TextHeight() - 3, word,
                   Rgb(255, 255, 255));
    return c.Image();
}

// The bamboo rod: a green cane bent over its line and float.
inline SpriteImage BambooRod() {
    Canvas c(30, 30);
    c.Line(3, 27, 24, 4, Rgb(110, 170, 60), 3);
    for (int k = 1; k < 4; ++k) c.FillRect(3 + 5 * k, 25 - 5 * k, 3, 3, Rgb(70, 120, 40));
    c.Line(25, 4, 27, 22, Rgb(240, 240, 240));
    c.FillEllipse(27, 24, 2, 3, Rgb(230, 40, 40));
    return c.Image();
}

// Pago's materials: the mix stone, the striking stone and the unbind token.
inline SpriteImage MixStone() { return Stone(Rgb(120, 120, 150), "MIX"); }
inline SpriteImage StrikingStone() { return Stone(Rgb(210, 110, 40), "HIT"); }
inline SpriteImage UnbindToken() { return Stone(Rgb(220, 180, 40), "FREE"); }

// A dog bone: the pets' food.
inline SpriteImage PetFood() {
    Canvas c(30, 30);
    c.Line(8, 22, 22, 8, Rgb(245, 235, 210), 5);
    for (const auto& [x, y] : {std::pair{6, 20}, std::pair{10, 24}, std::pair{20, 6}, std::pair{24, 10}})
        c.FillEllipse(x, y, 4, 4, Rgb(245, 235, 210));
    c.Line(9, 21, 21, 9, Rgb(200, 180, 150));
    return c.Image();
}

// A chest with a gold band and lock.
inline SpriteImage Chest() {
    Canvas c(30, 30);
    c.FillRect(3, 9, 24, 18, Rgb(150, 90, 40));
    c.FillRect(3, 5, 24, 7, Rgb(180, 110, 50));
    c.FillRect(3, 12, 24, 3, Rgb(240, 200, 60));
    c.FillRect(13, 12, 5, 7, Rgb(240, 200, 60));
    c.Outline(3, 5, 24, 22, kInk);
    return c.Image();
}

// A cut gem that shines.
inline SpriteImage Gem() {
    Canvas c(30, 30);
    for (int y = 0; y < 10; ++y) c.FillRect(10 - y, 6 + y, 10 + 2 * y, 1, Rgb(70, 200, 230));
    for (int y = 0; y < 12; ++y) c.FillRect(1 + y, 16 + y, 28 - 2 * y, 1, Rgb(40, 150, 200));
    c.Line(10, 6, 15, 16, Rgb(200, 250, 255));
    c.FillRect(7, 9, 2, 2, Rgb(255, 255, 255));
    return c.Image();
}

// A rod of the colour bent over its line and a red float.
inline SpriteImage Rod(uint16_t cane) {
    Canvas c(30, 30);
    c.Line(3, 27, 24, 4, cane, 3);
    c.Line(25, 4, 27, 22, Rgb(240, 240, 240));
    c.FillEllipse(27, 24, 2, 3, Rgb(230, 40, 40));
    return c.Image();
}

// A pink worm on a hook.
inline SpriteImage Bait() {
    Canvas c(30, 30);
    c.Line(15, 2, 15, 18, Rgb(190, 190, 200));
    c.Line(15, 18, 20, 24, Rgb(190, 190, 200));
    for (int i = 0; i < 5; ++i) c.FillEllipse(7 + 4 * i, 20 + (i % 2 ? 2 : -1), 3, 3, Rgb(240, 130, 150));
    return c.Image();
}

// A closed book of the colour with its word on the cover.
inline SpriteImage ClosedBook(uint16_t cover, const char* word) {
    Canvas c(30, 30);
    c.FillRect(4, 3, 22, 25, cover);
    c.FillRect(4, 3, 3, 25, Rgb(250, 220, 80));
    c.OutlinedText(17 - Canvas::TextWidth(word) / 2, 12, word, Rgb(255, 255, 255));
    c.Outline(4, 3, 22, 25, kInk);
    return c.Image();
}

// A glowing orb on a stand.
inline SpriteImage Orb() {
    Canvas c(30, 30);
    c.FillRect(8, 23, 14, 5, Rgb(150, 110, 60));
    c.FillEllipse(15, 13, 10, 10, Rgb(150, 80, 220));
    c.FillEllipse(12, 10, 3, 3, Rgb(230, 200, 255));
    return c.Image();
}

// The W/L record reset card (the same card large on the magic shop's sheet).
inline SpriteImage ResetCard(int size) {
    Canvas c(size, size);
    const int m = size / 15;
    c.FillRect(m, 3 * m, size - 2 * m, size - 6 * m, Rgb(250, 240, 220));
    c.Outline(m, 3 * m, size - 2 * m, size - 6 * m, Rgb(200, 60, 60), 1 + m / 3);
    const int scale = size > 40 ? 2 : 1;
    c.OutlinedText(size / 2 - Canvas::TextWidth("W/L", scale) / 2, size / 2 - 8 * scale, "W/L", Rgb(40, 40, 160),
                   scale);
    c.OutlinedText(size / 2 - Canvas::TextWidth("0", scale) / 2, size / 2 + 2, "0", Rgb(200, 40, 40), scale);
    return c.Image();
}

// The picture twice its size, pixel for pixel.
inline SpriteImage Doubled(const SpriteImage& small) {
    SpriteImage big;
    big.width = small.width * 2;
    big.height = small.height * 2;
    big.pixels.resize(static_cast<size_t>(big.width) * big.height);
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            big.pixels[static_cast<size_t>(y) * big.width + x] = small.pixels[static_cast<size_t>(y / 2) * small.width + x / 2];
    return big;
}

// Where a shop picture holds the doubled small picture.
inline constexpr int kShopPictureSize = 90, kShopPictureArtTop = 4;
inline int ShopPictureArtLeft(const SpriteImage& small) { return kShopPictureSize / 2 - small.width; }

// A shop's picture of an article: its small picture doubled, its word under it.
inline SpriteImage ShopPicture(const SpriteImage& small, const std::string& word,
                               uint16_t frame = Rgb(230, 190, 90)) {
    Canvas c(kShopPictureSize, kShopPictureSize);
    c.Outline(0, 0, kShopPictureSize, kShopPictureSize, frame);
    c.Paste(Doubled(small), ShopPictureArtLeft(small), kShopPictureArtTop);
    c.OutlinedText(kShopPictureSize / 2 - Canvas::TextWidth(word) / 2, kShopPictureSize - 13, word,
                   Rgb(255, 255, 255));
    return c.Image();
}

}  // namespace item_art
