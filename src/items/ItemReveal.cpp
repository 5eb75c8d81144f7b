/*
 * Runs the animations that show what a card pack or a box has given. Cards flip until stopped by a
 * click, the space key or a time limit, then slow down and show their face; a box rolls through
 * random candidates, slows down and settles on the prize already held in the shared CashShop
 * state. The update functions handle input and timing, and the draw functions paint from the same
 * arrays. Both kinds of reveal use those arrays, with different meanings for a box. Panel 1 serves
 * the five-card and box reveals, panel 2 the ten-card one; closing sets revealKind to none.
 */
#include "items/ItemReveal.h"

#include <climits>
#include <iterator>
#include <vector>

#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Options.h"
#include "items/CashItemPictures.h"
#include "items/CashShopState.h"
#include "items/ItemInfo.h"
#include "items/ItemPictures.h"
#include "items/ItemTables.h"
#include "items/ItemTooltip.h"
#include "items/ItemUseState.h"
#include "items/ItemsSeams.h"
#include "media/Draw16.h"
#include "media/SoundFrontDoor.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"

// Offset, picture and mirroring for each step of a full turn. Steps 7..11 show pictures 6 down to
// 2 again, mirrored, so seven pictures make twelve steps.
const FlipStep kFlipSteps[12] = {
    {0, 0, 1, false},    {6, -11, 2, false},  {17, -19, 3, false}, {25, -19, 4, false},
    {32, -22, 5, false}, {39, -22, 6, false}, {49, -22, 7, false}, {39, -22, 6, true},
    {32, -22, 5, true},  {25, -19, 4, true},  {17, -19, 3, true},  {6, -11, 2, true},
};

