/*
 * Draws the tournament bracket and the versus intro from g_Tournament, and passes a new bout's
 * start time to g_BoutClock. AnimateBracket moves the intro on and starts the clock; DrawBracket
 * flips the blink, then paints the entries stage by stage with the intro on top. Entries are user
 * rows looked up on each draw, so one without a user leaves its place empty.
 */
#include "app/arena/TournamentBracket.h"

#include "app/arena/ArenaBoards.h"
#include "core/ZoneId.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "ui/UiResources.h"
#include "world/Tournament.h"
#include "world/WorldRows.h"

namespace {

constexpr int kNoPictureType = 25, kLastPortraitType = 24;

struct EntrySpot {
    int x, y;
};

// Where entry i of a stage stands.
EntrySpot Spot(int stage, int i) {
    switch (stage) {
    // Eight entries go down each side: entry 9 stands at x 678, y 13 + 59 * 1 = 72.
    case 0: return {i < 8 ? 12 : 678, 13 + 59 * (i % 8)};
    case 1: return {i < 4 ? 139 : 551, 44 + 117 * (i % 4)};
    case 2: return {i < 2 ? 270 : 421, i % 2 == 0 ? 101 : 336};
    default: return {343, i == 0 ? 186 : 253};
    }
}

// Type 3 takes frame 4, but type 24 would land on 25, the versus picture of DrawIntro, so it has
// frame 75.
int BoxFrame(int type) { return type == kLastPortraitType ? 75 : type + 1; }
// Two frames a type, the second for the right-hand fighter: type 23 has 72 and 73. Type 24 would
// get 74 and 75, running into its own box frame, so it starts at 76.
int PortraitFrame(int type) { return type == kLastPortraitType ? 76 : 26 + 2 * type; }

const User* EntryUser(int row) { return row >= 0 && row < kPlaceUserCount ? UserRow(row) : nullptr; }

void DrawEntries(const Sprite& sheet) {
    const TournamentBracketState& b = g_Tournament;
    for (int s = 0; s < kBracketStages; ++s) {
        const int16_t* entries = b.Stage(s);
        for (int i = 0; i < kBracketStageSize[s]; ++i) {
            const User* u = EntryUser(entries[i]);
            if (!u) continue;
            const EntrySpot p = Spot(s, i);
            if (u->characterType >= 0 && u->characterType < kNoPictureType)
                sheet.Draw(p.x, p.y + 2, BoxFrame(u->characterType), kFacingRight);
            DrawTextCenteredF(p.x + 75, p.y + 28, "%s", u->nickname);
        }
    }
    if (!b.blinkOn || b.matchIndex < 0 || b.stage >= kBracketStages) return;
    const uint16_t white = MakeColor16(255, 255, 255);
    // both entries of the bout, an empty one (its fighter left) too
    for (int i = b.matchIndex; i <= b.matchIndex + 1 && i < kBracketStageSize[b.stage]; ++i) {
        const EntrySpot p = Spot(b.stage, i);
        DrawBox(p.x, p.y + 2, p.x + 109, p.y + 44, white);
        DrawBox(p.x + 1, p.y + 3, p.x + 108, p.y + 43, white);
    }
}

void DrawIntro(const Sprite& sheet) {
    const TournamentBracketState& b = g_Tournament;
    if (!b.introOn) return;
    const User* left = EntryUser(b.fighters[0]);
    const User* right = EntryUser(b.fighters[1]);
    if (!left || !right) return;
    if (left->characterType >= 0 && left->characterType < kNoPictureType)
        sheet.Draw(b.leftX, 92, PortraitFrame(left->characterType), kFacingRight);
    if (right->characterType >= 0 && right->characterType < kNoPictureType)
        sheet.Draw(b.rightX, 296, PortraitFrame(right->characterType) + 1, kFacingLeft);
    if (b.introPhase == kIntroVersus) sheet.Draw(329, 215, 25, kFacingRight);
}

}  // namespace

BoutClock g_BoutClock;

void AnimateBracket() {
    TournamentBracketState& b = g_Tournament;
    AnimateBracketIntro(timeGetTime());
    // A one-shot flag: clearing it here keeps later steps from setting the seconds back to full.
    if (b.boutClockStarted) {
        b.boutClockStarted = 0;
        g_BoutClock.seconds = kBoutSeconds;
        g_BoutClock.tick = b.boutClockStart;
    }
}

void DrawBracket() {
    TournamentBracketState& b = g_Tournament;
    const uint32_t now = timeGetTime();
    // Unsigned subtraction stays right when the millisecond clock wraps to 0.
    if (now - b.blinkTime >= 100) {
        b.blinkOn = !b.blinkOn;
        b.blinkTime = now;
    }
    const Sprite* sheet = ArenaZoneSheet(kTournamentZone);
    if (!sheet) return;
    if (b.shown) {
        TintBox(0, 0, 800, 600, 50, 50, 50);
        DrawBackgroundSprite();
        DrawEntries(*sheet);
    }
    // Outside the shown test, so the intro can play over the zone with the bracket closed.
    DrawIntro(*sheet);
}
