/*
 * Runs one step of a room match on this client. UpdateMatch goes through numbered steps in a fixed
 * order: practice end, input, the seats' fighters, ball and gate games, map cells, category and
 * mode rules, clocks, camera and knock-out. A win is claimed through ClaimTeamWin or ClaimSeatWin,
 * which begin a wait and send; UpdateRoomReplyWait moves on if that wait runs out. The practice
 * match instead ends on the spot through EndMatchLocally. The steps share g_Room, the local user,
 * g_MatchInPlay, g_DownFrames and the free camera position, so each sees what earlier ones
 * changed.
 */
#include "app/kit/ArcadeState.h"
#include "app/social/QuestWindowMenus.h"
#include "app/rooms/RoomScreens.h"
#include "app/kit/RandBelow.h"
#include "app/kit/FreeCamera.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "enemies/Bot.h"
#include "enemies/EnemyLoop.h"
#include "enemies/SlowMotion.h"
#include "fight/BallGames.h"
#include "fight/CommonKeys.h"
#include "fight/FighterMessages.h"
#include "fight/GateJewelModes.h"
#include "fight/LocalHit.h"
#include "fight/MapContact.h"
#include "fight/Projectiles.h"
#include "fight/TeamModes.h"
#include "fight/UserUpdate.h"
#include "items/QuestWindow.h"
#include "platform/Clock.h"
#include "player/FighterDispatch.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserUpkeep.h"
#include "world/BattleRoomTables.h"
#include "world/MapClass.h"
#include "world/QuizZone.h"
#include "world/Room.h"
#include "world/RoomMatchState.h"
#include "net/Send.h"
#include "world/RoomLobby.h"
#include "world/RoomRequests.h"
#include "world/WorldRows.h"

