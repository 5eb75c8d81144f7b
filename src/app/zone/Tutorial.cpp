/*
 * Interprets a table of lessons: the current step and substep select a row, whose gate, chore,
 * check, deed and change are run by Update. A change starts a transition, which suspends the rows
 * while the success picture, the guide's walk and the camera's pan play out, and then moves on to
 * the next substep or lesson. Everything shares one TutorialState, which Start has to fill before
 * Update and Draw are of use. Draw is part of the machine too: it counts the success picture's
 * frames that UpdateTransition waits for and plays the trap that Update tests.
 */
#include "app/zone/Tutorial.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>

#include "app/zone/DroppedItems.h"
#include "app/zone/TutorialCourse.h"
#include "app/kit/YesNoMenus.h"
#include "app/kit/RandBelow.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Options.h"
#include "enemies/Bot.h"
#include "enemies/EnemyDrops.h"
#include "enemies/MissileManager.h"
#include "fight/ActionStates.h"
#include "fight/CommonKeys.h"
#include "fight/Damage.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "fight/HitMessages.h"
#include "fight/KeyChords.h"
#include "fight/MapContact.h"
#include "fight/ProjectileHits.h"
#include "fight/Projectiles.h"
#include "media/CSound.h"
#include "media/SoundFrontDoor.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "player/User.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"
#include "world/MapInfo.h"
#include "world/UserList.h"
#include "world/WorldMapScreen.h"
#include "world/WorldRows.h"

