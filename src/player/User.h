// The record of one player as this client knows it. GameData owns one array of
// kUserCount rows for the whole run; everything addresses a player by its row.
// Most code reads and writes the fields directly.
#pragma once
#include <cstdint>
#include <list>
#include <string>

#include "core/FighterType.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/ZoneId.h"
#include "items/BuffList.h"
#include "items/Card.h"
#include "items/Item.h"
#include "items/SkillList.h"
#include "media/Afterimage.h"
#include "media/Ani.h"
#include "media/CollisionSet.h"
#include "media/DustEffect.h"
#include "media/Sprite.h"
#include "net/SockAddr.h"
#include "player/FighterStates.h"
#include "player/MonsterChangeState.h"
#include "player/Pet.h"
#include "player/UserItems.h"

inline constexpr int kUserCount = 411;
// Rows 0..399 are the players of the current place; the rest never count as such.
inline constexpr int kPlaceUserCount = 400;
inline constexpr int kCharacterRecordCount = 26;
inline constexpr int kCardSlotCount = 30;
inline constexpr int kInventoryPages = 5;
inline constexpr int kInventoryPageSize = 30;
inline constexpr int kEquipmentSetCount = 25;
inline constexpr int kEquipmentSlotCount = 13;

// Equipment slots read by the player code.
inline constexpr int kEquipSlotPet = 7;
inline constexpr int kEquipSlotColourA = 9;
inline constexpr int kEquipSlotColourB = 10;
inline constexpr int kEquipSlotBodyColour = 11;
inline constexpr int kEquipSlotBack = 12;

// A peer heard nothing for longer than this is timed out: relayed, or on a
// settled direct link.
inline constexpr uint32_t kRelayedTimeoutMs = 39999;
inline constexpr uint32_t kEstablishedTimeoutMs = 14999;

// The local player's row: g_localUserIndex (core/GameState.h).

// True when an index from outside may address a row.
inline bool IsValidUserIndex(int row) { return row >= 0 && row < kUserCount; }

// 12..23 become 0..11; anything else is returned unchanged.
inline int ToBaseCharacterType(int type) {
    return type >= kFighterCroUp01 && type <= kFighterRaizinUp01 ? type - kUpgradeOffset : type;
}

// A Windows IPv4 socket address as the peers exchange it: family, port and
// address in network byte order, then eight zero bytes.
struct UserSockAddr {
    uint16_t family = 0;
    uint16_t port = 0;
    uint32_t address = 0;
    uint8_t zero[8] = {};
};
static_assert(sizeof(UserSockAddr) == 16);
inline constexpr uint16_t kPeerAddressFamily = 2;
// Between the row's wire form and the host-order address.
SockAddr ToSockAddr(const UserSockAddr& a);
UserSockAddr ToUserSockAddr(const SockAddr& s);

// One thrown object of an item action.
struct ThrowSlot {
    uint8_t active = 0;
    int16_t x = 0, y = 0;
    int16_t verticalSpeed = 0;
    int16_t gravityCounter = 0;
    int16_t horizontalSpeed = 0;
    uint8_t facing = 0;  // a Facing; unused by the action-25 slot
};

// The thrown objects of the item actions.
struct ThrowSlots {
    ThrowSlot action22;
    ThrowSlot action21;
    ThrowSlot action27;
    ThrowSlot action23;  // shared by actions 23 and 24
    ThrowSlot action25;
    ThrowSlot action26;
    int16_t action26Extra1 = 0;
    int16_t action26Extra2 = 0;
    uint8_t action26Flag = 0;
    ThrowSlot action19[3];
    ThrowSlot action20;
};

// The rising sparkles over a healed user.
struct HealEffect {
    struct Sparkle {
        int32_t x = 0, y = 0, life = 0;
    };
    Sparkle sparkles[5];
    int32_t height = 0;
    int32_t alpha = 0;
    uint8_t active = 0;
};

