// Drawing one player row on the drawing page: the body with its colour items,
// the effect layer, marks and balloons over the head, the name and guild mark
// under the feet, the HP gauge and the attached effects. x and y are the
// row's screen point (map position minus the current map's view).
#pragma once
#include <cstdint>

#include "player/User.h"

class Sprite;
struct User;

// Binds the sheets the interface start-up loads (g_FighterSheets, player/User.h).
void BindFighterSheets();

namespace UserDraw {
// side: 'A' or 'B' in room battles, else 0; typeOverride -1 for the row's own
// type; alternate draws the alternate animation instead of the body.
void Draw(int row, int x, int y, int side, int typeOverride, int alternate);
void DrawOnMobile(int x, int y, int row);
void DrawSilhouette(int row, int x, int y, uint16_t colour);
void DrawEquipPreview(int row, int x, int y, int facing);
void DrawResultEntry(int row, int x, int y);

// Pieces of the above.
void DrawChatBalloon(int row, int x, int y, int gameState);
void DrawName(int row, int x, int y);
void DrawBody(int row, int x, int y, int facing, const Sprite* sheet, int colourRow, int type, int alternate);
void DrawEffectLayer(int row, int x, int y, const Sprite* sheet, int typeOverride);
void DrawAilmentsAndThrows(int row, int x, int y, const Sprite* sheet, int alternate);
void DrawBackEffect(int row);
void DrawStatusEffect(int row);
void DrawBirdCompanion(int row);
inline void DrawBesideName(int, int, int) {}

// The gauge width 0..59 of the row's HP; -1 when no gauge is drawn (HP below
// 0, or a maximum of 0 or less).
int GaugeWidth(const User& u);
}  // namespace UserDraw

// The shared blink and burst counters as at start (tests).
void ResetUserDrawState();