namespace {

constexpr const char* kCourseMap = ".\\Data\\SmData\\Tutorial.sm";
constexpr const char* kCourseMapName = "Tutorial.sm";
constexpr const char* kCourseFolder = ".\\Data\\SmData\\";
constexpr const char* kCourseArchive = "SmData2.ark";
constexpr const char* kAniPath = ".\\Data\\Tutorial.ani";
constexpr const char* kAniName = "Tutorial.ani";
constexpr const char* kAniFolder = ".\\Data\\";
constexpr const char* kAniArchive = "Ani0001.ark";
constexpr int kAniSlots = 40;
constexpr const char* kSheetPath = ".\\Data\\Tutorial.spr";
constexpr const char* kTrapSheetPath = ".\\Data\\11\\RaizinJang.spr";

constexpr int kStartX = 58, kStartY = 630;
constexpr int kGuideY = 639;
constexpr int kKeyY = 90, kPlusY = 109;
// Screen positions of the message, the success picture, the walk-on arrow and the skip button.
constexpr TutorialPoint kMessageBox{31, 10}, kMessageText{43, 56}, kEnterIcon{708, 145};
constexpr TutorialPoint kSuccessPicture{305, 110};
constexpr TutorialPoint kBotHintPanel{10, 10}, kBotHintText{34, 42};
constexpr int kBotHintPanelFrame = 13, kBotHintTextFrame = 14, kBotHintTransparency = 70;
constexpr TutorialPoint kArrowLow{700, 200}, kArrowHigh{700, 190};
constexpr TutorialRect kSkipButton{715, 485, 786, 518};
constexpr int kSparkKind = 134;

// Sound effects.
constexpr int kSoundPrompt = 293, kSoundSuccess = 2, kSoundHit = 4, kSoundProjectile = 12, kSoundWalkOn = 288;

// startX lies left of the map so that the fighter walks into view, and speed is added once per
// course step. Type 2 starts at -160 with 7 a step, so it is past 831 after 142 steps (at 834).
struct DemoType {
    int type;
    const char* ani;
    const char* spr;
    const char* folder;
    const char* archive;
    int startX, speed;
};
const DemoType kDemoTypes[6] = {
    {0, ".\\Data\\0\\Cro.ani", ".\\Data\\0\\Cro.spr", ".\\Data\\0\\", "Cro.ark", -260, 5},
    {1, ".\\Data\\1\\Marshall.ani", ".\\Data\\1\\Marshall.spr", ".\\Data\\1\\", "Marshall.ark", -132, 5},
    {2, ".\\Data\\2\\Caribbean.ani", ".\\Data\\2\\Caribbean.spr", ".\\Data\\2\\", "Caribbean.ark", -160, 7},
    {3, ".\\Data\\3\\KangHyuk.ani", ".\\Data\\3\\KangHyuk.spr", ".\\Data\\3\\", "KangHyuk.ark", -80, 5},
    {4, ".\\Data\\4\\Chris.Ani", ".\\Data\\4\\Chris.spr", ".\\Data\\4\\", "Chris.ark", -40, 6},
    {5, ".\\Data\\5\\Hikaru.Ani", ".\\Data\\5\\Hikaru.spr", ".\\Data\\5\\", "Hikaru.ark", -160, 6},
};

// Takes whichever separator comes last, so ".\\Data\\0\\Cro.ani" gives "Cro.ani"; a path without
// one comes back whole.
const char* MemberOf(const char* path) {
    const char* slash = std::max(std::strrchr(path, '\\'), std::strrchr(path, '/'));
    return slash ? slash + 1 : path;
}

// Positions the course does not test: where the pictures stand and the drill shoots from.
constexpr TutorialPoint kBelt1Picture{2592, 609}, kBelt2Picture{3424, 609};
constexpr TutorialPoint kTrapPicture1{4388, 643}, kTrapPicture2{4354, 643};
constexpr TutorialPoint kSignAboveEdge{72, 485};  // left of the chapter's right edge
constexpr TutorialPoint kDrillLauncher{1450, 590};
constexpr int kDemosPastX = 831;  // every demo fighter beyond it
constexpr int kDropLimitX = 4920;
constexpr int kTrainingRobotX = 5620, kMirrorRobotX = 6432, kRobotY = 640;
constexpr int kMarkLeft = 5920, kMarkRight = 6050, kMark = 5990;  // where the bout's runner stops
constexpr int kExitX = 6270;
// The bout's substeps that the rest of the game asks about.
constexpr int kBoutRobotSubstep = 3, kBoutFightSubstep = 4, kBoutRunSubstep = 6, kBoutStopSubstep = 7;
constexpr int kEndFinishSubstep = 1;

TutorialState* g_state = nullptr;
// Creates the state on first use. No reference to it may be kept across Tutorial::Reset, which
// deletes it; the next call then builds a fresh one.
TutorialState& S() {
    if (!g_state) g_state = new TutorialState;
    return *g_state;
}

User* Me() { return LocalUser(); }

const Sprite* Sheet() {
    // Looked up once, at the first call, and the result is kept, a null included. The interface
    // sheets have to be available by then.
    static const Sprite* const sheet = FindInterfaceSheet(kSheetPath);
    return sheet;
}

// The body reaches bodyWidth to both sides of x and bodyHeight up from y, the feet. Edges that
// merely touch do not overlap: with x 100 and width 20, a box starting at 120 is missed.
bool BodyOverlaps(const User& u, const TutorialRect& r) {
    return u.x - u.bodyWidth < r.right && r.left < u.x + u.bodyWidth && u.y - u.bodyHeight < r.bottom && r.top < u.y;
}

// An invisible wall for the body's right edge: with limit 1000 and width 20, x stops at 980.
// Moving left is not affected.
void LimitX(int limit) {
    if (User* u = Me(); u && u->x > limit - u->bodyWidth) u->x = static_cast<int16_t>(limit - u->bodyWidth);
}

// ---- building blocks

// A message waits for Enter (the course shuts the gate meanwhile): true once confirmed.
bool EnterWait() {
    TutorialState& s = S();
    // The first call of a message raises the prompt, which Draw shows, and plays the sound once;
    // later calls just wait.
    if (!s.prompt) {
        s.prompt = true;
        PlaySoundEffect(kSoundPrompt);
    }
    // the skip question, when open, has taken its Enter in the menus' input first
    if (!KeyPressed(VK_RETURN)) return false;
    // Consumed so that one press does not also confirm the message after this one. The counter
    // below picks Draw's next text picture and must rise once per message.
    ConsumeKeyPress(VK_RETURN);
    s.prompt = false;
    ++s.messageCounter;
    return true;
}

// Starts from an empty transition, so no count is left over from the last one. From here on Update
// leaves the rows alone until UpdateTransition calls Complete.
void BeginChange(const TutorialChange& change) {
    TutorialState& s = S();
    TutorialTransition& t = s.transition;
    t = TutorialTransition{};
    t.active = true;
    t.nextStep = change.nextStep;
    t.guideWalk = change.guideWalk;
    t.success = change.success;
    t.delay = change.delay;
    // Guide states: 0 hidden, 1 standing at the chapter's right edge, 2 waiting at the next
    // chapter's, 3 walking off, 4 walking back.
    if (change.guideWalk) s.guideState = 3;
    if (change.success) {
        s.successFrames = 0;
        PlaySoundEffect(kSoundSuccess);
    }
}

// Slot 0 is shared by the marker, the sign and the trap, slot 1 holds the instruction. Loading
// slot 0 for one of them therefore replaces the others.
void LoadEffect(int i) {
    TutorialState& s = S();
    s.effects[i].Clear();
    s.effects[i].Load(kAniPath, kAniName, kAniSlots, kAniFolder, kAniArchive);
    s.effects[i].Reset();
}
void ClearEffects() {
    for (Ani& a : S().effects) a.Clear();
}

void Sparks(const TutorialRect& r, int count) {
    EnemyMissileManager& missiles = GetEnemyMissileManager();
    // The offsets are drawn from the box's size less one, so a box must be at least 2 units wide
    // and high to keep that range positive.
    for (int i = 0; i < count; ++i)
        missiles.SpawnHitSpark(r.left + RandBelow(r.right - r.left - 1), r.top + RandBelow(r.bottom - r.top - 1),
                               kSparkKind, 0);
}

// The local attack on a target: true for a hit with one of the right actions.
bool TargetHit(const TutorialTarget& target) {
    const User* u = Me();
    const TutorialRect& r = target.box;
    if (!u || u->actionState != kActAction || !Tutorial::AttackBoxHits(r.left, r.top, r.right, r.bottom)) return false;
    // A right action passes the lesson; a wrong one that touches the target gets a smaller
    // reaction below and the lesson goes on.
    if (std::find(std::begin(target.actions), std::end(target.actions), u->actionId) != std::end(target.actions)) {
        PlaySoundEffect(kSoundHit);
        Sparks(r, 3);
        return true;
    }
    // The attack box can lie over the target for several steps. Waiting for tick 0 keeps the sound
    // and spark from repeating in each of them.
    if (u->bodyAni.Tick() == 0) {
        PlaySoundEffect(kSoundHit);
        Sparks(r, 1);
    }
    return false;
}

// ---- lessons

void TargetWalls() {
    // The count grows by 2 per hit. At 0 the first target blocks the way, at 2 and 4 the second
    // does, and at 6 the path is free.
    const int count = S().targetCount;
    if (count <= 1) LimitX(kFirstTarget.box.left);
    else if (count <= 5) LimitX(kSecondTarget.box.left);
}

// The reaction shared by the drill's unguarded shots and the trap.
void Dust(User& u, int attacker) {
    g_FightSeams.SpawnDustPuff(u.dustEffects[RandBelow(3)], u.x, u.y, u.facing);
    PlaySoundEffect(kSoundHit);
    SendUdpBeingHit(1, u.facing, attacker, 0);
}

// Shoots at the player every 100 steps: true once a shot meets a guard.
bool GuardDrill() {
    TutorialState& s = S();
    User* u = Me();
    if (!u) return false;
    LimitX(kSecondTarget.box.left);
    // Complete clears the counter, so the first shot of a drill comes on its 100th step and not at
    // once.
    if (++s.guardSteps >= 100) {
        s.guardSteps = 0;
        // The shot is spawned under the player's own index, which is how the loop below tells the
        // drill's shots from other projectiles.
        GetProjectileManager().Spawn(g_localUserIndex, 3, kDrillLauncher.x, kDrillLauncher.y, kFacingLeft, 0, 0);
    }
    auto& records = GetProjectileManager().Records();
    for (auto it = records.begin(); it != records.end();) {
        // The iterator moves on before the record is used, because RemoveRecord may take this very
        // record out of the container.
        Projectile& p = *it++;
        if (!p.Alive() || p.owner != g_localUserIndex) continue;
        if (!(p.Left() < u->x + u->bodyWidth && u->x - u->bodyWidth < p.Right() && p.Top() < u->y &&
              u->y - u->bodyHeight < p.Bottom()))
            continue;
        PlaySoundEffect(kSoundProjectile);
        SendUdpCombatNotice(p.owner, p.owner, 1, p.id);
        // Copied out because p must not be read after RemoveRecord.
        const int owner = p.owner;
        GetProjectileManager().RemoveRecord(&p);
        // A guarded shot ends the drill at once; an unguarded one raises dust and the scan goes on
        // with the remaining shots.
        if (u->actionState == kActGuard) {
            for (int i = 0; i < 3; ++i) u->SpawnHitSpark(2);
            PlaySoundEffect(kGuardSound);
            return true;
        }
        Dust(*u, owner);
    }
    return false;
}

bool BeltActive() {
    const TutorialState& s = S();
    const bool idle = !s.transition.active;
    // the belt pushes from the run lesson's first message until its lesson is passed, and from the first
    // running attack's first message until the second one is passed
    switch (s.step) {
    // In substep 3 the belt stops as soon as the transition begins, that is, once the lesson is
    // passed. The first running attack has no such condition, so its belt runs on through its
    // transitions.
    case kLessonRun: return s.substep == 1 || s.substep == 2 || (s.substep == 3 && idle);
    case kLessonRunningAttack1: return s.substep >= 1;
    case kLessonRunningAttack2: return s.substep == 0 && idle;
    default: return false;
    }
}

// Pushes the player left against the direction of the course, less while running. It moves x
// directly, so it has to run before the checks that compare x.
void Conveyor() {
    TutorialState& s = S();
    User* u = Me();
    if (!u) return;
    const TutorialBelt& b = s.step == kLessonRun ? kBelt1 : kBelt2;
    if (!BeltActive()) {
        s.onBelt = false;
        return;
    }
    const bool running = u->actionState == kActRunLeft || u->actionState == kActRunRight;
    int push = 0;
    if (u->x > b.mid && u->x < b.end) {
        s.onBelt = true;
        push = running ? 4 : 6;
    } else if (u->x >= b.start && u->x <= b.mid) {
        // Before the middle the push depends on where the player came from. Walking on from the
        // left costs 3 a step; past the middle it is 6, and it stays 6 when the player is carried
        // back over the middle, until the belt is left.
        push = s.onBelt ? (running ? 4 : 6) : (running ? 2 : 3);
    } else {
        s.onBelt = false;
    }
    u->x = static_cast<int16_t>(u->x - push);
}

void Trap() {
    TutorialState& s = S();
    User* u = Me();
    if (!u || s.transition.active) return;
    // The trap is armed up to frame 26. A touch jumps to 27, which keeps it from firing again
    // until its animation is back at 26 or lower. Dashing forward passes through.
    if (BodyOverlaps(*u, kTrap) && u->actionState != kActDashForward && s.effects[0].GetFrame() <= 26) {
        s.effects[0].SetFrame(27);
        PlaySoundEffect(kSoundProjectile);
        Dust(*u, g_localUserIndex);
    }
}

// Clears the movement flags along with the state, so no motion already begun carries on, and then
// reports the new state to the other players.
void StopWalking(User& u) {
    u.falling = 0;
    u.moveSetFlag = 0;
    u.jumping = 0;
    u.actionState = kActStand;
    SendUdpActionStateIfChanged(1);
    AttachToPlatform(u);
}

// The guide walking off: true once it is hidden.
bool GuideWalksOff() {
    TutorialState& s = S();
    if (s.guideState != 3) {
        s.guideState = 3;
        s.guideOffset = 0;
    }
    // With 3 a call from 0, the offset is 99 after 33 calls and 102 after the 34th, which hides
    // the guide.
    s.guideOffset += 3;
    if (s.guideOffset <= 99) return false;
    s.guideState = 0;
    return true;
}

void SetupRobot(int type, int x) {
    // Emptied first, so the new robot is the sole one in the manager.
    GetBotManager().Clear();
    AddBot(0, kFirstBotRow, type, x, kRobotY, 0);
}

// ---- the course's interpreter

const TutorialLessonRow* LessonRow(int step) {
    // A step outside the table gives null, as SubstepRow does past a lesson's last substep;
    // RunSubstep then does nothing.
    const std::span<const TutorialLessonRow> course = TutorialCourse();
    return step >= 0 && step < static_cast<int>(course.size()) ? &course[step] : nullptr;
}

const TutorialSubstep* SubstepRow(const TutorialState& s) {
    const TutorialLessonRow* lesson = LessonRow(s.step);
    if (!lesson || s.substep < 0 || s.substep >= static_cast<int>(lesson->substeps.size())) return nullptr;
    return &lesson->substeps[s.substep];
}

// Runs in each step of a substep, ahead of its check: WalkDemos has moved the fighters before
// DemosPast measures them.
void DoChore(const TutorialSubstep& row, TutorialState& s, User& u) {
    switch (row.every) {
    case TutorialChore::None: break;
    case TutorialChore::HideGuide: s.guideState = 0; break;
    case TutorialChore::WalkDemos:
        for (TutorialDemoFighter& d : s.demos) {
            if (!d.used) continue;
            d.x += d.speed;
            d.ani.Play(12, true);
        }
        break;
    case TutorialChore::SignSound: {
        const Ani& a = s.effects[0];
        // Tied to one frame and tick of the sign, so the sound does not restart on every step.
        if (a.GetFrame() == 0 && a.Tick() == 2) PlaySoundEffect(kSoundSuccess);
        break;
    }
    case TutorialChore::TargetWalls: TargetWalls(); break;
    // A row with this chore, or with the TargetHit check, must have its target set, as the pointer
    // is used unchecked.
    case TutorialChore::TargetWall: LimitX(row.target->box.left); break;
    case TutorialChore::Trap: Trap(); break;
    case TutorialChore::FillKi:
        // Refilled in each step, so the ki a skill costs is back for the next try.
        if (g_pGame) g_pGame->SetKi(u.GetMaxKi() + 1);
        break;
    case TutorialChore::ClearRobots: GetBotManager().Clear(); break;
    }
}

// The bout is over: the player runs to the mark, stops there facing right.
bool StopsAtMark(User& u) {
    // A player who is not running counts as arrived. This covers one who already stood near the
    // mark, for whom RunToMark started no run.
    if (u.actionState != kActRunLeft && u.actionState != kActRunRight) {
        u.facing = kFacingRight;
        return true;
    }
    // Compared by direction and not for equality, because a running step can jump over 5990: from
    // the left the player stops at or beyond it, from the right at or below it.
    if ((u.actionState == kActRunRight && u.x >= kMark) || (u.actionState == kActRunLeft && u.x <= kMark)) {
        u.running = 0;
        u.stateEntered = 0;
        u.previousActionState = u.actionState;
        u.facing = kFacingRight;
        u.actionState = kActStand;
        u.bodyAni.Reset();
        SendUdpActionStateIfChanged(1);
        return true;
    }
    return false;
}

// The guide walking back: true once it stands again.
bool GuideWalksBack() {
    TutorialState& s = S();
    if (s.guideState != 4 && s.guideState != 1) {
        s.guideState = 4;
        s.guideOffset = 100;
    }
    if (s.guideState != 4) return false;
    // From 100 down by 3: after 33 calls the offset is 1, and the 34th takes it to -2, where the
    // guide stands and the offset is set to 0.
    s.guideOffset -= 3;
    if (s.guideOffset >= 1) return false;
    s.guideState = 1;
    s.guideOffset = 0;
    return true;
}

// Several of these checks also do the work they wait for: they raise the prompt, play the sign,
// fire the drill's shots or move the guide. Call this once per step, or those run too fast.
bool Reached(const TutorialSubstep& row, TutorialState& s, User& u) {
    switch (row.until) {
    case TutorialCheck::Now: return true;
    case TutorialCheck::Enter: return EnterWait();
    case TutorialCheck::DemosPast:
        // Unused slots count as passed, so the course does not wait for a fighter that was never
        // loaded.
        return std::all_of(std::begin(s.demos), std::end(s.demos),
                           [](const TutorialDemoFighter& d) { return !d.used || d.x > kDemosPastX; });
    case TutorialCheck::SignPlayed: return s.effects[0].PlayOnce(4);
    case TutorialCheck::XAbove: return u.x > row.x;
    case TutorialCheck::XAtMost: return u.x <= row.x;
    case TutorialCheck::XAtLeast: return u.x >= row.x;
    case TutorialCheck::XAboveFacingRight: return u.x > row.x && u.facing == kFacingRight;
    case TutorialCheck::TargetHit: return TargetHit(*row.target);
    case TutorialCheck::Guarded: return GuardDrill();
    case TutorialCheck::Fell: return u.actionState == kActFall;
    // Set by the OnBotHit callbacks. Update clears it and runs the robots before it reaches this
    // check.
    case TutorialCheck::RobotHit: return s.taskDone;
    case TutorialCheck::RobotsDown: return !GetBotManager().AnyStanding();
    case TutorialCheck::GuideOff: return GuideWalksOff();
    case TutorialCheck::GuideBack: return GuideWalksBack();
    case TutorialCheck::AtMark: return StopsAtMark(u);
    }
    return false;
}

// Runs in the step the check passes and before the change begins, so the new pictures or robots
// are in place when the transition starts.
void DoDeed(TutorialDeed deed, TutorialState& s, User& u) {
    switch (deed) {
    case TutorialDeed::None: break;
    case TutorialDeed::ShowSign:
        ClearEffects();
        LoadEffect(0);
        s.effects[0].PlayOnce(4);
        break;
    case TutorialDeed::ShowInstruction:
        s.effects[0].Reset();
        LoadEffect(1);
        break;
    case TutorialDeed::ResetPictures:
        s.effects[0].Reset();
        s.effects[1].Reset();
        break;
    case TutorialDeed::ResetInstruction: s.effects[1].Reset(); break;
    case TutorialDeed::ClearMarker: s.effects[0].Clear(); break;
    case TutorialDeed::ClearInstruction: s.effects[1].Clear(); break;
    case TutorialDeed::ReloadMarker: LoadEffect(0); break;
    case TutorialDeed::CountTarget: s.targetCount += 2; break;
    case TutorialDeed::JumpInPlace:
        // Enters the jump state without impulse or drift, and x is brought back to 4920 at most.
        u.actionState = kActJump;
        u.verticalImpulse = 0;
        u.jumpKeyCounter = 0;
        u.jumping = 0;
        u.jumpDrift = 0;
        u.commonMoveKeys = 0;
        u.stateEntered = 1;
        SendUdpMoveState(0, 1);
        u.x = static_cast<int16_t>(std::min<int>(u.x, kDropLimitX));
        break;
    case TutorialDeed::TrainingRobot: {
        SetupRobot(kFighterRobot, kTrainingRobotX);
        // and two strips of the grid (rows 12 and 16, past its border of 2) become empty
        MapClass& map = CurrentMap();
        // The +2 turns a course cell into a grid cell: column 155 of row 12 is written at (157,
        // 14), and the strip ends at (173, 14).
        for (int c = 155; c <= 171; ++c) map.SetAttributeAt(c + 2, 12 + 2, kAttrEmpty);
        for (int c = 148; c <= 154; ++c) map.SetAttributeAt(c + 2, 16 + 2, kAttrEmpty);
        break;
    }
    case TutorialDeed::MirrorRobot: SetupRobot(u.characterType, kMirrorRobotX); break;
    case TutorialDeed::ClearRobots: GetBotManager().Clear(); break;
    case TutorialDeed::RunToMark:
        // Between 5920 and 6050 no run starts and StopsAtMark passes at once. From 6100 the player
        // runs left until 5990.
        if (u.x < kMarkLeft || u.x > kMarkRight) {
            u.actionState = u.x < kMarkLeft ? kActRunRight : kActRunLeft;
            u.running = 1;
            u.bodyAni.Reset();
            SendUdpActionState(1);
        }
        break;
    case TutorialDeed::Finish: Tutorial::Finish(); break;
    }
}

// One step of the current substep: its gate, its chore, its check and, once
// that passes, its deed and its change.
void RunSubstep(TutorialState& s, User& u) {
    const TutorialSubstep* row = SubstepRow(s);
    if (!row) return;
    // kGateKept leaves the gate as an earlier row or transition set it.
    if (row->gate != kGateKept) s.gate = row->gate;
    DoChore(*row, s, u);
    if (!Reached(*row, s, u)) return;
    DoDeed(row->then, s, u);
    // A row whose change does not start stays current and is run again in the next step, since
    // Complete is what moves the substep on.
    if (row->change.starts) BeginChange(row->change);
}

// Moves to the first substep of the next lesson or to the next substep of this one. The drill's
// counter and the guide's offset go back to 0 because the next row counts from there.
void Complete() {
    TutorialState& s = S();
    if (s.transition.nextStep) {
        ++s.step;
        s.substep = 0;
    } else {
        ++s.substep;
    }
    s.transition = TutorialTransition{};
    s.guardSteps = 0;
    s.guideOffset = 0;
}

}  // namespace