// An after effect attached to a user (the shots of a flying mobile and the like).
struct UserAfterEffect {
    int32_t serial = 0;
    int32_t x = 0, y = 0;
    int32_t kind = 0;
    uint8_t facing = kFacingRight;
    int32_t vy = 0;
    uint8_t stepCounter = 0;
    uint8_t active = 1;
    int32_t life = 0;
    Ani ani;
    CollisionSet collision;
};

// The hit box of an after effect kind around its point, and the share of the
// maximum HP it takes from a player (max HP / divisor + 1).
struct AfterEffectBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    int divisor = 2;
};
AfterEffectBox GetAfterEffectHitBox(int kind);

// A missile fired by a user's pet.
struct PetMissile {
    Ani ani;
    CollisionSet collision;
    int32_t serial = 0;
    int32_t x = 0, y = 0;
    int32_t vy = 0;
    uint8_t stepCounter = 0;
    uint8_t active = 0;
    int32_t kind = 0;
    int32_t life = 0;
    uint8_t facing = kFacingRight;
};

// The sheets of one fighter type; the interface start-up binds the ones it
// loads, tests and benchmarks bind their own. Null draws nothing.
struct FighterSheets {
    const Sprite* body = nullptr;
    const Sprite* costumeBody = nullptr;  // while a body colour item made for the type is worn
    const Sprite* beastBody = nullptr;    // types 10 and 22 in beast form
    const Sprite* effect = nullptr;
    const Sprite* layer = nullptr;
};
extern FighterSheets g_FighterSheets[kFighterTypeCount];

// The sheets one drawing of a row uses.
struct ChosenSheets {
    const Sprite* body = nullptr;
    const Sprite* layer = nullptr;
    const Sprite* effect = nullptr;
};

struct User {
    User();
    ~User() = default;
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // Its index in GameData's rows; -1 for a record outside them.
    int Row() const;

    // 1. Fighting values and form timer
    int32_t hp = 0;
    // the round state: knock-outs count from 2, as outside a match; no message
    // of this edition changes it
    uint8_t roundState = 2;
    int32_t formTimer = 0;
    int32_t handAttack = 0;
    int32_t footAttack = 0;
    int32_t defence = 0;
    int32_t skillAttacks[5] = {};
    int32_t specialAttack = 0;

    // 2. Peer addresses
    UserSockAddr peerAddress;
    UserSockAddr peerLanAddress;
    int32_t peerAddressesDiffer = 0;  // 1 when the two IPv4 addresses differ

    // 3. Cards and character records
    Card cards[kCardSlotCount];
    Card characters[kCharacterRecordCount];

    // 4. Presence, identity and chat balloon
    uint8_t present = 0;
    int16_t userIndex = 0;
    std::string accountId;
    std::string nickname;
    char balloonLines[3][128] = {};
    uint8_t visible = 0;
    int16_t respawnCounter = 0;
    uint32_t leaveCount = 0;  // running non-quiz matches left
    int16_t petMotion = 0;
    uint8_t petActing = 0;
    uint32_t petActionTime = 0;
    int8_t team = -1;

    // 5. Position and motion
    int16_t x = 0, y = 0;
    int16_t zone = 0;
    int16_t verticalImpulse = 0;
    int16_t verticalImpulseCounter = 0;
    int16_t launchSpeedX = 0, launchSpeedY = 0;
    int16_t reportedX = 0, reportedY = 0;
    int16_t dashTargetX = 0;  // x ± 400 while a puppet's dash from a stand runs
    int16_t platformOffsetX = 0;
    int16_t horizontalImpulse = 0;
    int16_t horizontalImpulseCounter = 0;
    int16_t mobileInertiaX = 0, mobileInertiaY = 0;
    int16_t mobileSpeedX = 0, mobileSpeedY = 0;
    int16_t mobileSyncX = 0, mobileSyncY = 0;
    int16_t jumpKeyCounter = 0;

