/*
 * Runs the tutorial as a script of steps, each split into substeps, over one shared TutorialState.
 * On each update RunSubstep checks the current task or message and, once it is met, calls T to
 * start a transition; UpdateTransition then waits, shows the success picture or walks the guide
 * on, and Complete moves to the next substep or step. ChapterOf maps the step to a stretch of the
 * map, which UpdateCamera uses to hold the player and the view. Draw reads the same state but also
 * advances some of it, such as the success picture's frame count, so updates and draws must both
 * keep running.
 */
#include "app/Tutorial.h"

#include <algorithm>
#include <cstring>

#include "app/DroppedItems.h"
#include "app/YesNoMenus.h"
#include "app/ZoneRandom.h"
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
constexpr int kRobotRow = 400;
constexpr int kSparkKind = 134;

// Sound effects.
constexpr int kSoundPrompt = 293, kSoundSuccess = 2, kSoundHit = 4, kSoundProjectile = 12, kSoundGuard = 11,
              kSoundWalkOn = 288;

// One fighter of the opening parade: its animation and sprite files, the map x it starts from and
// the pixels it moves per update. The start values are negative, so the fighters come in from
// beyond the left edge.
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

// Returns the file name after the last separator of either kind, so ".\\Data\\0\\Cro.ani" gives
// "Cro.ani". A path with no separator comes back whole. The result points into the argument and
// lives as long as it does.
const char* MemberOf(const char* path) {
    const char* slash = std::max(std::strrchr(path, '\\'), std::strrchr(path, '/'));
    return slash ? slash + 1 : path;
}

struct Rect {
    int left, top, right, bottom;
};
// A conveyor's map x range. The push is stronger from mid to end than on first entering between
// start and mid; see Conveyor.
struct Belt {
    int start, mid, end;
};
constexpr Belt kBelt1{2600, 2800, 2948}, kBelt2{3432, 3612, 3780};
// These boxes are tested for hits and their left edges also act as walls. DrawLessonPictures
// places the matching pictures with its own literal coordinates, such as 1045, 555, so move both
// together.
constexpr Rect kTarget1{1045, 555, 1097, 642}, kTarget2{1205, 555, 1257, 642};
constexpr Rect kRunTarget1{3535, 577, 3610, 645}, kRunTarget2{3660, 577, 3735, 645};
constexpr Rect kTrap{4338, 618, 4404, 648};

TutorialState* g_state = nullptr;
// Creates the state on first use, so every helper can call it without a check. Tutorial::Reset
// deletes the object, and references obtained before that must not be used afterwards.
TutorialState& S() {
    if (!g_state) g_state = new TutorialState;
    return *g_state;
}

User* Me() { return LocalUser(); }

const Sprite* Sheet() { return FindInterfaceSheet(kSheetPath); }

