/*
 * Replays the effects and motions that other players' clients announce. Each handler reads its
 * kind and, where the message names one, the sender, which SenderRow resolves to a row other than
 * the local one. The handlers then change that row, the shared effect list, the after-effects or
 * the pet effects, and return the sender's row, or -1 when the message names none or is dropped.
 * After-effects and pet effects go under ids counted from the sender's number, so that a later
 * message can remove them by id.
 */
#include "online/peer/EffectPeerHandlers.h"

#include "effects/AfterEffectList.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "fight/AfterEffects.h"
#include "fight/PetCompanion.h"
#include "items/ItemAniTables.h"
#include "media/SoundFrontDoor.h"
#include "platform/Clock.h"
#include "player/PetAnimations.h"
#include "player/User.h"
#include "player/UserSounds.h"

namespace {

constexpr int kExplosionSound = 319;
constexpr int kStatusIconIceShot = 98;
constexpr uint32_t kStatusIconMs = 10000;
constexpr int kMapEffectMs = 10000;
constexpr int kBlastTemplate = 3, kDazeTemplate = 4, kSmokeTemplate = 5;
// The shared list lets at most one effect go per step and these last 10 s: a
// peer's flood must not grow it without end.
constexpr size_t kMaxSharedEffectsFromPeers = 256;
constexpr int kPlaceSound = 298;
constexpr int kPetActingMotion = 2;
constexpr int kPetLandingEffect = 15;
constexpr int kLandingEffect = 137;
constexpr int kRideActionIcon = 15;
constexpr int kRideActionFrame = 8;

// Another player's row in use: a message naming the local user (only a forged
// or misrouted one does) never changes the local fighter.
User* SenderRow(int sender) {
    User* users = GameData::Instance()->GetUsers();
    if (!users || !IsPeerRow(sender) || sender == g_localUserIndex || !users[sender].present) return nullptr;
    return &users[sender];
}

// The count is what the caller is about to add: with 255 effects in the list one more fits (256),
// two do not (257).
bool SharedListHasRoom(size_t count) {
    return AfterEffectList::Instance().Effects().size() + count <= kMaxSharedEffectsFromPeers;
}

// The horizontal offset of an effect in front of a fighter.
int AheadOffset(int facing) { return facing == kFacingRight ? 40 : -95; }

void RestartRideMotion(User& u) {
    u.mobileAni.Reset();
    u.moveSetFlag = 1;  // the ride action flag
}

// One effect of the kind at (x, y + d) for each d, each under the next id.
template <size_t N>
void AddRisingIds(int row, User& u, int x, int y, const int (&dy)[N], int kind, int facing) {
    // The counter ends one past the last id used: starting at 10, three offsets take 10, 11 and 12
    // and leave 13.
    for (int d : dy) AddAfterEffect(row, u.effectCounter++, x, y + d, kind, facing, 0);
}

}  // namespace

int HandleUdpEffectNotice(PayloadReader& in, const PeerDatagram&) {
    // Read as signed, so bytes from 128 up turn negative and fall to the default branch.
    const int kind = static_cast<int8_t>(GetU8(in));
    switch (kind) {
    case 1:
    case 2: {
        const int sender = GetI16(in);
        const int value = static_cast<int8_t>(GetU8(in));
        User* u = SenderRow(sender);
        if (!u) return -1;
        if (kind == 1) {
            // The value indexes action19, so it is checked before use; for kind 2 the same byte is
            // an enemy slot with its own limit.
            if (value < 0 || value >= 3) return -1;
            u->throwSlots.action19[value].active = 0;  // the set objects
        } else {
            if (value < 0 || value >= kEnemySlots) return -1;
            u->throwSlots.action25.active = 0;  // the stun object
            // The thrown object ends on the sender's row, but the stun falls on this client's
            // enemy slot.
            StunEnemyByThrow(value);
        }
        return sender;
    }
    case 3:
        // Both numbers are read and dropped: the sound has no position, and the message counts for
        // no sender.
        GetI16(in);
        GetI16(in);
        PlaySoundEffect(kExplosionSound);  // everybody hears it
        return -1;
    case 4: {
        const int sender = GetI16(in);
        const int x = GetI16(in);
        const int y = GetI16(in);
        User* u = SenderRow(sender);
        if (!u) return -1;
        u->arenaItemEffect = kStatusIconIceShot;
        u->arenaItemEffectStart = timeGetTime();
        u->arenaItemEffectDuration = kStatusIconMs;
        // Room for both is asked at once, so the blast and the daze are added together or not at
        // all. The status icon above is set either way.
        if (SharedListHasRoom(2)) {
            AfterEffectList& list = AfterEffectList::Instance();
            list.Add(x, y, kBlastTemplate, false, false, kMapEffectMs, -1);
            list.Add(0, 0, kDazeTemplate, true, false, kMapEffectMs, sender);  // follows the sender
        }
        return sender;
    }
    case 5: {
        const int x = GetI16(in);
        const int y = GetI16(in);
        if (SharedListHasRoom(1)) AfterEffectList::Instance().Add(x, y, kSmokeTemplate, false, false, kMapEffectMs, -1);
        return -1;
    }
    default: return -1;
    }
}