// Plays a change in phases, one part per call. Without the guide it is the success picture and
// then the delay; with the guide it is the picture, the guide's exit, the player's walk into the
// next chapter, the camera's pan and at last Complete.
void Tutorial::UpdateTransition() {
    TutorialState& s = S();
    TutorialTransition& t = s.transition;
    if (!t.active) return;
    // Draw does this counting, so a change with a success picture does not end unless Draw is
    // called too.
    const bool pictureEnded = s.successFrames >= 60;
    if (!t.guideWalk) {
        s.gate = -1;
        if (t.success) {
            if (pictureEnded) t.success = false;
            return;
        }
        // Counting starts after the picture. A delay of 30 completes on the 30th call here; 0 or 1
        // completes on the first.
        if (++t.count >= t.delay) Complete();
        return;
    }
    if (t.success) {
        s.gate = -1;
        // The guide holds still until the picture has ended, then leaves at 3 a call. Camera mode
        // 1 is set when it has gone.
        if (!pictureEnded || s.guideState != 3) return;
        s.guideOffset += 3;
        if (s.guideOffset > 99) {
            s.guideState = 2;
            t.success = false;
            s.cameraMode = 1;
        }
        return;
    }
    if (s.guideState == 3) {
        s.gate = -1;
        // Without a picture the guide leaves faster: 5 a call from 0 gives 100 after 20 calls.
        s.guideOffset += 5;
        if (s.guideOffset > 99) {
            s.guideState = 2;
            s.cameraMode = 1;
        }
        return;
    }
    // UpdateCamera drives this part. Mode 1 opens the gate for the player to walk on, mode 2 shuts
    // it during the pan, and mode 0 means the pan is over and the lesson can change.
    if (s.cameraMode == 1) {
        s.gate = 0;
    } else if (s.cameraMode == 2) {
        s.gate = -1;
    } else {
        Complete();
        // State 2 drew the guide at the next chapter's edge. When the new step lies in that
        // chapter, state 1 is the same spot, so the guide does not jump.
        s.guideState = 1;
        s.guideOffset = 0;
    }
}

