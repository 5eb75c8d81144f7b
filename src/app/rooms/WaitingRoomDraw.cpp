/*
 * Draws the waiting room once per call and also runs part of its input. DrawWaitingRoomScreen
 * paints the background and passes g_Room to DrawWaitingRoom, which paints in a fixed order so
 * that later steps cover earlier ones, ending with the menus. Drawing is mixed with state changes:
 * the seat pass rewrites teams, the own slot and the fighters' facing and motion, while the host's
 * clicks kick players, toggle seats or pick a bot seat. Blink and marker state lives in file-level
 * globals, so it carries over between calls.
 */
#include "app/rooms/RoomMenus.h"
#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "enemies/Bot.h"
#include "hud/UserDraw.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatCommand.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "world/BattleRoomTables.h"
#include "world/GuildMarks.h"
#include "world/Room.h"
#include "world/RoomRequests.h"
#include "world/WorldRows.h"

namespace {
constexpr int kSeatWidth = 137, kSeatHeight = 99;
constexpr int kReadyMotion = 12;
constexpr int kKickLimit = 3;
constexpr uint32_t kBlinkMs = 300, kCycleMs = 1000;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }
// A missing g_pGame counts as not typing, so input stays enabled.
bool ChatTyping() { return g_pGame && g_pGame->inputDisabled; }
// The edges themselves are excluded: for l = 118 and r = 134 the x range that hits is 119 to 133.
bool StrictlyInside(int mx, int my, int l, int t, int r, int b) { return mx > l && mx < r && my > t && my < b; }

struct Blink {
    uint32_t last = 0;
    bool shown = true;
    void Step(uint32_t now) {
        // The unsigned subtraction stays right when the millisecond clock wraps to zero, which
        // comparing against last + kBlinkMs would not.
        if (now - last >= kBlinkMs) {
            last = now;
            shown = !shown;
        }
    }
};
Blink g_ReadyBlink, g_StartBlink;
uint32_t g_CycleStart = 0;
bool g_CycleStarted = false;
int g_MarkerStep = 0;
// 121 shows only until the marker first reaches step 4; later rounds begin with the 115 left over
// from the previous one.
int g_MarkerFrame = 121;

// Mode banner frame at (355, 355), -1 none.
int ModeBannerFrame(const RoomListEntry& e) {
    // Linear lookup of a value in a short list of value and frame pairs; a value not listed gives
    // -1, so no banner is drawn.
    auto pick = [](int value, std::initializer_list<std::pair<int, int>> rows) {
        for (auto [v, f] : rows)
            if (v == value) return f;
        return -1;
    };
    // The category decides whether variant or extra selects the banner. Category 3 with extra 5
    // gives frame 40, while category 6 with variant 5 gives 46.
    switch (e.category) {
    case 1: return 69;
    case 2: return pick(e.variant, {{2, 41}, {3, 42}, {4, 43}});
    case 3: return pick(e.extra, {{4, 39}, {5, 40}, {0, 37}, {1, 38}});
    case 4: return pick(e.extra, {{4, 45}, {5, 67}});
    case 5: return pick(e.extra, {{4, 44}, {5, 66}});
    case 6: return pick(e.variant, {{0, 47}, {1, 48}, {2, 49}, {5, 46}});
    case 8: return pick(e.extra, {{0, 37}, {1, 38}});
    case 9: return pick(e.variant, {{0, 68}, {1, 74}, {2, 75}});
    default: return -1;
    }
}

// An upgraded type is its base type plus kUpgradeOffset, so subtracting the offset gives the index
// into the table: base 9 yields frame 104. Types outside the upgraded range return -1 before the
// table is read.
int UpgradedPortrait(int type) {
    static const int kFrames[12] = {103, 101, 99, 100, 102, 96, 95, 97, 107, 104, 108, 105};
    return type >= kFighterCroUp01 && type <= kFighterRaizinUp01 ? kFrames[type - kUpgradeOffset] : -1;
}