bool Between(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The fighter's x is the middle of its body and y its bottom edge: the box spans x minus to x plus
// bodyWidth and reaches bodyHeight upwards. The comparisons are strict, so edges that merely touch
// do not overlap.
bool BodyOverlaps(const User& u, const Rect& r) {
    return u.x - u.bodyWidth < r.right && r.left < u.x + u.bodyWidth && u.y - u.bodyHeight < r.bottom && r.top < u.y;
}

// Acts as an invisible wall on the right: the body's right edge may reach the limit but not pass
// it. With limit 1045 and bodyWidth 20, x stops at 1025.
void LimitX(int limit) {
    if (User* u = Me(); u && u->x > limit - u->bodyWidth) u->x = static_cast<int16_t>(limit - u->bodyWidth);
}

// ---- building blocks

bool EnterWait() {
    TutorialState& s = S();
    s.gate = -1;
    if (!s.prompt) {
        s.prompt = true;
        PlaySoundEffect(kSoundPrompt);
    }
    if (!KeyPressed(VK_RETURN)) return false;
    // The key press is consumed so that the same press cannot also dismiss the next message.
    ConsumeKeyPress(VK_RETURN);
    s.prompt = false;
    // Draw picks the message picture from this running count, not from the step. Adding or
    // removing one EnterWait in the script therefore shifts the picture of every later message.
    ++s.messageCounter;
    return true;
}

// Starts the transition that ends the current substep. While it is active Update skips RunSubstep,
// so a handler can do one-time setup and call T in the same pass without repeating it. The delay
// counts updates and starts after any success picture. The script asks for the guide walk exactly
// where the next step lies in another chapter, because that walk is what opens the way across the
// chapter border.
void T(bool next, bool guide, bool success, int delay) {
    TutorialState& s = S();
    TutorialTransition& t = s.transition;
    t = TutorialTransition{};
    t.active = true;
    t.nextStep = next;
    t.guideWalk = guide;
    t.success = success;
    t.delay = delay;
    if (guide) s.guideState = 3;
    if (success) {
        // Zero restarts the success picture; Draw counts it up to 60 and UpdateTransition waits
        // for that.
        s.successFrames = 0;
        PlaySoundEffect(kSoundSuccess);
    }
}

// Both effect slots load the same animation file and differ just in the animation number they are
// played with: slot 0 serves markers and the trap, slot 1 the key instructions. Clearing first
// drops what the slot held before.
void LoadEffect(int i) {
    TutorialState& s = S();
    s.effects[i].Clear();
    s.effects[i].Load(kAniPath, kAniName, kAniSlots, kAniFolder, kAniArchive);
    s.effects[i].Reset();
}
void ClearEffects() {
    for (Ani& a : S().effects) a.Clear();
}

void Sparks(const Rect& r, int count) {
    EnemyMissileManager& missiles = GetEnemyMissileManager();
    for (int i = 0; i < count; ++i)
        missiles.SpawnHitSpark(r.left + RandBelow(r.right - r.left - 1), r.top + RandBelow(r.bottom - r.top - 1),
                               kSparkKind, 0);
}

// The local attack on a target: true for a hit with one of the right actions.
bool TargetHit(const Rect& r, std::initializer_list<int> rightActions) {
    const User* u = Me();
    if (!u || u->actionState != kActAction || !Tutorial::AttackBoxHits(r.left, r.top, r.right, r.bottom)) return false;
    if (std::find(rightActions.begin(), rightActions.end(), u->actionId) != rightActions.end()) {
        PlaySoundEffect(kSoundHit);
        Sparks(r, 3);
        return true;
    }
    // A wrong action still gives feedback, but just on updates where the body animation's tick is
    // 0; otherwise sound and spark would repeat on every update the boxes overlap.
    if (u->bodyAni.Tick() == 0) {
        PlaySoundEffect(kSoundHit);
        Sparks(r, 1);
    }
    return false;
}

// ---- lessons

void TargetLesson(const Rect& target, std::initializer_list<int> actions, bool nextStep) {
    TutorialState& s = S();
    if (TargetHit(target, actions)) {
        s.targetCount += 2;
        T(nextStep, false, true, 40);
    }
}

// With count 0 the player is stopped at the first target; once it is 2 the wall moves on to the
// second one.
void TargetWalls() {
    const int count = S().targetCount;
    if (count <= 1) LimitX(kTarget1.left);
    else if (count <= 5) LimitX(kTarget2.left);
}

// The shared reaction to an unguarded hit, used by the guard drill's projectile and by the trap: a
// dust puff, the hit sound and a network message.
void Dust(User& u, int attacker) {
    g_FightSeams.SpawnDustPuff(u.dustEffects[RandBelow(3)], u.x, u.y, u.facing);
    PlaySoundEffect(kSoundHit);
    SendUdpBeingHit(1, u.facing, attacker, 0);
}

// Fires a projectile at the player on every hundredth call and passes the lesson when one meets
// the player in the guard state. The projectiles belong to the local user, so this function does
// its own contact test against that same user.
void GuardDrill() {
    TutorialState& s = S();
    User* u = Me();
    if (!u) return;
    LimitX(kTarget2.left);
    if (++s.guardSteps >= 100) {
        s.guardSteps = 0;
        GetProjectileManager().Spawn(g_localUserIndex, 3, 1450, 590, kFacingLeft, 0, 0);
    }
    auto& records = GetProjectileManager().Records();
    for (auto it = records.begin(); it != records.end();) {
        // The iterator moves on before the body runs, because RemoveRecord may take the current
        // record out of the container.
        Projectile& p = *it++;
        if (!p.Alive() || p.owner != g_localUserIndex) continue;
        if (!(p.Left() < u->x + u->bodyWidth && u->x - u->bodyWidth < p.Right() && p.Top() < u->y &&
              u->y - u->bodyHeight < p.Bottom()))
            continue;
        PlaySoundEffect(kSoundProjectile);
        SendUdpCombatNotice(p.owner, p.owner, 1, p.id);
        // The owner is copied first, since p must not be read once its record is removed.
        const int owner = p.owner;
        GetProjectileManager().RemoveRecord(&p);
        if (u->actionState == kActGuard) {
            for (int i = 0; i < 3; ++i) u->SpawnHitSpark(2);
            PlaySoundEffect(kSoundGuard);
            T(false, false, true, 40);
            // The guarded hit ends the pass at once. An unguarded one falls through to Dust, and
            // the loop and the drill go on.
            return;
        }
        Dust(*u, owner);
    }
}

// Decides whether the current step's belt runs. Conveyor and DrawBelts both ask here, which keeps
// the moving picture tied to the push; Update also skips the push during the transitions of steps
// 6 and 8.
bool BeltActive() {
    const TutorialState& s = S();
    const bool idle = !s.transition.active;
    switch (s.step) {
    case 6: return s.substep == 1 || s.substep == 2 || (s.substep == 3 && idle);
    case 7: return s.substep >= 1;
    case 8: return s.substep == 0 && idle;
    default: return false;
    }
}

// Pushes the player left each update, less strongly while running. The far half, between mid and
// end, pushes by 6 or 4 and sets onBelt. The near half pushes by 3 or 2 until the far half has
// been reached, then by 6 or 4 until the player leaves the belt. On belt 1 a standing player at
// 2700 moves to 2697 on the way in, but to 2694 after being carried back from beyond 2800.
void Conveyor() {
    TutorialState& s = S();
    User* u = Me();
    if (!u) return;
    const Belt& b = s.step == 6 ? kBelt1 : kBelt2;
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
        push = s.onBelt ? (running ? 4 : 6) : (running ? 2 : 3);
    } else {
        s.onBelt = false;
    }
    u->x = static_cast<int16_t>(u->x - push);
}

