// The two field arenas' boards on the zone screen, once a frame: the step
// (SPACE uses a held item; the sky arena also moves its items and runs the
// rams and shots of the others against the local player) and the drawing (the
// heads-up display while the match runs, the result with its rosters after).
#include <algorithm>

#include "core/Input.h"
#include "core/ZoneId.h"
#include "items/ItemInfo.h"
#include "items/ItemPictures.h"
#include "media/Draw16.h"
#include "media/ImageButton.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "platform/GameRandom.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "world/ArenaBoards.h"
#include "world/RoomRequests.h"
#include "world/SkyZoneSpots.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/WorldSeams.h"

namespace {

constexpr uint8_t kBoardItemUse = 2;

// Frames of each board's pictures (the colosseum's, then the sky arena's).
struct BoardFrames {
    // First frames within the board's sheet. The character type is added to face and the item
    // number to item; the fields on the next line are pixel positions instead.
    int result, winLeft, winRight, face, gaugeLeft, gaugeRight, gaugeEnd, item, digitsA, digitsB;
    int rightPanelX, faceY;
};
constexpr BoardFrames kColosseumFrames = {15, 39, 40, 46, 16, 17, 18, 3, 19, 29, 477, 8};
// Each frame number is 7 above its colosseum counterpart; the two pixel positions at the end do
// not follow that step.
constexpr BoardFrames kSkyFrames = {22, 46, 47, 53, 23, 24, 25, 10, 26, 36, 469, 10};

void SendItemUse(int slot, int kind) {
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kItemUse));
    PutU8(request, kBoardItemUse);
    PutU8(request, static_cast<uint8_t>(slot));
    PutU8(request, static_cast<uint8_t>(kind));
    SendToGameServer(request);
}

// Three shots ahead of the player at three heights.
void AddShots(User& me, int kind) {
    // For a player at x 500 the shots start at 540 facing right, or at 405 facing left.
    const int x = me.facing == kFacingRight ? me.x + 40 : me.x - 95;
    // At y 300 the three shots get 204, 264 and 334, each with its own number from effectCounter.
    for (int dy : {-96, -36, 34})
        g_WorldSeams.AddAfterEffect(g_localUserIndex, me.effectCounter++, x, me.y + dy, kind, me.facing, 0);
}

void UseSkyItem(User& me, int slot, int kind) {
    SendItemUse(slot, kind);
    // Values from 10 up are not negative as int8_t, so SkyZoneBoard::Update accepts no further
    // item until this field is set back to a negative one.
    me.arenaItemEffect = static_cast<uint8_t>(kind + 10);
    switch (kind) {
    case 0:
        PlaySoundEffect(324, 0);
        AddShots(me, 4);
        break;
    case 6: {
        PlaySoundEffect(323, 0);
        // The motion message takes a number of its own before the effects do: with the counter at
        // 20 it sends 20, and the five effects get 21 to 25.
        const int id = me.effectCounter++;
        g_PlayerSeams.SendMotionSync(g_localUserIndex, 8, id);
        // Spreads five effects 100 apart, from x - 200 to x + 200, all at y - 500.
        for (int i = 0; i < 5; ++i)
            g_WorldSeams.AddAfterEffect(g_localUserIndex, me.effectCounter++, me.x - 200 + 100 * i, me.y - 500, 5,
                                        me.facing, 0);
        break;
    }
    case 7:
        PlaySoundEffect(323, 0);
        AddShots(me, 6);
        break;
    default:
        // Other kinds add no effects here; they get the request, the arenaItemEffect value and
        // this sound.
        PlaySoundEffect(323, 0);
        break;
    }
    g_SkyZoneBoard.itemSlots[slot] = kNoBoardItem;
}

