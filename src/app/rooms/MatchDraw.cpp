/*
 * Draws a running match, back to front: backdrop, map and particles, then the match itself, then
 * missiles, projectiles, status bars, chat and menus. DrawMatch picks what belongs to the room by
 * its category and the map's mode, with the fighters over the boards and markers and the scores
 * over the fighters. Drawing is not free of side effects: it counts down banners, steps the ball
 * and spectator animations, takes tag requests, tests hits on gatekeepers and reacts to Space. It
 * is therefore meant to run once a frame.
 */
#include <algorithm>

#include "app/social/ChatPanel.h"
#include "app/social/QuestWindowMenus.h"
#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "app/kit/RandBelow.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "effects/ParticleSystem.h"
#include "enemies/Bot.h"
#include "enemies/EnemyLoop.h"
#include "enemies/MissileManager.h"
#include "fight/FighterMessages.h"
#include "fight/GateJewelModes.h"
#include "fight/Projectiles.h"
#include "fight/TeamModes.h"
#include "hud/QuickSlots.h"
#include "hud/StatusBar.h"
#include "hud/UserDraw.h"
#include "media/Display.h"
#include "media/Ani.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatCommand.h"
#include "messages/ChatMessage.h"
#include "platform/Clock.h"
#include "player/BuffLookup.h"
#include "player/CharacterAssetSet.h"
#include "player/FighterDispatch.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/InputField.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/BattleRoomTables.h"
#include "world/MapClass.h"
#include "world/QuizZone.h"
#include "world/Room.h"
#include "world/RoomMatchState.h"
#include "world/WorldRows.h"

