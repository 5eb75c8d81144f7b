/*
 * Draws the panel of the one-at-a-time match: for both teams the fighter now in the arena and the
 * one to follow, each with name, icon and HP bar, then the turn banner and the tag countdown.
 * Everything is read anew from the room record on each call, and a seat without a fighter leaves
 * its part of the panel blank.
 */
#include <cstring>

#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "fight/TeamModes.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatCommand.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/UiResources.h"
#include "world/Room.h"

namespace {
constexpr int kBigBarWidth = 207, kSmallBarWidth = 59;
constexpr int kIconFirstFrame = 60, kIconTypes = 25;  // type 25 (the training robot) has none: frame 0

// A seat number outside the room gives null, so a search result can be passed straight in and only
// the pointer tested.
const User* SeatFighter(const Room& room, int seat) {
    return seat >= 0 && seat < kRoomSeats ? FighterRow(room.players[seat]) : nullptr;
}

// Rounded down: 1000 of 1559 HP gives 64. A maximum of 0 gives 0 instead of a division by zero.
int HpPercent(const User& u) {
    const int maxHp = u.GetMaxHp();
    return maxHp > 0 ? u.hp * 100 / maxHp : 0;
}

// An operator's name is hidden behind the operator mark.
void DrawName(int x, int y, const User& u, bool rightAligned) {
    const bool op = IsOperatorAccount(u.accountId.c_str());
    const char* text = op ? TextTable::GetInstance()->GetText("_TEXT_OPERATOR__", "[운영자]") : u.nickname.c_str();
    // Counts 6 px per byte, so a 10-byte name starts 60 px left of x.
    if (rightAligned) x -= 6 * static_cast<int>(std::strlen(text));
    if (op) DrawTextOutlined(x, y, text, kGreen, kBlack);
    else DrawTextF(x, y, "%s", text);
}

void DrawCharacterIcon(int x, int y, int type, int facing) {
    if (type < 0 || type > kIconTypes) return;
    g_RoomMarkSprite.Draw(x, y, type == kIconTypes ? 0 : kIconFirstFrame + type, facing);
}

void DrawTagCountdown(const Room& room) {
    const int own = g_OwnSlot < kRoomSeats ? g_OwnSlot : 0;
    // With one living fighter or none in the own team there is nobody to swap in, so no countdown
    // shows.
    if (room.tagSeconds <= 0 || room.aliveCounts[TeamOfLetter(room.teams[own])] <= 1) return;
    DrawDigits(373, 43, 20, 47, room.tagSeconds / 60, g_RoomMarkSprite, 0);
    DrawDigits(406, 43, 20, 47, room.tagSeconds % 60, g_RoomMarkSprite, 0);
    g_RoomMarkSprite.Draw(397, 53, 57, kFacingRight);
}
}  // namespace

void DrawTeamModeHud(Room& room) {
    g_GameSheet.Draw(2, 1, 2, kFacingRight);
    const Sprite& bar = InterfaceBarSheet();
    const int currentA = room.GetActiveFighter(0), currentB = room.GetActiveFighter(1);
    if (const User* a = SeatFighter(room, currentA)) {
        DrawName(265, 5, *a, true);
        DrawCharacterIcon(7, 5, a->characterType, kFacingRight);
        // The percent is scaled to pixels and rounded down again: 64 percent of 207 gives 132.
        g_GameSheet.DrawLeftPart(72, 24, 4, HpPercent(*a) * kBigBarWidth / 100);
    }
    if (const User* next = SeatFighter(room, room.FindNextFighter(0, currentA))) {
        DrawName(76, 43, *next, false);
        DrawCharacterIcon(5, 40, next->characterType, kFacingRight);
        bar.DrawLeftPart(78, 60, 1, HpPercent(*next) * kSmallBarWidth / 100);
    }
    if (const User* b = SeatFighter(room, currentB)) {
        DrawName(538, 5, *b, false);
        DrawCharacterIcon(725, 5, b->characterType, kFacingRight);
        g_GameSheet.DrawRightPart(529, 24, 5, HpPercent(*b) * kBigBarWidth / 100, kBigBarWidth);
    }
    if (const User* next = SeatFighter(room, room.FindNextFighter(1, currentB))) {
        DrawName(722, 43, *next, true);
        DrawCharacterIcon(723, 40, next->characterType, kFacingRight);
        bar.DrawLeftPart(666, 60, 1, HpPercent(*next) * kSmallBarWidth / 100);
    }
    room.DrawTurnBanner();
    DrawTagCountdown(room);
}
