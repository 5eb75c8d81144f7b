/*
 * Prepares a match and runs the loading screen. On its first pass the screen loads the map,
 * enemies, members and sheets through LoadMatchResources, then g_LoadingPhase leads it through the
 * messages to the others: 0 loads, -1 reports the start, -10 waits, -2 reports that loading is
 * done once the peer link is over, -3 lets things settle and -4 ends the sequence. The step from
 * -10 to -2 is not made by the loading screen itself. The members' HP is set to kLoadedHp during
 * loading, and RestoreRoomPlayersHp gives the playing values.
 */
#include <string>

#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "enemies/Bot.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemySlots.h"
#include "items/ItemUseState.h"
#include "hud/UserDraw.h"
#include "media/Ani.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatCommand.h"
#include "messages/ChatLog.h"
#include "online/peer/PeerLink.h"
#include "platform/Clock.h"
#include "player/CharacterAssetSet.h"
#include "player/LevelTable.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "world/BattleRoomTables.h"
#include "world/MapClass.h"
#include "world/QuizZone.h"
#include "world/Room.h"
#include "world/RoomMatchState.h"
#include "world/RoomRequests.h"
#include "world/WorldRows.h"

// Shared with the match drawing, which steps and draws these. They are loaded for the practice
// arena and the two ball modes.
Ani g_SpectatorAnis[3];

