// The stat totals of a user row: base stats plus skill points, worn
// equipment, buffs, the current card's place bonuses and a per-type row, each
// counted by where the player is. Nothing is cached; every call reads the row,
// the game state and the place as they are now.
#pragma once
#include <array>
#include <cstdint>

struct User;

// One stat in all lookups of equipment, buffs and skill points.
enum StatKind : int {
    kStatKindPunch = 0,
    kStatKindKick = 1,
    kStatKindDefence = 2,
    kStatKindHp = 3,
    kStatKindKi = 4,
    kStatKindSkill1 = 5,
    kStatKindSkill2 = 6,
    kStatKindSkill3 = 7,
    kStatKindSkill4 = 8,
    kStatKindSkill5 = 9,
    kStatKindSpecial = 10,
};

inline constexpr int kPowerTableColumns = 7;
inline constexpr int kPowerColumnThrow = 6;
inline constexpr int kPlainMaxHp = 1559;
inline constexpr int kRobotMaxHp = 11871;

// Per fighter type: punch, kick, skills 1..3, skills 4 and 5, throw power.
// Room matches (and the castle-war and tournament bonuses) use the first,
// everything else the second.
using PowerTable = std::array<std::array<int16_t, kPowerTableColumns>, 26>;
extern const PowerTable FighterPowerTable;
extern const PowerTable FieldPowerTable;
// The table entry of a type from anywhere; 0 for a type outside 0..25.
int PowerTableValue(const PowerTable& table, int type, int column);

// Kept by the castle-war and tournament messages.
extern uint8_t g_CastleWarPhase;   // non-zero while a castle war runs
extern uint8_t g_TournamentPhase;  // 4 while an arena tournament runs
inline constexpr uint8_t kTournamentRunning = 4;

// Game state 9.
bool IsRoomMatch();
// Game state 9, 20 or 11, or the current map's zone 1, 4..7 or 23.
bool IsRoomBattlePlace();

