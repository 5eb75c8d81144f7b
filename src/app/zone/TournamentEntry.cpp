/*
 * Tests a fixed screen rectangle for a click that asks for a zone change, and draws the button
 * there. Clicking and drawing are separate calls behind the same gate, EntryOpen, and each adds
 * one condition of its own.
 */
#include "app/zone/TournamentEntry.h"

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Options.h"
#include "core/ZoneId.h"
#include "media/Sprite.h"
#include "player/User.h"
#include "ui/PopupMenu.h"
#include "world/MapInfo.h"
#include "world/Tournament.h"
#include "world/ZoneTable.h"

namespace {

constexpr int kButtonFrame = 7, kHoverFrame = 8, kPressedFrame = 9;
constexpr int kEntryStartPoint = 0;

bool EntryVillage(int zone) { return zone == kMainVillageZone || zone == 527 || zone == 528; }

// The server's zone flag and the game options both open the tournament; the
// player must stand in a village as itself, outside rooms.
bool EntryOpen(const User& me, const ZoneBase& base) {
    // Missing options keep the entry closed. A negative roomNumber means no room, so -1 passes and
    // room 0 does not.
    const GameOptions* options = GameData::Instance()->GetGameOptions();
    return g_Tournament.zoneFlag && options && (*options)[0] && EntryVillage(me.zone) && !base.MISSIONZONE &&
           GAME_SUN == kStateZone && me.roomNumber < 0 && !me.monsterChange.IsActive();
}

Sprite& ButtonSheet() {
    static Sprite sheet;
    static bool loaded = false;
    if (!loaded) {
        sheet.Load(kTournamentButtonSheetPath, kTournamentButtonSheetName, ".\\Data\\", "Sprite0014.ark");
        // Set whatever Load achieved, so the file is tried once and not again on each draw.
        loaded = true;
    }
    return sheet;
}

}  // namespace

void ClickTournamentEntry(const User& me, const ZoneBase& base) {
    // With a menu open the click belongs to that menu, even over the button.
    if (!EntryOpen(me, base) || MenuDepth() > 0) return;
    if (IsMouseClicked(kTournamentButtonLeft, kTournamentButtonTop, kTournamentButtonRight, kTournamentButtonBottom))
        RequestZoneChange(kTournamentZone, kEntryStartPoint, 1);
}

void DrawTournamentEntry(const User& me, const ZoneBase& base) {
    if (!EntryOpen(me, base) || base.FIELD_MOP_ZONE != -1) return;
    Sprite& sheet = ButtonSheet();
    sheet.Draw(kTournamentButtonLeft, kTournamentButtonTop, kButtonFrame, kFacingRight);
    // The pictures are stacked: hover covers the resting frame, and pressed covers hover while the
    // mouse is down.
    if (!IsMouseOver(kTournamentButtonLeft, kTournamentButtonTop, kTournamentButtonRight, kTournamentButtonBottom))
        return;
    sheet.Draw(kTournamentButtonLeft, kTournamentButtonTop, kHoverFrame, kFacingRight);
    if (MouseDown()) sheet.Draw(kTournamentButtonLeft, kTournamentButtonTop, kPressedFrame, kFacingRight);
}