void DrawResult(const Sprite& sheet, ArenaBoardCommon& board, const BoardFrames& f, int zone) {
    sheet.DrawScaled(0, 0, f.result, board.slideA, board.slideB, kFacingRight);
    // Until the slides have finished growing, just the scaled background is shown. GrowSlides in
    // the boards' Update moves them on.
    if (!board.SlidesDone()) return;
    // The two pictures swap sides with the winner, and every value other than 1 takes the second
    // layout. Each picture moves by 400: winRight between 134 and 534, winLeft between 151 and
    // 551.
    if (board.winner == 1) {
        sheet.Draw(134, 17, f.winRight, kFacingRight);
        sheet.Draw(551, 17, f.winLeft, kFacingRight);
    } else {
        sheet.Draw(151, 17, f.winLeft, kFacingRight);
        sheet.Draw(534, 17, f.winRight, kFacingRight);
    }
    // Text centres for the name, the level and the scores. The scores start at index 2, so
    // kBoardScoreCount must not exceed 4 unless this array grows. The second roster uses the same
    // centres moved right by 386.
    static const int kColumnsA[6] = {68, 139, 201, 257, 311, 369};
    for (int side = 0; side < 2; ++side) {
        const int shift = side == 0 ? 0 : 386;
        for (int n = 0; n < kBoardRosterRows; ++n) {
            const int row = board.Roster(side)[n];
            // The range test lets an empty or invalid roster entry become null before UserRow is
            // asked.
            const User* u = row >= 0 && row < kPlaceUserCount ? UserRow(row) : nullptr;
            // A player who is gone or in another zone is skipped, but the line stays blank, since
            // y follows n and not the number drawn.
            if (!u || !u->present || u->zone != zone) continue;
            const int y = 96 + 24 * n;
            const int* c = kColumnsA;
            DrawTextCenteredF(c[0] + shift, y, "%s", u->nickname);
            DrawTextCenteredF(c[1] + shift, y, "Lv.%d", static_cast<int>(u->level));
            for (int k = 0; k < kBoardScoreCount; ++k) DrawTextCenteredF(c[2 + k] + shift, y, "%d", u->boardScores[k]);
            if (row == g_localUserIndex) {
                // A new random mix of red and green on each draw makes the frame around the local
                // player's line flicker.
                const uint16_t colour = MakeColor16(GameRand() % 256, GameRand() % 256, 0);
                DrawBox(18 + shift, y - 4, 396 + shift, y + 18, colour);
            }
            for (int p = 0; p < 2; ++p) {
                // Both prizes can belong to one player; their icons then share one position and
                // the second is drawn over the first.
                if (board.prizePlayer[p] != row) continue;
                const ItemInfoTable* items = GameData::Instance()->GetItemInfoTable();
                const ItemInfo* info = items ? items->Find(board.prizeItem[p]) : nullptr;
                if (info) DrawItemIcon(18 + shift, 80 + 24 * n, info->spriteIndex, 0, 0, board.prizeItem[p]);
            }
        }
    }
}

void DrawHud(const Sprite& sheet, ArenaBoardCommon& board, const BoardFrames& f, bool sky) {
    const User* me = LocalUser();
    if (!me) return;
    const int maxHp = me->GetMaxHp();
    // The guard avoids dividing by zero, and negative health counts as 0. With 150 of 400 this
    // gives 37 percent, and the gauge is 37 * 162 / 100 = 59 pixels. The cap at 162 holds when
    // health exceeds its maximum.
    const int percent = maxHp > 0 ? std::max(0, me->hp) * 100 / maxHp : 0;
    const int gauge = std::min(162, percent * 162 / 100);
    sheet.Draw(323, 4, 0, kFacingRight);
    const int type = me->characterType;
    // Indexed by side, then slot. The right side is mirrored, so slot 0 is the outer one on both.
    const int slotX[2][2] = {{71, 121}, {692, 642}};
    const bool right = me->team == 1;
    if (right) {
        sheet.Draw(f.rightPanelX, 4, 2, kFacingRight);
        sheet.Draw(740, f.faceY, f.face + type, kFacingRight);
        // At a width of 0 the colosseum skips the gauge, while the sky arena still makes the call.
        if (gauge > 0 || sky) sheet.DrawRightPart(578, 18, f.gaugeRight, gauge, 162);
        sheet.Draw(720, 22, f.gaugeEnd, kFacingRight);
        DrawTextF(679, 22, "%d", me->boardScores[2]);
    } else {
        sheet.Draw(0, 4, 1, kFacingRight);
        sheet.Draw(0, f.faceY, f.face + type, kFacingRight);
        if (gauge > 0 || sky) sheet.DrawLeftPart(60, 18, f.gaugeLeft, gauge);
        sheet.Draw(65, 22, f.gaugeEnd, kFacingRight);
        DrawTextF(85, 22, "%d", me->boardScores[2]);
    }
    for (int s = 0; s < 2; ++s) {
        if (board.itemSlots[s] == kNoBoardItem) continue;
        const int x = slotX[right][s], y = 39;
        // Item 3 shows frame 6 on the colosseum sheet and frame 13 on the sky arena's.
        sheet.Draw(x, y, board.itemSlots[s] + f.item, kFacingRight);
        if (sky && IsMouseOver(x, y, x + 39, y + 39)) {
            const int left = right ? 520 : 3;
            // The tooltip box stays on the player's own side: x 3 to 279 on the left, 520 to 796
            // on the right.
            TintBox(left, 75, left + 276, 136, 30, 30, 30);
            DrawTextWrapped(right ? 527 : 10, 80, 262, SkyItemTooltip(board.itemSlots[s]), 0);
        }
    }
    // counters run to 100: each digit one digit picture's width on
    constexpr int kCounterDigitSpacing = 16;
    DrawDigits(340, 16, kCounterDigitSpacing, f.digitsA, board.scoreA, sheet, 0);
    DrawDigits(416, 16, kCounterDigitSpacing, f.digitsB, board.scoreB, sheet, 0);
}

