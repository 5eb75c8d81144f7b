/*
 * Moves, animates and draws the pet a fighter row wears. UpdatePet takes the last trail point as
 * the pet's position, advances the animation, then sets a new target near the user and pushes it
 * into the ten-point trail, so the pet follows with a delay. Growth pets get their motion from
 * ChoosePetMotion by grade and act while petActing is set; the others use motions 0, 1 and 2 and
 * fire the kShots entries during 2. DrawPet reads the same trail and petAni, and petShotCount
 * numbers the shots sent to peers.
 */
#include "fight/PetCompanion.h"

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "fight/AfterEffects.h"
#include "fight/EffectMessages.h"
#include "fight/FightSeams.h"
#include "items/ItemAniTables.h"
#include "media/Draw16.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "player/PetAnimations.h"
#include "player/PetSheets.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserSounds.h"
#include "ui/PopupMenu.h"
#include "world/MapClass.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {
constexpr int kPetMenu = 81;
constexpr int kPetLevelMenu = 82;
constexpr int kActingMotion = 2;


// A range test, so it depends on the launch and jump states having consecutive values between
// these two, both ends included.
bool Airborne(const User& u) { return u.actionState >= kActLaunchLeft && u.actionState <= kActHighJump; }

}  // namespace

// A missing local row or a zone without a record gives false, so the callers stay silent then.
bool PetSoundAllowed() {
    const User* me = FighterRow(g_localUserIndex);
    if (!me || GAME_SUN == kStateTraining || me->monsterChange.IsActive()) return false;
    const ZoneBase* base = FindZoneBase(me->zone);
    return base && (base->MISSIONZONE || base->FIELD_MOP_ZONE >= 0);
}

namespace {

int Ahead(const User& u, int px, int dx) { return u.facing == kFacingLeft ? px - dx : px + dx; }

// The shots of an acting ordinary pet at frame `frame`: offsets and sound.
struct Shot {
    // kind is compared with the pet's animation index. A positive dy is above the pet; sound 0 is
    // silent; widthFrame -1 adds no sprite width.
    int kind, frame, dx, dy, sound, widthFrame;
};
// A kind may have several rows, one per firing frame: 15 fires on frames 1, 3, 5 and 7,
// alternating 10 px behind and 10 px ahead.
constexpr Shot kShots[] = {
    {11, 3, 30, 66, 0, 9},     {12, 7, 30, 56, 0, 18},   {13, 5, 150, 0, 306, -1}, {14, 0, 0, 0, 314, -1},
    {31, 10, 30, 46, 335, 23}, {15, 1, -10, 10, 307, -1}, {15, 3, 10, 10, 307, -1}, {15, 5, -10, 0, 307, -1},
    {15, 7, 10, 0, 307, -1},   {18, 3, 0, 15, 307, -1},  {18, 6, 0, 15, 307, -1},  {18, 9, 0, 15, 307, -1},
    {19, 3, 0, 15, 307, -1},   {19, 6, 0, 15, 307, -1},  {19, 9, 0, 15, 307, -1},
};

// The count goes up on each client that steps this row, but just the local row's client creates
// the effect here and sends it, with the count as its number.
void FireShot(int row, User& u, int kind, int x, int y) {
    ++u.petShotCount;
    if (row != g_localUserIndex) return;
    static const Ani kNoAni;
    const Ani* ani = PetShotAnimation(kind);
    u.AddPetEffect(u.petShotCount, x, y, kind, u.facing, ani ? *ani : kNoAni, PetShotBoxes(kind));
    SendUdpEffectSync(2, kind, x, y, u.facing, u.petShotCount);
}

void ShiftTrail(User& u) {
    // The old trail is copied first because shifting in place from the front would spread point 0
    // over the whole trail. A target stored at index 0 now reaches index 9 nine steps later.
    for (int i = 0; i < 10; ++i) {
        u.petTrailPrevX[i] = u.petTrailX[i];
        u.petTrailPrevY[i] = u.petTrailY[i];
    }
    u.petTrailX[0] = u.petTargetX;
    u.petTrailY[0] = u.petTargetY;
    for (int i = 1; i < 10; ++i) {
        u.petTrailX[i] = u.petTrailPrevX[i - 1];
        u.petTrailY[i] = u.petTrailPrevY[i - 1];
    }
}

// behind is measured against the facing: with 30, a user at x 400 facing right gives 370, facing
// left 430.
void SetTarget(User& u, int behind, int lift) {
    u.petTargetX = static_cast<int16_t>(u.facing == kFacingRight ? u.x - behind : u.x + behind);
    u.petTargetY = static_cast<int16_t>(u.y - lift);
}
}  // namespace

