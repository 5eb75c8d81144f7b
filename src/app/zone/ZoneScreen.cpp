#include "app/zone/ZoneScreen.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "app/arena/ArenaBoards.h"
#include "app/arena/ArenaLeave.h"
#include "app/social/ChatPanel.h"
#include "app/zone/DroppedItems.h"
#include "app/kit/ArcadeState.h"
#include "app/kit/FreeCamera.h"
#include "app/items/ItemUse.h"
#include "app/social/QuestWindowMenus.h"
#include "app/kit/SystemMenus.h"
#include "app/zone/Tutorial.h"
#include "app/items/InventoryPanel.h"
#include "app/kit/KeyConfig.h"
#include "app/kit/ScreenKeys.h"
#include "app/arena/KnockOutReports.h"
#include "app/zone/NpcPanel.h"
#include "app/zone/RewardRequests.h"
#include "app/rooms/RoomMenus.h"
#include "app/rooms/RoomScreens.h"
#include "app/zone/SageRevivalMenu.h"
#include "app/zone/TournamentEntry.h"
#include "app/arena/TournamentBracket.h"
#include "player/UserStats.h"
#include "app/zone/ZoneAmbience.h"
#include "app/zone/ZoneContent.h"
#include "app/zone/ZoneEntryMenus.h"
#include "app/zone/ZoneOverlays.h"
#include "app/kit/RandBelow.h"
#include "app/social/SocialMenus.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "effects/AfterEffectList.h"
#include "media/LabelLog.h"
#include "effects/LightOverlay.h"
#include "items/CashShopState.h"
#include "items/QuestWindow.h"
#include "ui/UiOverlays.h"
#include "effects/ParticleSystem.h"
#include "core/Options.h"
#include "enemies/BoobyTraps.h"
#include "enemies/EnemyDrops.h"
#include "enemies/EnemyLoop.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "enemies/MissionResult.h"
#include "enemies/MissionState.h"
#include "enemies/MovingPlatforms.h"
#include "messages/SendPacket.h"
#include "items/ItemAniTables.h"
#include "items/ItemRequests.h"
#include "online/items/ItemScreenRequests.h"
#include "items/ItemUseState.h"
#include "enemies/MonsterChange.h"
#include "enemies/SlowMotion.h"
#include "enemies/TransformedMoves.h"
#include "fight/CommonKeys.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "fight/HitMessages.h"
#include "fight/HitReactions.h"
#include "fight/LocalRider.h"
#include "fight/Projectiles.h"
#include "fight/UserUpdate.h"
#include "hud/QuickSlots.h"
#include "hud/StatusBar.h"
#include "hud/UserDraw.h"
#include "hud/UserPanels.h"
#include "media/Display.h"
#include "media/ImageButton.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatCommand.h"
#include "messages/ChatMessage.h"
#include "messages/NoticeList.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "platform/Clock.h"
#include "platform/EventScript.h"
#include "platform/GameRandom.h"
#include "player/BuffLookup.h"
#include "player/CharacterAssetSet.h"
#include "player/CharacterSelect.h"
#include "player/FighterDispatch.h"
#include "player/ItemQueries.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserUpkeep.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/ArenaBoards.h"
#include "world/Castles.h"
#include "world/MapClass.h"
#include "world/MapInfo.h"
#include "world/Mission.h"
#include "world/PlaceMessages.h"
#include "world/QuizZone.h"
#include "world/Room.h"
#include "world/UserList.h"
#include "player/CastleHolders.h"
#include "world/GuildWar.h"
#include "world/WorldInstall.h"
#include "world/WorldMap.h"
#include "world/WorldRows.h"
#include "world/Zone.h"
#include "world/ZoneTable.h"

namespace {
constexpr int kAttrPracticeEntrance = 54;
constexpr int kAttrPitCell = 20;
constexpr int kFeetProbeBelow = 6;
constexpr int kAttrSpikes = 34;
constexpr int kSpikeDamage = 500;
constexpr int kParticleSheetFrames = 6;
const float kParticleFall[kParticleSheetFrames] = {2.9f, 2.6f, 2.3f, 2.0f, 1.7f, 1.4f};

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }
bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool WarField(int zone) { return InRange(zone, 4, 7); }
bool Held(uint8_t vk) { return IsPhysicalKeyDown(vk); }
bool Transformed(const User& u) { return u.monsterChange.IsActive(); }
bool Online() {
    const SendSink* sink = CurrentSendSink();
    return sink && sink->GameServerConnected() && GameServerLoggedIn();
}
void LeaveToZone(int zone, int startPoint) { ChangeZoneOrGo(zone, startPoint, 0); }
int MapWidthCells() { return CurrentMap().max_x; }
int MapHeightCells() { return CurrentMap().max_y; }

bool OnSpikes(const User& u) {
    const int chest = u.y - u.bodyHeight / 2;
    return GetMapAttribute(u.x, u.y) == kAttrSpikes || GetMapAttribute(u.x - 32, chest) == kAttrSpikes ||
           GetMapAttribute(u.x + 32, chest) == kAttrSpikes;
}

// The local player goes down (steps 17 and 18 of the step).
void GoDown(User& u, bool slowMotion) {
    if (slowMotion && g_SlowMotion) g_SlowMotion->Start();
    g_FreeCameraX = u.x;
    g_FreeCameraY = u.y;
    g_pGame->knockedOut = 1;
    g_pGame->knockoutTime = timeGetTime();
    u.motion = 16;
    u.verticalImpulse = 8;
    u.verticalImpulseCounter = 0;
    u.savedActionState = 0;
    u.actionState = 15;
    u.hitReaction = 2;
    u.SetHp(-10, g_localUserIndex);
}

// Down in a mission, or an operator down on a guild-war field, looks around with the arrows.
bool FreeCameraWhileDown(const User& u, const ZoneBase& base) {
    return base.MISSIONZONE || (WarField(u.zone) && IsOperatorAccount(u.accountId.c_str()));
}

void AskToGetUpAfterDown() {
    const GameOptions* options = GameData::Instance()->GetGameOptions();
    const bool offers = options && options->reviveOffers();
    if (offers) {
        OfferRevive();
    } else if (!HasLifePotion()) {
        SendGetUp(0);
    } else {
        if (g_pUiState) g_pUiState->StartReviveCountdown();
        OpenMenu(kMenuRevive);
    }
}