    // 6. Thrown objects of item actions
    ThrowSlots throwSlots;
    uint8_t throwKind23 = 0;

    // 7. Move-set and mobile values
    uint8_t skillStep = 0;
    uint8_t mobileRamActive = 0;
    int16_t mobileRamX = 0, mobileRamY = 0;
    int16_t mobileRamTimer = 0;
    uint8_t mobileRamKind = 0;
    int16_t rideJumpRequest = 0;
    int16_t slopeSlideCounters[3] = {};
    int16_t balloonTime = 0;
    int8_t characterType = 0;
    int8_t typeClass = 0;
    int16_t bodyWidth = 0;
    int16_t bodyHeight = 0;
    uint8_t tagSlot = 0;

    // 8. Pet follow trail
    int16_t petTrailX[10] = {}, petTrailY[10] = {};
    int16_t petTrailPrevX[10] = {}, petTrailPrevY[10] = {};
    int16_t petTargetX = 0, petTargetY = 0;

    // 9. Stats, progress and money
    int16_t baseHp = 0, baseKi = 0, basePunch = 0, baseKick = 0, baseDefence = 0;
    int8_t level = 0;
    int32_t wins = 0, losses = 0;
    int32_t resultPoints = 0;
    int32_t ranking = 0;
    int32_t cash = 0;
    int32_t resultExp = 0;
    // the bonuses of the last room result's experience and currency (resultPoints)
    int32_t resultExpBonus = 0, resultPointsBonus = 0;
    int32_t resultCount1 = 0, resultCount2 = 0;
    int64_t money = 0;
    int64_t resultExpBase = 0;
    int64_t resultExpShown = 0;
    int64_t resultExpNext = 0;
    int64_t exp = 0;
    int32_t guildId = 0;
    int16_t tutorialStage = 0;
    char guildName[40] = {};
    uint8_t guildRank = 0;
    uint8_t castleMarker = 0;  // 1 holds the home castle, 2 another castle
    uint8_t fishingState = 0;
    int8_t cardGrade = 0;

    // 10. Action state
    uint8_t skillPhase = 0;
    uint8_t beastSkillStep = 0;
    uint8_t facing = 0;
    uint8_t previousActionState = 0;
    uint8_t actionState = 0;
    uint8_t savedActionState = 0;
    uint8_t moveSpeed = 0;
    int16_t motion = 0;
    // The one-byte values of the running action, in record order.
    uint8_t jumping = 0;
    uint8_t jumpDrift = 0;  // 0 none, 1, 2; the only one a reset keeps
    uint8_t moveSetFlag = 0;
    uint8_t actionId = 0;   // 255 = none
    uint8_t actionFlag = 0;
    uint8_t running = 0;
    uint8_t falling = 0;
    uint8_t suspended = 0;
    int8_t hitReaction = 0;
    uint8_t stateEntered = 0;
    uint8_t guarding = 0;
    uint8_t dashing = 0;
    uint8_t throwing = 0;
    uint8_t commonMoveKeys = 0;
    int32_t attackPower = 0;
    uint8_t launched = 0;

    // 11. Peer connection state
    uint8_t viaRelay = 0;
    uint8_t peerLinkSettled = 0;
    uint8_t peerSecondConnectSeen = 0;  // the peer's own second connect has arrived
    uint8_t peerConnectPending = 0;
    uint32_t peerConnectStart = 0;
    uint32_t peerConnectLastTry = 0;
    int16_t skillVariant = 0;

    // 12. Inventory and equipment
    int16_t mobileId = -1;
    // made on first write (a row that never holds an item costs a pointer)
    UserItems<kInventoryPages, kInventoryPageSize> inventory;
    UserItems<kEquipmentSetCount, kEquipmentSlotCount> equipment;