// Runs for one seat, and the seat pass calls it only for a host who isn't typing and never for the
// own slot. An occupied seat gets the kick strip; an empty one is opened or closed, or in practice
// chosen for a bot.
void SeatHostControls(int s, const SeatPlace& p, bool practice) {
    Room& room = g_Room;
    const int mx = MouseX(), my = MouseY();
    const int player = room.players[s];
    if (player != -1) {
        g_WaitingSheet.Draw(p.x + 118, p.y + 1, 34, kFacingRight);
        if (StrictlyInside(mx, my, p.x + 118, p.y + 1, p.x + 134, p.y + 48)) {
            g_WaitingSheet.Draw(p.x + 118, p.y + 1, 35, kFacingRight);
            if (MouseDown()) g_WaitingSheet.Draw(p.x + 118, p.y + 1, 36, kFacingRight);
        }
        if (IsMouseClicked(p.x + 118, p.y + 1, p.x + 134, p.y + 48)) {
            // The count goes up after the test, so the clicks at 0, 1 and 2 go through and the
            // next one gets the message box.
            if (g_KicksUsed < kKickLimit) {
                const User* u = FighterRow(player);
                if (u) SendRoomKick(u->serial);
                ++g_KicksUsed;
            } else {
                ShowMessageBox(Text("_TEXT_MSGBOX_CAN_KICK_TO_3TIME__", "3번까지만 강퇴가 가능합니다"));
                g_MessageBox.MessageBoxCountdown = 30;
            }
        }
        // Leaving here keeps a click on an occupied seat from also toggling it open or closed
        // below.
        return;
    }
    if (!room.seatOpen[s]) g_WaitingSheet.Draw(p.x, p.y, 19, kFacingRight);
    if (StrictlyInside(mx, my, p.x, p.y, p.x + kSeatWidth, p.y + kSeatHeight)) {
        if (practice) {
            // In practice a closed seat under the mouse ends here, before the click test, so it
            // can't be picked for a bot.
            if (!room.seatOpen[s] || MouseDown()) return;
        } else {
            if (!room.seatOpen[s]) g_WaitingSheet.Draw(p.x, p.y, 20, kFacingRight);
            if (MouseDown()) g_WaitingSheet.Draw(p.x, p.y, 21, kFacingRight);
        }
    }
    if (!IsMouseClicked(p.x, p.y, p.x + kSeatWidth, p.y + kSeatHeight)) return;
    if (practice) {
        // Bots stand on team B's seats only, so a click on team A's half does nothing in practice.
        if (s < kRoomTeamSeats) return;
        // The cursor counts from team B's first seat: seat kRoomTeamSeats + 2 is stored as 2.
        // RemoveById gets this index, not the kFirstBotRow-based row that PlaceBot takes.
        room.botCursor = static_cast<uint8_t>(s - kRoomTeamSeats);
        GetBotManager().RemoveById(room.botCursor);
        return;
    }
    // The local flag flips first, and the request then carries the new value, not the old one.
    room.seatOpen[s] = room.seatOpen[s] ? 0 : 1;
    SendRoomSlotToggle(s, room.seatOpen[s]);
}

// The invitation picker's button: a labelled box, lighter under the mouse.
void DrawInviteButton() {
    // Only the look is handled here; the caller draws it while RoomInvitesOpen holds.
    const ScreenRect& r = kRoomInviteButton;
    const bool over = IsMouseOver(r.left, r.top, r.right, r.bottom);
    FillBox(r.left, r.top, r.right, r.bottom, over ? MakeColor16(40, 90, 170) : MakeColor16(0, 41, 99));
    DrawBox(r.left, r.top, r.right, r.bottom, MakeColor16(255, 255, 255));
    DrawTextCenteredF((r.left + r.right) / 2, (r.top + r.bottom) / 2 - 6, "%s", Text("_TEXT_INVITE__", "초대"));
}