void OpenPracticeRoom(User& u) {
    g_ArcadeReturnPending = 1;
    g_pGame->arcadeEntry = 1;
    g_LobbyQuizFlag = 0;
    if (u.partyId >= 0) {
        ShowMessageBox(Text("_TEXT_MSGBOX_CAN_NOT_ENTER_WHEN_BEING_PARTY__", "파티중일땐 입장할 수 없습니다"));
        return;
    }
    const bool online = Online();
    if (online) ChangeLocalZone(kRoomLobbyZone, 0);
    g_pGame->roomTitle = Text("_TEXT_MSGBOX_SINGLEMODE__", "싱글모드입니다");
    g_pGame->roomKind = kPracticeRoomKind;
    if (online) SendRoomCreateFromGame();
    ClearTextInput();
    CloseTopMenu();
    // offline no server makes the room: the player gets the practice room it would have made
    if (!online) StartBattleRoom();
}

void UpdateMissionZone(User& u, const ZoneRecord& record) {
    if (++g_Zone.emptyChatSteps > 400) {
        g_Zone.emptyChatSteps = 0;
        AddEmptyChatLine(kChatNormal, kChatTargetCurrent);
    }
    if (IsLocalUserTrapped()) GetOffLocalMobile();
    if (g_pWorldMap && g_pWorldMap->rainOn) g_RainField.Update();
    if (g_pWorldMap && g_pWorldMap->fallingMissilesOn) SpawnRandomFallingMissile();
    g_WorldAmbience.Update();
    CheckMissionCleared();
    // the revival prompt's handler, while the prompt is pending, comes here with the prompt
    if (g_MissionResultBoard) g_MissionResultBoard->Update();
    // a player without a party leaves the mission
    if (g_PartyList.Count() == 0) {
        if (UserList* list = ZoneUserList(u.zone)) list->Clear();
        u.visible = 1;
        u.respawnCounter = 200;
        u.SetHp(u.hp <= 0 ? 1871 : 1, g_localUserIndex);
        const ZoneBase* base = record.GetBase();
        // online the game server places the player, so it is asked for the way out
        AskOrFadeToZone(base->EXIT_ZONE, base->EXIT_START_POINT, 1);
    }
    UpdateEnemies();
}

void UpdateLocalControl(User& u, const ZoneBase& base, bool& endStep) {
    // a changed player's keys drive the monster's moves instead; beaten, it reports and drops the change
    if (Transformed(u)) {
        if (u.hp < 1) {
            SendKnockOut(g_localUserIndex);
            const BuffLookup* lookup = GameData::Instance()->GetBuffLookup();
            const int32_t buff = lookup ? lookup->FindLocalBuffWithEffect(0, kMonsterChangeBuffEffect) : -1;
            if (buff >= 0) SendBuffRemove(buff);
        }
        TransformedMoves::HandleInput();
    }
    const bool blocked = u.hp < 1 || g_pGame->knockedOut || g_Zone.inputLock || Transformed(u);
    if (blocked) return;
    if (!base.MISSIONZONE && g_MapInfo) g_MapInfo->ProcessGates();
    if (GAME_SUN != kStateZone) return;  // a gate took the player away
    if (u.zone == kMainVillageZone && GetMapAttribute(u.x, u.y - 8) == kAttrPracticeEntrance &&
        g_pGame->IsUpHeld()) {
        OpenPracticeRoom(u);
        endStep = true;
        return;
    }
    if (u.GetMobileId() < 0) HandleLocalFighterInput(u.characterType);
    else UpdateLocalRider();
}

void RegenerateOrGetUp(User& u, const ZoneBase& base) {
    const uint32_t now = timeGetTime();
    if (!g_pGame->knockedOut) {
        if (!base.MISSIONZONE && u.zone != kTournamentZone && u.zone != kSkyArenaZone) {
            g_FreeCameraX = u.x;
            g_FreeCameraY = u.y;
            if (now - g_pGame->knockoutTime >= kRegenerationMs) {
                g_pGame->knockoutTime = now;
                if (u.hp < u.GetMaxHp()) {
                    u.SetHp(u.hp + kRegenerationHp, g_localUserIndex);
                    SendUdpHp(0);
                }
            }
        } else if (base.MISSIONZONE && u.hp < 1) {
            GoDown(u, true);
            AskToGetUpAfterDown();
        }
        return;
    }
    if (!base.MISSIONZONE && now - g_pGame->knockoutTime > kGetUpAfterMs) {
        if (OnSpikes(u) && g_MapInfo) g_MapInfo->PlaceUserAtStart(0);
        u.visible = 0;
        u.respawnCounter = 400;
        if (u.hp < 1) {
            u.SetHp(u.GetMaxHp(), g_localUserIndex);
            if ((u.zone == kTeamBattleZone || WarField(u.zone)) && g_MapInfo) g_MapInfo->PlaceUserAtStart(std::max<int>(0, u.team));
            if (u.zone == kSkyArenaZone) {
                // back on the flying mobile the player rode
                SendItemUse(kEquipKindMobile, g_MobileItemPage, g_MobileItemSlot, 0);
                u.jumping = 0;
                u.hitReaction = 0;
            }
        } else if (!Transformed(u)) {
            u.SetHp(u.hp + kRegenerationHp, g_localUserIndex);
        }
        SendUdpHp(0);
        g_pGame->knockedOut = 0;
        g_pGame->knockoutTime = now;
        return;
    }
    // the free camera while down
    if (FreeCameraWhileDown(u, base)) MoveFreeCamera(CurrentMap());
}

void FallIntoPit(User& u) {
    // the cell under the feet, as the fighter stands on it: a pit floor is
    // ground, so the feet never stand inside one
    if (u.zone == kTutorialZone || GetMapAttribute(u.x, u.y + kFeetProbeBelow) != kAttrPitCell) return;
    if (WarField(u.zone)) {
        if (g_MapInfo) g_MapInfo->PlaceUserAtStart(std::max<int>(0, u.team));
    } else {
        u.x = 1571;
        u.SetHp(u.hp - u.GetMaxHp() / 10, g_localUserIndex);
        if (g_MapInfo) g_MapInfo->PlaceUserAtStart(0);
    }
    if (u.hp < 1) GoDown(u, false);
    SendUdpHp(0);
    SendUdpActionState(1);
    if (u.hp >= 1) {
        u.ResetAction();
        SendUdpActionState(1);
    }
}

void StepOnSpikes(User& u) {
    // visible is the hittable flag: clear while spawn protection lasts
    if (!OnSpikes(u) || !u.visible || u.hitReaction >= kReactKnockBack) return;
    GetOffLocalMobile();
    u.visible = 0;
    u.respawnCounter = 60;
    u.SetHp(u.hp - kSpikeDamage, g_localUserIndex);
    if (u.hp < 1) GoDown(u, false);
    else SendUdpBeingHit(2, u.facing, -1, 0);
    SendUdpHp(0);
}