namespace {

constexpr int kCardWidth = 105;
constexpr int kRollSound = 316, kPrizeSound = 317;
// The time limits are compared with a plain "greater than" for the most part, so 59999 acts at
// 60000 ms, 149 at 150 and 49 at 50.
constexpr uint32_t kStopAllAfterMs = 59999;
constexpr uint32_t kGlowStepMs = 149, kGlintStepMs = 49;
constexpr int kGlowLow = 20, kGlowHigh = 23;
constexpr int kLastGlintFrame = 21;
constexpr int32_t kRollSlowest = 700;

struct Rect {
    int left, top, right, bottom;
    bool Over() const { return IsMouseOver(left, top, right, bottom); }
    bool Clicked() const { return IsMouseClicked(left, top, right, bottom); }
};

constexpr Rect kFiveCardOk{606, 426, 687, 452};
constexpr Rect kTenCardOk{606, 505, 687, 531};
constexpr Rect kBoxOk{365, 349, 446, 375};

int CardCount(int kind) { return kind == kRevealTenCards ? kRevealCardCount : 5; }

Rect CardRect(int kind, int i) {
    int x = 0, y = 0;
    RevealCardPlace(kind, i, x, y);
    return {x, y, x + kCardWidth, y + (kind == kRevealTenCards ? 141 : 140)};
}

bool AllRevealed(const CashShop& s, int kind) {
    for (int i = 0; i < CardCount(kind); ++i)
        if (s.steps[i] < kRevealedStep) return false;
    return true;
}

// The popup menus stay shut while a reveal runs, except the reuse prompt.
void KeepMenusClosed() {
    if (!CashShop::IsReusePromptOpen()) CloseAllMenus();
}

bool SpaceDown() { return g_pGame && g_pGame->IsKeyDown(VK_SPACE); }

// The value in steps is both the delay in milliseconds between two flip pictures and the progress
// towards the face. It stands still until a stop is requested, then grows by one per update, so
// the flipping slows down until kRevealedStep is reached.
void UpdateCards(CashShop& s, int kind) {
    const uint32_t now = timeGetTime();
    const int count = CardCount(kind);
    for (int i = 0; i < count; ++i) {
        if (!s.active[i]) continue;
        if (!s.stopRequested[i] && CardRect(kind, i).Clicked()) s.stopRequested[i] = 1;
        // Going past the end is pulled back to kRevealedStep, the value that AllRevealed and the
        // drawing test for, so the counter cannot run on.
        if (s.stopRequested[i] && ++s.steps[i] > kRevealedStep) {
            s.steps[i] = kRevealedStep;
            s.flipFrames[i] = 0;
        }
        if (s.steps[i] < kRevealedStep && now - s.stepTimes[i] >= static_cast<uint32_t>(s.steps[i])) {
            s.stepTimes[i] = now;
            s.flipFrames[i] = static_cast<int8_t>((s.flipFrames[i] + 1) % 12);
        }
    }
    // The latch makes one press of the space key stop one card, the first not yet stopped. It
    // opens again on release, so holding the key does not run through the row. Each card layout
    // has its own latch.
    int8_t& latch = s.spaceLatch[kind == kRevealTenCards ? 1 : 0];
    if (SpaceDown()) {
        if (!latch) {
            latch = 1;
            for (int i = 0; i < count; ++i) {
                if (s.stopRequested[i]) continue;
                s.stopRequested[i] = 1;
                break;
            }
        }
    } else {
        latch = 0;
    }
    if (AllRevealed(s, kind) && (kind == kRevealTenCards ? kTenCardOk : kFiveCardOk).Clicked()) {
        s.revealKind = kRevealNone;
        return;
    }
    // After a minute the remaining cards are asked to stop, but they still slow down as usual
    // before they show.
    if (now - s.revealStart > kStopAllAfterMs)
        for (int i = 0; i < count; ++i) s.stopRequested[i] = 1;
}

uint32_t SlowDownAfter(int kind) {
    return kind == kRevealMagicBox || kind == kRevealMoneyBox ? 2999 : 1499;
}

// A box uses slot 0 alone: steps is the delay between two candidates, glowFrames holds the
// candidate being shown, and stopRequested means the roll has ended.
void UpdateBox(CashShop& s, int kind) {
    const uint32_t now = timeGetTime();
    const bool done = s.stopRequested[0] != 0;
    if (s.steps[0] <= kRollSlowest) {
        if (now - s.stepTimes[0] >= static_cast<uint32_t>(s.steps[0])) {
            s.stepTimes[0] = now;
            s.glowFrames[0] = DrawBoxCandidate(kind);
            // After the end the delay rests at 700, so this branch still runs and picks
            // candidates; the test keeps it silent, and the drawing shows the prize instead.
            if (!done) PlaySoundEffect(kRollSound, 1);
        }
    } else {
        // The delay grows from 700 to 701 on one update, and the next one lands here: it is set
        // back to 700, and the sound and glint start once, because stopRequested is then set.
        s.steps[0] = kRollSlowest;
        if (!done) {
            s.glintOn = 1;
            s.glintFrame = 0;
            PlaySoundEffect(kPrizeSound, 1);
            s.stopRequested[0] = 1;
            s.revealStart = now;
        }
    }
    if (!s.stopRequested[0]) {
        if (now - s.revealStart > SlowDownAfter(kind)) ++s.steps[0];
    } else if (kBoxOk.Clicked()) {
        // The glint's sheet is freed on closing, so nothing may draw from it after this.
        s.effectSheet.Release();
        s.revealKind = kRevealNone;
    }
}

// ---- drawing

const ItemInfo* Defined(int32_t index) {
    const ItemInfoTable* items = GameItemTable();
    return items ? items->Find(index) : nullptr;
}

// Centred across only; y is the top edge. True means the item is defined, even when the picture
// sheet is not loaded, so the caller still draws its frame.
bool DrawItemCentredOn(int32_t index, int cx, int y) {
    const ItemInfo* info = Defined(index);
    const Sprite* pictures = LoadedItemPictureSheet();
    if (!info) return false;
    if (pictures) pictures->Draw(cx - pictures->GetWidth(info->spriteIndex) / 2, y, info->spriteIndex, kFacingRight);
    return true;
}

void DrawMoney(uint32_t amount, int cx, int y) {
    const std::string text = BoxMoneyText(amount);
    if (!text.empty()) DrawTextCenteredFontF(cx, y, g_FontBold16A, 7, "%s", text);
}

// The OK button with its hover and held frames; true while held.
bool DrawOkButton(const Rect& r) {
    g_ButtonSprite.Draw(r.left, r.top, 0, kFacingRight);
    if (!r.Over()) return false;
    // no click gate here: the held look and the search last while the button is down
    const bool held = MouseDown();
    g_ButtonSprite.Draw(r.left, r.top, held ? 2 : 1, kFacingRight);
    return held;
}

// The glow swings between frames 20 and 23. Overshooting is corrected to the end frame, which
// therefore lasts two steps: 20, 21, 22, 23, 23, 22, 21, 20, 20.
void StepGlow(CashShop& s, int i, uint32_t now) {
    if (now - s.glowTimes[i] <= kGlowStepMs) return;
    s.glowTimes[i] = now;
    if (s.glowDirection[i] == kGlowRising) {
        if (++s.glowFrames[i] > kGlowHigh) {
            s.glowFrames[i] = kGlowHigh;
            s.glowDirection[i] = kGlowFalling;
        }
    } else if (--s.glowFrames[i] < kGlowLow) {
        s.glowFrames[i] = kGlowLow;
        s.glowDirection[i] = kGlowRising;
    }
}

void DrawCards(CashShop& s, int kind) {
    const uint32_t now = timeGetTime();
    const int count = CardCount(kind);
    if (kind == kRevealTenCards) g_CashItemPictures.Draw(93, 58, 87, kFacingRight);
    else g_CashItemPictures.Draw(92, 134, 0, kFacingRight);
    const int glowGrade = RevealGlowGrade(kind, g_CashItemBoxItem, g_PendingItemIndex);
    for (int i = 0; i < count; ++i) {
        if (!s.active[i]) continue;
        int x = 0, y = 0;
        RevealCardPlace(kind, i, x, y);
        if (s.steps[i] < kRevealedStep) {
            // A flip frame outside 0..11 falls back to the first step, so the table is not read
            // out of bounds.
            const FlipStep& f = kFlipSteps[s.flipFrames[i] >= 0 && s.flipFrames[i] < 12 ? s.flipFrames[i] : 0];
            g_CashItemPictures.Draw(x + f.dx, y + f.dy, f.picture, f.mirrored ? kFacingLeft : kFacingRight);
            continue;
        }
        DrawCardLarge(x, y, s.cards[i]);
        // Reached on each draw of a revealed card, so StartGlow gets repeated calls for the same
        // card.
        if (glowGrade > 0 && s.cards[i].GetGrade() >= glowGrade) s.StartGlow(i);
    }
    // A second pass puts glows and panels over the cards; in the first one a neighbour drawn later
    // would cover them.
    for (int i = 0; i < count; ++i) {
        if (!s.active[i] || s.steps[i] < kRevealedStep) continue;
        int x = 0, y = 0;
        RevealCardPlace(kind, i, x, y);
        if (s.glowOn[i]) {
            // The fixed 135 is the same shift as in the ten-card layout, since the five cards lie
            // at y = 177 and 177 - 42 = 135.
            g_CashItemPictures.DrawLighten(x - 44, kind == kRevealTenCards ? y - 42 : 135, s.glowFrames[i]);
            StepGlow(s, i, now);
        }
        if (CardRect(kind, i).Over()) DrawCardTooltip(s.cards[i], false, 0, 0);
    }
    if (!AllRevealed(s, kind)) return;
    // Holding the button makes the offer, while the click that closes the reveal is handled in
    // UpdateCards. The ten-card search starts from the box item, the five-card one from the
    // pending item.
    if (DrawOkButton(kind == kRevealTenCards ? kTenCardOk : kFiveCardOk) && ReuseSearchOn()) {
        if (kind == kRevealTenCards) g_ItemsSeams.OfferNextOfFamily(kReuseMixCards, g_CashItemBoxItem);
        else g_ItemsSeams.OfferNextOfFamily(kReuseRandomCards, g_PendingItemIndex);
    }
}

int GlintTimer(int kind) {
    if (kind == kRevealMagicBox) return 0;
    return kind == kRevealMoneyBox ? 2 : 1;
}

void DrawBoxReveal(CashShop& s, int kind) {
    const uint32_t now = timeGetTime();
    const bool moneyBox = kind == kRevealMoneyBox;
    switch (kind) {
    case kRevealMagicBox: g_CashItemPictures.Draw(295, 195, 109, kFacingRight); break;
    case kRevealGiftBoxA: g_CashItemPictures.Draw(295, 195, 117, kFacingRight); break;
    case kRevealMoneyBox: g_CashItemPictures.Draw(304, 101, 119, kFacingRight); break;
    default: g_CashItemPictures.Draw(295, 195, 118, kFacingRight); break;
    }
    const bool done = s.stopRequested[0] != 0;
    const bool rolling = s.steps[0] < kRollSlowest;
    // While rolling, v is the random candidate; from a delay of 700 on it is the real prize.
    const uint32_t v = rolling ? static_cast<uint32_t>(s.glowFrames[0]) : s.prize;
    bool framed = false;  // a grade or an item was shown
    if (kind == kRevealMagicBox) {
        // The magic box mixes three sorts of value: up to 5 selects a picture (3 gives 109 + 3 =
        // 112), 10 and above is an item index, and 300000 or more is money.
        if (v <= 5) {
            g_CashItemPictures.Draw(381, 271, 109 + static_cast<int>(v), kFacingRight);
            framed = true;
        } else if (v >= 10 && v <= (rolling ? 6014u : 6000u)) {
            framed = DrawItemCentredOn(static_cast<int32_t>(v), 400, 271);
        } else if (v >= 300000) {
            DrawMoney(v, 399, 285);
        }
    } else if (moneyBox) {
        if (v >= 10 && v <= 20000) framed = DrawItemCentredOn(static_cast<int32_t>(v), 407, 290);
        else if (v == 2000000) rolling ? DrawMoney(v, 407, 300) : DrawMoney(v, 399, 285);
    } else {
        framed = DrawItemCentredOn(static_cast<int32_t>(v), 400, 271);
    }
    if (!done) return;
    if (framed) {
        const uint16_t yellow = MakeColor16(255, 255, 0);
        // The frame reaches 19 pixels to each side of the item's centre: 407 - 19 = 388 and 407 +
        // 19 = 426.
        if (moneyBox) DrawBox(388, 290, 426, 328, yellow);
        else DrawBox(381, 271, 419, 309, yellow);
    }
    // The money box has no search for a next box.
    if (DrawOkButton(kBoxOk) && ReuseSearchOn() && !moneyBox)
        g_ItemsSeams.OfferNextOfFamily(kind == kRevealMagicBox ? kReuseMagicBoxes : kReuseGiftBoxes, g_PendingItemIndex);
    if (!s.glintOn) return;
    s.effectSheet.DrawLighten(moneyBox ? 313 : 306, moneyBox ? 214 : 205, s.glintFrame);
    // The glint plays once: frames 0..21 at about 50 ms each take some 1.1 seconds, then glintOn
    // is cleared.
    uint32_t& timer = s.glintTimes[GlintTimer(kind)];
    if (now - timer > kGlintStepMs) {
        timer = now;
        if (++s.glintFrame > kLastGlintFrame) s.glintOn = 0;
    }
}

// Relies on the box kinds being consecutive values, with the magic box first and the fourth box
// last.
bool IsBoxKind(int kind) { return kind >= kRevealMagicBox && kind <= kRevealFourthBox; }

}  // namespace

