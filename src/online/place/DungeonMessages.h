// Game-server message 109: the dungeon moves (the loading view, the party's
// fade, the entry into a dungeon zone, each with an optional time limit).
#pragma once

class PayloadReader;

void HandleDungeonMove(PayloadReader& in);
