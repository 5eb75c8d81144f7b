// The ranking screen (game state 21): one page of ranked players or guilds
// asked of the game server, five kind tabs, paging, the player's own page and
// the sub-rankings of kinds 1 and 3. The game server's reply fills the page.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "media/TextDraw.h"
#include "ui/ScreenRect.h"

class Sprite;

inline constexpr int kRankingRows = 18;       // a page as the server sends it
inline constexpr int kRankingRowsShown = 17;  // the screen shows one less, and pages by as many
inline constexpr int kGuildRanking = 4;       // ranks guilds, with its own row layout
inline constexpr uint32_t kRankingRequestGapMs = 999;  // a request needs more than this since the last
inline constexpr const char* kRankingSheetPath = ".\\Data\\Ranking.spr";
inline constexpr const char* kRankingSheetName = "Ranking.spr";
inline constexpr const char* kRankingSheetArchive = "Sprite0004.ark";

// The screen's rectangles (left, top, right, bottom), as the update tests them.
inline constexpr ScreenRect kRankingTabs[5] = {
    {18, 23, 120, 56}, {123, 23, 225, 56}, {228, 23, 330, 56}, {333, 23, 435, 56}, {438, 23, 540, 56}};
inline constexpr ScreenRect kRankingClose = {713, 557, 788, 593};
inline constexpr ScreenRect kRankingPrevPage = {238, 550, 261, 570};
inline constexpr ScreenRect kRankingNextPage = {335, 555, 371, 575};
inline constexpr ScreenRect kRankingOwnRank = {453, 561, 534, 587};
inline constexpr ScreenRect kRankingSubRanking = {11, 560, 92, 586};
// Where the two buttons of "Button.spr" and the arrows are drawn.
inline constexpr ScreenRect kRankingOwnRankFace = {453, 550, 534, 581};
inline constexpr ScreenRect kRankingSubRankingFace = {27, 550, 108, 581};
inline constexpr ScreenRect kRankingNextArrow = {335, 550, 371, 570};

// A row starts empty, so a page whose answer has not come (or never comes
// offline) shows dashes rather than a rank 0 with a 0/0 record.
struct RankingRow {
    int32_t rank = -1;      // -1 empty
    std::string name;       // the player (kind 4: shown second)
    std::string groupName;  // the guild (kind 4: shown first)
    int32_t value = -1;     // kind 4 only: shown beside the guild
    int64_t score = -1;     // negative empty
    uint8_t level = 255;    // 255 empty
    int32_t wins = -1;      // -1 empty
    int32_t losses = -1;    // -1 empty
};

class RankingList {
public:
    RankingRow rows[kRankingRows];
    uint8_t kind = 0;  // 0..4 the tabs, 5 and 6 the sub-rankings of 1 and 3
    int32_t firstRank = 1;
    uint8_t requestPending = 0;  // a page or own-rank request waits for its answer

    // Asks for kind 3 from rank 1, loads the sheet and shows the screen.
    void Open();
    void Update();
    void Draw() const;
    // Empties every row.
    void Reset();

private:
    // The one gate of every request of the screen; stamps the time when open.
    bool PassRequestGate();
    void RequestFirstPage(int newKind);
    void RequestPage(int newFirstRank);

    bool gateStarted_ = false;
    uint32_t gateTime_ = 0;
};

extern RankingList g_RankingList;
extern Sprite g_RankingSheet;

// One text of a row as the screen draws it, centred on x.
struct RankingText {
    int x, y;
    std::string text;
    COLORREF colour;
};
inline constexpr COLORREF kRankingOwnNameColour = 0x0000FFFF;  // yellow
// The texts of row n (0..16) in the layout of the list's kind; the local
// player's name is the one drawn yellow. Nothing for a kind-4 row without a guild.
std::vector<RankingText> RankingRowTexts(const RankingList& list, int row, std::string_view localName);