    // 13. Effects, timers and small states
    HealEffect healEffect;
    uint8_t inventoryPages = 0;
    int16_t infiniteJump = 0;
    int32_t zoneScoreA = 0, zoneScoreB = 0;
    // the four result numbers of an arena board's last battle (the HUD shows the third)
    int32_t boardScores[4] = {};
    // the colosseum's four boost flags and three charge slots (0 = free): the
    // board refuses an item kind while its own one is taken
    uint8_t colosseumBoost[4] = {};
    uint8_t chargeSlots[3] = {};
    int32_t gradeMarkDelay = 0;
    int32_t gradeMarkStep = 0;
    int32_t gradeMarkTick = 0;
    uint8_t gradeMarkAlternate = 0;
    uint8_t hitStopTaken = 0;
    int16_t hitStopDuration = 0;
    int8_t fishingLineSway = 0;
    uint8_t fishingSwayCounter = 0;
    uint8_t fishingSwayOut = 0;
    uint8_t bigBalloon = 0;
    uint8_t afterimageCounter = 0;
    AfterimageTrail afterimages;

    // 14. Animation sets
    Ani bodyAni;
    Ani alternateAni;
    Ani effectAni;
    Ani petAni;
    Ani fishingRodAni;
    Ani fishingRodUpAni;
    Ani mobileAni;
    Ani cashFishingAni;
    Ani fishingFloatAni;
    Ani riderAni;
    CollisionSet bodyCollision;
    CollisionSet mobileCollision;
    DustEffect dustEffects[3];
    Ani mobileMissileAni;
    int16_t birdX = 0, birdY = 0;
    uint8_t birdMoving = 0;
    uint8_t birdFacing = 0;
    Ani birdAni;

    // 15. Room, combo, party, skills
    int16_t roomNumber = -1;
    uint32_t hitStopTime = 0;
    uint32_t comboTime = 0;
    uint8_t comboCount = 0;
    uint8_t characterCount = 0;
    uint8_t beastForm = 0;
    // 1 while the user takes part in a scripted scene
    uint8_t sceneState = 0;
    uint8_t partyRole = 0;
    int16_t partyId = -1;
    SkillList skills;

    // 16. Ailments and status
    // the armed counter effect (the server's message 76, a freeze): 1 reflects
    // the next hit, 2 freezes its attacker; a hit sends it on and clears it (0 none)
    int8_t timedItemActive = 0;
    int32_t ailmentTint = 0;
    uint8_t ailmentTintRising = 0;
    uint8_t cold = 0;
    uint32_t coldStart = 0;
    uint8_t poisoned = 0;
    uint8_t poisonTicks = 0;
    uint32_t poisonLastTick = 0;
    int32_t enterLevel = 0;
    uint8_t levelUpEffect = 0;
    int32_t extraInventory = 0;
    uint8_t premiumGrade = 0;
    uint64_t serial = 0;
    uint8_t dungeonStages[7][10] = {};
    uint8_t hostile = 0;
    uint8_t arenaItemEffect = 255;
    uint32_t arenaItemEffectStart = 0;
    uint32_t arenaItemEffectDuration = 0;
    MonsterChangeState monsterChange;
    BuffList buffs;
    int32_t attackType = 0;
    int32_t timedFlag = 0;
    uint32_t timedFlagStart = 0;
    int32_t mobileRiderStep = 0;
    std::list<UserAfterEffect> afterEffects;
    int16_t backEffectIndex = -1;
    Ani backEffectAni;
    int32_t petShotCount = 0;
    // the id of the next after effect the row makes; a peer tells its own
    int32_t effectCounter = 0;
    std::list<PetMissile> petMissiles;
    // A peer names pet effects, and a missile may fall past the map for good:
    // past this many alive, the oldest goes.
    static constexpr int kMaxPetEffects = 64;
    // Always true: a full list loses its oldest.
    bool AddPetEffect(int id, int x, int y, int kind, int facing, const Ani& animation, const CollisionSet& collision);
    // The first pet effect with the id; false when there is none.
    bool RemovePetEffect(int id);
    // The same two under the names the pet's own step uses.
    bool AddPetMissile(int id, int x, int y, int kind, int facing, const Ani& animation, const CollisionSet& collision) {
        return AddPetEffect(id, x, y, kind, facing, animation, collision);
    }
    bool RemovePetMissile(int id) { return RemovePetEffect(id); }
    // The row's skill objects (its pet's missiles and the pet's own body)
    // against one enemy slot: each that touches a hurtable enemy lands a
    // special hit; the missiles of kinds 11, 12, 15, 18, 19 and 31 go with it.
    void HitEnemyWithSkillObjects(int slot);
    // The row's after effects against one enemy slot while the row rides a
    // mobile: one that touches a living enemy whose hit counter is open lands
    // an item hit and goes (kind 12 stays); the counter steps for the rest.
    void HitEnemyWithAfterEffects(int slot);
    // The same two under the names the enemy's hit check uses.
    void CheckPetHitsOnEnemy(int slot) { HitEnemyWithSkillObjects(slot); }
    void CheckAfterEffectHitsOnEnemy(int slot) { HitEnemyWithAfterEffects(slot); }
    int32_t hurtCounter = 0;
    Pet pet;
    uint8_t petRide = 0;
    uint32_t lastReceiveTime = 0;
    uint32_t lastPingTime = 0;

