/*
 * Chooses and loads the animation files of a ridden mobile and its rider, and restarts the
 * mobile's motion when the rider's state changes. The mobile id becomes an animation index, the
 * index gives a rider group, and the group with the fighter type gives the rider's file; an index
 * without a group loads the mobile alone. Loading has to come before the motion calls, which only
 * rewind the animation already held in the row. Rows with a negative mobileId are left alone by
 * both.
 */
#include "player/MobileAnimations.h"

#include <cstdlib>

#include "core/Game.h"
#include "core/GameData.h"
#include "items/ItemAniTables.h"
#include "media/SoundFrontDoor.h"
#include "player/CharacterAssetSet.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace {

// The position is the mobile animation index, and RiderGroupOf and StartMobileMotion test the same
// numbers, so entries must not be moved. Names may repeat, as at 19 and 20; the sheet code
// compares names to share one sheet between such indexes.
const char* const kMobileNames[kMobileAniCount] = {
    "Mobile00.Ani", "Mobile01.Ani", "Mobile02.Ani", "Mobile03.Ani", "Mobile04.Ani", "Mobile05.Ani",
    "Mobile06.Ani", "Mobile07.Ani", "Mobile08.Ani", "Mobile09.Ani", "Mobile10.Ani", "Mobile11.Ani",
    "Mobile12.Ani", "Mobile13.Ani", "Mobile14.Ani", "Mobile_Arc.ani", "Mobile_Arc2.ani", "Mobile_Board.ani",
    "Mobile_Board2.ani", "Mobile_Helly.ani", "Mobile_Helly.ani", "Mobile_SkyBoard.ani", "Pet16.Ani", "Pet17.Ani",
    "Mobile_Turex.Ani", "Mobile_Mark.ani", "Mobile_Turex2.Ani", "Mobile_Mark2.ani", "Pet17.Ani", "Pet17.Ani",
    "Pet17.Ani", "Pet17.Ani", "Pet16.Ani", "Pet16.Ani", "Pet16.Ani", "Pet16.Ani"};

// Indexed by fighter type from 0 to kFighterRaizin, and for upgraded types by the type less
// kUpgradeOffset, so the order must follow the type numbers.
const char* const kBaseNames[12] = {"Cro",  "Marshall", "Caribbean", "KangHyuk", "Chris", "Hikaru",
                                    "Goliat", "Ryol",   "Tien",      "Kyle",     "Sarb",  "Raizin"};

// Both Arc groups use the same rider files; only their mobiles and hit boxes differ.
const char* PrefixOf(RiderGroup g) {
    switch (g) {
    case RiderGroup::kArc:
    case RiderGroup::kArc2: return "Mobile_Arc_";
    case RiderGroup::kHelly: return "Mobile_Helly_";
    case RiderGroup::kDragon: return "Mobile_Dragon_";
    case RiderGroup::kGoldTiger: return "MOBILE_GOLD_TIGER_";
    case RiderGroup::kTurex: return "Mobile_Turex_";
    case RiderGroup::kMark: return "Mobile_Mark_";
    default: return "";
    }
}

// Builds the name from group prefix and fighter name: type 0 in kArc gives "Mobile_Arc_Cro.ani".
// The dragon's upgraded Tien rides with the plain Tien file, so that test has to stand before the
// general "_Up01" range, which would otherwise claim it. A type outside the tested ones gives an
// empty name.
std::string PlainRider(RiderGroup g, int type) {
    const std::string prefix = PrefixOf(g);
    if (type >= 0 && type <= kFighterRaizin) return prefix + kBaseNames[type] + ".ani";
    if (type == kFighterTienUp01 && g == RiderGroup::kDragon) return prefix + "Tien.ani";
    if (type >= kFighterCroUp01 && type <= kFighterRaizinUp01) return prefix + kBaseNames[type - kUpgradeOffset] + "_Up01.ani";
    if (type == kFighterRyusae) return prefix + "Ryusei.ani";
    return "";
}