// Works on the concrete board type, so DrawTimedState is looked up on it, while DrawResult and
// DrawHud take the board as ArenaBoardCommon.
template <class Board>
void DrawBoard(int zone, Board& board, const BoardFrames& f) {
    const Sprite* sheet = ArenaSheet(zone);
    if (!sheet) return;
    // The result replaces the whole display, and DrawTimedState is not called while it is shown.
    if (board.resultShown) {
        DrawResult(*sheet, board, f, zone);
        return;
    }
    DrawHud(*sheet, board, f, zone == kSkyArenaZone);
    board.DrawTimedState();
}

}  // namespace

void TeamBattleBoard::Update() {
    User* me = LocalUser();
    if (!me) return;
    // Stands before the key test, whose early return would otherwise stop the slides on every
    // frame without a key press.
    GrowSlides();
    if (!TakeKeyPress(VK_SPACE)) return;
    const int slot = SlotToUse(*me);
    if (slot < 0) return;
    // The request reads the item number from the slot, so it must go out before the slot is
    // emptied.
    SendItemUse(slot, itemSlots[slot]);
    itemSlots[slot] = kNoBoardItem;
}

void TeamBattleBoard::Draw() { DrawBoard(kTeamBattleZone, *this, kColosseumFrames); }

void SkyZoneBoard::Update() {
    User* me = LocalUser();
    if (!me) return;
    GrowSlides();
    // A use needs arenaItemEffect to be negative as int8_t, so 255 passes as -1 while 10, set by
    // item 0, blocks. The key press is taken first, so one made while blocked is not checked again
    // here.
    if (TakeKeyPress(VK_SPACE) && static_cast<int8_t>(me->arenaItemEffect) < 0 && me->zone == kSkyArenaZone) {
        const int slot = FirstFilledSlot();
        if (slot >= 0) UseSkyItem(*me, slot, itemSlots[slot]);
    }
    // The slides and the item key are handled even when no match is running; the sync, the item
    // movement and the hit tests below are not.
    if (!running) return;
    SendUdpPlatformSync(1);
    MoveItems();
    if (const UserList* list = ZoneUserList(kSkyArenaZone)) {
        for (const UserListEntry& e : list->Entries()) {
            // The local player's own entry is left out, so its rams and shots are not tested
            // against itself.
            if (e.key == g_localUserIndex) continue;
            g_WorldSeams.CheckArenaMobileRam(e.key);
            g_WorldSeams.CheckSkyAfterEffectHits(e.key);
        }
    }
    const int item = TouchedItem(me->x, me->y, me->bodyHeight);
    const bool slotFree = itemSlots[0] == kNoBoardItem || itemSlots[1] == kNoBoardItem;
    // With both slots full nothing is sent and pickUpOpen stays set, so the pick-up can still
    // happen once a slot is free.
    if (item < 0 || !slotFree || !pickUpOpen) return;
    // Closed before the request, so standing on an item does not send one every frame; pickUpOpen
    // has to be set again before the next pick-up. The slot itself is not filled here.
    pickUpOpen = 0;
    PlaySoundEffect(17, 0);
    SendSkyBoardFull(item);
}

void SkyZoneBoard::Draw() { DrawBoard(kSkyArenaZone, *this, kSkyFrames); }