namespace {
constexpr int kHpBarWidth = 59;
constexpr int kEmptyLineSteps = 400;
struct MapPoint {
    int x, y;
};
// Where the practice arena's spectators stand on its map.
constexpr MapPoint kPracticeSpectators[3] = {{94, 694}, {1013, 673}, {1318, 568}};
// ... and the volleyball arena's.
constexpr MapPoint kVolleyballSpectators[3] = {{94, 490}, {1013, 463}, {1318, 325}};
int g_EmptyLineCounter = 0;
constexpr int kGaugeMin = 4, kGaugeMax = 34;
constexpr uint32_t kComboMs = 3000;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// Shows one team's seats on the left and the other's on the right, two boards across and 48 pixels
// a row. Empty seats are skipped and the rest close up, so the fourth occupied seat (k = 3) stands
// in the second column at rowsTop + 48.
void DrawBoards(int firstLeftSeat, int firstRightSeat, int top, int rowsTop, bool backgrounds) {
    if (backgrounds) {
        g_RoomMarkSprite.DrawAlpha(16, top, 58, kFacingRight, 70);
        g_RoomMarkSprite.DrawAlpha(461, top, 59, kFacingRight, 70);
    }
    auto column = [&](int first, int x0, int x1) {
        int k = 0;
        for (int s = first; s < first + kRoomTeamSeats; ++s) {
            if (g_Room.players[s] < 0) continue;
            DrawKoScoreboard(k % 2 ? x1 : x0, rowsTop + 48 * (k / 2), s);
            ++k;
        }
    };
    column(firstLeftSeat, 26, 184);
    column(firstRightSeat, 471, 629);
}

void DrawScores() {
    g_GameSheet.Draw(308, 0, 3, kFacingRight);
    DrawDigits(341, 9, 16, 17, g_TeamScoreA, g_RoomMarkSprite, 0);
    DrawDigits(429, 9, 16, 27, g_TeamScoreB, g_RoomMarkSprite, 0);
}

void DrawMatchClock() {
    if (g_Room.secondsLeft <= 0) return;
    DrawDigits(373, 43, 20, 47, g_Room.secondsLeft / 60, g_RoomMarkSprite, 0);
    DrawDigits(406, 43, 20, 47, g_Room.secondsLeft % 60, g_RoomMarkSprite, 0);
    g_RoomMarkSprite.Draw(397, 53, 57, kFacingRight);
}

void DrawFighters(const RoomListEntry& e) {
    const int local = g_localUserIndex;
    // one fighter a team: the bench stays off the picture
    const bool oneAtATime = IsOneAtATimeRoom(e.category, e.extra);
    const bool quiz = e.category == kCategoryQuiz;
    for (int s = 0; s < kRoomSeats; ++s) {
        const int row = g_Room.players[s];
        // The local player is left out here and drawn after the loop, so it stands over the
        // others. It also appears without a confirmed seat, which the others need.
        if (row < 0 || g_Room.confirmedPlayers[s] < 0 || row == local) continue;
        if (oneAtATime && !IsShownInTeamMode(g_Room, s)) continue;
        if (quiz && RoomQuiz::OthersHidden()) continue;
        const User* u = FighterRow(row);
        if (!u) continue;
        UserDraw::Draw(row, u->x - GetMapViewX(), u->y - GetMapViewY(), g_Room.teams[s], g_Room.firstCharacters[s], 0);
        if (quiz) DrawTextCenteredF(u->x - GetMapViewX(), u->y - GetMapViewY() - 120, "%d", u->resultCount1);
    }
    const User* me = LocalUser();
    if (!me) return;
    if (oneAtATime && !IsShownInTeamMode(g_Room, g_OwnSlot)) return;
    UserDraw::Draw(local, me->x - GetMapViewX(), me->y - GetMapViewY(), g_Room.teams[g_OwnSlot], -1, 0);
    if (quiz && !RoomQuiz::OthersHidden())
        DrawTextCenteredF(me->x - GetMapViewX(), me->y - GetMapViewY() - 120, "%d", me->resultCount1);
    // A fighter can be shown without being its team's current one; it then gets its picture but no
    // marker.
    if (oneAtATime && !IsCurrentFighter(g_Room, g_OwnSlot)) return;
    // World coordinates are passed here, unlike the calls above, which take the map view off
    // first.
    if (e.category != kCategoryQuiz && g_pUiState) g_pUiState->DrawPlayerMarker(me->x, me->y - me->bodyHeight - 63);
}

// Space in category 1: the local player takes its other character.
void SwapLocalCharacter() {
    User* u = LocalUser();
    // The swap is refused unless the current or the saved action is standing, so it cannot cut
    // into another action.
    if (!u || !g_pGame || (u->actionState != kActStand && u->savedActionState != kActStand)) return;
    // Any slot other than 2 counts as 1, and 3 minus the slot gives the other: 1 becomes 2, 2
    // becomes 1.
    const int from = u->tagSlot == 2 ? 2 : 1, to = 3 - from;
    u->tagSlot = static_cast<uint8_t>(to);
    // Screen y grows downwards, so this lifts the new character 40 pixels.
    u->y = static_cast<int16_t>(u->y - 40);
    // The two characters keep separate HP. The leaving one's is stored before u->hp is
    // overwritten, and is read back on the next swap: leave with 120, and 120 is there on return.
    g_pGame->fullHp[from - 1] = u->hp;
    u->hp = g_pGame->fullHp[to - 1];
    const int seat = g_OwnSlot;
    const int type = g_pGame->roomCharacters[to - 1];
    // The seat's character has to follow the swap, because the KO board takes its face from this
    // array.
    g_Room.firstCharacters[seat] = static_cast<uint8_t>(type);
    u->SetCharacterType(type);
    TakeBaseStats(*u);
    SetUserCharacterType(g_localUserIndex, type, 0);
    // the others draw the new fighter with its own HP
    SendUdpStatsUpdate(type, u->hp);
}

// Each spectator steps its animation and stands at its map point; its frames
// come from the room sheet, as the match's other pictures.
void DrawSpectators(const MapPoint (&points)[3]) {
    for (int i = 0; i < 3; ++i) {
        g_SpectatorAnis[i].Play(0, true);
        g_SpectatorAnis[i].Draw(points[i].x - GetMapViewX(), points[i].y - GetMapViewY(), kFacingRight, &g_RoomMarkSprite);
    }
}

// Boss mode: a ring under each team's boss member and its team's mark over its head.
void DrawBossMarkers(const Room& room) {
    const Sprite* party = &InterfacePartySheet();
    for (int s = 0; s < kRoomSeats; ++s) {
        const int row = room.players[s];
        const User* u = row >= 0 ? FighterRow(row) : nullptr;
        // bossMembers holds user rows, not seats, so the comparison is with row. The seat is still
        // needed below for the team.
        if (!u || (row != room.bossMembers[0] && row != room.bossMembers[1])) continue;
        const int x = u->x - GetMapViewX(), y = u->y - GetMapViewY();
        party->Draw(x - 42, y - 20, 0, kFacingRight);
        g_RoomMarkSprite.Draw(x - 28, y - 130, room.teams[s] == kTeamA ? 86 : 87, kFacingRight);
    }
}

// The hits the local player lands (not the key chain's combo), shown until
// three seconds after the last.
void DrawCombo() {
    ComboCounter& c = g_LocalCombo;
    if (!c.active) return;
    // The counter is switched off here, by the drawing, when more than kComboMs has passed since
    // the last hit.
    if (timeGetTime() - c.lastHitTime > kComboMs) {
        c.active = 0;
        return;
    }
    const Sprite& numbers = InterfaceNumberSheet();
    numbers.Draw(25, 180, 10, kFacingRight);
    DrawDigits(150, 180, 50, 0, c.count, numbers, 0);
}
}  // namespace

