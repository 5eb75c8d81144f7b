/*
 * Acts on the server's answers about moving between zones, and on dungeon joins, the party
 * directory and scripted scenes. While an answer is awaited, g_MapInfo holds the screen to return
 * to and the zone and start point asked for. A refusal puts that screen back with a message, and
 * an acceptance puts it back and starts a fade whose end action changes the zone. An answer of
 * unknown kind starts a wait instead, which UpdateZoneChangeWait has to be called repeatedly to
 * end.
 */
#include "online/place/ZoneChangeMessages.h"

#include <string>

#include "core/Game.h"
#include "core/GameState.h"
#include "enemies/EnemiesSeams.h"
#include "enemies/MissileManager.h"
#include "enemies/MissionResult.h"
#include "enemies/MissionState.h"
#include "media/TextTable.h"
#include "net/Packet.h"
#include "online/place/ArenaBoardMessages.h"
#include "online/OnlineSeams.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "player/CharacterAssetSet.h"
#include "player/CharacterSelect.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserUpkeep.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/MapInfo.h"
#include "world/SceneTimer.h"
#include "world/UserList.h"
#include "world/ArenaBoards.h"
#include "world/VisualScene.h"
#include "world/WorldRows.h"
#include "world/Zone.h"
#include "world/ZoneTable.h"