void HandleEscape(const ZoneBase& base, int mapZone) {
    if (g_MessageBox.open || timeGetTime() - LastClickAcceptTime() < 300) return;
    if (!TakeKeyPress(VK_ESCAPE)) return;
    if (base.MISSIONZONE) {
        CloseAllMenus();
        OpenMenu(kMenuLeavePlace);
        return;
    }
    if (UiState::IsBlockingMenuOpen()) return;
    if (ArenaAsksBeforeLeaving(mapZone)) {
        OpenMenuIfClosed(kMenuLeaveArena);
        return;
    }
    // the arenas lead back to where the player came from
    const int cameFrom = g_MapInfo ? g_MapInfo->requestZone : 0;
    switch (mapZone) {
    case kTeamBattleZone: LeaveToZone(0, 13); break;
    case kSkyArenaZone:
        if (cameFrom == 0) LeaveToZone(0, 11);
        else if (cameFrom == 527) LeaveToZone(527, 5);
        else LeaveToZone(10, 1);
        break;
    case kTournamentZone:
        if (cameFrom == 0) LeaveToZone(0, 5);
        else LeaveToZone(528, 3);
        break;
    case kQuizZone: LeaveToZone(0, 1); break;
    default:
        if (IsMenuOpen(kMenuSystem)) CloseTopMenu();
        else OpenMenu(kMenuSystem);
        break;
    }
}

void SwitchCharacter(User& u, const ZoneBase& base) {
    if (!TakeKeyPress(VK_SPACE) || g_pGame->inputDisabled || u.GetMobileId() >= 0 || Transformed(u)) return;
    int owned = 0;
    for (int t = 0; t < 25; ++t)
        if (u.HasCharacter(t, false)) ++owned;
    const uint8_t a = u.actionState;
    const bool standing = a == kActStand || a == kActWalkLeft || a == kActWalkRight || a == kActRunLeft || a == kActRunRight;
    if (owned < 2 || UiState::IsBlockingMenuOpen() || base.MISSIONZONE || u.zone == kTournamentZone || u.zone == kTeamBattleZone ||
        !standing || g_Zone.switchLatch)
        return;
    g_Zone.switchLatch = 1;
    g_Zone.switchLatchTime = timeGetTime();
    const int next = u.GetNextCharacterType(u.characterType);
    u.y -= 40;
    u.SetCharacterType(next);
    TakeBaseStats(u);  // the stats sent below are the new card's
    SetUserCharacterType(g_localUserIndex, next, 0);
    SendUdpStatsUpdate(next, u.hp);
    SendCharacterSelect(next, kCharacterSelectSwitch, 0);
}

// Where mobiles are refused, monster changes end too (outside the monster square).
void RefuseRidesHere(User& u) {
    GetOffLocalMobile();
    if (Transformed(u) && u.zone != kBossZone) {
        BuffLookup* lookup = GameData::Instance()->GetBuffLookup();
        const int32_t buff = lookup ? lookup->FindLocalBuffWithEffect(0, kMonsterChangeBuffEffect) : -1;
        if (buff >= 0) lookup->RemoveUserBuff(g_localUserIndex, buff);
    }
}

// Request 40 once the local player moved out of the box around the last sent point.
void SendLastMove(User& u) {
    const ZoneBase* base = FindZoneBase(u.zone);
    if (!base || base->MISSIONZONE || u.zone == kNoInterfaceZone) return;
    const int lx = u.reportedX, ly = u.reportedY;
    if (lx - 400 < u.x && u.x < lx + 400 && ly - 300 < u.y && u.y < ly + 300) return;
    u.reportedX = u.x;
    u.reportedY = u.y;
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kLastMove));
    PutU16(request, static_cast<uint16_t>(u.x));
    PutU16(request, static_cast<uint16_t>(u.y));
    SendToGameServer(request);
}

void ClickGuildWarTeleport(User& u, const ZoneBase& base) {
    if (g_GuildWarPhase < 2 || !base.ENABLE_CASTLEMSG || WarField(u.zone)) return;
    if (!IsMouseClicked(356, 3, 470, 121)) return;
    const int side = GetGuildWar().FindGuildField(u.guildId);
    if (side < 0 || side > 3) {
        OpenMenuIfClosed(kMenuBattlefieldChoice);
        return;
    }
    u.SetHp(u.GetMaxHp(), g_localUserIndex);
    g_pGame->SetKi(0);
    LeaveToZone(4 + side, 0);
}

bool ButtonClicked(const ScreenBox& b) { return IsMouseClicked(b.left, b.top, b.right, b.bottom); }

// The status bar draws ITEM, MENU and CASH; their clicks are the field's.
// The game menu opens, as the inventory does, only over no other menu: a
// question under it would lose its buttons until it closed.
void ClickStatusBarButtons(const User& u) {
    if (GAME_SUN != kStateZone || g_MessageBox.open) return;
    if (ButtonClicked(kItemButtonBox)) {
        ToggleInventoryPanel();
    } else if (ButtonClicked(kMenuButtonBox)) {
        if (MenuIdAt(MenuDepth()) == kMenuQuick) CloseTopMenu();
        else if (MenusIdle()) OpenMenuIfClosed(kMenuQuick);
    } else if (ButtonClicked(kCashButtonBox) && !UiState::IsBlockingMenuOpen()) {
        if (Transformed(u))
            ShowMessageBox(Text("_TEXT_MSGBOX_CAN_NOT_ENTER_WHEN_BEING_DISGUISED__", "변신중일땐 입장하실수 없습니다"));
        else
            CashShop::Open();
    }
}

void UpdateCamera(const User& u) {
    int x = u.x, y = u.y;
    if (g_Zone.cameraLocked) {
        x = g_Zone.lockedX;
        y = g_Zone.lockedY;
    } else if (g_Zone.cameraOffsetOn) {
        x += g_Zone.cameraOffsetX;
        y += g_Zone.cameraOffsetY;
    }
    const ZoneBase* base = FindZoneBase(u.zone);
    if (g_pGame->knockedOut && base && FreeCameraWhileDown(u, *base)) {
        x = g_FreeCameraX;
        y = g_FreeCameraY;
    }
    if (g_pGame->shakeOn) {
        x += g_pGame->shakeX;
        y += g_pGame->shakeY;
    }
    g_FieldMap.SetCamera(x - 400, y - 300);
    g_FieldMap.SetMinimapView((x - 800) / 8, (y - 600) / 8);
}
}  // namespace

