// Game-server message 122: the battle boards of the sky arena (board 1, zone
// 22) and the colosseum (board 2, zone 23): phases with their announcements,
// counters, floating items, bosses and the result rosters.
#pragma once

class PayloadReader;
struct ArenaBoardCommon;

void HandleArenaBoardMessage(PayloadReader& in);

// The zone entries of the two arenas (the zone-change answer): the running
// flag and the counters, then the board's reset.
void EnterTeamBattleBoard(int running, int scoreA, int scoreB);
void EnterSkyZoneBoard(int running, int scoreA, int scoreB);
