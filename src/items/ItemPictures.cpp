/*
 * Owns the sprite sheets for items and cards and draws icons and large card pictures from them.
 * One list of sheets and file names drives both loading and releasing. The drawing functions turn
 * kind, grade and character into a frame number, then paint in layers, so the order of their calls
 * decides what stays visible. Grades and characters can come from the server, so they are
 * range-checked or clamped before they index a table or a sheet array.
 */
#include "items/ItemPictures.h"

#include <string>

#include "core/GameData.h"
#include "core/Options.h"
#include "items/Card.h"
#include "items/ItemInfo.h"
#include "items/ItemTables.h"
#include "media/Draw16.h"

namespace {
Sprite g_ItemIconSheet;
CardPictureSheets g_cards;

// Loads the member when the archive (or a loose file) has it, so a missing
// optional picture never brings up the loader's box.
void LoadOptional(Sprite& sheet, const std::string& member) {
    // Emptying the sheet first means that a reload without the file leaves it empty instead of
    // keeping the old frames.
    sheet.Release();
    const std::string path = ".\\data\\" + member;
    sheet.LoadIfPresent(path.c_str(), member.c_str(), ".\\data\\", kItemPictureArchive);
}

// Loading and releasing both walk this list, so a sheet added here gets both. The numbered files
// run from CardBig0.spr to CardBig8.spr and from CardBigUp0.spr to CardBigUp7.spr.
template <class F> void ForEachSheet(F f) {
    f(g_ItemIconSheet, std::string("ItemPicture.spr"));
    f(g_cards.cardItems, std::string("CardItem.spr"));
    f(g_cards.cardItemsLarge, std::string("CardItemBig.spr"));
    f(g_cards.smallCards, std::string("CardSmall.spr"));
    f(g_cards.upgradedFaces, std::string("CardSmallUp.spr"));
    for (int i = 0; i < kBasePortraitSheets; ++i) f(g_cards.basePortraits[i], "CardBig" + std::to_string(i) + ".spr");
    for (int i = 0; i < kUpgradedPortraitSheets; ++i)
        f(g_cards.upgradedPortraits[i], "CardBigUp" + std::to_string(i) + ".spr");
    f(g_cards.letters, std::string("CardAlphabet.spr"));
    f(g_cards.marks, std::string("CardMark.spr"));
}

// The picture of a lucky (2), insurance (3) or mix-success (4) card by grade;
// -1 where none is defined (mix-success cards of grades 0..4, 10, 11).
int SpecialCardFrame(int kind, int grade) {
    if (kind == kCardMixSuccess) {
        switch (grade) {
            case 5: return 9;
            case 6: return 10;
            case 7: return 11;
            case 8: return 8;
            case 9: return 12;
            default: return -1;
        }
    }
    // For grades 0..7 lucky cards use frames 0..3 and insurance cards 4..7: an insurance card of
    // grade 6 gives 4 + 6 - 4 = 6, a lucky one 2.
    const int base = kind == kCardInsurance ? 4 : 0;
    if (grade >= 5 && grade <= 7) return base + grade - 4;
    if (grade >= 0 && grade <= 4) return base;
    return 0;  // grades 8..11 share the first picture
}

bool IsSpecialKind(int kind) { return kind == kCardLucky || kind == kCardInsurance || kind == kCardMixSuccess; }

bool IsFighterTypeClosed(int type) {
    const GameOptions* options = GameData::Instance()->GetGameOptions();
    // Stands in while the game data has no options yet, so the default settings decide then.
    static const GameOptions defaults;
    return !(options ? options : &defaults)->FighterEnabled(type);
}

// Two nested boxes give a frame two pixels thick that stays inside the 40 x 40 cell.
void Outline2(int x, int y, uint16_t colour) {
    DrawBox(x, y, x + 39, y + 39, colour);
    DrawBox(x + 1, y + 1, x + 38, y + 38, colour);
}
}  // namespace

Sprite& ItemPictureSheet() { return g_ItemIconSheet; }
const Sprite* LoadedItemPictureSheet() { return g_ItemIconSheet.FrameCount() > 0 ? &g_ItemIconSheet : nullptr; }
CardPictureSheets& CardPictures() { return g_cards; }

void LoadItemPictures() { ForEachSheet(LoadOptional); }
void ReleaseItemPictures() {
    ForEachSheet([](Sprite& s, const std::string&) { s.Release(); });
}

// A negative red marks a grade without glow (0, 4, 5 and 6). On false the three outputs are left
// untouched, so callers must test the result before reading them.
bool ItemGradeGlow(int grade, int& red, int& green, int& blue) {
    struct Glow {
        int r, g, b;
    };
    static const Glow kNone{-1, 0, 0};
    static const Glow kGlows[11] = {kNone,           {184, 184, 184}, {184, 184, 184}, {255, 193, 3},
                                    kNone,           kNone,           kNone,           {239, 0, 255},
                                    {0, 255, 12},    {58, 179, 255},  {255, 0, 0}};
    if (grade < 0 || grade > 10 || kGlows[grade].r < 0) return false;
    red = kGlows[grade].r;
    green = kGlows[grade].g;
    blue = kGlows[grade].b;
    return true;
}