// Width in pixels of the HP part of a KO board. The percent is cut to a whole number before
// scaling: 50 of 100 gives 29 of the 59 pixels, and 1 of 300 gives 0. There is no upper limit, so
// HP above the maximum gives more than 59, and clearly negative HP gives a negative width, which
// the caller must skip.
int KoHpBarWidth(int hp, int maxHp) {
    if (maxHp <= 0) return 0;
    const int percent = hp * 100 / maxHp;
    return percent * kHpBarWidth / 100;
}

// The difference of the two rolls makes the gauge's end flicker. A gauge of 20 with rolls 4 and 1
// is drawn 23 wide; a gauge of 40 with equal rolls is held at 34, so the flicker never leaves the
// range 4 to 34.
int KoGaugeWidth(int gauge, int rollA, int rollB) { return std::clamp(gauge + rollA - rollB, kGaugeMin, kGaugeMax); }

void DrawKoScoreboard(int x, int y, int seat) {
    if (seat < 0 || seat >= kRoomSeats) return;
    const User* u = FighterRow(g_Room.players[seat]);
    if (!u) return;
    // Looked up on the first call that gets this far and kept from then on. If that lookup finds
    // nothing, the boards go without faces for the rest of the run.
    static const Sprite* const faces = FindInterfaceSheet(".\\Data\\SlotKao.spr");
    if (faces) faces->Draw(x, y, g_Room.firstCharacters[seat], kFacingRight);
    if (IsOperatorAccount(u->accountId.c_str()))
        DrawTextOutlined(x + 43, y + 28, Text("_TEXT_OPERATOR__", "[운영자]"), kGreen, kBlack);
    else
        DrawTextF(x + 43, y + 28, "%s", u->nickname);
    const Sprite& bar = InterfaceBarSheet();
    bar.Draw(x + 62, y + 2, 4, kFacingRight);
    // Rolled in separate statements because C++ leaves the order of argument evaluation open; this
    // way the first roll is always the one added.
    const int a = RandBelow(5);
    const int b = RandBelow(5);
    bar.DrawLeftPart(x + 62, y + 2, 3, KoGaugeWidth(g_Room.gauges[seat], a, b));
    const User* local = LocalUser();
    // The local player's own board is picked out by account, not by seat or row.
    const COLORREF colour = local && local->accountId == u->accountId ? kGreen : kWhite;
    DrawTextColorF(x + 110, y + 7, colour, "%s", "KO/KO'd");
    DrawTextColorF(x + 110, y + 19, colour, "%02d  %02d", u->resultCount1, u->resultCount2);
    const int width = KoHpBarWidth(u->hp, u->GetMaxHp());
    if (width >= 0) {
        const uint8_t team = g_Room.teams[seat];
        // The bar's frame follows the team: 1 for team A, 2 for any team B seat, 0 for a seat in
        // neither.
        bar.DrawLeftPart(x + 45, y + 19, team == kTeamA ? 1 : team == kTeamB ? 2 : 0, width);
    }
}