    // Small operations on one record
    // The attack values of the game server's character data.
    int32_t GetPunch() const { return handAttack; }
    int32_t GetKick() const { return footAttack; }
    int32_t GetSkill1() const { return skillAttacks[0]; }
    int32_t GetSkill2() const { return skillAttacks[1]; }
    int32_t GetSkill3() const { return skillAttacks[2]; }
    int32_t GetSkill4() const { return skillAttacks[3]; }
    int32_t GetSkill5() const { return skillAttacks[4]; }
    int32_t GetSpecial() const { return specialAttack; }
    int32_t GetAttackPower() const { return attackPower; }
    int32_t GetAttackType() const { return attackType; }
    // The body's half width and height.
    int GetBodyKX() const { return bodyWidth; }
    int GetBodyKY() const { return bodyHeight; }
    int32_t GetGuildId() const { return guildId; }
    void SetGuildId(int32_t id) { guildId = id; }
    int GetMotion() const { return motion; }
    void SetMotion(int value) { motion = static_cast<int16_t>(value); }
    void SetPetMotion(int value) { petMotion = static_cast<int16_t>(value); }
    int64_t GetExp() const { return exp; }
    void SetExp(int64_t value) { exp = value; }
    void AddExp(int64_t amount) { exp += amount; }
    // The last datagram heard from the peer and the last ping sent to it.
    void SetLastReceiveTime(uint32_t time) { lastReceiveTime = time; }
    void SetLastPingTime(uint32_t time) { lastPingTime = time; }
    uint32_t GetLastPingTime() const { return lastPingTime; }
    // A present peer heard nothing for longer than its link allows: a relayed
    // one kRelayedTimeoutMs, a settled direct one kEstablishedTimeoutMs; a
    // link still being tried never times out.
    bool IsPeerTimedOut(uint32_t now) const;
    void SetCharacterType(int type) { characterType = static_cast<int8_t>(type); }
    int GetBaseType() const { return ToBaseCharacterType(characterType); }
    int GetMobileId() const { return mobileId; }
    // The equipment set of a fighter type's base type; null for types without one.
    Item* GetEquipmentSet(int type);
    const Item* GetEquipmentSet(int type) const;
    int GetPetItemId() const;
    // A growth pet's animation number by its grade (moving: the user is not
    // standing still; acting: the pet's action); sound, when given, gets the
    // action's sound (0: none). Other pets get 0.
    int ChoosePetMotion(bool moving, bool acting, int* sound = nullptr) const;
    // The same choice under the name the peers' pet report uses.
    int GetGrowthPetMotion(bool moving, bool acting) const { return ChoosePetMotion(moving, acting); }
    int GetBackItemId() const;
    // The item worn in slot 12: GetBackItemId under the inventory's name.
    int GetSlot12ItemId() const { return GetBackItemId(); }
    // DRESS_COLORTABLE of the costume items made for the type, -1 when none.
    int GetBodyColourRow(int type) const;
    int GetColourRowA(int type) const;
    int GetColourRowB(int type) const;
    // The sheets to draw the row as that type with: the beast body in the
    // beast form of types 10 and 22, else the costume body while a body
    // colour item made for the type is worn, else the plain body; with the
    // type's layer and effect sheets. All null for a type out of range.
    ChosenSheets SelectSheets(int type) const;

