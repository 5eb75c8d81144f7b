// The knockout tournament of zone 1: the bracket of 16 (16 -> 8 -> 4 -> 2),
// the current bout and its versus intro. The tournament messages fill it; the
// zone screen animates and draws it; the knock-out reports and the field read it.
#pragma once
#include <cstdint>

inline constexpr int kBracketStages = 4;
inline constexpr int kBracketStageSize[kBracketStages] = {16, 8, 4, 2};
inline constexpr uint8_t kTournamentUnknown = 255;
inline constexpr int16_t kNoBout = -3;
inline constexpr int kBoutSeconds = 180;

// Intro phases: the portraits slide in, hold, show the versus picture, slide out.
enum BracketIntroPhase : uint8_t { kIntroSlideIn = 0, kIntroHold = 1, kIntroVersus = 2, kIntroSlideOut = 3 };

struct TournamentBracketState {
    int16_t last16[16], last8[8], last4[4], finalPair[2];
    uint8_t state = kTournamentUnknown;  // 0 welcome, 1 started, 2 match list, 4 all stages known
    uint8_t shown = 0;                   // the full-screen bracket is drawn
    uint8_t stage = 0;                   // of the current bout
    int16_t matchIndex = kNoBout;        // first entry of the current pair in the stage
    int16_t fighters[2] = {-1, -1};      // left, right
    uint8_t boutRunning = 0;             // the two fighters fight (the field confines them)
    uint8_t introOn = 0;
    uint8_t introPhase = kIntroSlideIn;
    uint32_t introTime = 0;
    int16_t leftX = -800, rightX = 800;
    uint8_t blinkOn = 0;
    uint32_t blinkTime = 0;
    // the server's tournament flags: the tournament runs; its zone may be entered
    uint8_t running = 0;
    uint8_t zoneFlag = 0;
    uint8_t boutClockStarted = 0;  // a bout began: the zone screen starts its 180 s count
    uint32_t boutClockStart = 0;

    TournamentBracketState();
    // The entries of stage 0..3; null for another stage.
    int16_t* Stage(int stage);
    const int16_t* Stage(int stage) const;
    void ClearStages();
};
extern TournamentBracketState g_Tournament;

// Every entry of the row in the four stages becomes empty (a user who left).
void RemovePlayerFromBracket(int row);

// The HP share HP * 100 / maximum HP of a row; 0 for no row.
int BoutHpShare(int row);
// Which fighter (0 left, 1 right) lost when the time ran out: the lower HP
// share loses, the left one on a tie.
int BoutLoserAtTimeUp(int shareLeft, int shareRight);

// The versus intro, every step in zone 1.
void AnimateBracketIntro(uint32_t now);