// Kinds 0, 2, 4, 5 and 55 have their own layouts and return inside the first switch. The other
// known kinds leave it by break, share the fields x, y, facing and id, and are told apart again in
// the second switch.
int HandleUdpMotionSync(PayloadReader& in, const PeerDatagram&) {
    const int kind = static_cast<int8_t>(GetU8(in));
    const int sender = GetI16(in);
    switch (kind) {
    case 0: {
        const int16_t a = GetI16(in);
        const int16_t b = GetI16(in);
        User* u = SenderRow(sender);
        if (!u) return -1;
        u->mobileRamX = a;
        u->mobileRamY = b;
        u->mobileRamActive = 1;
        PlaySoundNearUser(kPlaceSound, sender);
        return sender;
    }
    case 2:
    case 4: {
        const int32_t id = static_cast<int32_t>(GetU32(in));
        if (!SenderRow(sender)) return -1;
        RemoveAfterEffect(sender, id);
        return sender;
    }
    case 5: {
        const uint8_t facing = GetU8(in);
        const int32_t id = static_cast<int32_t>(GetU32(in));
        User* u = SenderRow(sender);
        if (!u) return -1;
        // Taken over even while a ram is active; only the motion and its kind are held back in
        // that case.
        u->effectCounter = id;
        if (!u->mobileRamActive) {
            RestartRideMotion(*u);
            u->mobileRamKind = facing;  // the ride motion's facing
        }
        return sender;
    }
    case 55: {
        // Both reads are needed to reach the action id, which follows four bytes later.
        GetI16(in);  // x and y: the ride keeps its own
        GetI16(in);
        const uint8_t actionId = GetU8(in);
        User* u = SenderRow(sender);
        if (!u) return -1;
        RestartRideMotion(*u);
        u->actionId = actionId;
        const int ride = GetMobileAniIndex(u->mobileId);
        // Has to come after RestartRideMotion, whose reset of the same animation would otherwise
        // undo the chosen frame.
        if ((ride == 24 || ride == 26) && u->arenaItemEffect == kRideActionIcon) u->mobileAni.SetFrame(kRideActionFrame);
        return sender;
    }
    case 1: case 3: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 14:
        break;
    default: return -1;
    }

    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    const uint8_t facing = GetU8(in);
    const int32_t id = static_cast<int32_t>(GetU32(in));
    User* u = SenderRow(sender);
    if (!u) return -1;
    u->x = x;
    u->y = y;
    // Must precede the second switch, where AddRisingIds and kind 10 count their ids on from this
    // number.
    u->effectCounter = id;
    u->facing = facing;
    // With x = 500 the effect starts at 540 when the sender faces right and at 405 otherwise.
    const int ahead = x + AheadOffset(facing);
    switch (kind) {
    case 1:
    case 3: AddAfterEffect(sender, id, ahead, y - 45, 0, facing, 0); break;
    case 12: AddAfterEffect(sender, id, ahead, y - 60, 12, facing, 0); break;
    case 6:
        RestartRideMotion(*u);
        u->mobileRamKind = facing;
        break;
    case 7:
        PlaySoundEffect(324);
        // With y = 400 the three effects start at 304, 364 and 434, under id, id + 1 and id + 2.
        AddRisingIds(sender, *u, ahead, y, {-96, -36, 34}, 4, facing);
        break;
    case 8: {
        // the bombs fall from high above, all under one id, to their ground lines
        PlaySoundEffect(323);
        // With x = 500 and y = 400 the starts are (500, -150), (220, -450), (780, -450) and twice
        // (500, -750). The ground lines are 400 for the first three, then 140 and 660, which is
        // what separates the last two bombs.
        const int start[5][2] = {{x, -150}, {x - 280, -450}, {x + 280, -450}, {x, -750}, {x, -750}};
        const int ground[5] = {y, y, y, y - 260, y + 260};
        for (int i = 0; i < 5; ++i) AddAfterEffect(sender, id, start[i][0], start[i][1], 5, kFacingRight, ground[i]);
        break;
    }
    case 9:
        PlaySoundEffect(323);
        AddRisingIds(sender, *u, ahead, y, {-96, -36, 34}, 6, facing);
        break;
    case 10:
        PlaySoundEffect(318);
        // The five shots leave from the same point and differ only in spread and id, from id for
        // -6 up to id + 4 for 6.
        for (int spread : {-6, -3, 0, 3, 6}) AddAfterEffect(sender, u->effectCounter++, ahead, y - 36, 7, facing, spread);
        break;
    case 11:
        PlaySoundEffect(318);
        // Ids follow the order of the list, not the height: -66 gets id + 3. Sorting the offsets
        // would tie the ids to different effects.
        AddRisingIds(sender, *u, ahead, y, {-96, -36, 34, -66, -6}, 8, facing);
        break;
    case 13:
        // The counter still equals the id just received and is not advanced, so this single effect
        // goes under exactly the sent id.
        AddAfterEffect(sender, u->effectCounter, ahead, y - 64, 14, facing, 0);
        PlaySoundNearUser(303, sender);
        break;
    case 14: AddAfterEffect(sender, u->effectCounter, x, y - 94, 13, facing, 0); break;
    default: break;
    }
    return sender;
}