// Trips when the body overlaps the trap box in any state but the forward dash, the move this
// lesson teaches.
void Trap() {
    TutorialState& s = S();
    User* u = Me();
    if (!u || s.transition.active) return;
    if (BodyOverlaps(*u, kTrap) && u->actionState != kActDashForward && s.effects[0].GetFrame() <= 26) {
        // Jumping to frame 27 also blocks another trip: the test above needs frame 26 or lower, so
        // the trap can catch the player again just after its animation has come round.
        s.effects[0].SetFrame(27);
        PlaySoundEffect(kSoundProjectile);
        Dust(*u, g_localUserIndex);
    }
}

// Puts a walking fighter into the stand state, clears its movement flags, reports the change and
// ties it to the platform below.
void StopWalking(User& u) {
    u.falling = 0;
    u.moveSetFlag = 0;
    u.jumping = 0;
    u.actionState = kActStand;
    SendUdpActionStateIfChanged(1);
    AttachToPlatform(g_localUserIndex);
}

// The guide walking off: true once it is hidden.
bool GuideWalksOff() {
    TutorialState& s = S();
    if (s.guideState != 3) {
        s.guideState = 3;
        s.guideOffset = 0;
    }
    s.guideOffset += 3;
    if (s.guideOffset <= 99) return false;
    s.guideState = 0;
    return true;
}

// Clears the bots first, so exactly one robot is asked for however the previous lesson ended.
void SetupRobot(int type, int x) {
    GetBotManager().Clear();
    AddBot(0, kRobotRow, type, x, 640, 0);
}

// ---- the script

void StepWalk(TutorialState& s, User& u) {
    switch (s.substep) {
    case 0: s.gate = -1; T(false, false, false, 60); break;
    case 1: {
        s.gate = -1;
        bool allPast = true;
        for (TutorialDemoFighter& d : s.demos) {
            if (!d.used) continue;
            d.x += d.speed;
            d.ani.Play(12, true);
            // The substep ends when the last fighter in use has passed x 831. The one starting at
            // -260 with speed 5 needs 219 updates: 218 bring it to 830, one more to 835. With no
            // fighter in use it ends at once.
            if (d.x <= 831) allPast = false;
        }
        if (allPast) {
            ClearEffects();
            LoadEffect(0);
            s.effects[0].PlayOnce(4);
            T(false, false, false, 50);
        }
        break;
    }
    case 2: {
        Ani& a = s.effects[0];
        if (a.GetFrame() == 0 && a.Tick() == 2) PlaySoundEffect(kSoundSuccess);
        if (a.PlayOnce(4)) T(false, false, false, 50);
        break;
    }
    case 3:
    case 4:
        if (EnterWait()) T(false, false, false, 10);
        break;
    case 5:
        if (EnterWait()) {
            s.effects[0].Reset();
            // Slot 1 is loaded here for the walking instruction and stays loaded for later lessons
            // until step 10 clears it.
            LoadEffect(1);
            T(false, false, false, 40);
        }
        break;
    case 6:
        s.gate = 0;
        if (u.x > 509) T(false, false, true, 40);
        break;
    case 7:
        if (EnterWait()) {
            s.effects[0].Reset();
            s.effects[1].Reset();
            T(false, false, false, 40);
        }
        break;
    case 8:
        s.gate = 0;
        if (u.x <= 285) {
            s.effects[0].Clear();
            T(false, false, true, 40);
        }
        break;
    case 9:
        if (EnterWait()) T(false, false, false, 10);
        break;
    case 10:
        if (EnterWait()) T(true, true, false, 0);
        break;
    }
}

// Shared by steps 4 and 5. Step 4 opens a new chapter and starts with a plain pause, while step 5
// starts with a message. Step 5 passes lastGuide because step 6 belongs to the next chapter.
void StepJump(TutorialState& s, User& u, int gate, int markerX, bool lastGuide) {
    switch (s.substep) {
    case 0:
        if (gate == 4) {
            s.gate = -1;
            T(false, false, false, 50);
        } else if (EnterWait()) {
            T(false, false, false, 10);
        }
        break;
    case 1:
        if (EnterWait()) {
            s.effects[0].Reset();
            s.effects[1].Reset();
            T(false, false, false, 40);
        }
        break;
    case 2:
        s.gate = gate;
        // Being past the marker is not enough; the player must also face right.
        if (u.x > markerX && u.facing == kFacingRight) T(false, false, true, 40);
        break;
    case 3:
        if (EnterWait()) T(true, lastGuide, false, lastGuide ? 0 : 10);
        break;
    }
}

// The run and dash lessons: a pause, two messages, the lesson, a message and
// the guide walking on.
template <class Lesson>
void BeltOrTrapLesson(TutorialState& s, int pause, Lesson lesson) {
    switch (s.substep) {
    case 0: s.gate = -1; T(false, false, false, pause); break;
    case 1: if (EnterWait()) T(false, false, false, 10); break;
    case 2:
        if (EnterWait()) {
            s.effects[1].Reset();
            T(false, false, false, 40);
        }
        break;
    case 3: lesson(); break;
    case 4: if (EnterWait()) T(true, true, false, 0); break;
    }
}

