/*
 * Folds the play state of one player row into a 64-bit FNV-1a hash. A small accumulator carries
 * the running hash, and its overloads reduce cards, items, throw slots and text to 64-bit integers
 * that all go through one byte-mixing routine. HashUserRow starts it from the caller's value,
 * feeds the fields in a fixed order and returns the result, which can seed the next row. The order
 * is part of the result: moving, adding or dropping a field changes the hashes, so they no longer
 * compare with ones recorded before.
 */
#include "player/UserHash.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "player/User.h"

namespace {

struct Fnv {
    uint64_t h;
    // Negative values are sign-extended before they get here, so -1 is fed as eight 0xFF bytes
    // whatever the width of its field. Widening a field therefore leaves the hash of the same
    // value unchanged.
    void Add(int64_t value) {
        const uint64_t v = static_cast<uint64_t>(value);
        for (int i = 0; i < 8; ++i) {
            // Shifting takes the low byte first without looking at memory layout: 0x0102 feeds 02,
            // then 01, then six zero bytes.
            h ^= (v >> (8 * i)) & 0xFF;
            // The product wraps modulo 2^64, which is defined for unsigned types.
            h *= 0x100000001b3ull;
        }
    }
    // Takes one dimension only, since each element must convert to an integer; two-dimensional
    // arrays are fed row by row. The length is not fed because it is fixed by the type.
    template <typename T, size_t N>
    void Add(const T (&values)[N]) {
        for (const T& v : values) Add(static_cast<int64_t>(v));
    }
    // The length goes in first so that neighbouring texts cannot run together: "ab" then "c"
    // differs from "a" then "bc".
    void AddText(const char* text, size_t length) {
        Add(static_cast<int64_t>(length));
        // Going through unsigned char gives bytes above 127 the same value whether plain char is
        // signed or not.
        for (size_t i = 0; i < length; ++i) Add(static_cast<unsigned char>(text[i]));
    }
    void Add(const std::string& text) { AddText(text.data(), text.size()); }
    template <size_t N>
    void AddBounded(const char (&text)[N]) {
        // Text ends at the first zero byte, so leftovers behind it do not affect the hash. An
        // array with no zero byte counts in full, and the search never goes past N.
        const void* end = std::memchr(text, 0, N);
        AddText(text, end ? static_cast<size_t>(static_cast<const char*>(end) - text) : N);
    }
    void Add(const Card& card) {
        Add(card.GetKind());
        // An empty card adds its kind alone; grade and character do not count.
        if (card.IsEmpty()) return;
        Add(card.GetGrade());
        Add(card.GetCharacter());
    }
    void Add(const Item& item) {
        // most of the thousands of slots are empty: their index says it all
        Add(item.GetIndex());
        if (item.IsEmpty()) return;
        // The casts give the list a single element type, which the loop needs to deduce it.
        for (int64_t v : {int64_t(item.GetCount()), int64_t(item.GetLife()), int64_t(item.GetCharacter()),
                          int64_t(item.GetPunchPower()), int64_t(item.GetKickPower()), int64_t(item.GetDefence()),
                          int64_t(item.GetHp()), int64_t(item.GetMp())})
            Add(v);
    }
    void Add(const ThrowSlot& s) {
        for (int64_t v : {int64_t(s.active), int64_t(s.x), int64_t(s.y), int64_t(s.verticalSpeed),
                          int64_t(s.gravityCounter), int64_t(s.horizontalSpeed), int64_t(s.facing)})
            Add(v);
    }
    // Braces refuse narrowing, so an unsigned 64-bit value needs an explicit cast at the call.
    void AddAll(std::initializer_list<int64_t> values) {
        for (int64_t v : values) Add(v);
    }
};

}  // namespace