// Moves the camera and keeps the player inside the allowed stretch by rewriting x. Mode 0 holds
// one chapter, mode 1 follows the player towards the next, mode 2 pans until the next chapter
// fills the view.
void Tutorial::UpdateCamera() {
    TutorialState& s = S();
    User* u = Me();
    if (!u) return;
    // A shut gate is -1. A walk already under way would go on without this.
    if (s.gate == -1 && (u->actionState == kActWalkLeft || u->actionState == kActWalkRight)) StopWalking(*u);
    const int c = s.chapter, w = u->bodyWidth;
    const int left = Tutorial::ChapterLeft(c), right = Tutorial::ChapterRight(c), next = Tutorial::ChapterLeft(c + 1);
    int cameraX = left + w;
    // Past chapter 6 the player is held inside the chapter in whatever camera mode.
    if (s.cameraMode == 0 || c > 6) {
        u->x = static_cast<int16_t>(std::clamp<int>(u->x, left + w, right - w));
    } else if (s.cameraMode == 1) {
        if (u->x < left + w) u->x = static_cast<int16_t>(left + w);
        if (u->x > next + w) {
            u->x = static_cast<int16_t>(next + w);
            s.cameraMode = 2;
            // The pan's start is kept in the state because it goes on over many calls. With next
            // 1000 and width 20, the player is held at 1020 and the camera starts at 640.
            s.cameraX = u->x - 400 + w;
            StopSoundEffect(kSoundWalkOn);
            cameraX = s.cameraX;
        } else {
            cameraX = std::max(u->x - 400 + w, left + w);
        }
    } else {
        s.cameraX += 8;
        // In that example 48 steps of 8 reach 1024, which is cut to 1020. That is the left + w at
        // which mode 0 holds the next chapter, so the hand-over does not jerk.
        if (s.cameraX > next + w) {
            s.cameraX = next + w;
            s.cameraMode = 0;
        }
        cameraX = s.cameraX;
    }
    CurrentMap().SetCamera(cameraX, u->y - 300);
}