// Runs one update of the current substep. Each handler sets gate, which GetStep hands to callers:
// -1 during pauses and messages, 0 for free walking, and the lesson's own number while its task is
// open.
void RunSubstep(TutorialState& s, User& u) {
    switch (s.step) {
    case 0: StepWalk(s, u); break;
    case 1:
        switch (s.substep) {
        case 0: s.gate = -1; T(false, false, false, 50); break;
        case 1: if (EnterWait()) T(false, false, false, 10); break;
        case 2: if (EnterWait()) T(false, false, false, 40); break;
        case 3:
            s.gate = 1;
            TargetWalls();
            TargetLesson(kTarget1, {0, 2}, false);
            break;
        case 4: if (EnterWait()) T(true, false, false, 0); break;
        }
        break;
    case 2:
        if (s.substep == 0) {
            if (EnterWait()) T(false, false, false, 40);
        } else {
            s.gate = 2;
            TargetWalls();
            TargetLesson(kTarget2, {1, 3}, true);
        }
        break;
    case 3:
        switch (s.substep) {
        case 0: if (EnterWait()) T(false, false, false, 10); break;
        case 1: if (EnterWait()) T(false, false, false, 40); break;
        case 2: s.gate = 3; GuardDrill(); break;
        case 3:
            if (EnterWait()) {
                // Slot 0 was cleared at the end of the walking lesson, so it is loaded again for
                // the markers of the jump lessons.
                LoadEffect(0);
                T(true, true, false, 0);
            }
            break;
        }
        break;
    case 4: StepJump(s, u, 4, 1826, false); break;
    case 5: StepJump(s, u, 5, 2165, true); break;
    case 6:
        BeltOrTrapLesson(s, 40, [&] {
            s.gate = 6;
            // Conveyor stops pushing at exactly this x, so the lesson is passed on the first
            // position beyond the belt's reach.
            if (u.x >= kBelt1.end) T(false, false, true, 40);
        });
        break;
    case 7:
        switch (s.substep) {
        case 0: s.gate = -1; T(false, false, false, 50); break;
        case 1: if (EnterWait()) T(false, false, false, 40); break;
        case 2:
            s.gate = 7;
            LimitX(kRunTarget1.left);
            // Goes straight to step 8 with no message between, and the belt keeps pushing through
            // this transition because Update makes an exception for step 7.
            if (TargetHit(kRunTarget1, {6})) T(true, false, true, 60);
            break;
        }
        break;
    case 8:
        if (s.substep == 0) {
            s.gate = 8;
            LimitX(kRunTarget2.left);
            if (TargetHit(kRunTarget2, {7})) T(false, false, true, 40);
        } else if (EnterWait()) {
            // Reloads slot 0 for the trap, which step 9 animates and tests by frame number.
            LoadEffect(0);
            T(true, true, false, 0);
        }
        break;
    case 9:
        BeltOrTrapLesson(s, 50, [&] {
            s.gate = 9;
            Trap();
            if (u.x >= kTrap.right + 1) T(false, false, true, 40);
        });
        break;
    case 10:
        switch (s.substep) {
        case 0:
            s.gate = -1;
            // Forces a jump state with no impulse, drift or held move keys, so leftover movement
            // from the trap lesson cannot carry on. The x cap of 4920 is applied in the same pass.
            u.actionState = kActJump;
            u.verticalImpulse = 0;
            u.jumpKeyCounter = 0;
            u.jumping = 0;
            u.jumpDrift = 0;
            u.commonMoveKeys = 0;
            u.stateEntered = 1;
            SendUdpMoveState(0, 1);
            u.x = static_cast<int16_t>(std::min<int>(u.x, 4920));
            T(false, false, false, 120);
            break;
        case 1:
            if (EnterWait()) {
                s.effects[1].Reset();
                T(false, false, false, 40);
            }
            break;
        case 2:
            s.gate = 10;
            if (u.actionState == kActFall) {
                s.effects[1].Clear();
                T(true, false, true, 40);
            }
            break;
        }
        break;
    case 11:
        switch (s.substep) {
        case 0: {
            s.gate = -1;
            SetupRobot(kTrainingRobotFighter, 5620);
            MapClass& map = CurrentMap();
            // The loops empty map cells in columns 157 to 173 of row 14 and 150 to 156 of row 18,
            // since 2 is added to both indices. This runs once, as T follows in the same pass.
            for (int c = 155; c <= 171; ++c) map.SetAttributeAt(c + 2, 12 + 2, kAttrEmpty);
            for (int c = 148; c <= 154; ++c) map.SetAttributeAt(c + 2, 16 + 2, kAttrEmpty);
            T(false, false, false, 100);
            break;
        }
        case 1: if (EnterWait()) T(false, false, false, 30); break;
        case 2:
            s.gate = 11;
            if (s.taskDone) T(false, false, true, 80);
            break;
        case 3: if (EnterWait()) T(true, false, false, 0); break;
        }
        break;
    case 12:
    case 13:
    case 14:
        // Steps 12 to 14 have a single substep, and their gate equals the step number. taskDone is
        // set by the bot-hit callbacks.
        s.gate = s.step;
        if (s.taskDone) T(true, false, true, 80);
        break;
    case 15:
        switch (s.substep) {
        case 0: if (EnterWait()) T(false, false, false, 40); break;
        case 1:
            s.gate = 15;
            // Ki is refilled on every update of this task, so a failed attempt does not leave the
            // player unable to try again.
            if (g_pGame) g_pGame->SetKi(u.GetMaxKi() + 1);
            if (s.taskDone) T(false, false, true, 200);
            break;
        case 2:
            s.gate = -1;
            GetBotManager().Clear();
            if (EnterWait()) T(true, true, false, 0);
            break;
        }
        break;
    case 16:
        switch (s.substep) {
        case 0: s.gate = -1; T(false, false, false, 50); break;
        case 1: if (EnterWait()) T(false, false, false, 40); break;
        case 2:
            s.gate = -1;
            if (GuideWalksOff()) T(false, false, false, 30);
            break;
        case 3:
            s.guideState = 0;
            // The final opponent has the player's own character type. The guide is kept hidden
            // until the fight is over.
            SetupRobot(u.characterType, 6432);
            T(false, false, false, 40);
            break;
        case 4:
            s.gate = 16;
            s.guideState = 0;
            if (!GetBotManager().AnyStanding()) T(false, false, true, 120);
            break;
        case 5:
            s.gate = -1;
            GetBotManager().Clear();
            T(false, false, false, 0);
            break;
        case 6:
            s.gate = -1;
            // The player is brought near x 5990 for the farewell. From 5920 to 6050 no run is
            // needed; at 6100 the player is made to run left. A run survives gate -1, because
            // UpdateCamera stops just the two walking states.
            if (u.x < 5920 || u.x > 6050) {
                u.actionState = u.x < 5920 ? kActRunRight : kActRunLeft;
                u.running = 1;
                u.bodyAni.Reset();
                SendUdpActionState(1);
            }
            T(false, false, false, 0);
            break;
        case 7:
            s.gate = -1;
            // Not running means either that no run was needed or that something ended it; both
            // cases simply turn the player to the right and go on.
            if (u.actionState != kActRunLeft && u.actionState != kActRunRight) {
                u.facing = kFacingRight;
                T(false, false, false, 40);
            } else if ((u.actionState == kActRunRight && u.x >= 5990) || (u.actionState == kActRunLeft && u.x <= 5990)) {
                u.running = 0;
                u.stateEntered = 0;
                u.previousActionState = u.actionState;
                u.facing = kFacingRight;
                u.actionState = kActStand;
                u.bodyAni.Reset();
                SendUdpActionStateIfChanged(1);
                T(false, false, false, 40);
            }
            break;
        case 8:
            // The guide walks back in: state 4 counts the offset down from 100 by 3 per update,
            // and the 34th brings it below 1 and switches to standing, state 1.
            if (s.guideState != 4 && s.guideState != 1) {
                s.guideState = 4;
                s.guideOffset = 100;
            }
            if (s.guideState == 4) {
                s.guideOffset -= 3;
                if (s.guideOffset < 1) {
                    s.guideState = 1;
                    s.guideOffset = 0;
                    T(false, false, false, 100);
                }
            }
            break;
        case 9: if (EnterWait()) T(false, false, false, 10); break;
        case 10:
            if (GuideWalksOff()) T(true, false, false, 0);
            break;
        }
        break;
    case 17:
        s.guideState = 0;
        if (s.substep == 0) {
            s.gate = -1;
            T(false, false, false, 100);
        } else {
            s.gate = 17;
            // Finish changes the game state but keeps the TutorialState alive, so the reference
            // held by Update stays valid on return.
            Tutorial::Finish();
        }
        break;
    default:
        break;
    }
}

