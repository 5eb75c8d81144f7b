/*
 * Draws the thrown stars of a match from the room mark sheet.
 */
#include "app/rooms/RoomScreens.h"
#include "media/Sprite.h"
#include "world/Room.h"
#include "world/RoomMatchState.h"

void DrawFallingObjects() { g_ThrowingStars.Draw(g_RoomMarkSprite); }
