// The training screen's and the practice fights' bot, outside the waiting room.
#pragma once

// A bot outside the waiting room: the list emptied, one bot set up and matched
// to the local player.
void SetupSingleBot(int id, int row, int type, int x, int y, int level);