// The slot count serves both the rider's animation and the hit boxes, so the two files of a group
// are loaded with equal sizes.
struct GroupFiles {
    int riderSlots;
    const char* boxes;  // null: none
};
GroupFiles FilesOf(RiderGroup g) {
    switch (g) {
    case RiderGroup::kArc: return {21, "Mobile_Arc.col"};
    case RiderGroup::kArc2: return {21, "Mobile_Arc2.col"};
    case RiderGroup::kHelly: return {21, nullptr};
    case RiderGroup::kDragon: return {30, "Mobile_Dragon.col"};
    case RiderGroup::kGoldTiger: return {30, "MOBILE_TIGER.col"};
    case RiderGroup::kTurex: return {21, nullptr};
    case RiderGroup::kMark: return {21, "Mobile_Mark.col"};
    default: return {0, nullptr};
    }
}
}  // namespace

const char* MobileAniName(int index) { return index >= 0 && index < kMobileAniCount ? kMobileNames[index] : ""; }

RiderGroup RiderGroupOf(int m) {
    if (m == 15) return RiderGroup::kArc;
    if (m == 16) return RiderGroup::kArc2;
    if (m == 19 || m == 20) return RiderGroup::kHelly;
    if (IsGrowthPetMobileAni(m, 0)) return RiderGroup::kDragon;
    if (IsGrowthPetMobileAni(m, 1)) return RiderGroup::kGoldTiger;
    if (m == 24 || m == 26) return RiderGroup::kTurex;
    if (m == 25 || m == 27) return RiderGroup::kMark;
    return RiderGroup::kNone;
}

// A costume puts "Cash" before the fighter's name, so type 0 in kArc gives
// "Mobile_Arc_CashCro.ani". Sarb is tested first because it keeps the plain rider even in costume.
std::string RiderAniName(RiderGroup g, int type, bool costume) {
    if (g == RiderGroup::kNone || type < 0 || type > kFighterRobot) return "";
    if (!costume) return PlainRider(g, type);
    const std::string prefix = PrefixOf(g);
    if (type == kFighterSarb) return PlainRider(g, type);
    if (type >= 0 && type <= kFighterRaizin) return prefix + "Cash" + kBaseNames[type] + ".ani";
    if (g == RiderGroup::kDragon && type >= kFighterCroUp01 && type <= kFighterRaizinUp01) return PlainRider(g, type);
    if (g == RiderGroup::kGoldTiger && type >= kFighterCroUp01 && type <= kFighterRaizinUp01) {
        if (type == kFighterSarbUp01) return "";
        if (type == kFighterTienUp01) return prefix + "Tien.ani";
        return PlainRider(g, type);
    }
    return "";
}

// Loads the mobile, then for an index with a rider group the rider and what belongs to the group,
// and last clears speed, inertia and sync values so that nothing carries over from an earlier
// ride. An index with no file name skips the mobile's load, but the ride state is still reset.
void LoadUserMobileAnimations(int row) {
    User* u = FighterRow(row);
    if (!u || u->mobileId < 0) return;
    // always the local row's, whichever row is loaded
    if (User* me = FighterRow(g_localUserIndex)) me->moveSpeed = 0;
    const int m = GetMobileAniIndex(u->mobileId);
    const std::string mobileName = MobileAniName(m);
    if (!mobileName.empty()) {
        const std::string path = ".\\Data\\" + mobileName;
        // Growth pets need 30 slots and come from the pet archive; the other mobiles use 21 slots
        // and the mobile archive.
        const bool growth = IsGrowthPetMobileAni(m, 2);
        u->mobileAni.Load(path.c_str(), mobileName.c_str(), growth ? 30 : 21, ".\\Data\\",
                          growth ? "PetAni.ark" : "MobileAni.ark");
    }
    u->moveSetFlag = 0;  // action flag byte 2
    const RiderGroup g = RiderGroupOf(m);
    if (g != RiderGroup::kNone) {
        const int t = u->characterType;
        // The flag stays false for upgraded types, so they load their plain rider even when a
        // costume colour row exists.
        const bool costume = GetCostumeColourRow(row, t) >= 0 && ((t >= 0 && t <= kFighterRaizin) || t == kFighterRyusae);
        const std::string rider = RiderAniName(g, t, costume);
        const GroupFiles files = FilesOf(g);
        const std::string riderPath = ".\\Data\\" + rider;
        u->riderAni.Load(riderPath.c_str(), rider.c_str(), files.riderSlots, ".\\Data\\", "MobileAni.ark");
        // kHelly and kTurex name no box file, so mobileCollision is not touched for them.
        if (files.boxes) {
            const std::string boxPath = std::string(".\\Data\\") + files.boxes;
            u->mobileCollision.Load(boxPath.c_str(), files.boxes, files.riderSlots, ".\\Data\\", "MobileAni.ark");
        }
        if (g == RiderGroup::kDragon)
            u->mobileMissileAni.Load(".\\data\\Pet16Missile.ani", "Pet16Missile.ani", 21, ".\\Data\\", "PetAni.ark");
        u->mobileRiderStep = 0;
        // The hold counters belong to the one game object, so loading another player's row must
        // not clear them.
        if (row == g_localUserIndex && g_pGame) g_pGame->ResetHoldCounters();
    }
    u->mobileInertiaX = u->mobileInertiaY = 0;
    u->mobileSpeedX = u->mobileSpeedY = 0;
    u->mobileSyncX = u->mobileSyncY = 0;
    u->stateEntered = 0;  // action flag byte 9
    // Kind 1 growth pets begin in motion 17 with the action state forced to 0; the others begin in
    // motion 7 and keep their state.
    if (IsGrowthPetMobileAni(m, 1)) {
        u->actionState = 0;
        u->motion = 17;
    } else {
        u->motion = 7;
    }
    u->mobileAni.Reset();
    u->bodyAni.Reset();
    u->mobileRamActive = 0;
}