namespace {

// ---- drawing

int ViewX() { return GetMapViewX(); }
int ViewY() { return GetMapViewY(); }

void DrawFrame(int x, int y, int frame) {
    if (const Sprite* sheet = Sheet()) sheet->Draw(x, y, frame, kFacingRight);
}
void DrawMapFrame(int x, int y, int frame) { DrawFrame(x - ViewX(), y - ViewY(), frame); }

void DrawEffect(int i, int mapX, int mapY, int facing, const Sprite* sheet, bool advance, int animation) {
    Ani& a = S().effects[i];
    if (a.AnimationCount() == 0) return;
    // The trap is drawn twice from one animation, so its second drawing passes false; otherwise it
    // would play at double speed.
    if (advance) a.Play(animation, true);
    a.Draw(mapX - ViewX(), mapY - ViewY(), facing, sheet);
}
void Marker(int x, int y) { DrawEffect(0, x, y, kFacingRight, Sheet(), true, 3); }
void Instruction(int animation) {
    Ani& a = S().effects[1];
    if (a.AnimationCount() == 0) return;
    a.Play(animation, true);
    a.Draw(0, 0, kFacingRight, Sheet());
}

void DrawBelts() {
    TutorialState& s = S();
    const bool active = BeltActive();
    // Five draws per picture, in a loop of three: blinkFrames 12 gives 17 + 2 = 19. A stopped belt
    // stays on 17.
    const int frame = active ? 17 + (s.blinkFrames / 5) % 3 : 17;
    const bool first = s.step == kLessonRun;
    // With no belt running both are drawn still; otherwise just the running one is drawn.
    if (!active || first) DrawMapFrame(kBelt1Picture.x, kBelt1Picture.y, frame);
    if (!active || !first) DrawMapFrame(kBelt2Picture.x, kBelt2Picture.y, frame);
    const bool idle = !s.transition.active;
    const TutorialRect& t1 = kRunTarget1.box;
    const TutorialRect& t2 = kRunTarget2.box;
    // A target disappears as soon as the transition after its hit begins.
    if (s.step == kLessonRunningAttack1 && !(s.substep == 2 && !idle)) DrawMapFrame(t1.left, t1.top, 23);
    if (s.step == kLessonRunningAttack1 || (s.step == kLessonRunningAttack2 && s.substep == 0 && idle))
        DrawMapFrame(t2.left, t2.top, 23);
}

void DrawLessonPictures(TutorialState& s) {
    const bool idle = !s.transition.active;
    if (s.step == kLessonAttack1 || s.step == kLessonAttack2) {
        const TutorialRect& t1 = kFirstTarget.box;
        const TutorialRect& t2 = kSecondTarget.box;
        if (s.targetCount == 0) DrawMapFrame(t1.left, t1.top, 15);
        if (s.targetCount < 4) DrawMapFrame(t2.left, t2.top, 15);
    }
    if (s.step >= kLessonDoubleJump && s.step <= kLessonDash) DrawBelts();
    if (s.step == kLessonDash) {
        static const Sprite* const trap = FindInterfaceSheet(kTrapSheetPath);
        DrawEffect(0, kTrapPicture1.x, kTrapPicture1.y, kFacingLeft, trap, true, 2);
        DrawEffect(0, kTrapPicture2.x, kTrapPicture2.y, kFacingLeft, trap, false, 2);
    }
    const TutorialSubstep* row = SubstepRow(s);
    // During a transition the row's own pictures are hidden, while the targets, belts and trap
    // above stay.
    if (!idle || !row) return;
    if (row->until == TutorialCheck::DemosPast) {
        for (TutorialDemoFighter& d : s.demos)
            if (d.used) d.ani.Draw(d.x - ViewX(), d.y - ViewY(), kFacingRight, &d.sheet);
    } else if (row->until == TutorialCheck::SignPlayed) {
        const int right = Tutorial::ChapterRight(s.chapter);
        // Not advanced here, because the SignPlayed check already steps this animation in Update.
        DrawEffect(0, right - kSignAboveEdge.x, kSignAboveEdge.y, kFacingRight, Sheet(), false, 4);
    }
    // Zero means no marker, and likewise no instruction below. The key list ends at its first
    // None, and a key's enum value is its frame in the sheet.
    if (row->marker.x != 0) Marker(row->marker.x, row->marker.y);
    for (const TutorialKeyPicture& k : row->keys) {
        if (k.key == TutorialKey::None) break;
        DrawFrame(k.x, k.key == TutorialKey::Plus ? kPlusY : kKeyY, static_cast<int>(k.key));
    }
    if (row->instruction != 0) Instruction(row->instruction);
}

void DrawGuide(TutorialState& s) {
    if (s.guideState == 0 || s.guide.AnimationCount() == 0) return;
    const int right = Tutorial::ChapterRight(s.chapter);
    // The offset matters for the two walking states; a standing guide is placed straight at a
    // chapter's edge.
    int x = right + s.guideOffset;
    if (s.guideState == 1) x = right;
    else if (s.guideState == 2) x = Tutorial::ChapterRight(s.chapter + 1);
    s.guide.Play(11, true);
    s.guide.Draw(x - 74 - ViewX(), kGuideY - ViewY(), s.guideState == 3 ? kFacingLeft : kFacingRight, Sheet());
}

bool IsSkillLesson(int step) { return step >= kLessonSkill1 && step <= kLessonSkill5; }

// Matches the cases in which Update moves the robots, so those drawn are the ones being updated.
bool Robots(const TutorialState& s) {
    return IsSkillLesson(s.step) || (s.step == kLessonFinalBout && s.substep >= kBoutRobotSubstep);
}

}  // namespace