bool IsUserStillForPet(const User& u) {
    const int s = u.actionState;
    if (s == kActStand || s == kActCrouch || s == kActGuard) return true;
    if (s != kActAction) return false;
    const int a = u.actionId;
    // The last test is a range over action numbers, so an action inserted between the grab and
    // item throw 26 counts as standing still too.
    return a == kActionPunch || a == kActionKick || a == kActionCrouchPunch || a == kActionCrouchKick ||
           (a >= kActionGrab && a <= kActionItemThrow26);
}

// Returns the animation index for the pet's family and grade, and sets the sound just when an
// action of grade 3 or above is chosen. Grades up to 2 ignore acting, so UpdatePet then plays
// their ordinary motion once and clears petActing. Example: a grade 3 dragon that acts gives
// motion 6 and sound 341, whether or not the user moves.
int ChoosePetMotion(const User& u, bool moving, bool acting, int* sound) {
    if (sound) *sound = 0;
    const int p = GetPetAniIndex(u.GetPetItemId());
    const bool dragon = IsGrowthPetAni(p, 0), tiger = IsGrowthPetAni(p, 1);
    if (!dragon && !tiger) return 0;
    const int grade = u.pet.GetGrade();
    const bool air = Airborne(u);
    if (grade <= 1) return !moving ? 0 : (tiger && air ? 2 : 1);
    if (grade == 2) {
        if (dragon) return moving ? 3 : 2;
        return !moving ? 3 : (air ? 5 : 4);
    }
    if (grade == 3) {
        if (acting) {
            if (sound) *sound = dragon ? 341 : 337;
            return dragon ? 6 : 8;
        }
        if (dragon) return moving ? 5 : 4;
        return !moving ? 6 : (air ? 9 : 7);
    }
    // The late tiger item has the same motions numbered 10 lower: running is 2 instead of 12, the
    // action 5 instead of 15.
    const bool late = u.pet.GetItemId() == kLateTigerItem;
    if (acting) {
        if (sound) *sound = dragon ? 343 : 338;
        return dragon ? 10 : (late ? 5 : 15);
    }
    if (dragon) return moving ? 8 : 7;
    if (!moving) return late ? 0 : 10;
    if (air) return late ? 6 : 16;
    if (u.actionState == kActRunLeft || u.actionState == kActRunRight) return late ? 2 : 12;
    return late ? 1 : 11;
}

// Top is negative because y grows downwards. A grade 4 dragon drawn at screen (400, 300) covers
// 335 to 465 across and 140 to 300 down. An ordinary pet gets an empty box.
PetBox GetPetBox(const User& u) {
    const int p = GetPetAniIndex(u.GetPetItemId());
    const int g = u.pet.GetGrade();
    if (IsGrowthPetAni(p, 0)) {
        switch (g) {
        case 2: return {-25, -75, 25, -25};
        case 3: return {-40, -130, 40, 0};
        case 4: return {-65, -160, 65, 0};
        default: return {-16, -36, 16, 0};
        }
    }
    if (IsGrowthPetAni(p, 1)) {
        switch (g) {
        case 2: return {-23, -44, 23, 0};
        case 3: return {-36, -48, 36, 0};
        case 4: return {-60, -90, 60, 0};
        default: return {-20, -34, 20, 0};
        }
    }
    return {};
}