// Reads the row's actionState, so the state must be set before the call. Depending on the mobile
// it rewinds the animation, starts a vertical impulse and marks the state as entered; a
// combination not listed changes nothing.
void StartMobileMotion(int row) {
    User* u = FighterRow(row);
    if (!u || u->mobileId < 0) return;
    const int m = GetMobileAniIndex(u->mobileId);
    const int s = u->actionState;
    const bool growth1 = IsGrowthPetMobileAni(m, 1);
    // Strength and counter are set together, so a new impulse never continues on the count of an
    // earlier one.
    auto impulse = [u](int v) {
        u->verticalImpulse = static_cast<int16_t>(v);
        u->verticalImpulseCounter = 0;
    };
    if ((m == 1 || m == 7 || m == 9 || m == 10) && (s == 1 || s == 5 || s == 6)) {
        u->mobileAni.Reset();
        impulse(10);
    }
    // Kind 1 growth pets are added to this set, but kind 0 is not; for kind 0 the sound test at
    // the end is separate.
    const bool flying = m == 15 || m == 16 || m == 19 || m == 20 || (m >= 24 && m <= 27) || growth1;
    if (flying) {
        switch (s) {
        case 0:
            // The local row rewinds only on a real change into state 0, so repeated calls do not
            // hold its animation at the start. Other rows rewind on each call.
            if (row != g_localUserIndex || u->previousActionState != s) u->mobileAni.Reset();
            break;
        case 1: case 5: case 6:
            u->mobileAni.Reset();
            // Kind 1 growth pets get 12, indexes 16 and 27 get 13, and the rest 10; index 15, for
            // example, gets 10.
            impulse(growth1 ? 12 : (m == 16 || m == 27) ? 13 : 10);
            u->stateEntered = 1;
            u->jumping = 1;
            break;
        case 11: case 12: {
            u->mobileAni.Reset();
            u->stateEntered = 1;
            const User* me = FighterRow(g_localUserIndex);
            // Distance is tested on each axis by itself: a rider 999 away both across and down is
            // heard, one 1000 away on either axis is not.
            if (growth1 && me && std::abs(u->x - me->x) < 1000 && std::abs(u->y - me->y) < 1000 &&
                g_PlayerSeams.MobileSoundAllowedHere())
                PlaySoundEffect(338);
            break;
        }
        case 14:
            u->mobileAni.Reset();
            impulse(10);
            u->stateEntered = 1;
            break;
        case 20:
            u->mobileAni.Reset();
            u->stateEntered = 1;
            break;
        default: break;
        }
    }
    if (IsGrowthPetMobileAni(m, 0) && (s == 11 || s == 12)) PlaySoundEffect(343);
}

// Both User entry points run the same routine, and the row argument picks the user, not the object
// they are called on.
void User::StartMobileState(int row) { StartMobileMotion(row); }
void User::UpdateRideMotion(int row) { StartMobileMotion(row); }