// Ten cards lie in two rows of five: card 7 is in column 2 of row 1, at 117 + 230 = 347 and 89 +
// 165 = 254. Five cards share one row.
void RevealCardPlace(int kind, int card, int& x, int& y) {
    if (kind == kRevealTenCards) {
        x = 117 + 115 * (card % 5);
        y = 89 + 165 * (card / 5);
        return;
    }
    x = 116 + 115 * card;
    y = 177;
}

// Gives the lowest card grade that glows, or 0 for no glow. Either item number may match and the
// first match wins, so a used item 280 gives 4 whatever was chosen.
int RevealGlowGrade(int kind, int usedItem, int chosenItem) {
    if (kind == kRevealFiveCards) {
        if (usedItem == 279 || chosenItem == 1621) return 3;
        if (usedItem == 280 || usedItem == 943 || chosenItem == 1622) return 4;
        if (usedItem == 281 || chosenItem == 1623) return 5;
        if (usedItem == 294 || chosenItem == 1624) return 6;
        return 0;
    }
    if (kind == kRevealTenCards) {
        if (usedItem == 5001 || usedItem == 20045) return 3;
        if (usedItem == 5002 || usedItem == 20046) return 4;
        if (usedItem == 5003) return 5;
        if (usedItem == 5004) return 6;
    }
    return 0;
}