    // Both peer addresses keep the flag that tells whether they differ.
    void SetPeerAddress(const UserSockAddr& address);
    void SetPeerSecondAddress(const UserSockAddr& address);
    void UpdatePeerAddressDiffers();

    // StartMobileMotion (MobileAnimations.h) under the names the rider's input
    // and the peer messages use.
    static void StartMobileState(int row);
    static void UpdateRideMotion(int row);

    // Once a step for a fishing row (fishing state not 0) in place of its
    // fighter step: a fall without ground, the rod poses, the line's sway and
    // for the local row the minigame (player/Fishing.cpp).
    static void UpdateFishing(int row);
    // The fishing row at its screen point (map position minus the view): its
    // balloon, back effect, body with the rod, status effect, the line with
    // its float in the fishing zone and, for the local row, the minigame
    // (player/FishingDraw.cpp).
    static void DrawFishing(int row, int x, int y);
    // The body through the fishing animations; colourRow -1 without a body colour item.
    void DrawFishingBody(int x, int y, int facing, const Sprite* sheet, int colourRow) const;

    // Character records
    int GetCurrentCharacterIndex() const;
    int FindCharacterIndex(int type) const;
    bool HasCharacter(int type, bool includeUpgraded) const;
    int FindCharacterRecordType(int type) const;
    int GetNextCharacterType(int type) const;
    // The fighter type of the first used record, 0 when all are empty.
    int GetFirstCharacterType() const;

    // count 0 and row -1 only clear the counter and its time.
    void SetTimedFlag(int count, int row);

    // Stat totals (UserStats.cpp). Modes of the skill-point bonus: 0 field
    // value outside battle places, 1 match value in them, 2 match value.
    int GetSkillPointBonus(int mode, int kind) const;
    int GetMaxHp() const;
    int GetKiTotal() const;
    int GetMaxKi() const;
    int GetTotalDefence() const;
    int GetPunchPower(uint8_t withSpecial, uint8_t withTypeBonus) const;
    int GetKickPower(uint8_t withTypeBonus) const;
    int GetSkill1Power(uint8_t withTypeBonus) const;
    int GetSkill2Power(uint8_t withTypeBonus) const;
    int GetSkill3Power(uint8_t withTypeBonus) const;
    int GetSkill4Power(uint8_t withTypeBonus) const;
    int GetSkill5Power(uint8_t withTypeBonus) const;
    // The five under the names the inventory panel uses.
    int GetSkillPower1(uint8_t withTypeBonus) const { return GetSkill1Power(withTypeBonus); }
    int GetSkillPower2(uint8_t withTypeBonus) const { return GetSkill2Power(withTypeBonus); }
    int GetSkillPower3(uint8_t withTypeBonus) const { return GetSkill3Power(withTypeBonus); }
    int GetSkillPower4(uint8_t withTypeBonus) const { return GetSkill4Power(withTypeBonus); }
    int GetSkillPower5(uint8_t withTypeBonus) const { return GetSkill5Power(withTypeBonus); }
    int GetBuffStatBonus(int effectId) const;
    int GetEquipStatBonus(int slot, int kind) const;
    int SumEquipStatBonus(int kind) const;
    int SumEquipOption(int optionId) const;
    int GetMatchEquipStatBonus(int slot, int kind) const;
    int GetMatchStatTotal(int kind) const;
    // The inventory panel's name for the match view's total.
    int GetStatTotal(int kind) const { return GetMatchStatTotal(kind); }
    // Not below 0; cut to the maximum unless monster-changed or row 400 and up.
    void SetHp(int value, int row);
    // A signed change through SetHp; the training robot's HP never changes.
    void AddHp(int delta, int row);
    void SetSkillPointsFree(int points) { skills.SetFreePoints(points); }
    // The level byte from the experience total.
    void RecomputeLevel();