void UpdateZoneScreen() {
    g_NoticeList.Update();
    // the drops' step sets it again while the player stands on one
    if (g_pUiState) g_pUiState->pickUpHint = 0;
    g_pGame->UpdateZoom();
    g_pGame->UpdateScreenShake();
    if (g_Zone.switchLatch && timeGetTime() - g_Zone.switchLatchTime >= kCharacterSwitchLatchMs) g_Zone.switchLatch = 0;
    if (TakeKeyPress(VK_F10)) {
        if (Held(VK_CONTROL)) return;
        OpenKeyConfig(*g_pGame);
    }
    User* local = LocalUser();
    if (!local) return;
    if (local->zone != g_Zone.critterZone) {
        // nothing in the zone flow places the critters: they come with the first step in a zone
        g_Zone.critterZone = local->zone;
        SpawnZoneCritters(local->zone);
    }
    if (g_pWorldMap && !WarField(local->zone)) g_pWorldMap->HandleOpenInput();
    g_DropBanner.Update();
    if (GAME_SUN == kStateZone) {
        SendLastMove(*local);
        // the row's fight flag carries the mode to the zone's peers
        if (g_Zone.battleMode != g_Zone.battleModeSent || g_Zone.battleMode != local->hostile) {
            g_Zone.battleModeSent = g_Zone.battleMode;
            local->hostile = g_Zone.battleMode;
            SendUdpFightFlag();
        }
    }
    UpdateFallingParticles();
    g_QuestWindow.ToggleTrackerPanel(QuestTracked());
    if (GAME_SUN == kStateZone) {
        RunScreenKeys(kStateZone);  // the panels' hot keys, every zone, while the chat line is closed
    }
    ProcessMenuInput();
    const ZoneRecord* record = FindZone(local->zone);
    if (!record) return;
    const ZoneBase& base = *record->GetBase();
    ClickGuildWarTeleport(*local, base);
    ClickStatusBarButtons(*local);
    if (GAME_SUN != kStateZone) return;
    if (!CanRideMobileHere(local->zone, base.ENABLE_MOBILE, base.MISSIONZONE, local->GetMobileId())) RefuseRidesHere(*local);
    if (!base.MISSIONZONE) {
        if (++g_Zone.emptyChatSteps > 200) {
            g_Zone.emptyChatSteps = 0;
            if (WarField(local->zone)) AddEmptyChatLine(kChatNormal, kChatTargetCurrent);
        }
        // a field's monsters live as a mission's do: they move, fall, drop and are picked up from
        if (base.FIELD_MOP_ZONE >= 0) UpdateEnemies();
    } else {
        UpdateMissionZone(*local, *record);
    }
    // monster change belongs to zone 324: elsewhere the server is asked to end it
    ClearLocalChangeBuffsOutsideZone324();
    bool endStep = false;
    UpdateLocalControl(*local, base, endStep);
    if (endStep || GAME_SUN != kStateZone) return;
    if (local->zone == kTutorialZone) {
        local->UpdateEffects();
        UpdateUserFighter(*local, local->characterType);
    } else {
        // the enemy loop turns the boards only in mission zones: in a field
        // the zone host turns them here, or they would rest at a bound for good
        if (!base.MISSIONZONE && IsLocalZoneHost()) UpdateMovingPlatformTurns();
        StepMovingPlatforms();
        if (UserList* list = ZoneUserList(local->zone)) UpdateUsers(*list);
    }
    if (local->zone == kFencedZone && local->x > 600) {
        local->x = 600;
        SendUdpActionState(1);
    }
    MoveFallingParticles();
    if (g_GuildWarPhase != 0 && InRange(local->zone, 3, 7)) g_Zone.battleMode = 1;
    if (local->zone == kTournamentZone) {
        if (g_BoutClock.seconds > 0 && timeGetTime() - g_BoutClock.tick >= 1000) {
            g_BoutClock.tick = timeGetTime();
            --g_BoutClock.seconds;
        }
        StopLocalFishing();
        ConfineTournamentFighters();
    }
    UpdateCamera(*local);
    RegenerateOrGetUp(*local, base);
    FallIntoPit(*local);
    StepOnSpikes(*local);
    HandleEscape(base, local->zone);
    if (GAME_SUN != kStateZone) return;
    UpdateZoneContent();
    if (local->zone == kTournamentZone) {
        AnimateBracket();
        BeforeLocalUserInput();
    }
    UpdateArenaBoard(local->zone);
    RewardRequests().UpdateFirst();
    AfterEffectList::Instance().Update();
    const bool lyingOut = local->hp < 1 && local->hitReaction == kReactLying;
    if (!AppActive() || lyingOut || g_pGame->knockedOut || g_Zone.inputLock) return;
    if (g_MapInfo) g_MapInfo->UpdateObjects();
    g_FightSeams.HandleQuickSlotKeys();
    SwitchCharacter(*local, base);
    ClickTournamentEntry(*local, base);
}

// ---- falling particles

void ScatterFallingParticles() {
    const int top = g_MapInfo && g_MapInfo->zone == kMainVillageZone ? 500 : 0;
    for (FallingParticle& p : g_Zone.particles) {
        p.x = static_cast<float>(RandBelow(MapWidthCells() * 32) + 32);
        p.y = static_cast<float>(top + RandBelow(MapHeightCells() * 32));
        p.bottom = top + RandBelow(MapHeightCells() * 32);
        p.kind = RandBelow(6);
    }
}

void UpdateFallingParticles() {
    const User* local = LocalUser();
    const ZoneBase* base = local ? FindZoneBase(local->zone) : nullptr;
    if (!base || !base->ENABLE_SNOW || !g_ShowEffects) return;
    const uint32_t now = timeGetTime();
    const int step = local->zone == kMainVillageZone ? 10 : 1;
    switch (g_Zone.weatherPhase) {
    case 0:
        if (RandBelow(7500) == 1) {
            g_Zone.weatherPhase = 1;
            g_Zone.particleCount = 1;
            g_Zone.weatherChangeTime = now;
        }
        break;
    case 1:
        if (g_Zone.particleCount == kFallingParticleMax && RandBelow(9000) == 1) {
            g_Zone.weatherPhase = 2;
        } else if (now - g_Zone.weatherChangeTime > 999) {
            g_Zone.weatherChangeTime = now;
            g_Zone.particleCount = std::min(kFallingParticleMax, g_Zone.particleCount + step);
        }
        break;
    default:
        if (g_Zone.particleCount == 0) {
            if (RandBelow(1000) == 1) g_Zone.weatherPhase = 0;
        } else if (now - g_Zone.weatherChangeTime > 999) {
            g_Zone.weatherChangeTime = now;
            g_Zone.particleCount = std::max(0, g_Zone.particleCount - step);
        }
        break;
    }
}