void MatchBackdropOffset(int& ox, int& oy) {
    ox = oy = 0;
    const int w = g_BackgroundSprite.GetWidth(0), h = g_BackgroundSprite.GetHeight(0);
    const MapClass& map = g_RoomMap;
    // a view above or left of the map's corner would leave the page's edge undrawn
    const int cameraX = std::max(0, GetMapViewX()), cameraY = std::max(0, GetMapViewY());
    // The backdrop slides in proportion to the camera, so its far edge meets the screen's when the
    // camera reaches the map's end. With a backdrop 200 wider than the screen and 800 pixels of
    // camera travel, a camera at 400 gives an offset of 100. A backdrop no larger than the screen
    // stays at 0, and the floor of 1 keeps a map no wider than the screen from dividing by zero.
    if (w > g_ScreenWidth) ox = (w - g_ScreenWidth) * cameraX / std::max(1, (map.max_x - 1) * 32 - g_ScreenWidth);
    if (h > g_ScreenHeight) oy = (h - g_ScreenHeight) * cameraY / std::max(1, (map.max_y - 1) * 32 - g_ScreenHeight);
}

void DrawMatchScreen() {
    FetchPagePointer(1);
    int ox, oy;
    MatchBackdropOffset(ox, oy);
    g_BackgroundSprite.Draw(-ox, -oy, 0, kFacingRight);
    g_RoomMap.Draw();
    ParticleSystem::Instance().Draw();
    DrawMatch(g_Room);
    GetEnemyMissileManager().DrawAll();
    GetProjectileManager().Draw();
    if (BuffLookup* buffs = GameData::Instance()->GetBuffLookup()) buffs->DrawBuffBar(386, 514);
    DrawLocalStatusBar();
    g_QuickSlotBar.Draw();
    // now and then an empty line moves the battle log on
    if (g_EmptyLineCounter > kEmptyLineSteps) {
        g_EmptyLineCounter = 0;
        AddEmptyChatLine(g_ChatTab, kChatTargetRoomMatch);
    }
    ++g_EmptyLineCounter;
    // the typing map's line for the words
    const RoomListEntry& room = CurrentRoomEntry();
    // In the typing mode the input field takes the place of the match chat line, so the two are
    // never drawn together.
    if (FindBattleMap(room.category, g_MatchMapIndex).mode == kModeTyping) DrawInputField(193, 509, 50, 0xFFFFFF);
    else if (g_pGame && g_pGame->inputDisabled) DrawMatchChatLine();
    DrawChatPanel();
    const RoomListEntry& e = CurrentRoomEntry();
    if (g_pGame) {
        // The count goes down by one a draw, so the banner's time is measured in frames. In a quiz
        // room it is neither drawn nor counted down.
        if (e.category != kCategoryQuiz && g_pGame->matchBannerFrames > 0) {
            g_GameSheet.Draw(179, 241, 0, kFacingRight);
            --g_pGame->matchBannerFrames;
        }
        // The knockout picture comes first; the sign for a local player out of play waits until
        // this count has run out.
        if (g_pGame->knockoutCounter > 0) {
            g_GameSheet.Draw(297, 236, 1, kFacingRight);
            --g_pGame->knockoutCounter;
        } else if (!g_MatchInPlay && e.playerCount > 2 && e.extra != kExtraOneAtATime) {
            g_RoomMarkSprite.Draw(312, 90, 0, kFacingRight);
        }
    }
    // Menus come last so that they lie over everything else on the page.
    ProcessMenuInput();
    DrawMenus();
}