namespace {

// type 111
constexpr uint8_t kFull16 = 253, kFull50 = 254, kNeedCrystal = 255, kMemberRefused = 0, kEnter = 1,
                  kEnterConfirmed = 2, kConfirmOnly = 3, kTeamArena = 4, kColosseum = 5, kSkyZone = 6,
                  kReviveLocal = 7, kReviveOther = 8, kGuildWar = 9, kRoomRefused = 10;
constexpr int kRevivedCounter = 200;
constexpr int kGuildWarDiceSlots = 21;

// type 90
constexpr uint8_t kMemberEntered = 1, kPartyFollows = 2, kPartyFollowsToField = 3;
// type 112
constexpr uint8_t kPartyListed = 1, kPartyGone = 0;
// type 119
constexpr uint8_t kSceneStart = 1, kSceneEnd = 0;
constexpr uint32_t kCrystalPrisonScene = 7, kMissionBoardScene = 8;

// g_AnswerWaitStart has a meaning only while this is true.
bool g_AnswerWaiting = false;
uint32_t g_AnswerWaitStart = 0;

const char* Text(const char* key, const char* fallback) { return TextTable::GetInstance()->GetText(key, fallback); }

// Opens an empty box and then fills its lines, each cut to kBoxLineSize. The list must fit
// g_MessageBox.lines; the longest one used here has four entries.
void BoxLines(std::initializer_list<const char*> lines) {
    OpenMessageBox("");
    int i = 0;
    for (const char* line : lines) plat::CopyTextBounded(g_MessageBox.lines[i++], kBoxLineSize, line);
}

void RestoreState() {
    if (g_MapInfo) GAME_SUN = g_MapInfo->savedGameState;
}

// Undoes the switch to the asked zone by going back to the previous one and loading its map
// information again. If that zone has no record, the number is still put back but nothing is
// loaded. The crystal and party-member refusals do not call this and restore the screen only.
void RevertMap() {
    if (!g_MapInfo) return;
    g_MapInfo->zone = g_MapInfo->previousZone;
    const ZoneRecord* record = FindZone(g_MapInfo->zone);
    if (!record) return;
    const std::string path = ".\\data\\" + record->PROJECT;
    g_MapInfo->LoadInfo(path.c_str(), record->PROJECT.c_str(), ".\\Data\\", kMapInfoArchive);
}

// The saved screen back, and the fade that enters the asked zone at this start point.
void EnterTarget(int startPoint) {
    RestoreState();
    if (!g_MapInfo || !g_pUiState) return;
    g_pUiState->StartFade(kFadeOut);
    g_pUiState->SetFadeAction(kFadeActionChangeZone, g_MapInfo->targetZone, startPoint, 1);
}
// Uses the start point of the request. Without map information it passes 0, and the other overload
// then returns without a fade.
void EnterTarget() { EnterTarget(g_MapInfo ? g_MapInfo->targetStartPoint : 0); }

// The user comes back with 1 HP, not the maximum, and with the counter already at 200, so there is
// no fade-in.
void Revive(User& u, int row) {
    u.visible = 1;
    u.respawnCounter = kRevivedCounter;
    u.SetHp(1, row);
}

// A Sarb in its beast form asks to leave it before an arena.
void LeaveBeastForm(User& me) {
    // Cleared before the tests, so a pending change from an earlier entry does not survive when
    // this one needs none.
    g_BeastFormChangePending = 0;
    const int type = me.characterType;
    if ((type != kFighterSarb && type != kFighterSarbUp01) || me.beastForm != 1) return;
    g_BeastFormChangePending = 1;
    g_BeastFormChangeTime = timeGetTime();
    SetUserCharacterType(g_localUserIndex, -1, 0);
    SetUserCharacterType(g_localUserIndex, type, 1);
    // Asks the server for the change. beastForm itself is not touched here and stays 1 until
    // something else sets it.
    SendCharacterSelect(type, 2, 0);
}

void TeamArenaEntry(PayloadReader& in, User* me) {
    // Each declarator is finished before the next begins, so the four bytes come off in wire
    // order. Moved into the arguments of one call, their order would no longer be certain.
    const int team = GetU8(in), running = GetU8(in), scoreA = GetU8(in), scoreB = GetU8(in);
    if (me) me->team = static_cast<int8_t>(team);
    EnterTeamBattleBoard(running, scoreA, scoreB);
    if (g_pGame) g_pGame->SetKi(0);
    if (me) LeaveBeastForm(*me);
    GetOffLocalMobile();
    // The team number doubles as the start point: team 1 enters at start point 1, so each side has
    // its own place.
    EnterTarget(static_cast<int8_t>(team));
}

void SkyZoneEntry(PayloadReader& in, User* me) {
    const int team = GetU8(in), running = GetU8(in), scoreA = GetU8(in), scoreB = GetU8(in);
    int8_t items[kSkyItemCount];
    for (int8_t& item : items) item = static_cast<int8_t>(GetU8(in));
    if (me) me->team = static_cast<int8_t>(team);
    EnterSkyZoneBoard(running, scoreA, scoreB);
    // Runs after the board has been entered. A kind that is negative or not below kSkyItemKinds
    // leaves its slot without an item.
    for (int slot = 0; slot < kSkyItemCount; ++slot)
        if (items[slot] >= 0 && items[slot] < kSkyItemKinds) g_SkyZoneBoard.PlaceItem(slot, items[slot]);
    EnterTarget(static_cast<int8_t>(team));
}

void GuildWarEntry(PayloadReader& in, User* me) {
    const int team = GetU8(in);
    if (me) me->team = static_cast<int8_t>(team);
    RestoreState();
    if (Sprite* battle = g_EnemiesSeams.ZoneScreenSheet()) {
        // The sheet object is reused, so its old picture is released before the guild-war one is
        // loaded into it.
        battle->Release();
        battle->Load(".\\Data\\GuildWar.spr", "GuildWar.spr", ".\\Data\\", "Sprite0014.ark");
    }
    g_DiceAni.Load(".\\Data\\Dice.ani", "Dice.ani", kGuildWarDiceSlots, ".\\Data\\", "Ani0001.ark");
    StopLocalFishing();
    EnterTarget(static_cast<int8_t>(team));
}

// Codes 7 and 8 name a user; a row outside the user table drops the message.
void ReviveAnswer(uint8_t code, int user, User* me) {
    if (!IsValidUserIndex(user)) return;
    // When the answer names the local player, both codes mean entering the asked zone, not
    // reviving on the spot.
    if (user == g_localUserIndex) {
        EnterTarget();
        return;
    }
    if (code == kReviveLocal) {
        // Only a knocked-out player is revived. The flag is cleared below, so a second answer of
        // this kind finds it 0 and changes nothing.
        if (!me || !g_pGame || !g_pGame->knockedOut) return;
        Revive(*me, g_localUserIndex);
        g_pGame->knockedOut = 0;
        g_pGame->deathReported = 0;
        return;
    }
    User* other = UserRow(user);
    // A user who still has HP is left alone, otherwise the revival would cut them down to 1.
    if (other && other->hp < 1) Revive(*other, user);
}

}  // namespace

