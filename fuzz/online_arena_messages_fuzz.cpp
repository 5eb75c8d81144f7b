// The game server's tournament and arena-board messages (types 52, 53, 54, 92
// and 122) over arbitrary bytes. The input is a start byte (bits 0-1: the
// local user stands in the village, the tournament zone 1, the sky arena 22
// or the colosseum 23) and a run of messages, each a u16 length and the
// message (type byte first; the rest of the input when fewer remain);
// messages of other types are skipped.
//
// Every message is dispatched; nothing may escape, no free row comes to life,
// the local index stays, every bracket entry and fighter is a place row or
// empty, the current pair lies inside its stage, the boards keep their
// rosters, item kinds, directions and slots inside their tables, and a boss
// (the seeds' types 5, 120 and 121 are known) comes only into the slot of its
// side, as that side's king.
#include <cstdint>
#include <string>
#include <vector>

#include "OnlineMessages.h"
#include "core/GameState.h"
#include "core/ZoneId.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemySlots.h"
#include "player/User.h"
#include "ui/UiState.h"
#include "world/ArenaBoards.h"
#include "world/Tournament.h"
#include "support/WorldResets.h"
#include "writers/game/EnemyTableWriter.h"

namespace {

constexpr int16_t kLocal = 3;
constexpr int kZones[4] = {kMainVillageZone, kTournamentZone, kSkyArenaZone, kTeamBattleZone};

bool PlaceRowOrNone(int row) { return row >= -1 && row < kPlaceUserCount; }

void CheckBracket() {
    const TournamentBracketState& b = g_Tournament;
    for (int s = 0; s < kBracketStages; ++s)
        for (int i = 0; i < kBracketStageSize[s]; ++i) Check(PlaceRowOrNone(b.Stage(s)[i]));
    Check(PlaceRowOrNone(b.fighters[0]) && PlaceRowOrNone(b.fighters[1]));
    Check(b.stage < kBracketStages);
    Check(b.matchIndex == kNoBout || (b.matchIndex >= 0 && b.matchIndex + 1 < kBracketStageSize[b.stage]));
}

void CheckBoard(const ArenaBoardCommon& board) {
    for (int n = 0; n < kBoardRosterRows; ++n) {
        Check(PlaceRowOrNone(board.rosterA[n]));
        Check(PlaceRowOrNone(board.rosterB[n]));
    }
    for (uint8_t slot : board.itemSlots) Check(slot == kNoBoardItem || slot < kSkyItemKinds);
}

void CheckBoards() {
    CheckBoard(g_TeamBattleBoard);
    CheckBoard(g_SkyZoneBoard);
    for (int i = 0; i < kSkyItemCount; ++i) {
        Check(g_SkyZoneBoard.itemKind[i] == kNoBoardItem || g_SkyZoneBoard.itemKind[i] < kSkyItemKinds);
        Check(g_SkyZoneBoard.itemDirection[i] == kNoBoardItem || g_SkyZoneBoard.itemDirection[i] < 8);
    }
}

void CheckBosses() {
    for (int n = 0; n < kEnemySlots; ++n) {
        const Enemy& e = *g_Enemies[n];
        if (!e.live) continue;
        Check(n < 2 && e.team == n && e.king && e.hpMax == kTeamBossHpMax);
    }
}

void LendBossTable() {
    static EnemyTable table;
    std::vector<EnemyRecord> records(3);
    records[0].base.INDEX = 5;
    records[1].base.INDEX = 120;
    records[2].base.INDEX = 121;
    std::string text;
    if (EnemyTableText(records, text)) table.ParseText(text, true);
    LendEnemyTable(&table);
}

bool Handled(uint8_t type) { return type == 52 || type == 53 || type == 54 || type == 92 || type == 122; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    online_fuzz::SetUpOnce([] {
        CreateUiState();
        CreateEnemySlots();
        LendBossTable();
    });
    if (size == 0) return 0;
    g_Tournament = TournamentBracketState();
    ResetArenaBoards();
    ResetAllEnemies();
    g_localUserIndex = kLocal;
    User& me = GameData::Instance()->GetUsers()[kLocal];
    me.present = 1;
    me.zone = static_cast<int16_t>(kZones[data[0] & 3]);
    me.roomNumber = -1;
    for (const int row : {0, 12, 399}) GameData::Instance()->GetUsers()[row].present = 1;
    GAME_SUN = kStateZone;

    online_fuzz::DispatchRun(data, size, 1, Handled, [&] {
        Check(g_localUserIndex == kLocal);
        Check(!GameData::Instance()->GetUsers()[5].present && !GameData::Instance()->GetUsers()[400].present);
        CheckBracket();
        CheckBoards();
        CheckBosses();
    });
    return 0;
}
