// The two field arenas' boards on the zone screen: the colosseum (zone 23) and
// the sky arena (zone 22) each have a step and a draw, and the sky arena its
// floating items in the object layer. Each arena draws from its own zone sheet.
#pragma once
#include <string>

class Sprite;

// The arena sheet of the zone (loaded when the zone changes); null outside the
// arenas 1, 22 and 23.
const Sprite* ArenaZoneSheet(int zone);

void UpdateArenaBoard(int zone);
void DrawArenaBoard(int zone);
void DrawSkyZoneItems();

// " bracket=state,shown,intro,phase,left,right sheet=frames" for the input scripts' probe.
std::string ArenaProbeText();