namespace {
constexpr int kStartY = 54;
constexpr int kSpectatorSlots = 21;

// One loading tip at a time in a band under the members' rows: the next tip
// every few seconds, and each loading goes on from the tip the last one showed.
constexpr uint32_t kLoadingTipMs = 4000;
// The band is 40 pixels high, from 546 to 586: 6 above the text, two lines of 14, and 6 below.
constexpr int kTipLeft = 100, kTipRight = 700, kTipTop = 546, kTipLineHeight = 14, kTipLines = 2;
int g_LoadingTip = -1;
uint32_t g_LoadingTipTime = 0;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

const char* ResultPictureName(int type) {
    static const char* const kNames[25] = {
        "Result_Cro.spr",        "Result_Marshall.spr",        "Result_Caribbean.spr",       "Result_KangHyuk.spr",
        "Result_Chris.spr",      "Result_Hikaru.spr",          "Result_Goliat.spr",          "Result_Ryol.spr",
        "Result_Tien.spr",       "Result_Kyle.spr",            "Result_Saryoonbi.spr",       "Result_Raizin.spr",
        "Result_Cro_Up01.spr",   "Result_Marshall_Up01.spr",   "Result_Caribbean_Up01.spr",  "Result_KangHyuk_Up01.spr",
        "Result_Chris_Up01.spr", "Result_Hikaru_Up01.spr",     "Result_Goliat_Up01.spr",     "Result_Ryol_UP01.spr",
        "Result_Tien_UP01.spr",  "Result_Kyle_Up01.spr",       "Result_Sarb_Up01.spr",       "Result_Raizin_Up01.spr",
        "Result_Ryusei.spr",
    };
    // Types out of range get the first picture. The table has 25 names, so kFighterRobot must not
    // be larger than 25.
    return type >= 0 && type < kFighterRobot ? kNames[type] : kNames[0];
}

const char* LoadingTipText(int tip) { return Text(LoadingTips[tip].key, LoadingTips[tip].utf8); }

// The first tip after the given one that the text table has words for; -1 when none has.
int NextLoadingTip(int after) {
    // The search wraps round and tries the given tip last, so a single usable tip is found again.
    // Starting from -1 it begins at tip 0.
    for (int k = 1; k <= kLoadingTipCount; ++k) {
        const int tip = (after + k) % kLoadingTipCount;
        if (*LoadingTipText(tip)) return tip;
    }
    return -1;
}

void DrawLoadingTip() {
    if (g_LoadingTip < 0) return;
    const WrappedText wrapped = WrapText(0, kTipRight - kTipLeft - 20, LoadingTipText(g_LoadingTip), kTipLines);
    FillBoxHalfBlend(kTipLeft, kTipTop, kTipRight, kTipTop + 12 + kTipLines * kTipLineHeight, MakeColor16(0, 0, 0));
    // Centres the lines in the band: two lines start at 552, a single one 7 pixels lower at 559.
    int y = kTipTop + 6 + (kTipLines - static_cast<int>(wrapped.lines.size())) * kTipLineHeight / 2;
    for (const std::string& line : wrapped.lines) {
        DrawTextCenteredF((kTipLeft + kTipRight) / 2, y, "%s", line);
        y += kTipLineHeight;
    }
}

void LoadFromSprite0003(Sprite& sheet, const char* name) {
    const std::string path = std::string(".\\Data\\") + name;
    // These sheets are loaded anew for each match, so the last match's frames are let go first.
    sheet.Release();
    sheet.Load(path.c_str(), name, ".\\Data\\", "Sprite0003.ark");
}

void LoadSpectators() {
    for (int i = 0; i < 3; ++i) {
        const std::string name = "VolleyMapNpc" + std::to_string(i) + ".ani";
        const std::string path = ".\\Data\\" + name;
        g_SpectatorAnis[i].Load(path.c_str(), name.c_str(), kSpectatorSlots, ".\\Data\\", "Ani0001.ark");
    }
}

struct StartPlace {
    int x, y;
};

// Start positions of the occupied slots by the map's layout; -1 x leaves the slot as it is.
void StartPositions(int layout, StartPlace (&out)[kRoomSeats]) {
    // Layout 0 places by seat number, so empty seats leave gaps; layouts 4 and 7 place by the
    // count of occupied seats and close up. With a map 53 tiles wide, layout 0 puts seat 3 at 50 +
    // 3 * 80 = 290.
    const MapClass& map = g_RoomMap;
    const int w = map.max_x, h = map.max_y;
    int k = 0, a = 0, b = 0;
    for (int s = 0; s < kRoomSeats; ++s) {
        out[s] = {-1, 0};
        if (g_Room.players[s] < 0) continue;
        switch (layout) {
        case 0: out[s] = {50 + s * ((w - 3) * 32 / 20), kStartY}; break;
        case 2:
            // Team B lines up from the right edge inwards and everyone else from the left, 70
            // pixels apart. On a map 53 tiles wide the first two of team B stand at 1564 and 1494.
            if (g_Room.teams[s] == kTeamB) out[s] = {(w - 1) * 32 - 100 - 70 * b++, kStartY};
            else out[s] = {100 + 70 * a++, kStartY};
            break;
        case 4: out[s] = {65 + k * ((w - 3) * 32 / 6), (h - 7) * 32}; break;
        // One member under another, 192 pixels or six tiles apart: 158, 350, 542 and so on.
        case 7: out[s] = {65, 158 + k * 192}; break;
        default: break;
        }
        ++k;
    }
}

// Clears what the last match left behind. It has to run before the map and mode setup, which write
// the rules and the countdown again.
void ResetMatchState() {
    g_Ball.lastSender = -1;
    g_Room.reward.picked = 0;
    g_Room.reward.resultReceived = 0;
    g_Room.reward.gainsReceived = 0;
    g_MatchEnded = 0;
    if (g_pGame) g_pGame->inputDisabled = 0;
    SetAllMatchUseFlags();
    g_RoomDrops.Clear();
    g_ThrowingStars.Clear();
    if (g_pGame) {
        g_pGame->matchStarted = 0;
        g_pGame->matchBannerFrames = 0;
        for (uint8_t& rule : g_pGame->matchRules) rule = 0;
        g_pGame->knockoutCounter = 0;
        g_pGame->knockedOut = 0;
        g_pGame->matchLoadTime = timeGetTime();
    }
    g_TeamScoreA = 0;
    g_TeamScoreB = 0;
    g_Room.allDownCounter = 0;
    g_Room.ConfirmSlots();
    // Five minutes as the default; LoadMatchResources replaces it for the missile and jewel modes.
    g_ModeCountdown = 300;
    g_CountdownReported = 0;
}

void LoadBattleMap(const BattleMapRecord& map) {
    LoadBackgroundSprite(map.backdrop, "", "");
    const std::string mapPath = std::string(".\\Data\\") + map.mapFile;
    const std::string tilePath = std::string(".\\Data\\") + map.tileFile;
    g_RoomMap.LoadMap(mapPath.c_str(), map.mapFile, ".\\Data\\", "MapTil.ark");
    g_RoomMap.LoadTiles(tilePath.c_str(), map.tileFile, ".\\Data\\", "MapTil.ark");
    // Copies the map's four rules over the zeros from ResetMatchState, so the reset must come
    // first.
    if (g_pGame)
        for (int i = 0; i < 4; ++i) g_pGame->matchRules[i] = map.rules[i];
    // A negative track number leaves the music as it is.
    if (map.music >= 0) PlayMusicTrack(map.music, 0);
}

// The monster modes' enemies stand where the room placement file puts them.
void PlaceRoomMonsters() {
    ResetAllEnemies();
    for (Sprite& sheet : g_BossSprites) sheet.Release();
    LoadEnemySpawnFile(kRoomPlacementPath, kRoomPlacementName, kDataFolder, kZoneDataArchive);
    for (int n = 0; n < kPlacementSpawnCount; ++n) {
        Enemy* e = EnemySlot(n);
        // An entry of type -1 is an empty place. The slot number is also the index of its spawn
        // entry.
        if (!e || g_EnemySpawns[n].type == -1) continue;
        e->Spawn(n, 0, -1);
        e->ApplyRecord(n);
    }
}

// Puts the seated users into their starting state. The character is set before the final HP, and a
// seat without a usable row is passed over.
void PrepareMembers(const StartPlace (&places)[kRoomSeats]) {
    for (int s = 0; s < kRoomSeats; ++s) {
        const int row = g_Room.players[s];
        User* u = row >= 0 && row < kPlaceUserCount ? FighterRow(row) : nullptr;
        if (!u) continue;
        if (places[s].x >= 0) {
            u->x = static_cast<int16_t>(places[s].x);
            u->y = static_cast<int16_t>(places[s].y);
        }
        u->motion = 0;
        u->SetHp(u->GetMaxHp(), row);
        u->resultCount1 = 0;
        u->resultCount2 = 0;
        u->PlaceCompanionOverHead();
        u->beastForm = 0;
        u->SetCharacterType(0);
        u->SetCharacterType(g_Room.firstCharacters[s]);
        SetUserCharacterType(row, g_Room.firstCharacters[s], 0);
        // The confirmed pair is copied from the current choice, so both agree when the match
        // begins.
        g_Room.confirmedFirst[s] = g_Room.firstCharacters[s];
        g_Room.confirmedSecond[s] = g_Room.secondCharacters[s];
        // Replaces the full HP set above; RestoreRoomPlayersHp later gives the values for play.
        u->SetHp(kLoadedHp, row);
        u->actionState = 0;
        u->savedActionState = 0;
        u->ResetAction();
        // Slot 1 goes with the first character set above and with fullHp[0], which is how the tag
        // swap reads them.
        u->tagSlot = 1;
        u->horizontalImpulse = 0;
        for (DustEffect& d : u->dustEffects) d.ClearAlive();
        ResetMatchStats(row);
    }
    if (g_pGame) g_pGame->fullHp[0] = g_pGame->fullHp[1] = kLoadedHp;
}

void FightingOrders() {
    Room& room = g_Room;
    // Emptied first, so places beyond a team's number of members stay at kNoFightOrder.
    for (auto& order : room.fightOrders)
        for (uint8_t& entry : order) entry = kNoFightOrder;
    int count[2] = {};
    for (int s = 0; s < kRoomSeats; ++s) {
        if (room.players[s] < 0) continue;
        // Any seat not in team B counts for the first list. Members join in seat order: seats 0
        // and 2 in team A and seat 5 in team B give the lists 0, 2 and 5.
        const int team = room.teams[s] == kTeamB ? 1 : 0;
        room.fightOrders[team][count[team]++] = static_cast<uint8_t>(s);
        room.onField[s] = 0;
    }
    for (int team = 0; team < 2; ++team) {
        room.tagRequested[team] = 0;
        room.enteringSeat[team] = room.leavingSeat[team] = kNoFightOrder;
        room.enteringFlag[team] = room.leavingFlag[team] = 0;
    }
    room.entryHeight = kEntryHeight;
}
}  // namespace