// Advances the script and clears the transition along with the counters that belong to a single
// substep, so the next guard drill or guide walk starts from zero.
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

// Plain transitions wait for the success picture, then count the delay: with delay 40 the fortieth
// counting update completes, and with delay 0 the first one does, in the same Update that called
// T. A guide walk ignores the delay and goes through guide state 3, then camera modes 1 and 2, and
// completes when the mode is 0 again.
void UpdateTransition() {
    TutorialState& s = S();
    TutorialTransition& t = s.transition;
    if (!t.active) return;
    // successFrames is advanced by Draw, so a success transition cannot end unless frames are
    // being drawn.
    const bool pictureEnded = s.successFrames >= 60;
    if (!t.guideWalk) {
        s.gate = -1;
        if (t.success) {
            if (pictureEnded) t.success = false;
            return;
        }
        if (++t.count >= t.delay) Complete();
        return;
    }
    if (t.success) {
        s.gate = -1;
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
        // The guide needs 20 updates at 5 each to pass 99. It then stands at the next chapter's
        // right end, and camera mode 1 lets the player follow.
        s.guideOffset += 5;
        if (s.guideOffset > 99) {
            s.guideState = 2;
            s.cameraMode = 1;
        }
        return;
    }
    if (s.cameraMode == 1) {
        // Gate 0 lets the player walk across the border; in mode 2 it returns to -1 while the
        // camera catches up.
        s.gate = 0;
    } else if (s.cameraMode == 2) {
        s.gate = -1;
    } else {
        Complete();
        s.guideState = 1;
        s.guideOffset = 0;
    }
}