void MoveFallingParticles() {
    const User* local = LocalUser();
    const ZoneBase* base = local ? FindZoneBase(local->zone) : nullptr;
    if (!base || !base->ENABLE_SNOW || !g_ShowEffects) return;
    const int width = MapWidthCells() * 32, height = MapHeightCells() * 32;
    const int top = local->zone == kMainVillageZone ? 500 : 0;
    for (int i = 0; i < g_Zone.particleCount; ++i) {
        FallingParticle& p = g_Zone.particles[i];
        p.y += kParticleFall[std::clamp(p.kind, 0, 5)];
        p.x -= 1;
        p.x += static_cast<float>(RandBelow(6) - 2) * 0.3f;
        if (p.x < 32) p.x = static_cast<float>(width);
        if (p.x > width) p.x = 32;
        if (p.y >= p.bottom + 120) {
            p.x = static_cast<float>(RandBelow(width) + 32);
            p.y = static_cast<float>(top);
            p.bottom = top + RandBelow(height);
            p.kind = RandBelow(6);
        }
    }
}

void DrawFallingParticles() {
    if (!g_ShowEffects) return;
    const Sprite* sheet = &InterfaceParticleSheet();
    const int vx = GetMapViewX(), vy = GetMapViewY();
    for (int i = 0; i < g_Zone.particleCount; ++i) {
        const FallingParticle& p = g_Zone.particles[i];
        sheet->DrawLighten(static_cast<int>(p.x) - vx, static_cast<int>(p.y) - vy, p.kind);
    }
}

// ---- drawing

namespace {
void ParallaxOffset(const Sprite& picture, int& ox, int& oy) {
    ox = oy = 0;
    const int w = picture.GetWidth(0), h = picture.GetHeight(0);
    if (w <= g_ScreenWidth && h <= g_ScreenHeight) return;
    const MapClass& map = CurrentMap();
    const int cameraX = (map.first_column - 1) * 32 + map.offset_x;
    const int cameraY = (map.first_row - 1) * 32 + map.offset_y;
    ox = (w - g_ScreenWidth) * cameraX / std::max(1, (map.max_x - 1) * 32 - g_ScreenWidth);
    oy = (h - g_ScreenHeight) * cameraY / std::max(1, (map.max_y - 1) * 32 - g_ScreenHeight);
}

// A blink pair: the counter is read and incremented; past the limit it restarts and the toggle flips.
void Blink(int8_t& counter, uint8_t& toggle, int limit) {
    if (counter++ > limit) {
        counter = 0;
        toggle = !toggle;
    }
}

void DrawHints(const User& u, const ZoneBase& base) {
    if (u.level >= 20) return;
    const int x = u.x - GetMapViewX(), y = u.y - GetMapViewY();
    // in the tutorial the course's end shows the gate hint too
    const bool onGate = (g_MapInfo && g_MapInfo->IsOnGate()) || (u.zone == kTutorialZone && Tutorial::IsAtExit());
    if (onGate && (!base.MISSIONZONE || g_MissionCleared)) {
        Blink(g_Zone.gateBlink, g_Zone.gateToggle, 10);
        if (g_Zone.gateToggle) g_CursorSprite.Draw(x - 53, y - 190, 9, kFacingRight);
        else g_CursorSprite.Draw(x - 53, y - 197, 10, kFacingRight);
    }
    if (g_pUiState && g_pUiState->pickUpHint) {
        Blink(g_Zone.pickupBlink, g_Zone.pickupToggle, 10);
        g_CursorSprite.Draw(x - 53, y - 190, g_Zone.pickupToggle ? 12 : 11, kFacingRight);
    }
}

void DrawMinimapAndName(const User& u, const ZoneRecord& record) {
    const ZoneBase& base = *record.GetBase();
    if (GuildWar::IsInWarZone()) return;  // the war field's overlay draws the war map instead
    if (!g_MinimapOn || u.zone == kTutorialZone || !base.ENABLE_MAPVIEW) return;
    if (!base.MISSIONZONE) {
        CurrentMap().DrawMinimap();
        FetchPagePointer(1);
        // the name tab goes over the window's top: no label hides under it
        constexpr int kTabX = 591, kTabY = -1;
        const Sprite& sheet = WorldSheet();
        const MinimapLabels::Spot tab{kTabX, kTabY, kTabX + sheet.GetWidth(3), kTabY + sheet.GetHeight(3)};
        {
            const label_log::Panel window({594, 6, 794, 158});
            if (const UserList* users = ZoneUserList(u.zone)) UserPanels::DrawMinimapDots(*users, u.zone, &tab);
            DrawEnemyMinimapDots();
        }
        sheet.Draw(kTabX, kTabY, 3, kFacingRight);
        DrawTextCenteredColorF(663, 0, 0x00FF00, "%s", record.ZONENAME);
    } else {
        DrawMissionMinimap();
        DrawTextCenteredColorF(712, 2, 0x00FF00, "%s", record.ZONENAME);
    }
}

void DrawCombo() {
    ComboCounter& c = g_LocalCombo;
    if (!c.active) return;
    const uint32_t now = timeGetTime();
    if (now - c.lastHitTime >= 2000) {
        c.active = 0;
        return;
    }
    const Sprite* numbers = &InterfaceNumberSheet();
    const uint32_t since = now - c.displayStartTime;
    if (since >= 500) return;
    numbers->Draw(25, 180, 10, kFacingRight);
    if (since < 50) DrawDigitsScaled(150, 180, 70, 0, c.count, *numbers, 0, 150);
    else DrawDigits(150, 180, 50, 0, c.count, *numbers, 0);
}

// The guild-war notices and the teleport button of zones with castle messages.
void DrawGuildWarNotices(const User& u, const ZoneBase& base) {
    if (!base.ENABLE_CASTLEMSG) return;
    Sprite& world = WorldSheet();
    if (g_GuildWarPhase == 1) {
        world.DrawAlpha(302, 98, 191, kFacingRight, 100);
        world.Draw(302, 85, 192, kFacingRight);
    } else if (g_GuildWarPhase >= 2 && !WarField(u.zone)) {
        world.Draw(356, 3, 207, kFacingRight);
        if (IsMouseOver(356, 3, 470, 121)) {
            world.Draw(356, 3, 208, kFacingRight);
            if (MouseDown()) world.Draw(356, 3, 209, kFacingRight);
        }
    }
}

void DrawArenaTexts(const User& u) {
    if (u.zone != kTournamentZone && u.zone != kQuizZone && u.zone != kSkyArenaZone && u.zone != kTeamBattleZone) return;
    const UserList* list = ZoneUserList(u.zone);
    const std::string persons =
        FormatText(Text("_TEXT_CURRENT_PERSONS_A__", "현재인원 : %1%"), list ? list->Count() : 0);
    DrawTextFontF(450, 510, 0xFFFFFF, g_Font16, "%s    %s",
                  Text("_TEXT_ESC_BUTTON_MSG__", "[ESC] 경기장에서 나갑니다."), persons);
    if (u.zone == kTournamentZone && g_BoutClock.seconds > 0)
        DrawTextCenteredF(400, 80, "FIGHT TIME %d:%d", g_BoutClock.seconds / 60, g_BoutClock.seconds % 60);
}

void DrawTabOverlays(int zone) {
    if (TakeKeyPress(VK_TAB) && zone == kCastleTownZone) {
        g_GuildWarBoardShown = !g_GuildWarBoardShown;
        return;
    }
    if (!Held(VK_TAB)) {
        // during the bouts the bracket shows only while Tab is held
        if (zone == kTournamentZone && g_Tournament.state == kTournamentRunning) g_Tournament.shown = 0;
        return;
    }
    if (zone == kTournamentZone) {
        if (g_Tournament.running) g_Tournament.shown = 1;
        // phases 2 and 3: the host's match list is up, and draws itself
        if (g_Tournament.state != 2 && g_Tournament.state != 3) DrawBracket();
    }
    if (zone == kFishingZone) g_ScreenSheet.Draw(50, 8, 60, kFacingRight);
    // the key help of the attack key scheme in use
    if (zone == kMainVillageZone) g_ScreenSheet.Draw(50, 8, g_KeyScheme ? 11 : 10, kFacingRight);
}
}  // namespace