int32_t DrawBoxCandidate(int kind) {
    static constexpr int32_t kMagicBox[] = {1,    2,    3,    4,    5,    294,  1806,   1611,   1612,    1610,   1609,
                                            266,  281,  193,  1723, 1724, 5014, 300000, 500000, 1000000, 5000000};
    // Some numbers stand twice, such as 8191 and 8197, which makes them come up twice as often as
    // the others.
    static constexpr int32_t kGiftBoxes[] = {1800, 1803, 1804, 1805, 265,  266,  8191, 8192, 8193, 8197, 8198, 8199,
                                             8203, 8204, 8205, 8209, 8210, 8211, 8214, 8215, 8216, 8191, 8197, 8203,
                                             8209, 8214, 5100, 5101, 5102, 5103, 5121, 5122, 5123, 5124, 5125};
    static constexpr int32_t kFourthBox[] = {271, 20034, 1634, 20035, 8198};
    // Built on the first call and kept, since long runs of numbers are filled in by loops; the
    // first loop adds the odd numbers from 5023 to 5041.
    static const std::vector<int32_t> kMoneyBox = [] {
        std::vector<int32_t> v = {1386, 1387, 1388, 1633, 5189, 5190, 5191, 5185, 5186, 5187, 5017, 5018, 8525, 5010,
                                  5012};
        for (int i = 5023; i <= 5041; i += 2) v.push_back(i);
        for (int i = 8475; i <= 8522; ++i) v.push_back(i);
        for (int i = 12432; i <= 12443; ++i) v.push_back(i);
        v.push_back(2000000);
        return v;
    }();
    const int32_t* list = nullptr;
    size_t count = 0;
    int32_t low = INT32_MIN, high = INT32_MAX;  // the range an undefined item is replaced in
    switch (kind) {
    case kRevealMagicBox:
        list = kMagicBox, count = std::size(kMagicBox), low = 193, high = 5014;
        break;
    case kRevealGiftBoxA:
    case kRevealGiftBoxB: list = kGiftBoxes, count = std::size(kGiftBoxes); break;
    case kRevealMoneyBox:
        list = kMoneyBox.data(), count = kMoneyBox.size(), low = 193, high = 20000;
        break;
    case kRevealFourthBox: list = kFourthBox, count = std::size(kFourthBox); break;
    default: return 0;
    }
    const int32_t v = list[static_cast<size_t>(GameRand()) % count];
    // An undefined item inside the range is swapped for a small number; a random value of 16384
    // gives 19. The magic box's limits keep its picture numbers 1..5 and its money amounts from
    // being looked up as items.
    if (v >= low && v <= high && !Defined(v)) return GameRand() * 38 / 32768;
    return v;
}