// Keeps the player and view inside the chapter. Mode 0 clamps the player between both borders
// under a fixed camera. Mode 1 opens the right border and follows the player. Mode 2 slides the
// camera to the next chapter. Chapter 7, the last one, uses the clamp whatever the mode.
void UpdateCamera() {
    TutorialState& s = S();
    User* u = Me();
    if (!u) return;
    if (s.gate == -1 && (u->actionState == kActWalkLeft || u->actionState == kActWalkRight)) StopWalking(*u);
    const int c = s.chapter, w = u->bodyWidth;
    const int left = Tutorial::ChapterLeft(c), right = Tutorial::ChapterRight(c), next = Tutorial::ChapterLeft(c + 1);
    int cameraX = left + w;
    if (s.cameraMode == 0 || c > 6) {
        u->x = static_cast<int16_t>(std::clamp<int>(u->x, left + w, right - w));
    } else if (s.cameraMode == 1) {
        if (u->x < left + w) u->x = static_cast<int16_t>(left + w);
        // Crossing the border pins the player at next + w, which is also the left clamp of the
        // next chapter, so the position does not jump when the chapter number changes.
        if (u->x > next + w) {
            u->x = static_cast<int16_t>(next + w);
            s.cameraMode = 2;
            s.cameraX = u->x - 400 + w;
            StopSoundEffect(kSoundWalkOn);
            cameraX = s.cameraX;
        } else {
            cameraX = std::max(u->x - 400 + w, left + w);
        }
    } else {
        // With w = 20 the slide starts at next - 360 and aims for next + 20. After 47 updates it
        // is at next + 16; the 48th overshoots, is set back to next + 20 and returns to mode 0.
        s.cameraX += 8;
        if (s.cameraX > next + w) {
            s.cameraX = next + w;
            s.cameraMode = 0;
        }
        cameraX = s.cameraX;
    }
    CurrentMap().SetCamera(cameraX, u->y - 300);
}

// ---- drawing

int ViewX() { return GetMapViewX(); }
int ViewY() { return GetMapViewY(); }

void DrawFrame(int x, int y, int frame) {
    if (const Sprite* sheet = Sheet()) sheet->Draw(x, y, frame, kFacingRight);
}
void DrawMapFrame(int x, int y, int frame) { DrawFrame(x - ViewX(), y - ViewY(), frame); }
void Key(int x, int frame) { DrawFrame(x, kKeyY, frame); }
void Plus(int x) { DrawFrame(x, kPlusY, 20); }

// Draws an effect slot at a map position, or nothing if the slot is empty. The advance flag lets a
// caller draw one animation at two places while moving it forward just once.
void DrawEffect(int i, int mapX, int mapY, int facing, const Sprite* sheet, bool advance, int animation) {
    Ani& a = S().effects[i];
    if (a.AnimationCount() == 0) return;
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

// The active belt cycles through frames 17 to 19, changing every 5 draws: blinkFrames 12 gives 12
// / 5 = 2, so frame 19. While a belt is active the other one is not drawn; when none is, both show
// frame 17.
void DrawBelts() {
    TutorialState& s = S();
    const bool active = BeltActive();
    const int frame = active ? 17 + (s.blinkFrames / 5) % 3 : 17;
    const int belt = s.step == 6 ? 1 : 2;
    if (!active || belt == 1) DrawMapFrame(2592, 609, frame);
    if (!active || belt == 2) DrawMapFrame(3424, 609, frame);
    const bool idle = !s.transition.active;
    if (s.step == 7 && !(s.substep == 2 && !idle)) DrawMapFrame(3535, 577, 23);
    if (s.step == 7 || (s.step == 8 && s.substep == 0 && idle)) DrawMapFrame(3660, 577, 23);
}

// Targets, belts and the trap are drawn during transitions too. Everything after the idle test,
// such as keys and markers, disappears as soon as a transition starts.
void DrawLessonPictures(TutorialState& s) {
    const bool idle = !s.transition.active;
    const int right = Tutorial::ChapterRight(s.chapter);
    if (s.step == 1 || s.step == 2) {
        if (s.targetCount == 0) DrawMapFrame(1045, 555, 15);
        if (s.targetCount < 4) DrawMapFrame(1205, 555, 15);
    }
    if (s.step >= 5 && s.step <= 9) DrawBelts();
    if (s.step == 9) {
        const Sprite* trap = FindInterfaceSheet(kTrapSheetPath);
        DrawEffect(0, 4388, 643, kFacingLeft, trap, true, 2);
        // The second trap picture does not advance the animation; doing so would double its speed
        // and also upset Trap, which reads the frame of this same slot.
        DrawEffect(0, 4354, 643, kFacingLeft, trap, false, 2);
    }
    if (!idle) return;
    switch (s.step) {
    case 0:
        if (s.substep == 1) {
            for (TutorialDemoFighter& d : s.demos)
                if (d.used) d.ani.Draw(d.x - ViewX(), d.y - ViewY(), kFacingRight, &d.sheet);
        } else if (s.substep == 2) {
            DrawEffect(0, right - 72, 485, kFacingRight, Sheet(), false, 4);
        } else if (s.substep == 6 || s.substep == 8) {
            Marker(s.substep == 6 ? 510 : 285, 640);
            Key(367, s.substep == 6 ? 1 : 0);
            Instruction(5);
        }
        break;
    case 1: if (s.substep == 3) Key(367, 4); break;
    case 2: if (s.substep == 1) Key(367, 5); break;
    case 3: if (s.substep == 2) Key(367, 6); break;
    case 4:
        if (s.substep == 2) {
            Marker(1832, 512);
            Key(367, 2);
            Instruction(6);
        }
        break;
    case 5:
        if (s.substep == 2) {
            Marker(2171, 416);
            Key(334, 2);
            Key(401, 2);
            Instruction(7);
        }
        break;
    case 6:
        if (s.substep == 3) {
            Key(334, 1);
            Key(401, 1);
            Instruction(8);
        }
        break;
    case 7:
    case 8:
    case 9:
        if ((s.step == 7 && s.substep == 2) || (s.step == 8 && s.substep == 0) || (s.step == 9 && s.substep == 3)) {
            Key(267, 1);
            Key(334, 1);
            Plus(420);
            // The last key's frame follows from the step: 7 gives 4, 8 gives 5 and 9 gives 6.
            Key(468, s.step - 3);
            if (s.step == 9) Instruction(9);
        }
        break;
    case 10:
        if (s.substep == 2) {
            Key(290, 3);
            Plus(380);
            Key(434, 6);
            Instruction(10);
        }
        break;
    case 11:
    case 12:
    case 13:
    case 14: {
        static const int kKeys[4][2] = {{4, 5}, {5, 6}, {6, 7}, {4, 6}};
        // Step 11 shows its keys in substep 2, after robot setup and a message, whereas steps 12
        // to 14 have just substep 0. The table has one row per step, indexed by step - 11.
        if (s.substep == (s.step == 11 ? 2 : 0)) {
            Key(334, kKeys[s.step - 11][0]);
            Key(401, kKeys[s.step - 11][1]);
        }
        break;
    }
    case 15: if (s.substep == 1) Key(367, 7); break;
    default: break;
    }
}

// Guide states: 0 hidden, 1 standing at the chapter's right end, 2 standing at the next chapter's
// right end, 3 walking off and 4 walking in. States 3 and 4 add guideOffset to the right end.
void DrawGuide(TutorialState& s) {
    if (s.guideState == 0 || s.guide.AnimationCount() == 0) return;
    const int right = Tutorial::ChapterRight(s.chapter);
    int x = right + s.guideOffset;
    if (s.guideState == 1) x = right;
    else if (s.guideState == 2) x = Tutorial::ChapterRight(s.chapter + 1);
    s.guide.Play(11, true);
    s.guide.Draw(x - 74 - ViewX(), kGuideY - ViewY(), s.guideState == 3 ? kFacingLeft : kFacingRight, Sheet());
}

bool Robots(const TutorialState& s) {
    return (s.step >= 11 && s.step <= 15) || (s.step == 16 && s.substep >= 3);
}

}  // namespace