void DrawHoverCard(int s, const SeatPlace& p) {
    const int mx = MouseX(), my = MouseY();
    if (!StrictlyInside(mx, my, p.x, p.y, p.x + 136, p.y + 98)) return;
    const User* u = FighterRow(g_Room.players[s]);
    if (!u) return;
    TintBox(mx + 50, my, mx + 190, my + 110, 30, 30, 30);
    DrawBox(mx + 50, my, mx + 190, my + 110, MakeColor16(255, 255, 255));
    const int x = mx + 55;
    DrawTextF(x, my + 5, "%s", u->nickname);
    DrawTextF(x, my + 30, "%s : %d", Text("_TEXT_WIN__", "승"), u->wins);
    DrawTextF(x, my + 50, "%s : %d", Text("_TEXT_LOSE__", "패"), u->losses);
    int bar = 0, percent = 0;
    // The full bar is 130 pixels wide and the divisions round down: 3 wins and 1 loss give a bar
    // of 97 and 75 percent. With no games both stay 0, which avoids dividing by zero.
    const int games = u->wins + u->losses;
    if (games > 0) {
        bar = u->wins * 130 / games;
        percent = u->wins * 100 / games;
    }
    if (bar == 0) percent = 0;
    FillBox(mx + 55, my + 90, mx + 55 + bar, my + 95, MakeColor16(0, 255, 0));
    DrawTextF(x, my + 75, "%s %d%%", Text("_TEXT_WIN_RATIO__", "승률"), percent);
}

void DrawCharacterGrid(const User& u, bool practice) {
    static const int kLeft[4] = {317, 359, 401, 443};
    static const int kTop[3] = {111, 152, 195};
    static const int kBottom[3] = {149, 191, 234};
    // The last row shows type 9 before type 8, so a cell's type must come from this table and not
    // from its row and column.
    static const int kTypes[3][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {9, 8, 10, 11}};
    g_WaitingSheet.Draw(312, 107, 109, kFacingRight);
    const bool free = IsOperatorAccount(u.accountId.c_str()) || practice;
    // Operators and practice rooms may choose freely, but while botPlacing is 0 the whole grid is
    // dimmed instead and no cell is drawn.
    if (free && g_Room.botPlacing == 0) {
        TintBox(317, 111, 482, 234, 30, 30, 30);
        return;
    }
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            const int base = kTypes[r][c];
            const int upgraded = base + kUpgradeOffset;
            const int l = kLeft[c], t = kTop[r], rr = l + 39, b = kBottom[r];
            const bool ownsUpgraded = u.HasCharacter(upgraded, true);
            if (free) {
                // With free choice the base types 0 to 5 stay bright without ownership; from 6 on
                // a cell is dimmed unless the upgraded form is owned.
                if (!ownsUpgraded && base >= 6) TintBox(l, t, rr, b, 30, 30, 30);
            } else if (!u.HasCharacter(base, false) && !ownsUpgraded) {
                TintBox(l, t, rr, b, 30, 30, 30);
            }
            // Owning the upgraded form prevents both tints above, so this portrait always lands on
            // an undimmed cell.
            if (ownsUpgraded) g_WaitingSheet.Draw(l, t, UpgradedPortrait(upgraded), kFacingRight);
        }
}
}  // namespace

void DrawWaitingRoomScreen() {
    FetchPagePointer(1);
    g_WaitingSheet.Draw(0, 0, CurrentRoomEntry().category == kCategoryPractice ? 1 : 0, kFacingRight);
    DrawWaitingRoom(g_Room);
}