namespace {
constexpr int kAttrGoal = 8, kAttrPitHole = 9, kAttrTrap = 20, kAttrGateA = 30, kAttrGateB = 31;
constexpr int kDownMotion = 18;
constexpr int kJewelFloorY = 1408;
constexpr int kAllDownLimit = 200;

int MapWidthCells() { return g_RoomMap.max_x; }
// The map index is looked up together with the current room's category; the index alone does not
// name a battle map.
const BattleMapRecord& MatchMap() {
    const RoomListEntry& e = CurrentRoomEntry();
    return FindBattleMap(e.category, g_MatchMapIndex);
}
// Without a game object every rule counts as off. Rule 0 keeps the local fighter's hp up; rule 3
// stops the ailments and fighter updates of all seats.
bool Rule(int i) { return g_pGame && g_pGame->matchRules[i]; }
uint8_t OwnTeam() { return g_Room.teams[g_OwnSlot]; }
bool OneAtATime(const RoomListEntry& e) { return IsOneAtATimeRoom(e.category, e.extra); }

void WaitForServer() { BeginRoomAnswerWait(); }

bool LoggedInOnline() {
    const SendSink* sink = CurrentSendSink();
    return sink && sink->GameServerConnected() && GameServerLoggedIn();
}

// Sets the lying reaction along with the place, because KnockOutHandling counts down frames for an
// ordinary fighter only once it lies; hp below 1 is not enough there.
void KnockDownAtStart(User& u) {
    u.motion = kDownMotion;
    u.savedActionState = 0;
    u.actionState = kActHurt;
    u.hitReaction = kReactLying;
    u.x = kPutBackX;
    u.y = kPutBackY;
    SendUdpHp(0);
    SendUdpActionStateIfChanged(4);
}

void PutBackAtStart(User& u) {
    u.x = kPutBackX;
    u.y = kPutBackY;
    SendUdpHp(0);
    SendUdpActionStateIfChanged(1);
}

void Pits(User& u, const RoomListEntry& e, const BattleMapRecord& map) {
    if (GetMapAttribute(u.x, u.y) != kAttrPitHole) return;
    const int row = g_localUserIndex;
    u.visible = 0;
    // UpdateMatch counts this up while the fighter is invisible and shows it again past
    // kProtectionSteps, so starting at -100 instead of 0 adds 100 steps.
    u.respawnCounter = -100;
    u.x = static_cast<int16_t>(50 + RandBelow(800));
    u.y = 50;
    u.ResetAction();
    SendUdpActionState(1);
    // Elsewhere a pit costs only the place and the time out of sight. On a drop map of the other
    // categories it also costs hp, and the random place set above is replaced by the put-back
    // position.
    if (e.category == kCategoryFixedGames || map.mode != kModeDrop) return;
    u.SetHp(u.hp - kPenaltyHp, row);
    if (u.hp < 1) KnockDownAtStart(u);
    else PutBackAtStart(u);
}

void Traps(User& u, const BattleMapRecord& map) {
    if (GetMapAttribute(u.x, u.y) != kAttrTrap) return;
    const int row = g_localUserIndex;
    // A living fighter is left with exactly 1 hp, whatever it had, so a trap alone does not knock
    // it out. One already below 1 is laid down at the start position instead.
    if (!Rule(0) && u.hp > 0) u.SetHp(1, row);
    if (u.hp < 1) {
        KnockDownAtStart(u);
        return;
    }
    // The jewel map keeps x and changes only the height; other maps move the fighter to the
    // put-back position.
    if (map.mode == kModeJewel) {
        u.y = kJewelFloorY;
    } else {
        u.x = kPutBackX;
        u.y = kPutBackY;
    }
    SendUdpHp(0);
    SendUdpActionState(1);
}

// Looks only to the side the fighter faces, so a goal or gate behind its back does not count.
int CellAhead(const User& u) {
    return u.facing == kFacingRight ? GetAttributeAheadRight(u) : GetAttributeAheadLeft(u);
}

void DecideByScores() {
    // Only the room's host claims, and only once the clock is below 1. Equal scores claim nothing:
    // 3 to 2 ends the match for team A, while 2 to 2 plays on until a score changes.
    if (g_Room.secondsLeft >= 1 || !IsLocalHost()) return;
    if (g_TeamScoreA > g_TeamScoreB) ClaimTeamWin(kTeamA);
    else if (g_TeamScoreA < g_TeamScoreB) ClaimTeamWin(kTeamB);
}

void CategoryRules(const User& u, const RoomListEntry& e, const BattleMapRecord& map) {
    switch (e.category) {
    case kCategoryTimedKo: DecideByScores(); break;
    case kCategoryPractice: {
        // The bots act first, so the projectile checks below work with what they did in this step.
        GetBotManager().UpdateAll();
        ProjectileManager& projectiles = GetProjectileManager();
        projectiles.CheckProjectileClashes();
        projectiles.CheckLocalAttackOnProjectiles();
        projectiles.CheckCounterMoveOnProjectiles();
        break;
    }
    case kCategoryQuiz: RoomQuiz::Update(); break;
    case kCategoryModes:
        if (map.mode == kModeMonsterHunt) {
            DecideByScores();
        } else if (map.mode == kModeBoss && IsLocalHost()) {
            // bossMembers holds user rows, not seats, hence the comparison with players[s]. A
            // fallen boss gives the win to the other team; if both are down in the same step, the
            // lower seat decides, because the first claim returns.
            for (int s = 0; s < kRoomSeats; ++s) {
                const User* m = FighterRow(g_Room.players[s]);
                if (!m || m->hp >= 1) continue;
                if (g_Room.teams[s] == kTeamA && g_Room.players[s] == g_Room.bossMembers[0]) {
                    ClaimTeamWin(kTeamB);
                    return;
                }
                if (g_Room.teams[s] == kTeamB && g_Room.players[s] == g_Room.bossMembers[1]) {
                    ClaimTeamWin(kTeamA);
                    return;
                }
            }
        }
        break;
    case kCategoryFixedGames:
        // Each client claims for its own seat: team A wins by facing gate B, team B by facing gate
        // A.
        if (map.mode == kModeCastle && !g_MatchEnded) {
            const int ahead = CellAhead(u);
            if ((OwnTeam() == kTeamA && ahead == kAttrGateB) || (OwnTeam() == kTeamB && ahead == kAttrGateA))
                ClaimSeatWin(g_OwnSlot);
        }
        break;
    default: break;
    }
}

void RaceRules(User& u) {
    // The right turning point lies three cells before the map's width: 100 cells give 97 * 32 =
    // 3104.
    const int right = (MapWidthCells() - 3) * 32;
    if (u.x < 32) {
        u.x = 32;
        // Only a runner turns round here. A jumping or falling one is just held at the edge, and
        // turns after landing, when its run carries it past the edge again.
        if (u.actionState == kActRunLeft) {
            u.facing = kFacingRight;
            u.actionState = kActRunRight;
        }
    }
    if (u.x > right) {
        u.x = static_cast<int16_t>(right);
        if (u.actionState == kActRunRight) {
            u.facing = kFacingLeft;
            u.actionState = kActRunLeft;
        }
    }
    const int s = u.actionState;
    // Any state other than running, jumping or falling is replaced by a run in the faced
    // direction, so a racer cannot stand still.
    if (s != kActRunLeft && s != kActRunRight && s != kActJump && s != kActFall)
        u.actionState = u.facing == kFacingRight ? kActRunRight : kActRunLeft;
    u.running = 1;
    SendUdpActionStateIfChanged(1);
    // A jump starts only from the ground. Both keys are consumed even if one was pressed, so the
    // other cannot start a second jump later. The drift and the sent direction agree: 2 is right,
    // 1 is left.
    if ((KeyPressed(VK_SPACE) || KeyPressed(VK_UP)) && u.actionState != kActJump && u.actionState != kActFall) {
        ConsumeKeyPress(VK_SPACE);
        ConsumeKeyPress(VK_UP);
        u.actionState = kActJump;
        u.jumping = 0;
        const bool right = u.facing == kFacingRight;
        SendUdpMoveState(right ? 2 : 1, 1);
        u.jumpDrift = right ? 2 : 1;
    }
}

void MonsterModes() {
    // the room's host decides for the enemies, as the zone host does in a field
    UpdateEnemies();
    if (!IsLocalHost()) return;
    // One member with hp left is enough to stop here, so the counter below grows only in steps
    // where nobody stands.
    for (int s = 0; s < kRoomSeats; ++s) {
        const User* m = FighterRow(g_Room.players[s]);
        if (m && m->hp > 0) return;
    }
    // The old value is compared before it grows: counting from 0, the message first goes out in
    // the 202nd such step.
    if (g_Room.allDownCounter++ > kAllDownLimit) SendAllFightersDown();
}

bool ShortSlowMotionRuns() { return g_SlowMotion && g_SlowMotion->shortOn; }

// Steps 20: the local player lying knocked out.
void KnockOutHandling(User& u, const RoomListEntry& e, const BattleMapRecord& map) {
    // g_MatchInPlay at 0 means the fighter is already out, which keeps the handling below from
    // running again.
    if (u.hp >= 1 || !g_MatchInPlay || ShortSlowMotionRuns()) return;
    const bool oneAtATime = OneAtATime(e);
    // the missile map has no other end: its emptied fighter leaves the round,
    // however the last star left it standing, and the last side standing wins
    const bool missile = e.category == kCategoryModes && map.mode == kModeMissile;
    if (!oneAtATime && !missile && u.hitReaction != kReactLying) return;
    // Of the modes category only the boss and missile maps go on; in its other modes a fallen
    // fighter is not handled here.
    if (e.category == kCategoryModes && map.mode != kModeBoss && !missile) return;
    if (g_DownFrames++ <= kDownFramesLimit) return;
    SendRoomCountdownEnd();
    // The free camera is left alone because these rooms take their view from TeamModeCamera.
    if (oneAtATime) {
        g_MatchInPlay = 0;
        return;
    }
    if (missile) {
        g_MatchInPlay = 0;
        // MatchCamera switches to this point once g_MatchInPlay is 0, so the view stays where the
        // fighter fell.
        g_FreeCameraX = u.x;
        g_FreeCameraY = u.y;
        return;
    }
    g_FreeCameraX = u.x;
    g_FreeCameraY = u.y;
    const int row = g_localUserIndex;
    if (e.category == kCategoryModes) {
        // Only the boss mode gets here. Ordinary members rise with full hp; a boss stays down,
        // since its fall decides the match in CategoryRules.
        if (row != g_Room.bossMembers[0] && row != g_Room.bossMembers[1]) {
            g_MatchInPlay = 1;
            u.SetHp(u.GetMaxHp(), row);
        }
        return;
    }
    // Out of play unless a branch below puts the fighter back: timed knock-out rooms with a fixed
    // hp, fixed games with full hp. In the remaining categories it stays out and watches.
    g_MatchInPlay = 0;
    if (e.category == kCategoryTimedKo) {
        if (g_pGame) g_pGame->knockedOut = 0;
        g_MatchInPlay = 1;
        u.SetHp(kCategoryEightHp, row);
    } else if (e.category == kCategoryFixedGames) {
        if (g_pGame) g_pGame->knockedOut = 0;
        g_MatchInPlay = 1;
        u.SetHp(u.GetMaxHp(), row);
    }
}

// Step 2; true when the match ended this step.
bool PracticeEnd(User& u) {
    Room& room = g_Room;
    BotManager& bots = GetBotManager();
    const uint32_t now = timeGetTime();
    if (room.practiceOption == 1) {
        // With this option, bots still standing after the last active one fell are removed, at
        // most one call per step, so the end may take several steps to be reached.
        if (!bots.AnyActiveStanding()) bots.VanishFirstStanding();
        if (!bots.AnyStanding() && !room.botsDown) {
            g_ArcadeModeCleared[1] = 1;
            room.botsDown = 1;
            room.practiceEndTime = now;
        }
    } else if (!bots.AnyStanding() && !room.botsDown) {
        room.botsDown = 1;
        room.practiceEndTime = now;
    }
    bots.ReportKnockOutsAll();
    // Counts only when the fighter lies, not when its hp runs out. The flag lets this stamp the
    // time once, but a fall after the bots' end restarts the delay.
    if (u.actionState == kActHurt && u.hitReaction == kReactLying && u.hp < 1 && !room.localDown) {
        room.localDown = 1;
        room.practiceEndTime = now;
    }
    if ((room.botsDown || room.localDown) && now - room.practiceEndTime > kPracticeEndDelayMs) {
        // If both sides are down when the delay is over, the bots' fall counts and team A wins.
        EndMatchLocally(room.botsDown ? kTeamA : kTeamB);
        return true;
    }
    return false;
}

void MatchCamera(const User& u) {
    int x = u.x, y = u.y;
    if (!g_MatchInPlay) {
        x = g_FreeCameraX;
        y = g_FreeCameraY;
    }
    // Puts the followed point 400 right of and 300 below the camera's corner: a fighter at (1000,
    // 900) asks for (600, 600).
    g_RoomMap.SetCamera(x - 400, y - 300);
}
}  // namespace