void HandleZoneChangeResult(PayloadReader& in) {
    // Missiles go with any answer, a refusal included, before the code is even read.
    GetEnemyMissileManager().Clear();
    const uint8_t code = GetU8(in);
    User* me = LocalUser();
    // any answer ends the wait of an unknown one
    g_AnswerWaiting = false;
    switch (code) {
    case kFull16:
        RevertMap();
        RestoreState();
        BoxLines({Text("_TEXT_EXCEED_ENTER_RESTRICT_16USER__", "입장 제한인원 16명이 초과되어"),
                  Text("_TEXT_CANT_ENTER__", "입장이 불가능합니다")});
        break;
    case kFull50:
        RevertMap();
        RestoreState();
        BoxLines({Text("_TEXT_EXCEED_ENTER_RESTRICT_50USER__", "입장 제한인원 50명이 초과되어"),
                  Text("_TEXT_CANT_ENTER__", "입장이 불가능합니다")});
        break;
    case kNeedCrystal:
        RestoreState();
        BoxLines({Text("_TEXT_ALL_PARTY_MEMBER__", "모든 파티원이"),
                  Text("_TEXT_CAN_IF_HAVE_CRYSTAL__", "크리스탈이 있어야 가능합니다."),
                  Text("_TEXT_CRYSTAL_TORA_STORE_OR_HIGH_LV_DUNGEON__", "크리스탈은 토라상점이나 상급던전"),
                  Text("_TEXT_GAIN_FROM_BOSS__", "보스에게서 얻을 수 있습니다")});
        break;
    case kMemberRefused:
        RestoreState();
        ShowMessageBox(Text("_TEXT_MSGBOX_EXIST_CANT_ENTER_PARTY_MEMBER__", "입장불가능한 파티원이 있습니다"));
        break;
    case kEnter:
        EnterTarget();
        break;
    case kEnterConfirmed:
        RestoreState();
        if (g_MapInfo) {
            // Unlike EnterTarget this starts no fade. It sets the action for a fade's end and
            // sends the confirmation with the same zone and start point.
            if (g_pUiState)
                g_pUiState->SetFadeAction(kFadeActionChangeZone, g_MapInfo->targetZone, g_MapInfo->targetStartPoint, 1);
            SendZoneEntryConfirm(1, g_MapInfo->targetZone, g_MapInfo->targetStartPoint);
        }
        if (me) me->SetHp(me->GetMaxHp(), g_localUserIndex);
        break;
    case kConfirmOnly:
        RestoreState();
        if (g_MapInfo) SendZoneEntryConfirm(3, g_MapInfo->targetZone, g_MapInfo->targetStartPoint);
        break;
    case kTeamArena:
        TeamArenaEntry(in, me);
        break;
    case kColosseum: {
        const uint8_t reason = GetU8(in);
        RestoreState();
        RevertMap();
        // Reasons 249, 250 and 251 say that the match is being prepared; any other value is shown
        // as the 40-player limit.
        if (reason == 251 || reason == 250 || reason == 249)
            ShowMessageBox(Text("_TEXT_COLOSSEUM_READYING__", "경기준비중입니다."));
        else
            BoxLines({Text("_TEXT_EXCEED_ENTER_RESTRICT_40USER__", "입장 제한인원 40명이 초과되어"),
                      Text("_TEXT_CANT_ENTER__", "입장이 불가능합니다")});
        break;
    }
    case kSkyZone:
        SkyZoneEntry(in, me);
        break;
    case kReviveLocal:
    case kReviveOther:
        ReviveAnswer(code, GetU16(in), me);
        break;
    case kGuildWar:
        GuildWarEntry(in, me);
        break;
    case kRoomRefused:
        RestoreState();
        RevertMap();
        ShowMessageBox(Text("_TEXT_MSGBOX_CAN_NOT_ENTER_ROOM__", "입장할수 없습니다"));
        break;
    default:
        // an answer of no known kind must not hold the asking screen forever
        if (GAME_SUN == kStateFade) {
            g_AnswerWaiting = true;
            g_AnswerWaitStart = timeGetTime();
        }
        break;
    }
}

void UpdateZoneChangeWait() {
    // The unsigned difference stays right when the millisecond clock wraps: a start of 0xFFFFFF00
    // and a time of 0x100 give 0x200, that is 512 ms.
    if (!g_AnswerWaiting || timeGetTime() - g_AnswerWaitStart < kZoneChangeAnswerWaitMs) return;
    // Dropped before the next test, so the wait ends even when another screen or fade has taken
    // over and nothing is restored.
    g_AnswerWaiting = false;
    // a fade started meanwhile owns the state
    if (GAME_SUN != kStateFade || (g_pUiState && g_pUiState->fadeType != kFadeNone)) return;
    RestoreState();
}

// After this, UpdateZoneChangeWait does nothing until another unknown answer starts a new wait.
void ResetZoneChangeWait() { g_AnswerWaiting = false; }