void DrawItemIcon(int x, int y, int spriteIndex, int /*useType*/, int grade, int itemIndex) {
    const ItemInfoTable* table = GameItemTable();
    const ItemInfo* info = table ? table->Find(itemIndex) : nullptr;
    if (!info) return;
    const Sprite& sheet = g_ItemIconSheet;
    // Centres by the frame's own size: a picture 32 pixels wide starts at x + 20 - 16 = x + 4.
    const int left = x + 20 - sheet.GetWidth(spriteIndex) / 2;
    const int top = y + 20 - sheet.GetHeight(spriteIndex) / 2;
    int r, g, b;
    if (ItemGradeGlow(grade, r, g, b)) {
        // The silhouette is drawn one and two pixels off in four directions before the picture
        // itself, which then covers the middle and leaves a coloured rim.
        static const int kOffsets[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}};
        const uint16_t glow = MakeColor16(r, g, b);
        for (const auto& o : kOffsets) sheet.DrawSilhouette(left + o[0], top + o[1], spriteIndex, kFacingRight, glow);
    }
    sheet.Draw(left, top, spriteIndex, kFacingRight);
    if (info->Base().cashPrice > 0) Outline2(x, y, MakeColor16(0, 255, 0));
}

void CardIconFrameColour(int grade, int& red, int& green, int& blue) {
    static const int kColours[12][3] = {{145, 145, 145}, {145, 145, 145}, {145, 145, 145}, {145, 145, 145},
                                        {255, 180, 0},   {198, 112, 255}, {13, 215, 0},    {62, 192, 255},
                                        {240, 50, 15},   {240, 50, 15},   {240, 50, 15},   {240, 50, 15}};
    // Clamping keeps the index inside the table: grade -3 takes the colour of 0 and grade 15 that
    // of 11.
    const int g = grade < 0 ? 0 : grade > 11 ? 11 : grade;
    red = kColours[g][0];
    green = kColours[g][1];
    blue = kColours[g][2];
}

void DrawCardIcon(int x, int y, const Card& card) {
    const int kind = card.GetKind(), grade = card.GetGrade(), character = card.GetCharacter();
    if (IsSpecialKind(kind)) {
        const int frame = SpecialCardFrame(kind, grade);
        if (frame >= 0) g_cards.cardItems.Draw(x, y, frame, kFacingRight);
        return;
    }
    const Sprite& small = g_cards.smallCards;
    // Characters 12..23 have their faces in a sheet of their own, counted from 0, so 14 is frame 2
    // there. Character 24 is a base type whose face sits at frame 35 of the small sheet. Other
    // values get no face, but still the frame and the grade parts.
    const bool upgraded = character >= 12 && character <= 23;
    if (character >= 0 && character <= 11) small.Draw(x, y, character, kFacingRight);
    else if (character == 24) small.Draw(x, y, 35, kFacingRight);
    else if (upgraded) g_cards.upgradedFaces.Draw(x, y, character - 12, kFacingRight);
    int r, g, b;
    CardIconFrameColour(grade, r, g, b);
    Outline2(x, y, MakeColor16(r, g, b));
    if (upgraded) {
        small.Draw(x, y, 31, kFacingRight);
        // Grades 9, 10 and 11 add frames 32, 33 and 34 over the upgraded mark.
        if (grade >= 9 && grade <= 11) small.Draw(x, y, 32 + grade - 9, kFacingRight);
    }
    // a grade the server sends outside 0..11 has no number or badge
    if (grade < 0 || grade > 11) return;
    // The grade number is right-aligned at x + 39 by its own width; grade 5 is frame 17.
    small.Draw(x + 39 - small.GetWidth(12 + grade), y + 1, 12 + grade, kFacingRight);
    // Grades 9..11 reuse the badges of grades 6..8.
    static const int kBadges[12] = {24, 24, 24, 24, 25, 26, 27, 28, 29, 27, 28, 29};
    small.Draw(x + 3, y + 3, kBadges[grade], kFacingRight);
    small.Draw(x + 4, y + 2, 30, kFacingRight);
}

void DrawCardLarge(int x, int y, const Card& card) {
    const int kind = card.GetKind(), grade = card.GetGrade(), character = card.GetCharacter();
    // This test comes before the kind is looked at, so a special card that names a closed type is
    // not drawn either. The small icon has no such test.
    if (character >= 0 && IsFighterTypeClosed(character)) return;
    const bool base = (character >= 0 && character <= 11) || character == 24;
    const bool upgraded = character >= 12 && character <= 23;
    if (IsSpecialKind(kind)) {
        const int frame = SpecialCardFrame(kind, grade);
        if (frame >= 0) g_cards.cardItemsLarge.Draw(x, y, frame, kFacingRight);
    } else if (base) {
        // Picks one of the nine sheets: grades up to 3 share sheet 0, grade 4 takes 1, grade 11
        // takes 8, and higher grades stay at 8.
        const int b = grade <= 3 ? 0 : grade > 11 ? 8 : grade - 3;
        g_cards.basePortraits[b].Draw(x, y, character == 24 ? 12 : character, kFacingRight);
    } else if (upgraded) {
        // Eight sheets here: grades up to 4 share sheet 0, grade 5 takes 1, and 11 or more takes
        // 7.
        const int u = grade <= 4 ? 0 : grade > 11 ? 7 : grade - 4;
        g_cards.upgradedPortraits[u].Draw(x, y, character - 12, kFacingRight);
    }
    const int letter = card.GetLetter();
    if (kind != kCardMixSuccess && letter >= 'A' && letter <= 'Z')
        g_cards.letters.Draw(x + 5, y + 105, letter - 'A', kFacingRight);
    // The kind is the frame number in the marks sheet for base types, so kinds outside 0..3 stop
    // here.
    if (kind < 0 || kind > 3) return;
    // One mark more than the grade: grade 2 draws three, at x + 1, x + 13 and x + 25. A negative
    // grade draws none.
    if (base && grade <= 8)
        for (int i = 0; i <= grade; ++i) g_cards.marks.Draw(x + 1 + 12 * i, y + 128, kind, kFacingRight);
    if (upgraded && grade <= 3)
        for (int i = 0; i <= grade; ++i) g_cards.marks.Draw(x + 4 + 11 * i, y + 125, 4, kFacingRight);
}