// Here the sender comes before the kind, the reverse of the two handlers above, and it is resolved
// first, so an unknown sender ends the message whatever its kind.
int HandleUdpEffectSync(PayloadReader& in, const PeerDatagram&) {
    const int sender = GetI16(in);
    const int kind = static_cast<int8_t>(GetU8(in));
    User* u = SenderRow(sender);
    if (!u) return -1;
    const bool hasPet = u->GetPetItemId() >= 0;
    switch (kind) {
    case 1:
        if (!hasPet) return sender;
        u->petActing = 1;
        u->SetPetMotion(kPetActingMotion);
        // A growth pet replaces the plain acting motion set just above. The reset comes after this
        // choice, so the animation restarts with the final motion.
        if (u->pet.GetItemId() >= 0 && IsGrowthPetAni(GetPetAniIndex(u->GetPetItemId()), 0))
            u->SetPetMotion(u->GetGrowthPetMotion(false, true));
        u->petAni.Reset();
        return sender;
    case 2: {
        const int effectKind = static_cast<int8_t>(GetU8(in));
        const int x = GetI16(in);
        const int y = GetI16(in);
        const int value = static_cast<int8_t>(GetU8(in));
        const int32_t id = static_cast<int32_t>(GetU32(in));
        if (!hasPet) return sender;
        // PetShotAnimation can return null, and the call below needs an Ani object; this empty one
        // takes its place and, being static, is built only once.
        static const Ani kNoAnimation;
        const Ani* animation = PetShotAnimation(effectKind);
        u->AddPetEffect(id, x, y, effectKind, value, animation ? *animation : kNoAnimation,
                      PetShotBoxes(effectKind));
        return sender;
    }
    case 3: {
        // a pet effect ends even when its owner no longer wears the pet
        const int effectKind = static_cast<int8_t>(GetU8(in));
        const int x = GetI16(in);
        const int y = GetI16(in);
        const int32_t id = static_cast<int32_t>(GetU32(in));
        // The landing effect is shown at the place the message gives, before the pet effect itself
        // is removed, and only for effect kind 15.
        if (effectKind == kPetLandingEffect) u->SpawnEffectAt(kLandingEffect, x, y);
        u->RemovePetEffect(id);
        return sender;
    }
    // An unknown kind still returns the sender, whose row was found valid; the other two handlers
    // return -1 in that case.
    default: return sender;
    }
}