TutorialState& Tutorial::State() { return S(); }

void Tutorial::Reset() {
    delete g_state;
    g_state = nullptr;
}

int Tutorial::ChapterOf(int step) {
    // Clamped so that a step past the last lesson still yields a chapter. The table must hold
    // kTutorialStepCount rows, as the result is used without a null check.
    return LessonRow(std::clamp(step, 0, kTutorialStepCount - 1))->chapter;
}

// Hands out the gate and not the lesson's index; -1 means shut.
int Tutorial::GetStep() { return S().gate; }

bool Tutorial::IsPickUpSent() { return S().pickUpSent; }

void Tutorial::SetPickUpSent(bool sent) { S().pickUpSent = sent; }

bool Tutorial::AttackBoxHits(int left, int top, int right, int bottom) {
    const User* u = Me();
    if (!u) return false;
    const HitBox box = LocalAttackBox(*u);
    // An all-zero box means no attack is out. Without this test it would count as a point at the
    // map's origin.
    if (box.left == 0 && box.right == 0 && box.top == 0 && box.bottom == 0) return false;
    return box.left < right && left < box.right && box.top < bottom && top < box.bottom;
}

void Tutorial::OnBotHitByAction(int actionId) {
    TutorialState& s = S();
    if (const TutorialLessonRow* lesson = LessonRow(s.step); lesson && lesson->robotAction == actionId)
        s.taskDone = true;
}