void ZoneBackdropOffset(int& ox, int& oy) { ParallaxOffset(ZoneBackground, ox, oy); }
void ZoneSkyOffset(int& ox, int& oy) { ParallaxOffset(ZoneSky, ox, oy); }

void DrawZoneScreen() {
    FetchPagePointer(g_pGame->zoomOn && !g_Windowed ? 2 : 1);
    const User* local = LocalUser();
    const int zone = local ? local->zone : -1;
    int ox, oy;
    if (zone == kMainVillageZone) {
        ZoneSkyOffset(ox, oy);
        ZoneSky.Draw(-ox, -oy, 0, kFacingRight);
    }
    ZoneBackdropOffset(ox, oy);
    ZoneBackground.Draw(-ox, -oy, 0, kFacingRight);
    // names, plates and drop labels ride with the map up to the panels
    std::optional<label_log::Roaming> onTheMap(std::in_place);
    EnemyMissileManager& missiles = GetEnemyMissileManager();
    missiles.DrawLayerBehindMap();
    CurrentMap().Draw();
    if (g_MapInfo) g_MapInfo->DrawObjects();
    DrawMovingPlatforms();
    missiles.DrawLayerOverMap();
    missiles.DrawLayerOverPlatforms();
    const ZoneRecord* record = local ? FindZone(zone) : nullptr;
    if (!record) return;
    const ZoneBase& base = *record->GetBase();
    if (base.MISSIONZONE || base.FIELD_MOP_ZONE >= 0 || zone == kTeamBattleZone) DrawEnemies();
    DrawZoneContent();
    if (zone == kSkyArenaZone) g_SkyZoneBoard.DrawField();
    missiles.DrawLayerOverEnemies();
    if (zone != kTutorialZone) DrawDroppedItems(g_DroppedItems);  // the tutorial draws its own
    const UserList* users = ZoneUserList(zone);
    if (zone != kTutorialZone) {
        if (users) UserPanels::DrawUserHighlights(*users);
    } else {
        UserDraw::Draw(g_localUserIndex, local->x - GetMapViewX(), local->y - GetMapViewY(), 0, -1, 0);
    }
    DrawLocalUser();
    DrawVillageNpcs(g_ScreenSheet);
    GetProjectileManager().Draw();
    AfterEffectList::Instance().Draw();
    GetBoobyTrapManager().DrawAll();
    ParticleSystem::Instance().Draw();
    DrawHints(*local, base);
    missiles.DrawAll();
    if (base.MISSIONZONE) {
        if (g_pUiState) g_pUiState->DrawWhiteFlash();
        if (g_pWorldMap && g_pWorldMap->rainOn) g_RainField.Draw();
        if (g_pWorldMap) g_pWorldMap->DrawTimeAttack();
    }
    if (base.ENABLE_SNOW) DrawFallingParticles();
    if (base.MISSIONZONE) DrawEnemiesExtraLayers();
    missiles.DrawLayerFront();
    onTheMap.reset();
    if (base.MISSIONZONE && g_MissionCleared) {
        Blink(g_Zone.clearedBlink, g_Zone.clearedToggle, 30);
        if (g_Zone.clearedToggle) {
            PlaySoundEffect(288, 1);
            InterfacePartySheet().Draw(685, 238, 2, kFacingRight);
        }
    }
    DrawMinimapAndName(*local, *record);
    DrawCombo();
    DrawGuildWarNotices(*local, base);
    if (BuffLookup* buffs = GameData::Instance()->GetBuffLookup()) buffs->DrawBuffBar(386, 514);
    DrawLocalStatusBar();
    DrawQuestHud();
    DrawChatPanel();
    if (g_pGame->inputDisabled) DrawZoneChatLine();
    DrawArenaTexts(*local);
    DrawZoneOverlay();
    DrawArenaBoard(zone);
    if (zone == kTournamentZone) DrawBracket();
    RewardRequests().DrawFirst();
    g_QuickSlotBar.HandleInput();
    if (g_pGame->hudVisible) {
        g_QuickSlotBar.Draw();
        g_QuickSlotBar.DrawTooltip();
    }
    g_DropBanner.Draw();
    if (base.MISSIONZONE && g_MissionResultBoard) g_MissionResultBoard->Draw();
    DrawTournamentEntry(*local, base);
    DrawMenus();
    if (MenuDepth() < 2 && zone != kTutorialZone && !IsMenuOpen(kMenuItemDivide) && TakeKeyPress(VK_RETURN)) return;
    DrawTabOverlays(zone);
}