TutorialState& Tutorial::State() { return S(); }

// The next call to State or any helper builds a fresh object.
void Tutorial::Reset() {
    delete g_state;
    g_state = nullptr;
}

// Groups steps into map stretches. UpdateCamera and the guide depend on it, so moving a step to
// another chapter also means changing which transition before it uses the guide walk.
int Tutorial::ChapterOf(int step) {
    if (step <= 0) return 0;
    if (step <= 3) return 1;
    if (step <= 5) return 2;
    if (step == 6) return 3;
    if (step <= 8) return 4;
    if (step == 9) return 5;
    if (step <= 15) return 6;
    return 7;
}

// Returns the gate, not the script step: during a message in step 3 this is -1.
int Tutorial::GetStep() { return S().gate; }

bool Tutorial::AttackBoxHits(int left, int top, int right, int bottom) {
    const User* u = Me();
    if (!u) return false;
    const HitBox box = LocalAttackBox(*u);
    // An all-zero box stands for no attack at the moment and cannot hit anything.
    if (box.left == 0 && box.right == 0 && box.top == 0 && box.bottom == 0) return false;
    return box.left < right && left < box.right && box.top < bottom && top < box.bottom;
}

// Steps 11 to 15 accept actions 8, 10, 9, 11 and 13 in that order; in step 13, for instance, just
// action 9 counts. Other actions leave taskDone as it was.
void Tutorial::OnBotHitByAction(int actionId) {
    TutorialState& s = S();
    static const int kActions[5] = {8, 10, 9, 11, 13};
    if (s.step >= 11 && s.step <= 15 && kActions[s.step - 11] == actionId) s.taskDone = true;
}

// Steps 11, 14 and 15 can also be passed by a projectile of the right kind, since such a hit
// arrives here rather than through OnBotHitByAction.
void Tutorial::OnBotHitByProjectile(int kind) {
    TutorialState& s = S();
    if ((s.step == 11 && (Between(kind, 0, 3) || kind == 13 || kind == 18)) || (s.step == 14 && kind == 15) ||
        (s.step == 15 && kind == 17))
        s.taskDone = true;
}

bool Tutorial::IsBotHintShown() {
    const TutorialState& s = S();
    return s.step == 16 && (s.substep == 3 || (s.substep == 4 && !s.transition.active));
}

bool Tutorial::IsAutoRunning() {
    const TutorialState& s = S();
    return s.step == 16 && (s.substep == 6 || s.substep == 7);
}

bool Tutorial::IsAtExit() {
    const TutorialState& s = S();
    const User* u = Me();
    return s.step == 17 && s.substep >= 1 && u && u->x > 6270;
}