void ResetMatchStats(int row) {
    User* u = FighterRow(row);
    if (!u) return;
    u->resultCount1 = 0;
    u->resultCount2 = 0;
    u->resultPoints = 0;
    u->resultExpBase = u->exp;
    // the top level has no next one: its own threshold stands in
    u->resultExpNext = GetExpForLevel(u->level > 64 ? u->level : u->level + 1);
    u->resultExpShown = 0;
}

// Sets up everything for the match on the given map. The map is loaded early because start
// positions, the bots' place and the ball's place are worked out from its size.
void LoadMatchResources(int mapIndex) {
    ResetMatchState();
    RoomListEntry& e = CurrentRoomEntry();
    const BattleMapRecord& map = FindBattleMap(e.category, mapIndex);
    LoadBattleMap(map);
    if (e.category == kCategoryMonsters || map.mode == kModeMonsterHunt) PlaceRoomMonsters();
    if (e.category == kCategoryQuiz) {
        QuizZone::Reset();
        QuizZone::LoadSheet();
    }
    StartPlace places[kRoomSeats];
    // The missile mode uses layout 4 whatever the map's record says.
    const int layout = e.category == kCategoryModes && map.mode == kModeMissile ? 4 : map.startLayout;
    StartPositions(layout, places);
    if (layout == 7) g_Room.ClearWordRain();
    if (e.category == kCategoryPractice) {
        // The bots start 100 pixels in from the right end of the map, at the same height as
        // members in layouts 0 and 2.
        GetBotManager().SetPositionAll((g_RoomMap.max_x - 1) * 32 - 100, kStartY);
        LoadSpectators();
    }
    if (e.category == kCategoryFixedGames && (map.mode == kModeSoccer || map.mode == kModeVolleyball)) {
        PlaceBallAtStart(g_RoomMap.max_x);
        LoadSpectators();
    }
    if (e.category == kCategoryModes) {
        if (map.mode == kModeMissile) {
            // Replaces the default of 300 from ResetMatchState; the jewel mode gets three minutes
            // instead.
            g_ModeCountdown = 0;
        } else if (map.mode == kModeJewel) {
            PlaceGemAtStart();
            g_ModeCountdown = 180;
        }
    }
    if (e.category == kCategoryFixedGames && map.mode == kModeCastle) PlaceGatekeepersAtStart();
    PrepareMembers(places);
    if (g_pGame) {
        g_pGame->SetKi(0);
        // Both of the local seat's characters are noted here, since the tag swap takes the next
        // one from this pair.
        g_pGame->roomCharacters[0] = g_Room.firstCharacters[g_OwnSlot];
        g_pGame->roomCharacters[1] = g_Room.secondCharacters[g_OwnSlot];
    }
    LoadFromSprite0003(g_ResultPicture, ResultPictureName(g_Room.firstCharacters[g_OwnSlot]));
    LoadFromSprite0003(g_GameSheet, "Game.spr");
    LoadFromSprite0003(g_MatchResultSheet, "Result.spr");
    // Unlike the three sheets above, this one is kept between matches and loaded only while it has
    // no frames.
    if (g_RoomMarkSprite.FrameCount() == 0) LoadRoomSheet();
    // the party, guild and other chat-type logs keep their lines through the match
    for (ChatLogId id : {ChatLogId::kField, ChatLogId::kWaitingRoom, ChatLogId::kRoomMatch}) GetChatLog(id).Clear();
    if (g_pGame) g_pGame->ResetHoldCounters();
    if (User* local = LocalUser()) local->comboCount = 0;
    FightingOrders();
}