// Sets no outcome itself: g_MatchOutcome and g_WinningTeam stay as they are while the claim waits
// for its answer.
void ClaimSeatWin(int seat) {
    WaitForServer();
    SendSeatWinClaim(seat);
}

void ClaimTeamWin(int teamLetter) {
    WaitForServer();
    SendTeamWinClaim(teamLetter);
}

void UpdateRoomReplyWait() {
    if (!RoomAnswerWaitRanOut()) return;
    // offline only the practice match's claim waits (it went nowhere): back to
    // the practice room; online the screen the request left comes back
    if (LoggedInOnline()) GAME_SUN = g_SavedGameState;
    else RebuildPracticeRoom();
}

void EndMatchLocally(char winner) {
    g_WinningTeam = winner;
    // Empty seats keep their old mark. The result screen later sorts its two columns by these
    // marks.
    for (int s = 0; s < kRoomSeats; ++s)
        if (g_Room.players[s] != -1) g_Room.wins[s] = g_Room.teams[s] == static_cast<uint8_t>(winner) ? 1 : 0;
    // 1 is a win and 2 a loss for the local player, judged by team, so a knocked-out member of the
    // winning team has won too.
    g_MatchOutcome = OwnTeam() == static_cast<uint8_t>(winner) ? 1 : 2;
    g_MatchEnded = 1;
    g_MatchEndTime = timeGetTime();
    if (g_pGame) g_pGame->knockoutCounter = 0;
    CloseMatchTypingLine();
    // A fighter with hp left drops its current action; a knocked-out one keeps its pose.
    if (User* u = LocalUser(); u && u->hp > 0) u->actionState = 0;
    GAME_SUN = kStateMatchEnd;
}