// Draws the match's own layer in a fixed order and handles the input tied to it. Later calls cover
// earlier ones, so moving a call changes what hides what. The one early return, for the bench,
// comes after all drawing is done.
void DrawMatch(Room& room) {
    // the quest panel first: the boards and the fighters stand over it
    DrawQuestHud();
    const RoomListEntry& e = CurrentRoomEntry();
    const BattleMapRecord& map = FindBattleMap(e.category, g_MatchMapIndex);
    const bool tab = IsPhysicalKeyDown(VK_TAB);
    if (tab && (e.category == 1 || e.category == 2 || e.category == kCategoryModes)) DrawBoards(0, kRoomTeamSeats, 2, 37, true);
    if (IsOneAtATimeRoom(e.category, e.extra)) {
        DrawTeamModeHud(room);
        // Done before DrawFighters, which asks the room which fighters are to be shown.
        TakeTagRequest(room);
    }
    if (e.category >= 3 && e.category <= 5 && tab) {
        // With a higher extra value the boards stand 74 pixels further down.
        if (e.extra <= 3) DrawBoards(0, kRoomTeamSeats, 2, 37, true);
        else DrawBoards(0, kRoomTeamSeats, 76, 111, true);
    }
    if (e.category == kCategoryMonsters || map.mode == kModeMonsterHunt) DrawEnemies();
    // Drawn before the fighters, who therefore pass in front of the gatekeepers.
    if (e.category == kCategoryFixedGames && map.mode == kModeCastle) DrawGatekeepers();
    if (e.category == kCategoryFixedGames && map.mode == kModeVolleyball && e.variant == 3)
        DrawSpectators(kVolleyballSpectators);
    if (e.category == kCategoryModes && map.mode == kModeBoss) DrawBossMarkers(room);
    if (e.category == kCategoryPractice) {
        if (e.variant == 1) DrawSpectators(kPracticeSpectators);
        if (const User* me = LocalUser(); me && me->level < 15) g_RoomMarkSprite.Draw(5, 0, 88, kFacingRight);
        GetBotManager().DrawAll();
    }
    DrawFighters(e);
    if (map.suddenDeath) {
        g_ThrowingStars.Draw(g_RoomMarkSprite);
        DrawMatchClock();
    }
    if (e.category == kCategoryModes) {
        if (map.mode == kModeMissile) g_ThrowingStars.DrawMissileMode(g_RoomMarkSprite);
        else if (map.mode == kModeJewel) DrawGem();
        else if (map.mode == kModeTyping) g_Room.DrawWordRain();
        else if (map.mode == kModeMonsterHunt) DrawScores();
        else if (map.mode == kModeRace)
            DrawTextCenteredColorF(400, 525, kGreen, "%s %s", Text("_TEXT_EXTRA_MODE_01__", "SPACE키 : 점프합니다"),
                                   Text("_TEXT_EXTRA_MODE_02__", "TAB키 : 팀원정보"));
    }
    if (e.category == kCategoryTimedKo) {
        DrawScores();
        // Draws the number that belongs to the room's setting, 50 or 99, between the two scores.
        // Other values of extra show none.
        if (e.extra == 0) DrawDigits(396, 16, 15, 37, 50, g_RoomMarkSprite, 0);
        else if (e.extra == 1) DrawDigits(386, 16, 15, 37, 99, g_RoomMarkSprite, 0);
    }
    if (e.category == kCategoryQuiz) {
        RoomQuiz::Draw(e.variant);
        // the quiz board does not hide the teams' boards
        if (tab) DrawBoards(0, kRoomTeamSeats, 2, 37, true);
    }
    if (e.category == kCategoryFixedGames && map.mode != kModeCastle) {
        DrawScores();
        const int target = map.mode == kModeVolleyball ? 10 : 5;
        // A two-digit number starts 8 pixels further left to stay in the middle: 10 is drawn from
        // 388, 5 from 396.
        DrawDigits(target >= 10 ? 388 : 396, 16, 15, 37, target, g_RoomMarkSprite, 0);
        // Steps the ball's animation once a draw, in the modes that have a ball.
        if (map.mode == kModeSoccer || map.mode == kModeVolleyball) AdvanceBallFrames(map.mode);
    }
    if (e.category == kCategoryFixedGames && map.mode == kModeCastle) {
        DrawGateHpBars();
        // Hits on the gatekeepers are tested from the drawing, so they depend on this screen being
        // drawn.
        HitTestGatekeepers(room);
    }
    if (e.category == kCategoryModes && map.mode == kModeRace) DrawModeCountdown();
    DrawCombo();
    if (g_pGame && g_pGame->matchStarted) {
        if (e.category == kCategoryTagPair)
            DrawTextCenteredColorF(400, 525, kGreen, "%s, %s", Text("_TEXT_GAME_START01__", "TAB키 : 팀원정보"),
                                   Text("_TEXT_GAME_START02__", "SPACE키 : 다른 캐릭으로 태그를 합니다"));
        else if (e.category >= 3 && e.category <= 5 && e.extra == kExtraOneAtATime) {
            DrawTextCenteredColorF(400, 525, kGreen, "%s, %s", Text("_TEXT_GAME_START01__", "TAB키 : 팀원정보"),
                                   Text("_TEXT_GAME_START03__", "SPACE키 : 다른 유저랑 태그를 합니다"));
            // the bench draws nothing more
            if (!IsCurrentFighter(room, g_OwnSlot)) return;
        }
    }
    if (e.category == kCategoryTagPair && KeyPressed(VK_SPACE)) {
        // The press is used up before the swap, so one press does not swap back on the next frame.
        ConsumeKeyPress(VK_SPACE);
        SwapLocalCharacter();
    }
}