void UpdatePet(int row) {
    User* pu = FighterRow(row);
    if (!pu || pu->GetPetItemId() < 0) return;
    User& u = *pu;
    const int p = GetPetAniIndex(u.GetPetItemId());
    const bool moving = !IsUserStillForPet(u);
    const int px = u.petTrailX[9], py = u.petTrailY[9];
    if (IsGrowthPetAni(p, 2)) {
        const bool dragon = IsGrowthPetAni(p, 0);
        const int grade = u.pet.GetGrade();
        if (row == g_localUserIndex) {
            const PetBox b = GetPetBox(u);
            const int sx = px - GetMapViewX(), sy = py - GetMapViewY();
            // The trail is in map coordinates and the mouse test in screen coordinates, hence the
            // view offset. While the level menu is open, clicks on the pet do not open the pet
            // menu.
            if (!IsMenuOpen(kPetLevelMenu) && IsMouseClicked(sx + b.left, sy + b.top, sx + b.right, sy + b.bottom))
                OpenMenu(kPetMenu);
        }
        if (!u.petActing) {
            u.petMotion = static_cast<int16_t>(ChoosePetMotion(u, moving, false));
            u.petAni.Play(u.petMotion, true);
        } else {
            int sound = 0;
            const int action = ChoosePetMotion(u, moving, true, &sound);
            if (sound && u.petAni.IsFrameEvent(0) && PetSoundAllowed() && IsUserNearLocalPlayer(row))
                PlaySoundEffect(sound);
            if (dragon && grade == 3 && u.petAni.IsFrameEvent(4)) FireShot(row, u, p, px, py - 78);
            // When the action has played out, the resting motion is chosen again and the animation
            // reset, so the next call starts it afresh.
            if (u.petAni.PlayOnce(action)) {
                u.petMotion = static_cast<int16_t>(ChoosePetMotion(u, moving, false));
                u.petActing = 0;
                u.petAni.Reset();
            }
        }
        // The pet trails closer while the user moves, 30 px instead of 60, and a dragon from grade
        // 4 up keeps 50 px above the user's position.
        SetTarget(u, moving ? 30 : 60, dragon && grade >= 4 ? 50 : 0);
    } else {
        // Motion 2 must run to its end, so standing or moving may replace the motion just outside
        // it.
        if (u.petMotion != kActingMotion) u.petMotion = moving ? 1 : 0;
        if (u.petMotion != kActingMotion) {
            u.petAni.Play(u.petMotion, true);
        } else {
            const bool sounds = PetSoundAllowed() && IsUserNearLocalPlayer(row);
            if (p == 30 && u.petAni.IsFrameEvent(0) && sounds) PlaySoundEffect(336);
            for (const Shot& s : kShots) {
                if (s.kind != p || !u.petAni.IsFrameEvent(s.frame)) continue;
                // Facing left, the offset also takes in the width of a sheet frame. Kind 11 fires
                // 30 px to the right of the pet, or 30 px plus the width of frame 9 to its left.
                int dx = s.dx;
                if (u.facing == kFacingLeft && s.widthFrame >= 0)
                    if (const Sprite* sheet = PetSheet(p)) dx += sheet->GetWidth(s.widthFrame);
                FireShot(row, u, p, Ahead(u, px, dx), py - s.dy);
                if (s.sound && sounds) PlaySoundEffect(s.sound);
            }
            if (u.petAni.PlayOnce(kActingMotion)) {
                u.petMotion = 0;
                u.petAni.Reset();
            }
        }
        const bool near = u.petMotion == 1 || (u.petMotion == kActingMotion && moving);
        SetTarget(u, near ? 30 : 60, 0);
    }
    // This runs last, so the shots and clicks above used the position from before this step.
    ShiftTrail(u);
}

void DrawPet(int row) {
    User* pu = FighterRow(row);
    if (!pu) return;
    User& u = *pu;
    if ((GAME_SUN == kStateZone || GAME_SUN == kStateMatch) && u.GetPetItemId() >= 0) {
        const int p = GetPetAniIndex(u.GetPetItemId());
        const int px = u.petTrailX[9], py = u.petTrailY[9];
        const int sx = px - GetMapViewX(), sy = py - GetMapViewY();
        const Sprite* sheet = PetSheet(p);
        // Growth pets are drawn just while mobileId is negative and outside a match; ordinary pets
        // have neither condition.
        if (!IsGrowthPetAni(p, 2)) {
            if (sheet) u.petAni.Draw(sx, sy, u.facing, sheet);
        } else if (u.mobileId < 0 && GAME_SUN != kStateMatch) {
            const PetBox b = GetPetBox(u);
            if (sheet && row == g_localUserIndex && IsMouseOver(sx + b.left, sy + b.top, sx + b.right, sy + b.bottom)) {
                const uint16_t green = MakeColor16(0, 255, 0);
                // Four green silhouettes, each shifted by 1 px, are drawn before the pet itself,
                // which leaves a thin outline around it under the mouse.
                u.petAni.DrawSilhouette(sx - 1, sy, u.facing, sheet, green);
                u.petAni.DrawSilhouette(sx + 1, sy, u.facing, sheet, green);
                u.petAni.DrawSilhouette(sx, sy - 1, u.facing, sheet, green);
                u.petAni.DrawSilhouette(sx, sy + 1, u.facing, sheet, green);
            }
            if (sheet) {
                if (p == 35 && u.pet.GetGrade() < 4) u.petAni.DrawPalette52(sx, sy, u.facing, sheet, 3);
                else u.petAni.Draw(sx, sy, u.facing, sheet);
            }
            DrawTextCenteredF(sx, sy + 5, "%s", u.pet.GetName());
        }
    }
    // Outside the pet test, so missiles still in flight are drawn even when the row has no pet.
    DrawPetMissiles(row);
}
