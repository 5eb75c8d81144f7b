// The personal shops of the sample game folder: the shop screen's sheet
// "Market.spr" and the stall picture "MarketStall.spr", both in "Sprite0012.ark".
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "writers/Painter.h"

namespace {

using namespace paint;

constexpr uint16_t kWall = Rgb(70, 45, 35), kPaper = Rgb(230, 210, 170), kSlot = Rgb(200, 175, 130),
                   kEdge = Rgb(120, 80, 50), kGold = Rgb(230, 190, 90), kWhite = Rgb(255, 255, 255),
                   kDark = Rgb(60, 40, 30);

int SlotX(int i) { return 23 + 230 * (i % 2); }
int SlotY(int i) { return 181 + 50 * (i / 2); }

// The screen: the header and caption boxes, 14 slots (icon cell, name, price
// line and button place), the earnings and expiry lines; the seller's has the
// caption and collect buttons.
SpriteImage Background(bool seller) {
    Canvas c(800, 600, kWall);
    c.FillRect(8, 8, 484, 584, kPaper);
    c.Outline(8, 8, 484, 584, kEdge, 2);
    c.FillRect(20, 28, 460, 26, kDark);
    c.FillRect(23, 76, 303, 46, kSlot);
    c.Outline(23, 76, 303, 46, kEdge);
    c.OutlinedText(30, 130, seller ? "MY SHOP" : "PERSONAL SHOP", kGold, 2);
    for (int i = 0; i < 14; ++i) {
        const int x = SlotX(i), y = SlotY(i);
        c.FillRect(x, y, 218, 39, kSlot);
        c.Outline(x, y, 218, 39, kEdge);
        c.FillRect(x + 4, y + 2, 40, 35, Rgb(90, 70, 50));
        c.Outline(x + 178, y + 5, 40, 34, kEdge);
    }
    c.FillRect(20, 550, 460, 30, kSlot);
    if (seller) {
        c.Outline(338, 83, 40, 34, kEdge, 2);
        c.Text(343, 96, "EDIT", kDark);
        c.Text(250, 562, "EARNED", kDark);
        c.FillRect(436, 539, 40, 33, Rgb(90, 140, 70));
        c.Outline(436, 539, 40, 33, kGold);
        c.Text(440, 552, "TAKE", kWhite);
    }
    c.FillRect(501, 0, 299, 600, Rgb(40, 40, 60));
    c.OutlinedText(560, 280, "INVENTORY", Rgb(200, 200, 230), 2);
    return c.Image();
}

SpriteImage Sold() {
    Canvas c(218, 39, Rgb(40, 40, 40));
    return c.Image();
}

SpriteImage SoldMark() {
    Canvas c(90, 30, kClear);
    c.Outline(0, 0, 90, 30, Rgb(220, 40, 40), 3);
    c.OutlinedText(22, 11, "SOLD", Rgb(240, 60, 60), 2);
    return c.Image();
}

std::vector<SpriteImage> MarketSheet() {
    std::vector<SpriteImage> f;
    PlaceFrame(f, 0, Background(true));
    PlaceFrame(f, 1, Background(false));
    Canvas price(240, 142, kPaper);
    price.Outline(0, 0, 240, 142, kEdge, 3);
    price.OutlinedText(20, 20, "PRICE", kGold, 2);
    price.FillRect(60, 58, 140, 20, kWhite);
    PlaceFrame(f, 2, price.Image());
    Canvas buy(240, 196, kPaper);
    buy.Outline(0, 0, 240, 196, kEdge, 3);
    buy.OutlinedText(20, 14, "BUY?", kGold, 2);
    buy.Text(20, 96, "PRICE", kDark);
    buy.Text(20, 118, "MONEY", kDark);
    PlaceFrame(f, 3, buy.Image());
    PlaceFrame(f, 4, LabelledBox(40, 34, Rgb(160, 120, 60), "EDIT"));
    PlaceFrame(f, 5, LabelledBox(40, 34, Rgb(110, 80, 40), "EDIT"));
    // the collect button's hover and press, also the caption button's look
    // while the caption is edited: a rim over the words of the screen under it
    PlaceFrame(f, 6, Rim(40, 33, kGold));
    PlaceFrame(f, 7, Rim(40, 33, kWhite));
    PlaceFrame(f, 8, LabelledBox(40, 34, Rgb(70, 110, 160), "BUY"));
    PlaceFrame(f, 9, LabelledBox(40, 34, Rgb(100, 150, 210), "BUY"));
    PlaceFrame(f, 10, LabelledBox(40, 34, Rgb(50, 80, 120), "BUY"));
    PlaceFrame(f, 11, LabelledBox(40, 34, Rgb(160, 70, 60), "DEL"));
    PlaceFrame(f, 12, LabelledBox(40, 34, Rgb(210, 100, 90), "DEL"));
    PlaceFrame(f, 13, LabelledBox(40, 34, Rgb(120, 50, 40), "DEL"));
    PlaceFrame(f, 14, Sold());
    PlaceFrame(f, 15, SoldMark());
    return f;
}

// A market stall 130 wide and 150 high, its foot at the bottom centre: a
// counter under a striped awning on two posts, a sign board above for the
// two lines of its caption.
SpriteImage Stall() {
    Canvas c(130, 150, kClear);
    c.FillRect(8, 48, 6, 72, kEdge);
    c.FillRect(116, 48, 6, 72, kEdge);
    for (int i = 0; i < 6; ++i) c.FillRect(2 + 21 * i, 36, 21, 16, i % 2 ? kWhite : Rgb(200, 50, 50));
    c.Outline(2, 36, 126, 16, kDark);
    c.FillRect(0, 0, 130, 34, kPaper);
    c.Outline(0, 0, 130, 34, kEdge, 2);
    c.FillRect(0, 110, 130, 40, Rgb(150, 100, 60));
    c.Outline(0, 110, 130, 40, kDark, 2);
    for (int i = 0; i < 4; ++i) c.FillEllipse(22 + 28 * i, 104, 9, 7, ColourFor(i));
    return c.Image();
}

bool WriteMarket(const SampleContext&) {
    std::vector<SpriteImage> stall;
    PlaceFrame(stall, 0, Stall());
    std::vector<ArkMember> members;
    members.push_back({"Market.spr", BuildSpriteFile("Market.spr", MarketSheet())});
    members.push_back({"MarketStall.spr", BuildSpriteFile("MarketStall.spr", stall)});
    return MergeIntoArchive("Data/Sprite0012.ark", std::move(members));
}

SampleStep step("personal shops", 79, &WriteMarket);

}  // namespace