namespace {
// The first other player present in the local row's place, as this screen
// draws it (listed in the zone's users); its row, -1 when there is none.
int ShownPeerRow(const User& local) {
    const UserList* listed = ZoneUserList(local.zone);
    for (int row = 0; row < kPeerUserCount; ++row) {
        const User* other = UserRow(row);
        if (row == g_localUserIndex || !other || !other->present || other->zone != local.zone) continue;
        if (listed && listed->ContainsIndex(row)) return row;
    }
    return -1;
}

// That player: " peer=row,x,y" with its action, HP (and whether it is full),
// beast form and monster form (-1 none) as this screen holds them, or
// " peer=-1" when there is none.
std::string PeerProbeText(const User& local) {
    const int row = ShownPeerRow(local);
    const User* other = row < 0 ? nullptr : UserRow(row);
    if (!other) return " peer=-1";
    // peerat: where it stands alone, for a wait on its link (kept off the map until then)
    return " peer=" + std::to_string(row) + "," + std::to_string(other->x) + "," + std::to_string(other->y) +
           " peerat=" + std::to_string(other->x) + "," + std::to_string(other->y) +
           " peeraction=" + std::to_string(other->actionState) + "," + std::to_string(other->actionId) +
           " peerhp=" + std::to_string(other->hp) + " peerfullhp=" + (other->hp >= other->GetMaxHp() ? "1" : "0") +
           " peerbeast=" + std::to_string(other->beastForm) +
           " peerchange=" + std::to_string(other->monsterChange.GetId());
}

// A row's vehicle and pet: the mobile kind ridden (-1 on foot), its shots in
// flight (after effects and the shot or bomb of the mobile), its pet item,
// level and grade, and the pet's shots in flight.
std::string RideAndPetText(const std::string& prefix, const User& u) {
    return " " + prefix + "mobile=" + std::to_string(u.mobileId < 0 ? -1 : GetMobileAniIndex(u.mobileId)) + " " +
           prefix + "shots=" + std::to_string(u.afterEffects.size() + (u.mobileRamActive ? 1 : 0)) + " " + prefix +
           "pet=" + std::to_string(u.GetPetItemId()) + "," + std::to_string(u.pet.GetLevel()) + "," +
           std::to_string(u.pet.GetGrade()) + " " + prefix + "petshots=" + std::to_string(u.petMissiles.size());
}

// The enemy slots in play: " enemies=slot:x:hp,slot:x:hp", or " enemies=-";
// the slots whose enemy was beaten down to no HP (dying, fading or gone,
// and not yet spawned again): " downed=slot,slot", or " downed=-"; and the
// enemy type the HP gauge shows, " gauge=-1" while it is hidden; and how far
// the player has to strike, " strike=": to the nearest enemy in play on its
// floor, 0 once one lies beaten down, 9999 with neither; the items lying
// where enemies dropped them, " drops=slot:item:x,...", or " drops=-", and
// the way to the nearest, " reach=": its middle's x less the player's (0
// with none). The bosses in play, what each is doing: " bosses=slot:type:
// state:step", its move state (3..7 an attack slot, 23 an ultimate) and the
// step of its barrage or ultimate (0 while none runs), or " bosses=-".
std::string EnemyProbeText(const User& u) {
    constexpr int kSameFloor = 40;
    constexpr int kDropHalfWidth = 16;
    std::string list, downed, drops, bosses;
    // strike: how far the nearest enemy on the player's floor stands, and
    // near: where it stands, left (below 0) or right of the player, 0 when
    // none does; aim: where the nearest standing enemy is, on any floor
    int strike = 9999, reach = 0, aim = 9999, near = 0;
    // hurt: how many enemies in play stand below their full HP
    int hurt = 0;
    bool lying = false;
    for (int n = 0; n < kEnemySlots; ++n) {
        const Enemy* e = EnemySlot(n);
        if (!e) continue;
        for (int k = 0; k < kEnemyDropSlots; ++k) {
            if (!e->dropActive[k]) continue;
            drops += (drops.empty() ? "" : ",") + std::to_string(n) + ":" + std::to_string(e->dropItem[k]) + ":" +
                     std::to_string(e->dropX[k]);
            const int to = e->dropX[k] + kDropHalfWidth - u.x;
            if (!lying || std::abs(to) < std::abs(reach)) reach = to;
            lying = true;
        }
        if (e->live && e->lifeState == kEnemyAlive) {
            list += (list.empty() ? "" : ",") + std::to_string(n) + ":" + std::to_string(e->x) + ":" +
                    std::to_string(e->hp);
            if (std::abs(e->y - u.y) <= kSameFloor && std::abs(e->x - u.x) < strike) {
                strike = std::abs(e->x - u.x);
                near = e->x - u.x;
            }
            if (std::abs(e->x - u.x) < std::abs(aim)) aim = e->x - u.x;
            hurt += e->hp < e->hpMax;
            if (IsBossType(e->type))
                bosses += (bosses.empty() ? "" : ",") + std::to_string(n) + ":" + std::to_string(e->type) + ":" +
                          std::to_string(e->moveState) + ":" + std::to_string(e->actionStep);
        } else if (e->deathStarted && e->hp <= 0) {
            downed += (downed.empty() ? "" : ",") + std::to_string(n);
            strike = 0;
        }
    }
    const int gauge = g_SlowMotion && g_SlowMotion->gaugeVisible ? g_SlowMotion->gaugeType : -1;
    // the kinds of the enemies' missiles in the list (the table's kinds), each once
    std::set<int> kinds;
    for (const auto& o : GetEnemyMissileManager().Objects())
        if (o->GetKind() >= 1 && o->GetKind() <= 127) kinds.insert(o->GetKind());
    std::string missiles;
    for (int kind : kinds) missiles += (missiles.empty() ? "" : ",") + std::to_string(kind);
    return " enemies=" + (list.empty() ? std::string("-") : list) + " missiles=" + (missiles.empty() ? "-" : missiles) +
           " downed=" + (downed.empty() ? std::string("-") : downed) + " gauge=" + std::to_string(gauge) +
           " strike=" + std::to_string(strike) + " near=" + std::to_string(near) + " aim=" + std::to_string(aim == 9999 ? 0 : aim) + " drops=" + (drops.empty() ? std::string("-") : drops) +
           " reach=" + std::to_string(reach) + " hurt=" + std::to_string(hurt) + " bosses=" + (bosses.empty() ? std::string("-") : bosses);
}
}  // namespace

// In the castle town and the war fields, and elsewhere while a war is on:
// " war=phase,applications,holder0..holder3" and " warboard=" the board shown,
// the map's zone.
std::string WarProbeText(const User& u) {
    if ((u.zone < kCastleTownZone || u.zone > kLastCastleZone) && g_GuildWarPhase == 0) return {};
    std::string text = " war=" + std::to_string(g_GuildWarPhase) + "," +
                       std::to_string(GetGuildWar().applications.size());
    for (int c = 0; c < kWarCastleCount; ++c) text += "," + std::to_string(g_CastleState.holders[c]);
    text += " warboard=" + std::to_string(g_GuildWarBoardShown) + "," + std::to_string(g_MapInfo ? g_MapInfo->zone : -1);
    // the fallen castle's banner: its state (0 none, 1..3 victory, 4..6 defeat)
    text += " banner=" + std::to_string(g_CastleState.bannerState);
    // on a war field, " gate=" the field's gate: its hit points and shake;
    // " flags=" each flag's owner and state, " scores=" the sides', " capture="
    // the local capture's
    if (u.zone >= kFirstCastleZone && u.zone <= kLastCastleZone) {
        text += " gate=" + std::to_string(g_Castles.values[u.zone - kFirstCastleZone]) + "," +
                std::to_string(g_Castles.flashCounters[u.zone - kFirstCastleZone]);
        const GuildWar& war = GetGuildWar();
        std::string flags;
        for (int k = 0; k < kWarFlagCount; ++k)
            flags += (k ? "," : "") + std::to_string(war.flagOwner[k]) + ":" + std::to_string(war.flagState[k]);
        text += " flags=" + flags + " scores=" + std::to_string(war.scores[0]) + "," + std::to_string(war.scores[1]) +
                " capture=" + std::to_string(war.captureGauge);
    }
    return text;
}

