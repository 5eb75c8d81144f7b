// The battle boards of the two field arenas that run without a room: the
// colosseum (zone 23, two teams and a boss each, first to 100 KOs) and the
// sky arena (zone 22, flying mobiles picking up floating attack items). The
// zone battle message drives them; the zone screen updates and draws them.
#pragma once
#include <cstdint>
#include <string>

class Sprite;

inline constexpr int kBoardRosterRows = 20;
inline constexpr int kSkyItemCount = 9;
inline constexpr int kSkyItemKinds = 12;
inline constexpr uint8_t kNoBoardItem = 255;
inline constexpr int kBoardScoreCount = 4;

// What both boards share: the phase, the two counters, the local player's two
// item slots, the timed banner picture and the result rosters.
struct ArenaBoardCommon {
    int16_t phase = 0;
    uint8_t running = 0;
    uint8_t winner = 0;
    uint8_t scoreA = 0, scoreB = 0;  // KOs (colosseum), hits (sky arena)
    int16_t rosterA[kBoardRosterRows], rosterB[kBoardRosterRows];
    int16_t slideA = 0, slideB = 0;  // 0..100
    uint8_t resultShown = 0;
    uint8_t itemSlots[2] = {kNoBoardItem, kNoBoardItem};
    uint8_t timedPicture = kNoBoardItem;
    uint32_t timedStart = 0, timedDuration = 0;
    int16_t prizePlayer[2] = {-1, -1}, prizeItem[2] = {0, 0};

    ArenaBoardCommon();
    void SetTimedState(int frame, uint32_t ms);
    // The timed picture, cleared once its time has run out; 255 for none.
    int CurrentTimedPicture(uint32_t now);
    // Each slide grows by 2 up to 100 while the result is shown.
    void GrowSlides();
    bool SlidesDone() const { return slideA >= 100 && slideB >= 100; }
    // The first slot (0 before 1) holding an item; -1 for none.
    int FirstFilledSlot() const;
    // Slot 0 or 1 gets the item; another slot is ignored.
    void SetHeldItem(int slot, int item);
    int16_t* Roster(int side) { return side == 0 ? rosterA : rosterB; }

protected:
    void ResetCommon();
    // The timed picture, while it lasts, centred on the screen from the sheet.
    void DrawTimedPicture(const Sprite* sheet);
};

struct User;

struct TeamBattleBoard : ArenaBoardCommon {
    TeamBattleBoard() { Reset(); }
    void Reset() { ResetCommon(); }
    // The zone screen's step: the result's slides, and SPACE uses the first
    // held item that is not refused.
    void Update();
    // The heads-up display, or the result with its rosters once shown.
    void Draw();
    // Whether that user may not use an item of that kind now: 7 waits for
    // the first boost flag, 8..10 for their own, 7..10 also while the state
    // last sent is 10 (a jump), 11 while jumping or with no charge slot free.
    static bool Refuses(const User& me, int kind);
    // The slot a SPACE press uses: the first filled one (0 before 1) unless
    // its item is refused; -1 for none.
    int SlotToUse(const User& me) const;
    // The banner picture from the colosseum's sheet while its time lasts.
    void DrawTimedState();
    // The boss of side 0 or 1 in the enemy slot of the same number: a king of
    // that type at (x, y), HP 301,871 (or hp when above 0). Another side is refused.
    void SpawnBoss(int side, int enemyType, int x, int y, int hp);
};

// Floating item start places and the eight direction steps (reversing is 7 - d).
struct SkyPoint {
    int16_t x, y;
};
inline constexpr SkyPoint kSkyItemStart[kSkyItemCount] = {{50, 220},   {50, 700},   {50, 1404},
                                                          {2006, 220}, {2006, 700}, {2006, 1404},
                                                          {700, 1385}, {1034, 1243}, {1375, 1385}};
inline constexpr SkyPoint kSkyItemStep[8] = {{-2, -2}, {0, -2}, {2, -2}, {-2, 0}, {2, 0}, {-2, 2}, {0, 2}, {2, 2}};

struct SkyZoneBoard : ArenaBoardCommon {
    std::string name;
    int16_t itemX[kSkyItemCount] = {}, itemY[kSkyItemCount] = {};
    uint8_t itemKind[kSkyItemCount], itemDirection[kSkyItemCount], itemSpare[kSkyItemCount];
    uint8_t pickUpOpen = 1;

    SkyZoneBoard();
    void Reset();
    // The zone screen's step: SPACE uses a held item; while the match runs
    // the items move, the others' rams and shots meet the local player, and
    // a touched item is asked for while a slot is free.
    void Update();
    // The heads-up display with the items' tooltips, or the result once shown.
    void Draw();
    // Index 0..8 at its start place with that kind, standing still (the zone entry).
    void PlaceItem(int index, int kind);
    // New floating items: a kind per index, each with a random direction.
    void LaunchItems(const uint8_t (&kinds)[kSkyItemCount]);
    // One frame of movement, reversing at the map's edges and at solid cells.
    void MoveItems();
    // The item the local player (at x, y with that body height) touches, or -1.
    int TouchedItem(int x, int y, int bodyHeight) const;
    // The floating items in the zone's object layer, bobbing, while no result shows.
    void DrawItems();
    void DrawField() { DrawItems(); }
    // The banner picture from the sky arena's sheet while its time lasts.
    void DrawTimedState();
};

extern TeamBattleBoard g_TeamBattleBoard;
extern SkyZoneBoard g_SkyZoneBoard;

// The interface sheet of an arena zone (the tournament 1, the sky arena 22,
// the colosseum 23), loaded when the zone changes; null for another zone.
const Sprite* ArenaSheet(int zone);
// Away from the arenas: the next entry loads its sheet afresh.
void ForgetArenaSheet();

// The tooltip text of a sky attack item kind 0..11; empty for another kind.
const char* SkyItemTooltip(int kind);