void RestoreRoomPlayersHp() {
    const bool timedKo = CurrentRoomEntry().category == kCategoryTimedKo;
    for (int s = 0; s < kRoomSeats; ++s) {
        const int row = g_Room.players[s];
        User* u = FighterRow(row);
        if (!u) continue;
        // In the timed KO category all members get the same fixed HP, whatever their own maximum
        // is.
        const int hp = timedKo ? kCategoryEightHp : u->GetMaxHp();
        u->SetHp(hp, row);
        if (g_pGame) g_pGame->fullHp[0] = g_pGame->fullHp[1] = hp;
    }
}

void RunMatchLoadingScreen() {
    // Read before the loading below, so the time spent loading counts towards the first tip's four
    // seconds.
    const uint32_t now = timeGetTime();
    // All loading happens within this one call, before the page is drawn. Setting -1 keeps the
    // next pass from loading again and lets the start be reported later in this same pass.
    if (g_LoadingPhase == 0) {
        LoadMatchResources(g_MatchMapIndex);
        g_LoadingPhase = -1;
        g_LoadingTip = NextLoadingTip(g_LoadingTip);
        g_LoadingTipTime = now;
    } else if (now - g_LoadingTipTime >= kLoadingTipMs) {
        g_LoadingTip = NextLoadingTip(g_LoadingTip);
        g_LoadingTipTime = now;
    }
    FetchPagePointer(1);
    g_LoadingPicture.Draw(0, 0, 0, kFacingRight);
    DrawLoadingSlots(g_Room);
    DrawLoadingTip();
    if (g_LoadingPhase == -1) {
        g_LoadingTime = now;
        SendLoadingStarted();
        // Phase -10 matches none of the branches, so the screen just goes on drawing until the
        // phase is changed to -2.
        g_LoadingPhase = -10;
    } else if (g_LoadingPhase == -2 && !g_RoomPeerConnect) {
        // the peer link's room phase is over: every peer linked, or its time ran out and the relay serves the rest
        if (g_UdpServerCheck) SendPeriodicReauth();
        SendMatchLoadingDone();
        g_LoadingTime = now;
        g_LoadingPhase = -3;
    } else if (g_LoadingPhase == -3 && now - g_LoadingTime > kLoadingSettleMs) {
        SendLoadingSettled();
        g_LoadingPhase = -4;
    }
}