void Tutorial::OnBotHitByProjectile(int kind) {
    TutorialState& s = S();
    const TutorialLessonRow* lesson = LessonRow(s.step);
    // A bit mask with one bit per projectile kind: kind 5 tests the bit of value 32. The range
    // test is needed because shifting by 32 or more is undefined.
    if (lesson && kind >= 0 && kind < 32 && (lesson->robotProjectiles >> kind & 1u)) s.taskDone = true;
}

bool Tutorial::IsBotHintShown() {
    const TutorialState& s = S();
    // Substep 3 shows the hint during its transition as well; substep 4 drops it as soon as its
    // own begins.
    return s.step == kLessonFinalBout &&
           (s.substep == kBoutRobotSubstep || (s.substep == kBoutFightSubstep && !s.transition.active));
}

void Tutorial::DrawBotHint() {
    const Sprite* sheet = Sheet();
    if (!sheet) return;
    sheet->DrawAlpha(kBotHintPanel.x, kBotHintPanel.y, kBotHintPanelFrame, kFacingRight, kBotHintTransparency);
    sheet->Draw(kBotHintText.x, kBotHintText.y, kBotHintTextFrame, kFacingRight);
}

bool Tutorial::IsAutoRunning() {
    const TutorialState& s = S();
    return s.step == kLessonFinalBout && (s.substep == kBoutRunSubstep || s.substep == kBoutStopSubstep);
}

bool Tutorial::IsAtExit() {
    const TutorialState& s = S();
    const User* u = Me();
    return s.step == kLessonEnd && s.substep >= kEndFinishSubstep && u && u->x > kExitX;
}

// Sets every part of the course back to its beginning, so it can run again on a state left from an
// earlier round. It still prepares the course when there is no local user, apart from the player's
// position.
void Tutorial::Start() {
    CurrentMap().LoadMapWithTiles(kCourseMap, kCourseMapName, kCourseFolder, kCourseArchive);
    ResetToNewPlayerOptions();

    TutorialState& s = S();
    s.step = s.substep = s.chapter = s.cameraMode = s.cameraX = 0;
    s.gate = -1;
    s.transition = TutorialTransition{};
    s.guideState = 1;
    s.guideOffset = 0;
    s.guide.Clear();
    s.guide.Load(kAniPath, kAniName, kAniSlots, kAniFolder, kAniArchive);
    s.guide.Reset();
    s.prompt = false;
    s.messageCounter = 0;
    ClearEffects();
    s.targetCount = 0;
    s.taskDone = false;
    s.guardSteps = 0;
    s.onBelt = false;
    // 60 stands for a finished picture; BeginChange sets 0 to show a new one.
    s.successFrames = 60;

    User* u = Me();
    if (u) {
        u->x = kStartX;
        u->y = kStartY;
        u->facing = kFacingRight;
    }
    int slot = 0;
    for (TutorialDemoFighter& d : s.demos) {
        // All slots are released and marked unused first, because the loop below may fill fewer of
        // them.
        d.ani.Clear();
        d.sheet.Release();
        d.used = false;
    }
    for (const DemoType& t : kDemoTypes) {
        if (slot >= kTutorialDemoCount) break;
        // The player's own type is left out; without a local user none is skipped.
        if (u && t.type == u->characterType) continue;
        TutorialDemoFighter& d = s.demos[slot];
        d.ani.Load(t.ani, MemberOf(t.ani), 21, t.folder, t.archive);
        d.sheet.Load(t.spr, MemberOf(t.spr), t.folder, t.archive);
        d.x = t.startX;
        // Two neighbours share a line: slots 0 and 1 stand at 640, slots 2 and 3 at 641.
        d.y = 640 + slot / 2;
        d.speed = t.speed;
        d.used = true;
        ++slot;
    }

    g_Sound.StopMusic();
    g_CurrentMusicTrack = -1;
    if (g_MapInfo) g_MapInfo->playingTrack = -1;
    PlayMusicTrack(0, 1);
    ResetItemPickUps();
    SetPickUpSent(false);
}

