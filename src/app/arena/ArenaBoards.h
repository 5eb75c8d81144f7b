// The two field arenas' boards on the zone screen: the colosseum (zone 23) and
// the sky arena (zone 22) each have a step and a draw. Each arena draws from
// its own zone sheet.
#pragma once
#include <string>

class Sprite;

// The arena sheet of the zone: the guild war's fields (4..7) have the sheet
// their entry loaded, the arenas 1, 22 and 23 one of their own loaded when the
// zone changes; null elsewhere.
const Sprite* ArenaZoneSheet(int zone);

void UpdateArenaBoard(int zone);
void DrawArenaBoard(int zone);

// " bracket=state,shown,intro,phase,left,right stages=.. bout=running sheet=frames" for the input scripts' probe.
std::string ArenaProbeText();