// The dark view as the page shows it: the light map at the local player's
// light point and at the page's corner, and the brightest red (of 31) on the
// page outside the panel and 200 px from that point.
std::string LightProbeText(const User& u) {
    const int lx = u.x - GetMapViewX(), ly = u.y - u.bodyHeight - GetMapViewY();
    auto light = [](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= g_LightWidth || y >= g_LightHeight) return -1;
        return g_LightBuffer[static_cast<size_t>(y) * g_LightWidth + x];
    };
    std::string text = " light=" + std::to_string(light(lx, ly)) + "," + std::to_string(light(0, 0));
    // the scan of the whole page is left out of the checks on other fields
    // that a script makes after every step
    if (!plat::ScriptProbeWants("dim")) return text;
    int brightest = -1;
    if (const DrawPage* page = GetPage(1); page && page->pixels) {
        const int px = CenterOnScreenX(kPanelWidth), py = CenterOnScreenY(kPanelHeight);
        for (int y = 0; y < page->height; ++y)
            for (int x = 0; x < page->width; ++x) {
                if (x >= px && x < px + kPanelWidth && y >= py && y < py + kPanelHeight) continue;
                if ((x - lx) * (x - lx) + (y - ly) * (y - ly) < 200 * 200) continue;
                const uint16_t p = page->Row(y)[x];
                brightest = std::max(brightest, g_Rgb565 ? p >> 11 : (p >> 10) & 31);
            }
    }
    return text + " dim=" + std::to_string(brightest);
}

std::string RideProbeText() {
    const User* u = LocalUser();
    if (!u) return {};
    const int row = ShownPeerRow(*u);
    const User* other = row < 0 ? nullptr : UserRow(row);
    return " shots=" + std::to_string(u->afterEffects.size() + (u->mobileRamActive ? 1 : 0)) +
           " petexp=" + std::to_string(u->pet.GetExp()) + " petshots=" + std::to_string(u->petMissiles.size()) +
           (other ? " peerx=" + std::to_string(other->x) + RideAndPetText("peer", *other) : std::string());
}

std::string ZoneProbeText() {
    const User* u = LocalUser();
    if (!u || !g_pGame) return {};
    return " zone=" + std::to_string(u->zone) + " x=" + std::to_string(u->x) + " y=" + std::to_string(u->y) +
           " hp=" + std::to_string(u->hp) + " fullhp=" + (u->hp >= u->GetMaxHp() ? "1" : "0") + " down=" + std::to_string(g_pGame->knockedOut) +
           " view=" + std::to_string(GetMapViewX()) + "," + std::to_string(GetMapViewY()) +
           " menu=" + std::to_string(MenuIdAt(MenuDepth())) + " action=" + std::to_string(u->actionState) + "," +
           std::to_string(u->actionId) + " facing=" + std::to_string(u->facing) + " ki=" + std::to_string(g_pGame->GetKi()) +
           " beast=" + std::to_string(u->beastForm) + " change=" + std::to_string(u->monsterChange.GetId()) +
           PeerProbeText(*u) + EnemyProbeText(*u) + LightProbeText(*u) +
           // the seconds a timed mission has left
           (MissionCountdown.limited ? " clock=" + std::to_string(MissionCountdown.g_MissionTimeLeft) : std::string()) +
           WarProbeText(*u) +
           (u->zone == kTutorialZone ? " lesson=" + std::to_string(Tutorial::State().step) +
                                      " sub=" + std::to_string(Tutorial::State().substep) +
                                      " gate=" + std::to_string(Tutorial::GetStep()) +
                                      " hint=" + std::to_string(Tutorial::IsBotHintShown() ? 1 : 0)
                                : std::string());
}

// ---- start-up

// The local row for a new start from the fighter choice.
void PrepareLocalFighter(int type) {
    User* u = LocalUser();
    if (!u) return;
    u->SetCharacterType(type);
    u->userIndex = g_localUserIndex;
    u->present = 1;
    u->visible = 1;  // out of the spawn protection: drawn without the blink
    u->level = 1;
    u->facing = kFacingRight;
    u->roomNumber = -1;
    u->ResetAction();
    u->SetHp(u->GetMaxHp(), g_localUserIndex);
    u->characters[0].SetCharacter(type);
    SetUserCharacterType(g_localUserIndex, -1, 0);
    SetUserCharacterType(g_localUserIndex, u->characterType, 1);
}

namespace {
void LoadZoneScreenSheets() {
    CritterSheet.Load(kCritterSheetPath, kCritterSheetName, "", "");
    g_ScreenSheet.Load(kScreenSheetPath, kScreenSheetName, "", "");
    LoadNpcSheets();
}
}  // namespace

void LoadPlaceSheet(int zone) {
    g_ScreenSheet.Release();
    if (zone >= kFirstCastleZone && zone <= kLastCastleZone)
        g_ScreenSheet.Load(kWarSheetPath, kWarSheetName, ".\\Data\\", "Sprite0014.ark");
    else
        g_ScreenSheet.Load(kScreenSheetPath, kScreenSheetName, "", "");
}

void ResetZoneScreen() {
    g_Zone = ZoneScreenState();
    g_BoutClock = BoutClock();
    g_FreeCameraX = g_FreeCameraY = 0;
    g_DropBanner = DropBanner();
    g_RainField.Clear();
    ResetFallingMissileTimer();
    RewardRequests().Clear();
    g_LastKilledEnemyNumber = -1;
    ResetChatPanel();
    g_QuizState.leaveAllowed = 0;
    ResetZoneEntryMenus();
    g_SageRevivalTime = 0;
}

void InstallZoneScreen() {
    RegisterScreen(kStateZone, &UpdateZoneScreen, &DrawZoneScreen);
    RegisterArenaLeaveMenu();
    RegisterNpcPanelMenus();
    RegisterZoneEntryMenus();
    RegisterSageRevivalMenu();
    LoadZoneScreenSheets();
}

void ReleaseRain() { g_RainField.Clear(); }

void ReleaseAmbientSounds() { g_WorldAmbience.Release(); }

void ReleaseAmbientCreatures() {
    for (Ani& a : g_ZoneCritters.animations) a.Clear();
}