void HandleDungeonJoin(PayloadReader& in) {
    const uint8_t code = GetU8(in);
    // Only code 1 has a user index ahead of the zones. Reading one for the other codes would shift
    // every field after it.
    const int user = code == kMemberEntered ? GetU16(in) : -1;
    const int fromZone = GetU16(in);
    const int zone = GetU16(in);
    const int startPoint = GetU16(in);
    User* me = LocalUser();
    switch (code) {
    case kMemberEntered: {
        if (!IsValidUserIndex(user) || !me) return;
        g_MissionRewardPending = 1;
        g_KilledKingType = -1;
        // The local player's own entry needs only the darkening; the zone change is not started
        // from here.
        if (user == g_localUserIndex) {
            if (SceneTimer* timer = GameData::Instance()->GetSceneTimer()) timer->DarkenForFloorZone(me->zone);
            return;
        }
        const ZoneBase* here = FindZoneBase(me->zone);
        if (!here) return;
        if (SceneTimer* timer = GameData::Instance()->GetSceneTimer()) timer->DarkenForFloorZone(me->zone);
        // The local player follows only from a zone that allows a mission start, outside any room,
        // and from the zone the member left. If the member went from zone 12 to 30, a player in 12
        // follows and one in 13 drops out of the party below.
        if (here->ENABLE_MISSION_START && me->roomNumber == -1 && me->zone == fromZone) {
            CloseAllMenus();
            StopLocalFishing();
            g_ZoneActionFlag = 1;
            g_MissionEnded = 0;
            if (g_pUiState) {
                g_pUiState->StartFade(kFadeOut);
                g_pUiState->SetFadeAction(kFadeActionChangeZone, zone, startPoint, 1);
            }
            return;
        }
        // not following: out of the party
        g_PartyList.Clear();
        SendPartyLeave(1, 1);
        // The row is set to no party at once, without waiting for an answer to the leave message.
        me->partyId = -1;
        me->partyRole = 0;
        if (here->MISSIONZONE)
            if (UserList* list = ZoneUserList(me->zone)) list->Clear();
        break;
    }
    case kPartyFollows:
    case kPartyFollowsToField:
        if (g_pUiState) {
            g_pUiState->StartFade(kFadeOut);
            g_pUiState->SetFadeAction(kFadeActionChangeZone, zone, startPoint, 1);
        }
        // Code 3 differs from 2 only in this: the screen is set to the zone as well.
        if (code == kPartyFollowsToField) GAME_SUN = kStateZone;
        break;
    default:
        break;
    }
}

void HandlePartyDirectory(PayloadReader& in) {
    const uint8_t code = GetU8(in);
    // Read as unsigned 16 bits, so it can be as high as 65535 and has to be checked against
    // kPartyIdCount before it is used.
    const int party = GetU16(in);
    if (code == kPartyListed) {
        std::string name;
        GetStdString(in, name);
        if (party < 0 || party >= kPartyIdCount) return;
        // The name is entered twice, under the party number and in the index list.
        g_PartyBoard.SetPartyName(party, name.c_str());
        g_PartyBoard.AddIndexName(party, name.c_str());
    } else if (code == kPartyGone && party < kPartyIdCount) {
        g_PartyBoard.RemoveByIndex(party);
    }
}

void HandleSceneMessage(PayloadReader& in) {
    const uint8_t code = GetU8(in);
    // Read for every code, but used only when a scene ends, to choose what follows it.
    const uint32_t value = GetU32(in);
    User* me = LocalUser();
    if (code == kSceneStart) {
        // without a scene player the screen stays: state 38 would run nothing
        if (VisualScene* scene = GameData::Instance()->GetSceneScript()) {
            GAME_SUN = kStateVisualScene;
            scene->Start();
            // taking part until the server ends it, so the scene's end (or
            // Escape) is reported back
            if (me) me->sceneState = 1;
        }
    } else if (code == kSceneEnd) {
        if (me) me->sceneState = 0;
        if (value == kCrystalPrisonScene) {
            PlayVisualScene(".\\Visual\\CrystalPrison.VSL", "CrystalPrison.VSL");
        } else if (value == kMissionBoardScene) {
            // The zone background is released before the result board is shown, and this happens
            // even when there is no board.
            ZoneBackground.Release();
            if (g_MissionResultBoard) g_MissionResultBoard->Show();
        }
        GAME_SUN = kStateZone;
    }
    // Runs whatever the code was, so the screen is not left dark after a scene starts or ends.
    if (SceneTimer* timer = GameData::Instance()->GetSceneTimer()) timer->darken = 0;
}