uint64_t HashUserRow(const User& u, uint64_t h) {
    Fnv f{h};
    // the fields' own order in the row; time stamps (petActionTime, peerConnect*,
    // hitStopTime, comboTime, coldStart, poisonLastTick, arenaItemEffectStart,
    // timedFlagStart, lastReceiveTime, lastPingTime) and peer addresses are not
    // the row's play state
    f.AddAll({u.hp, u.formTimer, u.handAttack, u.footAttack, u.defence, u.specialAttack});
    f.Add(u.skillAttacks);
    for (const Card& c : u.cards) f.Add(c);
    for (const Card& c : u.characters) f.Add(c);

    f.AddAll({u.present, u.userIndex, u.visible, u.respawnCounter, u.leaveCount, u.petMotion, u.petActing, u.team});
    f.Add(u.accountId);
    f.Add(u.nickname);
    for (const auto& line : u.balloonLines) f.AddBounded(line);

    f.AddAll({u.x, u.y, u.zone, u.verticalImpulse, u.verticalImpulseCounter, u.launchSpeedX, u.launchSpeedY,
              u.reportedX, u.reportedY, u.dashTargetX, u.platformOffsetX, u.horizontalImpulse,
              u.horizontalImpulseCounter, u.mobileInertiaX, u.mobileInertiaY, u.mobileSpeedX, u.mobileSpeedY,
              u.mobileSyncX, u.mobileSyncY, u.jumpKeyCounter});

    const ThrowSlots& t = u.throwSlots;
    // The slots are fed in this listed order, not by number; sorting the list would change the
    // hash.
    for (const ThrowSlot* s : {&t.action22, &t.action21, &t.action27, &t.action23, &t.action25, &t.action26,
                               &t.action19[0], &t.action19[1], &t.action19[2], &t.action20})
        f.Add(*s);
    f.AddAll({t.action26Extra1, t.action26Extra2, t.action26Flag, u.throwKind23});

    f.AddAll({u.skillStep, u.mobileRamActive, u.mobileRamX, u.mobileRamY, u.mobileRamTimer, u.mobileRamKind,
              u.rideJumpRequest, u.balloonTime, u.characterType, u.typeClass, u.bodyWidth, u.bodyHeight,
              u.tagSlot});
    f.Add(u.slopeSlideCounters);

    f.Add(u.petTrailX);
    f.Add(u.petTrailY);
    f.Add(u.petTrailPrevX);
    f.Add(u.petTrailPrevY);
    f.AddAll({u.petTargetX, u.petTargetY});

    f.AddAll({u.baseHp, u.baseKi, u.basePunch, u.baseKick, u.baseDefence, u.level, u.wins, u.losses,
              u.resultPoints, u.ranking, u.cash, u.resultExp, u.resultCount1, u.resultCount2, u.money,
              u.resultExpBase, u.resultExpShown, u.resultExpNext, u.exp, u.guildId, u.tutorialStage,
              u.guildRank, u.fishingState, u.cardGrade});
    f.AddBounded(u.guildName);

    f.AddAll({u.skillPhase, u.beastSkillStep, u.facing, u.previousActionState, u.actionState,
              u.savedActionState, u.moveSpeed, u.motion, u.jumping, u.jumpDrift, u.moveSetFlag, u.actionId,
              u.actionFlag, u.running, u.falling, u.suspended, u.hitReaction, u.stateEntered, u.guarding,
              u.dashing, u.throwing, u.commonMoveKeys, u.attackPower, u.launched});

    f.AddAll({u.skillVariant, u.mobileId});
    // The row is const, so a UserItems grid is read through its const begin and end: hashing does
    // not make the grid, and one not made yet is fed as empty items.
    for (const auto& page : u.inventory)
        for (const Item& item : page) f.Add(item);
    for (const auto& set : u.equipment)
        for (const Item& item : set) f.Add(item);

    const HealEffect& heal = u.healEffect;
    for (const auto& s : heal.sparkles) f.AddAll({s.x, s.y, s.life});
    f.AddAll({heal.height, heal.alpha, heal.active});
    f.AddAll({u.inventoryPages, u.infiniteJump, u.zoneScoreA, u.zoneScoreB, u.gradeMarkDelay, u.gradeMarkStep,
              u.gradeMarkTick, u.gradeMarkAlternate, u.hitStopTaken, u.hitStopDuration, u.fishingLineSway,
              u.fishingSwayCounter, u.fishingSwayOut, u.bigBalloon, u.afterimageCounter});

    f.AddAll({u.birdX, u.birdY, u.birdMoving, u.birdFacing});

    f.AddAll({u.roomNumber, u.comboCount, u.characterCount, u.beastForm, u.partyRole, u.partyId});

    f.AddAll({u.timedItemActive, u.ailmentTint, u.ailmentTintRising, u.cold, u.poisoned, u.poisonTicks,
              u.enterLevel, u.levelUpEffect, u.extraInventory, u.premiumGrade, static_cast<int64_t>(u.serial)});
    for (const auto& stage : u.dungeonStages) f.Add(stage);
    // Of the after-effects and pet missiles only the number is fed, so two rows whose missiles
    // differ only in their contents hash alike. The monster change counts by its id, the pet by
    // item id and level.
    f.AddAll({u.hostile, u.arenaItemEffect, u.arenaItemEffectDuration, u.monsterChange.GetId(), u.attackType,
              u.timedFlag, u.mobileRiderStep, static_cast<int64_t>(u.afterEffects.size()), u.backEffectIndex,
              u.petShotCount, static_cast<int64_t>(u.petMissiles.size()), u.hurtCounter, u.pet.GetItemId(),
              u.pet.GetLevel(), u.petRide});
    return f.h;
}