// The order matters: robots first, so their hits are known to the row's check; then the belt, the
// row, the camera and last the transition, which reads the camera mode.
void Tutorial::Update() {
    TutorialState& s = S();
    User* u = Me();
    if (!u) return;
    g_KeyScheme = 1;
    if (const GameOptions* o = GameData::Instance()->GetGameOptions();
        o && (*o)[7] && IsMouseClicked(kSkipButton.left, kSkipButton.top, kSkipButton.right, kSkipButton.bottom))
        OpenMenu(kMenuTutorialSkip);
    // Worked out here for this step and again at the end, since UpdateTransition may have moved to
    // a lesson of another chapter before Draw uses it.
    s.chapter = ChapterOf(s.step);

    if (IsSkillLesson(s.step)) {
        s.taskDone = false;  // a hit counts only in the step it happens
        GetBotManager().UpdateAll();
    } else if (s.step == kLessonFinalBout && s.substep >= kBoutRobotSubstep) {
        // Compared before it is raised: from 0 the test fails 51 times, and the player reappears
        // on the 52nd step.
        if (!u->visible && u->respawnCounter++ > 50) {
            u->respawnCounter = 0;
            u->visible = 1;
        }
        GetProjectileManager().CheckProjectileClashes();
        GetBotManager().UpdateAll();
    } else if (s.step == kLessonEnd) {
        UpdateDroppedItems(g_DroppedItems);
    }

    if (s.step >= kLessonRun && s.step <= kLessonRunningAttack2 &&
        (!s.transition.active || s.step == kLessonRunningAttack1))
        Conveyor();
    // A transition begun here is already advanced by UpdateTransition later in the same call.
    if (!s.transition.active) RunSubstep(s, *u);
    // The Finish deed has changed the game state, so the camera and transition must not act on the
    // player any more.
    if (GAME_SUN != kStateZone) return;  // finished

    UpdateCamera();
    UpdateTransition();
    s.chapter = ChapterOf(s.step);
}

// Call once per frame: besides drawing, it advances the blink counter, the success count and
// several animations.
void Tutorial::Draw() {
    TutorialState& s = S();
    ++s.blinkFrames;
    DrawGuide(s);
    if (Robots(s)) GetBotManager().DrawAll();
    DrawDroppedItems(g_DroppedItems);
    DrawLessonPictures(s);
    GetEnemyMissileManager().DrawAll();
    if (s.prompt) {
        DrawFrame(kMessageBox.x, kMessageBox.y, 29);
        const int message = kTutorialFirstMessage + s.messageCounter;
        // Past the last message the box and the Enter icon still appear, just without a text.
        if (message <= kTutorialLastMessage) DrawFrame(kMessageText.x, kMessageText.y, message);
        DrawFrame(kEnterIcon.x, kEnterIcon.y, 26 + (s.blinkFrames / 7) % 3);
    }
    if (s.transition.success && s.successFrames < 60) {
        DrawFrame(kSuccessPicture.x, kSuccessPicture.y, 12);
        ++s.successFrames;
    }
    // The arrow shows while the player is expected to walk on, and switches between two heights
    // every 5 draws.
    if (s.transition.active && s.transition.nextStep && !s.transition.success && s.cameraMode == 1) {
        const bool first = (s.blinkFrames / 5) % 2 == 0;
        const TutorialPoint& at = first ? kArrowLow : kArrowHigh;
        DrawFrame(at.x, at.y, first ? 21 : 22);
    }
    if (const GameOptions* o = GameData::Instance()->GetGameOptions(); o && (*o)[7])
        DrawFrame(kSkipButton.left, kSkipButton.top, 24 + (s.blinkFrames / 7) % 2);
}

// Serves both the course's last deed and the skip question. It leaves TutorialState allocated,
// because after the deed RunSubstep may still begin a change on it.
void Tutorial::Finish() {
    g_DroppedItems.Clear();
    GetBotManager().Clear();
    g_MinimapOn = false;
    g_FightEnabled = 0;
    g_FightEnabledSaved = 0;
    g_MusicMode = 1;
    if (User* u = Me()) {
        u->SetHp(u->GetMaxHp(), g_localUserIndex);
        u->tutorialStage = 1;
        u->actionState = kActStand;
    }
    GAME_SUN = kStateArcadeMenu;
}

namespace {

constexpr int kSkipLineWidth = 280;

// Menu 83: Yes ends the tutorial; it cannot be taken again.
void ProcessTutorialSkipMenu(int slot) {
    if (!AnsweredYes(slot)) return;
    // The question leaves the stack before Finish switches the game to the arcade menu.
    CloseTopMenu();
    Tutorial::Finish();
}
void DrawTutorialSkipMenu(int slot) {
    DrawYesNoPanel();
    // Zeroed, so a text that fills fewer than the three lines drawn below leaves the rest blank.
    char lines[7][kBoxLineSize] = {};
    SplitTextIntoBoxLines(0, 0, kSkipLineWidth, 0xFFFFFF,
                          TextTable::GetInstance()->GetText("_TEXT_MSG_TUTORIAL_SKIP_1__",
                                                            "확인후에는 다시 튜터리얼을 진행하실수 없습니다."),
                          lines);
    DrawTextCenteredF(400, 260, "%s", lines[0]);
    DrawTextCenteredF(400, 275, "%s", lines[1]);
    DrawTextCenteredF(400, 290, "%s", lines[2]);
    if (MenuOnTop(slot)) DrawYesNoButtons();
}

}  // namespace

void RegisterTutorialSkipMenu() { RegisterMenu(kMenuTutorialSkip, &ProcessTutorialSkipMenu, &DrawTutorialSkipMenu); }