    // Per-step upkeep (UserUpkeep.cpp)
    void UpdateEffects();
    void UpdateAilments();
    void ResetAction();
    // The one-byte values of the running action by their place in the
    // record: 0 jumping, 1 the jump drift, 2 the move-set flag, 3 the action
    // id, 4 the action flag, ... 13 the common move keys; null past them.
    uint8_t* actionFlags(int byte);
    // Texts are CP949; duration in steps.
    void SetChatBalloon(const char* text, int duration);
    void SpawnHitSpark(int kind);
    // A long-lived screen effect of that kind (from 136) at a map point, shown
    // by the enemy missiles' effects.
    void SpawnEffectAt(int kind, int x, int y);
    void SpawnSpecialMoveFlash();
    void LeaveAfterimage(uint16_t colour, int countdown);
    void UpdateBeastFormByHp();
    void UpdateBeastFormBySpecial();
    void SetFormTimer(int value) { formTimer = value; }
    bool IsFormTimerRunning();
    void CountFormTimer();
    void LoadBirdCompanion();
    void PlaceCompanionOverHead();
    void UpdateBirdCompanion();
    void LoadBackEffect();
    void AdvanceBackEffect();

private:
    int SkillPower(int kind, uint8_t withTypeBonus) const;
    int StrikePower(int kind, uint8_t withTypeBonus, bool castleBonusInTraining) const;
    int CardOption(int id) const;

public:
    // Ends the timed flag at once in the waiting room, else after 7000 ms.
    void ExpireTimedFlag();
    int GetDashEffectBlock(int row) const;

    // Movement steps shared by the move sets (UserMovement.cpp).
    void ApplyHorizontalImpulse(int period, int mode);
    void ApplyVerticalImpulse(int period, int mode);
    void Step(int speed);
    void StepUnlessBlocked(int distance);
    void StepBackUnlessBlocked(int distance);
    void TurnAround();
    void SetDungeonStageCleared(int group, int stage);
    bool IsDungeonStageOpen(int group, int stage) const;

    // Fighter type helpers (FighterDispatch.cpp).
    bool IsUpgradedType(int type, int flag) const;
    void SetAttackType(int value) { attackType = value; }
    void OnMyInfo(int) {}

    // Peer link (PeerLink.cpp).
    void BeginPeerConnect();
    // A success message (93 or the echo 44) settles the link.
    void SettlePeerLink();
};

// True when the type lies outside 0..25 or its game option switches it off.
bool IsCharacterTypeDisabled(int type);

// Makes the registry's player rows once; they are kept for the run.
void CreateUserRows();

// The definition fields a costume test reads.
struct DressInfo {
    int character = -1;
    int dressType = 0;
    int colourTable = -1;
};

// The kUserCount player rows the registry keeps for the run (null until made).
void SetUsers(Owned<User[]> users, GameData& data = *GameData::Instance());
// The row of GameData's array, null outside 0..410 or before the rows exist.
User* FighterRow(int row);
// DRESS_COLORTABLE of the body costume made for the type that the row wears,
// -1 when none.
int GetCostumeColourRow(int row, int type);
// Stamps now as the last-heard times of the rows of the current place.
void StampUserTimes(GameData& data = *GameData::Instance());
