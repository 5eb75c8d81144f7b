#include "app/arena/ArenaBoards.h"

#include <string>

#include "app/kit/ScreenSheet.h"
#include "core/ZoneId.h"
#include "media/Sprite.h"
#include "player/User.h"
#include "world/ArenaBoards.h"
#include "world/Tournament.h"
#include "world/WorldRows.h"

const Sprite* ArenaZoneSheet(int zone) {
    // the guild war's entry loads its sheet in place of the screen's own
    if (zone >= kFirstCastleZone && zone <= kLastCastleZone) return &g_ScreenSheet;
    return ArenaSheet(zone);
}

void UpdateArenaBoard(int zone) {
    // away from the arenas the sheets are loaded afresh on the next entry
    if (zone != kTournamentZone && zone != kSkyArenaZone && zone != kTeamBattleZone) ForgetArenaSheet();
    if (zone == kTeamBattleZone) g_TeamBattleBoard.Update();
    else if (zone == kSkyArenaZone) g_SkyZoneBoard.Update();
}

void DrawArenaBoard(int zone) {
    if (zone == kTeamBattleZone) g_TeamBattleBoard.Draw();
    else if (zone == kSkyArenaZone) g_SkyZoneBoard.Draw();
}

namespace {
// In the colosseum or the sky arena: " arena=PHASE,RUNNING,A,B,RESULT,ROWS team=T"
// of its board (ROWS: the users on the result board's two rosters), the
// kinds in the player's two item slots " held=K0,K1" (255 empty) and the
// item effect on it " effect=E" (-1 none).
std::string BoardProbeText(const User* me) {
    if (!me || (me->zone != kTeamBattleZone && me->zone != kSkyArenaZone)) return {};
    const ArenaBoardCommon& board = me->zone == kTeamBattleZone
                                        ? static_cast<const ArenaBoardCommon&>(g_TeamBattleBoard)
                                        : static_cast<const ArenaBoardCommon&>(g_SkyZoneBoard);
    int rows = 0;
    for (int i = 0; i < kBoardRosterRows; ++i) rows += (board.rosterA[i] >= 0 ? 1 : 0) + (board.rosterB[i] >= 0 ? 1 : 0);
    return " arena=" + std::to_string(board.phase) + "," + std::to_string(board.running) + "," +
           std::to_string(board.scoreA) + "," + std::to_string(board.scoreB) + "," +
           std::to_string(board.resultShown) + "," + std::to_string(rows) + " team=" + std::to_string(me->team) +
           " held=" + std::to_string(board.itemSlots[0]) + "," + std::to_string(board.itemSlots[1]) +
           " effect=" + std::to_string(static_cast<int8_t>(me->arenaItemEffect));
}
// " stages=A,B,C,D": the entries set in the bracket's four stages.
std::string StagesProbeText() {
    const TournamentBracketState& b = g_Tournament;
    auto set = [](const int16_t* entries, int n) {
        int count = 0;
        for (int i = 0; i < n; ++i) count += entries[i] >= 0 ? 1 : 0;
        return std::to_string(count);
    };
    return " stages=" + set(b.last16, 16) + "," + set(b.last8, 8) + "," + set(b.last4, 4) + "," + set(b.finalPair, 2);
}
}  // namespace

std::string ArenaProbeText() {
    const TournamentBracketState& b = g_Tournament;
    const User* me = LocalUser();
    const Sprite* sheet = me ? ArenaZoneSheet(me->zone) : nullptr;
    return " bracket=" + std::to_string(b.state) + "," + std::to_string(b.shown) + "," + std::to_string(b.introOn) +
           "," + std::to_string(b.introPhase) + "," + std::to_string(b.fighters[0]) + "," +
           std::to_string(b.fighters[1]) + StagesProbeText() + " bout=" + std::to_string(b.boutRunning) + " sheet=" + std::to_string(sheet ? sheet->FrameCount() : 0) +
           BoardProbeText(me);
}