// Loads the course and rewinds the script. It can run again after an earlier tutorial, so old
// animations and sheets are released before new ones are loaded. The sound, privacy, key and
// effect options are forced to fixed values and saved at once.
void Tutorial::Start() {
    CurrentMap().LoadMapWithTiles(kCourseMap, kCourseMapName, kCourseFolder, kCourseArchive);
    g_MusicMode = 1;
    g_SoundOn = 1;
    g_RefuseRoomInvites = 0;
    g_RefuseWhispers = 0;
    g_MinimapOn = false;
    g_KeyScheme = 1;
    g_ShowEffects = 1;
    g_FightEnabled = 1;
    SaveOptions();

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
    // 60 means the success picture has already finished, so none is pending.
    s.successFrames = 60;

    User* u = Me();
    if (u) {
        u->x = kStartX;
        u->y = kStartY;
        u->facing = kFacingRight;
    }
    int slot = 0;
    for (TutorialDemoFighter& d : s.demos) {
        d.ani.Clear();
        d.sheet.Release();
        d.used = false;
    }
    for (const DemoType& t : kDemoTypes) {
        if (slot >= kTutorialDemoCount) break;
        // The player's own character is left out of the parade. The slot number advances just for
        // loaded fighters, so the used slots stay contiguous.
        if (u && t.type == u->characterType) continue;
        TutorialDemoFighter& d = s.demos[slot];
        d.ani.Load(t.ani, MemberOf(t.ani), 21, t.folder, t.archive);
        d.sheet.Load(t.spr, MemberOf(t.spr), t.folder, t.archive);
        d.x = t.startX;
        // Each pair of slots stands one pixel lower than the one before: slots 0 and 1 at 640,
        // slots 2 and 3 at 641.
        d.y = 640 + slot / 2;
        d.speed = t.speed;
        d.used = true;
        ++slot;
    }

    g_Sound.StopMusic();
    // Both records of the current track are set to -1 between stopping and starting, so neither
    // still names the stopped music.
    g_CurrentMusicTrack = -1;
    if (g_MapInfo) g_MapInfo->playingTrack = -1;
    PlayMusicTrack(0, 1);
    ResetItemPickUps();
}

// One pass runs in a fixed order: bots, belt, script, camera, transition. Without a local user
// nothing advances.
void Tutorial::Update() {
    TutorialState& s = S();
    User* u = Me();
    if (!u) return;
    // Set again on every update, so a change to the key scheme during the lessons does not last.
    g_KeyScheme = 1;
    if (const GameOptions* o = GameData::Instance()->GetGameOptions();
        o && (*o)[7] && IsMouseClicked(715, 485, 786, 518))
        OpenMenu(kTutorialSkipMenu);
    s.chapter = ChapterOf(s.step);

    if (s.step >= 11 && s.step <= 15) {
        // Cleared before the bots update, so RunSubstep sees just a hit reported in this pass; one
        // landed earlier, during a transition, cannot pass the next lesson.
        s.taskDone = false;
        GetBotManager().UpdateAll();
    } else if (s.step == 16 && s.substep >= 3) {
        // A defeated player comes back after a wait. The counter is compared before it is
        // incremented, so from 0 the 52nd hidden update makes the player visible.
        if (!u->visible && u->respawnCounter++ > 50) {
            u->respawnCounter = 0;
            u->visible = 1;
        }
        GetProjectileManager().CheckProjectileClashes();
        GetBotManager().UpdateAll();
    } else if (s.step == 17) {
        UpdateDroppedItems(g_DroppedItems);
    }

    // The belt pushes before the script tests positions and before the camera clamps them, so both
    // see the pushed x.
    if (s.step >= 6 && s.step <= 8 && (!s.transition.active || s.step == 7)) Conveyor();
    if (!s.transition.active) RunSubstep(s, *u);
    // Finish may have run inside RunSubstep and left the zone state; camera and transition must
    // then not touch the player again.
    if (GAME_SUN != kStateZone) return;  // finished

    UpdateCamera();
    UpdateTransition();
    // Computed again because Complete may have moved to a new step, and Draw must use the new
    // chapter.
    s.chapter = ChapterOf(s.step);
}

void Tutorial::Draw() {
    TutorialState& s = S();
    ++s.blinkFrames;
    DrawGuide(s);
    if (Robots(s)) GetBotManager().DrawAll();
    DrawDroppedItems(g_DroppedItems);
    DrawLessonPictures(s);
    GetEnemyMissileManager().DrawAll();
    if (s.prompt) {
        DrawFrame(31, 10, 29);
        const int message = kTutorialFirstMessage + s.messageCounter;
        // Past the last message picture the box is still drawn, but no frame beyond the message
        // range is requested.
        if (message <= kTutorialLastMessage) DrawFrame(43, 56, message);
        DrawFrame(708, 145, 26 + (s.blinkFrames / 7) % 3);
    }
    if (s.transition.success && s.successFrames < 60) {
        DrawFrame(305, 110, 12);
        // This count is what releases UpdateTransition after 60 drawn frames.
        ++s.successFrames;
    }
    // Shown just while the way to the next chapter is open. The two arrow pictures alternate every
    // 5 draws.
    if (s.transition.active && s.transition.nextStep && !s.transition.success && s.cameraMode == 1) {
        const bool first = (s.blinkFrames / 5) % 2 == 0;
        DrawFrame(700, first ? 200 : 190, first ? 21 : 22);
    }
    if (const GameOptions* o = GameData::Instance()->GetGameOptions(); o && (*o)[7])
        DrawFrame(715, 485, 24 + (s.blinkFrames / 7) % 2);
}

// Ends the tutorial from any step, including through the hook, so it removes bots and drops itself
// instead of relying on the script having done so. The player is restored to full hp and left
// standing before the game state changes to the arcade menu.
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

void InstallTutorial() {
    // The hook lets code that does not include the tutorial header end it early.
    hooks::FinishTutorial.Install(&Tutorial::Finish);
}