int ShownLoadingTip() { return g_LoadingTip; }

void DrawLoadingSlots(Room& room) {
    for (int s = 0; s < kRoomSeats; ++s) {
        const int row = room.players[s];
        User* u = FighterRow(row);
        if (!u) continue;
        const int column = s % 2;
        // The first team's columns are at 90 and 170 and the other's at 630 and 710, with rows 100
        // pixels apart. Seat 3 of the left team comes out at 170, 200.
        const int x = s < kRoomTeamSeats ? (column ? 170 : 90) : (column ? 710 : 630);
        const int y = 100 + 100 * ((s % kRoomTeamSeats) / 2);
        if (IsOperatorAccount(u->accountId.c_str()))
            DrawTextCenteredColorF(x, y + 2, kGreen, "%s", Text("_TEXT_OPERATOR__", "[운영자]"));
        else
            DrawTextCenteredF(x, y + 2, "%s", u->nickname);
        // Written to the user's own row before drawing, so that the teams face each other across
        // the screen.
        u->facing = s < kRoomTeamSeats ? kFacingRight : kFacingLeft;
        UserDraw::Draw(row, x, y, room.teams[s], room.firstCharacters[s], 0);
        if (room.loaded[s]) g_LoadingMark.Draw(x - 12, y + 15, 0, kFacingRight);
    }
    if (CurrentRoomEntry().category != kCategoryPractice) return;
    // In the practice room the bots fill the right side in the same grid: the third one (k = 2)
    // stands at 630, 200.
    for (int k = 0; k < kBotSeats; ++k) GetBotManager().PlaceBot(kFirstBotRow + k, k % 2 ? 710 : 630, 100 + 100 * (k / 2));
}