std::string BoxMoneyText(uint32_t amount) {
    int shown = 0;
    // The text counts in units of ten thousand, so 300000 is shown as 30. Other amounts give an
    // empty text, which DrawMoney skips.
    switch (amount) {
    case 300000: shown = 30; break;
    case 500000: shown = 50; break;
    case 1000000: shown = 100; break;
    case 2000000: shown = 200; break;
    case 5000000: shown = 500; break;
    default: return {};
    }
    return FormatText(TextTable::GetInstance()->GetText("_TEXT_MAN_TUFO__", "%1% 만 투보"), shown);
}

bool ReuseSearchOn() {
    const GameOptions* options = GameData::Instance()->GetGameOptions();
    return options && (*options)[GameOptions::kReuseRandomItem] != 0;
}

void CashShop::UpdatePanel1() {
    const int kind = revealKind;
    // Leaving before KeepMenusClosed matters: without a reveal on this panel the menus must stay
    // usable.
    if (kind != kRevealFiveCards && !IsBoxKind(kind)) return;
    KeepMenusClosed();
    if (kind == kRevealFiveCards) UpdateCards(*this, kind);
    else UpdateBox(*this, kind);
}

void CashShop::UpdatePanel2() {
    if (revealKind != kRevealTenCards) return;
    KeepMenusClosed();
    UpdateCards(*this, kRevealTenCards);
}

// Drawing also moves the glow and glint on by the clock, so these animations stand still while the
// panel is not drawn.
void CashShop::DrawPanel1() {
    const int kind = revealKind;
    if (kind == kRevealFiveCards) DrawCards(*this, kind);
    else if (IsBoxKind(kind)) DrawBoxReveal(*this, kind);
}

void CashShop::DrawPanel2() {
    if (revealKind == kRevealTenCards) DrawCards(*this, kRevealTenCards);
}