void DrawWaitingRoom(Room& room) {
    const RoomListEntry& e = CurrentRoomEntry();
    const bool practice = e.category == kCategoryPractice;
    const User* local = LocalUser();
    const uint32_t now = timeGetTime();
    // 1. player texts are drawn as they are; the password as stars
    DrawTextCenteredF(400, 23, "%03d %s", g_RoomNumber + 1, e.title);
    DrawTextF(377, 53, "%s", Masked(e.password));
    // 2.
    if (practice) {
        if (room.practiceOption == 1) g_WaitingSheet.Draw(316, 354, 90, kFacingRight);
        else g_WaitingSheet.Draw(400, 354, 92, kFacingRight);
        DrawButtonHover(kPracticeOneAtATime, 89, 89, g_WaitingSheet);
        DrawButtonHover(kPracticeAllAtOnce, 91, 91, g_WaitingSheet);
    }
    // 3, 4.
    const int banner = ModeBannerFrame(e);
    if (banner >= 0) g_WaitingSheet.Draw(355, 355, banner, kFacingRight);
    g_TeamScoreA = 0;
    g_TeamScoreB = 0;
    // 5. first seat pass
    for (int s = 0; s < kRoomSeats; ++s) {
        const SeatPlace p = SeatPosition(s);
        // Teams follow from the seat index and are rewritten on each call, so a value set
        // elsewhere doesn't survive the next draw.
        room.teams[s] = s < kRoomTeamSeats ? kTeamA : kTeamB;
        const bool mirrored = s >= kRoomTeamSeats;
        User* u = FighterRow(room.players[s]);
        if (!room.seatOpen[s]) {
            g_WaitingSheet.Draw(p.x, p.y, 19, kFacingRight);
        } else if (!u) {
            g_WaitingSheet.DrawAlpha(p.x + 42, p.y + 1, 65, mirrored ? kFacingLeft : kFacingRight, 150);
        }
        if (u) {
            // Must be set before the host check at the end of this iteration, or the host could
            // get a kick strip on their own seat.
            if (room.players[s] == g_localUserIndex) g_OwnSlot = static_cast<uint8_t>(s);
            u->facing = mirrored ? kFacingLeft : kFacingRight;
            u->visible = 1;
            // Tag pairs show two characters side by side, at 47 and 107 from the seat's left;
            // other modes show one at 67.
            if (e.category == kCategoryTagPair) {
                UserDraw::Draw(room.players[s], p.x + 47, p.y + 93, room.teams[s], room.firstCharacters[s], 0);
                UserDraw::Draw(room.players[s], p.x + 107, p.y + 93, room.teams[s], room.secondCharacters[s], 1);
            } else {
                UserDraw::Draw(room.players[s], p.x + 67, p.y + 93, room.teams[s], room.firstCharacters[s], 0);
            }
            g_WaitingSheet.DrawAlpha(p.x + 1, p.y + 77, room.teams[s] == kTeamA ? 2 : 3, kFacingRight, 100);
            if (u->guildId > 0) DrawGuildMarkIfAny(p.x + 32, p.y + 79, u->guildId);
            if (IsOperatorAccount(u->accountId.c_str()))
                DrawTextOutlined(p.x + 50, p.y + 81, Text("_TEXT_MSGBOX_GAME_MASTER__", "운영자"), kGreen, kBlack);
            else
                UserDraw::DrawName(room.players[s], p.x + 50, p.y + 81);
            InterfaceBarSheet().Draw(p.x, p.y, 4, kFacingRight);
            InterfaceBarSheet().DrawLeftPart(p.x, p.y, 3, room.gauges[s]);
            if (room.ready[s]) {
                g_RoomMarkSprite.Draw(p.x + 40, p.y, 2, kFacingRight);
                u->motion = kReadyMotion;
            } else {
                // The figure is already drawn in this iteration, so a motion set here can reach it
                // on the next call at the earliest.
                u->motion = 0;
            }
            if (s == g_HostSlot) {
                g_WaitingSheet.Draw(p.x + 99, p.y, 62, kFacingRight);
                // The host starts the match and has no ready state, so the flag is cleared each
                // time. As this follows the mark's test, a flag set elsewhere can still show once.
                room.ready[s] = 0;
            }
        }
        if (IsLocalHost() && !ChatTyping() && s != g_OwnSlot) SeatHostControls(s, p, practice);
    }
    // 6. the bots stand on team B's seats
    if (practice)
        for (int k = 0; k < kBotSeats; ++k) {
            const SeatPlace p = SeatPosition(kRoomTeamSeats + k);
            GetBotManager().PlaceBot(kFirstBotRow + k, p.x + 67, p.y + 93);
        }
    // 7.
    for (int s = 0; s < kRoomSeats; ++s) {
        // Balloons get their own pass so that seats drawn later can't cover them.
        if (room.players[s] < 0) continue;
        const SeatPlace p = SeatPosition(s);
        UserDraw::DrawChatBalloon(room.players[s], p.x + 67, p.y + 93, kStateWaitingRoom);
    }
    // 8. map preview
    const BattleMapRecord& map = FindBattleMap(e.category, e.variant);
    g_WaitingSheet.Draw(318, 253, map.previewFrame, kFacingRight);
    DrawTextCenteredF(400, 322, "%s", BattleMapName(map));
    // 9, 10.
    if (practice) g_WaitingSheet.Draw(29, 148, 93, kFacingRight);
    if (local) DrawCharacterGrid(*local, practice);
    // 11.
    for (int s = 0; s < kRoomSeats; ++s)
        if (room.players[s] >= 0) DrawHoverCard(s, SeatPosition(s));
    // 12.
    DrawButtonHover(kRoomCloseButton, 49, 50, g_ButtonSprite);
    g_ButtonSprite.Draw(kRoomCloseButton.left, kRoomCloseButton.top, 48, kFacingRight);
    if (RoomInvitesOpen()) DrawInviteButton();
    if (!practice) {
        g_KindPrevButton.Process(0, g_WaitingSheet);
        g_KindNextButton.Process(0, g_WaitingSheet);
    }
    g_MapPrevButton.Process(0, g_WaitingSheet);
    g_MapNextButton.Process(0, g_WaitingSheet);
    // 13.
    if (!g_CycleStarted || now - g_CycleStart >= kCycleMs) {
        g_CycleStarted = true;
        g_CycleStart = now;
    }
    // Both blinks advance even while the player is typing, so they don't freeze with the buttons.
    g_ReadyBlink.Step(now);
    g_StartBlink.Step(now);
    // 14.
    if (!ChatTyping()) {
        for (int level = 0; level < 3; ++level) {
            if (g_DifficultyButtons[level].Process(kMouseClick, g_WaitingSheet)) room.botDifficulty = static_cast<uint8_t>(level);
        }
        static const int kChosenX[3] = {316, 373, 430};
        // Values of 3 or more fall back to 0, which keeps the array index in range. Level 1 gives
        // x 373 with frame 82, overlaid by 81 in the first half of each second.
        const int level = room.botDifficulty < 3 ? room.botDifficulty : 0;
        g_WaitingSheet.Draw(kChosenX[level], 488, 80 + 2 * level, kFacingRight);
        if (now - g_CycleStart < 500) g_WaitingSheet.Draw(kChosenX[level], 488, 79 + 2 * level, kFacingRight);
        // While a request is pending neither button is processed, so it can't be sent twice from
        // here; the next step draws a fixed frame in their place.
        if (!room.requestPending) {
            if (!IsLocalHost()) {
                g_ReadyButton.Process(0, g_WaitingSheet);
                if (!room.ready[g_OwnSlot] && g_ReadyBlink.shown) g_WaitingSheet.Draw(316, 392, 8, kFacingRight);
            } else {
                g_StartButton.Process(0, g_WaitingSheet);
                // The start button blinks only once nobody is left unready and the room's player
                // count isn't 1.
                if (!room.IsAnyoneNotReady() && e.playerCount != 1 && g_StartBlink.shown)
                    g_WaitingSheet.Draw(316, 392, 5, kFacingRight);
            }
        }
    }
    // 15.
    if (room.requestPending) g_WaitingSheet.Draw(316, 392, room.requestedAsHost ? 4 : 7, kFacingRight);
    // 16.
    if (local && local->HasCharacter(24, true) && !StrictlyInside(MouseX(), MouseY(), 456, 75, 488, 106)) {
        // Steps count draws, not milliseconds, and run from 1 to 120 before wrapping. Frames
        // change at 4, 9 and 19, so 115 holds from 19 through step 3 of the next round.
        g_MarkerStep = g_MarkerStep >= 120 ? 1 : g_MarkerStep + 1;
        if (g_MarkerStep == 4) g_MarkerFrame = 122;
        else if (g_MarkerStep == 9) g_MarkerFrame = 123;
        else if (g_MarkerStep == 19) g_MarkerFrame = 115;
        g_WaitingSheet.Draw(456, 75, g_MarkerFrame, kFacingRight);
    }
    // 17.
    HandClickToPicker();
    // Input is processed before drawing, so the menus show this call's changes, and they come last
    // to lie on top.
    ProcessMenuInput();
    DrawMenus();
}