void UpdateSpectatorCamera() {
    if (g_MatchInPlay || !g_pGame) return;
    MoveFreeCamera(g_RoomMap);
}

void UpdateMatchScreen() {
    if (KeyPressed(VK_ESCAPE)) {
        ConsumeKeyPress(VK_ESCAPE);
        StartSingleModeLoading();
        return;
    }
    UpdateMatch(g_Room);
}

// The helpers above read g_Room directly, so the room passed in must be that same one.
void UpdateMatch(Room& room) {
    User* local = LocalUser();
    if (!local) return;
    g_QuestWindow.ToggleTrackerPanel(QuestTracked());
    const RoomListEntry& e = CurrentRoomEntry();
    const BattleMapRecord& map = MatchMap();
    const int row = g_localUserIndex;
    // 1.
    if (e.category != kCategoryQuiz && e.category != kCategoryPractice && e.playerCount < 2) {
        // Too few players are left for a contest, so the own team claims the win and the step
        // ends.
        ClaimTeamWin(OwnTeam());
        return;
    }
    // 2.
    if (e.category == kCategoryPractice && PracticeEnd(*local)) return;
    // 3. (a race runner runs on without its arrow: the race rules below
    // set the run, which the run keys would end at once)
    BeforeLocalUserInput();
    g_RunWithoutKeys = e.category == kCategoryModes && map.mode == kModeRace;
    HandleLocalFighterInput(local->characterType);
    g_RunWithoutKeys = false;
    // 4.
    for (int s = 0; s < kRoomSeats; ++s) {
        const int member = room.players[s];
        User* m = FighterRow(member);
        // Empty seats have no fighter row and are skipped.
        if (!m) continue;
        // Rule 3 holds back only these two updates; reappearing, effects and attacks on the local
        // player go on.
        if (!Rule(3)) {
            m->UpdateAilments();
            UpdateUserFighter(*m, room.firstCharacters[s]);
        }
        if (!m->visible && m->respawnCounter++ > kProtectionSteps) {
            m->respawnCounter = 0;
            m->visible = 1;
        }
        m->UpdateEffects();
        // Only members of another team can hit the local player, and each is checked right after
        // its own update.
        if (room.teams[s] != OwnTeam()) CheckAttacksOnLocalPlayer(member, local->bodyWidth, local->bodyHeight);
    }
    // 5.
    UpdateLocalHitTimers();
    // 6.
    if (e.category == kCategoryFixedGames && map.mode == kModeCastle) KeepGatePassage(room);
    // 7.
    if (e.category == kCategoryFixedGames) {
        if (map.mode == kModeSoccer) {
            // The ball moves before the kick is tested, so a kick meets its new place; the
            // volleyball below keeps the same order.
            UpdateSoccerBall();
            KickSoccerBall(room);
        } else if (map.mode == kModeVolleyball) {
            UpdateVolleyball();
            HitVolleyball(room);
        }
    } else if (OneAtATime(e)) {
        UpdateTeamMode(room);
    }
    // 8.
    if (Rule(0)) local->SetHp(local->GetMaxHp(), row);
    // 9 to 11.
    Pits(*local, e, map);
    // Applies in every category. The return skips traps and all later steps once the goal is
    // claimed.
    if (!g_MatchEnded && CellAhead(*local) == kAttrGoal) {
        ClaimSeatWin(g_OwnSlot);
        return;
    }
    Traps(*local, map);
    // 12.
    CategoryRules(*local, e, map);
    // A category rule may have left the match screen; the remaining steps belong to a running
    // match only.
    if (GAME_SUN != kStateMatch) return;
    // 13.
    if (map.mode == kModeMonsterHunt || e.category == kCategoryMonsters) MonsterModes();
    // 14.
    if (map.dropFlag) {
        // The host alone runs HostStep, before the step that every client shares; the throwing
        // stars follow the same pattern.
        if (IsLocalHost()) g_RoomDrops.HostStep();
        g_RoomDrops.SharedStep();
    }
    // 15.
    const uint32_t now = timeGetTime();
    if (map.suddenDeath) {
        if (now - room.lastSecondTick > 999) {
            // The next second counts from now, not from when it was due: a tick noticed after 1016
            // ms takes one second off, and the extra 16 ms are not made up.
            room.lastSecondTick = now;
            --room.secondsLeft;
        }
        if (room.secondsLeft < 1) {
            if (IsLocalHost()) g_ThrowingStars.HostStep();
            g_ThrowingStars.SharedStep();
        }
    }
    // 16.
    if (e.category == kCategoryModes) {
        // Here the stars fall from the start, without waiting for the clock as in sudden death.
        if (map.mode == kModeMissile) {
            if (IsLocalHost()) g_ThrowingStars.HostStep();
            g_ThrowingStars.MissileModeStep();
        } else if (map.mode == kModeJewel) {
            CheckGemPickUp(room);
            UpdateGemGame(room);
        } else if (map.mode == kModeRace) {
            RaceRules(*local);
            // 17.
            UpdateRaceCountdown(room);
        } else if (map.mode == kModeTyping) {
            g_Room.UpdateWordRain();
        }
    }
    // 18.
    if (OneAtATime(e)) TeamModeCamera(room);
    else MatchCamera(*local);
    // 19.
    if (g_pGame && !g_pGame->matchStarted && now - g_pGame->matchLoadTime > 2999) {
        // Happens once, when three seconds have passed since loading; the load time is then
        // stamped anew.
        g_pGame->matchStarted = 1;
        g_pGame->matchBannerFrames = 50;
        g_pGame->matchLoadTime = now;
    }
    // 20.
    KnockOutHandling(*local, e, map);
    // Comes after the knock-out, so a fighter put out in this step can already move the free
    // camera; the view follows in the next step, since the camera was set above.
    if (e.category != kCategoryModes && !OneAtATime(e)) UpdateSpectatorCamera();
}
