/*
 * Places a peer's thrown objects, vehicle shots and rams on the local player's body and checks
 * what each one costs: HP, reaction, ailments, the messages sent and whether the object is used
 * up. Prepare() brings both fighters back to a known state, Throw() or Ride() arms the peer, and
 * Step() or one of the ram checks lets the hit land. Results are read from the two User rows, from
 * the current SendRecorder and from file-level lists that the seams fill. Several counters live
 * outside the rows, so table cases must call Prepare() before they arm anything. The last tests
 * send a being-hit message directly to check riders and receivers, and ask the room rule for its
 * verdicts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "LocalFight.h"
#include "SentHits.h"
#include "fight/Damage.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "fight/HitMessages.h"
#include "fight/ThrownObjectHits.h"
#include "fight/UserUpdate.h"
#include "support/SendRecorder.h"
#include "player/PlayerSeams.h"
#include "player/UserOperations.h"
#include "world/ZoneTable.h"
#include "support/SeamOverride.h"
#include "support/SeatedRoom.h"

namespace {

struct Effect {
    int kind, x, y;
};
// File-level because the seam lambdas capture nothing. Prepare() empties both lists and the line
// counter.
std::vector<Effect> g_effects;
std::vector<Effect> g_missileEffects;
int g_chatLines = 0;

constexpr int kBomber = 1500;    // mobile animation 8
constexpr int kBoard = 5126;     // 17
constexpr int kBoard2 = 5128;    // 18
constexpr int kLegged = 5110;    // 15
constexpr int kFirstMount = 9;   // 0
constexpr int kLightFrameHeight = 40;

// The local player on the floor at x 400 (body 390..410, 237..287 with the
// half-width 10 and height 50 the tests pass) and an attacker in its zone.
struct ThrownObjectHits : LocalFightFixture {
    // The code under test gets a pointer to this table through LendZoneTable, so it is a member
    // and lives as long as the test.
    ZoneTable zones;
    static constexpr int kKx = 10, kKy = 50;

    SeamOverrides seams;
    // The hits a test announces without a recorder of its own.
    SendRecorder recorder;
    void SetUp() override {
        LocalFightFixture::SetUp();
        // Parsed before Prepare() lends the table out. The zone has no *FIELD_MOP_ZONE entry,
        // which the field ram depends on.
        zones.ParseText("*ZONE_INFO\n{\n*INDEX 2\n}\n");
        Prepare();
    }
    // Also between the cases of a table.
    void Prepare() {
        g_chatLines = 0;
        g_effects.clear();
        g_missileEffects.clear();
        // The guard contact count and the area lock run on from step to step. Left over from an
        // earlier case, they would shift the step on which the next hit or block lands.
        ResetGuardContactCounters();
        game.areaHitLock = 0;
        GAME_SUN = kStateZone;
        LendZoneTable(&zones);
        for (const int r : {kRow, kPeer}) {
            User& u = *FighterRow(r);
            u.present = u.visible = 1;
            u.zone = kZone;
            u.mobileId = -1;
            u.mobileRamActive = 0;
            // Clears all slots at once, so an object still flying from the previous case cannot
            // strike in this one.
            u.throwSlots = ThrowSlots{};
            u.arenaItemEffect = 255;
            // Puts the two on different teams. The arena ram spares a rider of the same team.
            u.team = static_cast<uint8_t>(r == kRow ? 0 : 1);
        }
        User& l = Local();
        l.x = 400;
        l.y = kStandY;
        l.facing = kFacingRight;
        // Starting from the maximum lets the tests read the damage as GetMaxHp() minus hp.
        l.hp = l.GetMaxHp();
        // Must be 0 for an object to strike: a reaction still running holds the slots off.
        l.hitReaction = 0;
        l.guarding = l.jumping = l.falling = l.running = l.suspended = 0;
        l.poisoned = l.cold = 0;
        l.timedItemActive = 0;
        l.actionState = 0;
        game.hitLock = 0;
        // Undoes the transformation some cases apply, which changes the damage and whether the
        // slot ends.
        l.monsterChange.SetId(-1);
        ZoneUserList(kZone)->AddUser("me", "me", kRow);
        ZoneUserList(kZone)->AddUser("peer", "peer", kPeer);
        seams.Put(g_PlayerSeams.SpawnUserEffect, [](int, int kind, int x, int y) { g_effects.push_back({kind, x, y}); });
        // This seam passes x and y before the kind, unlike SpawnUserEffect, so the values are put
        // in order for Effect here.
        seams.Put(g_FightSeams.SpawnMissileEffect, [](int x, int y, int kind, int) { g_missileEffects.push_back({kind, x, y}); });
        seams.Put(g_FightSeams.AddFieldChatLine, [](std::string_view) { ++g_chatLines; });
        // A fixed size makes the blast position predictable without loading any images.
        seams.Put(g_FightSeams.ThrownObjectFrameSize, [](int, int& w, int& h) {
            w = 60;
            h = kLightFrameHeight;
        });
    }
    // The kinds of the being-hit messages and the blocked hits sent so far.
    static std::vector<int> BeingHits() { return BeingHitKindsSent(CurrentRecorder()); }
    // The recorder is looked up at every call. A SendRecorder declared inside a test takes the
    // place of the fixture's, so a loop that declares one per case counts from zero each time.
    static int Blocked() { return BlockedHitsSent(CurrentRecorder()); }
    static User& Local() { return Row(); }
    static User& Attacker() { return *FighterRow(kPeer); }
    // The point (395, 250) lies inside the body's 390..410 by 237..287. Facing left, the object
    // flies at the front of the local player, who faces right; that matters once he guards.
    static void Throw(ThrowSlot& s, uint8_t facing = kFacingLeft) {
        s.active = 1;
        s.x = 395;
        s.y = 250;
        s.facing = facing;
    }
    // The object of action 20 has a check of its own, so both calls are needed to cover all the
    // slots.
    static void Step() {
        CheckAction20ObjectOnLocalPlayer(kPeer, kKx, kKy);
        ApplyHitsOnLocalPlayer(kPeer, kKx, kKy);
    }
    static std::vector<int> NoticeKinds(const SendRecorder& sent) {
        std::vector<int> kinds;
        // The body opens with the i16 receiver, which puts the kind in the third byte.
        for (const SentPeerMessage& m : sent.PeerMessages())
            if (m.opcode == kPeerCombatNotice) kinds.push_back(m.body[2]);
        return kinds;
    }
};

// One object per case, thrown at an unguarded player at full HP. Besides the damage, the table
// fixes whether the slot ends with the hit: 22 and 23 end, 20, 21, 26 and 27 fly on, and 19 ends
// on a transformed player only.
TEST_F(ThrownObjectHits, EachSlotDealsItsOwnOutcome) {
    struct Case {
        const char* what;
        // The lambdas spell out ThrowSlot& as their return type. Without it they would return a
        // copy, and arming that copy would leave the attacker's slot empty.
        std::function<ThrowSlot&(User&)> slot;
        bool transformed;
        int damage;
        std::vector<int> sent;
        bool slotEnds;
        std::vector<int> notices;
    };
    // On a transformed player 22 falls from 1500 to 500 and 19 from 1000 to 500. Object 25 has no
    // effect on him at all: no notice goes out and the slot stays active.
    const Case cases[] = {
        {"22", [](User& a) -> ThrowSlot& { return a.throwSlots.action22; }, false, 1500, {1}, true, {4}},
        {"22 on a monster", [](User& a) -> ThrowSlot& { return a.throwSlots.action22; }, true, 500, {1}, true, {4}},
        {"19", [](User& a) -> ThrowSlot& { return a.throwSlots.action19[1]; }, false, 1000, {1}, false, {}},
        {"19 on a monster", [](User& a) -> ThrowSlot& { return a.throwSlots.action19[1]; }, true, 500, {1}, true, {}},
        {"20", [](User& a) -> ThrowSlot& { return a.throwSlots.action20; }, false, 1200, {1}, false, {}},
        {"21", [](User& a) -> ThrowSlot& { return a.throwSlots.action21; }, false, 0, {1}, false, {}},
        {"27", [](User& a) -> ThrowSlot& { return a.throwSlots.action27; }, false, 0, {1}, false, {}},
        {"23", [](User& a) -> ThrowSlot& { return a.throwSlots.action23; }, false, 1000, {2}, true, {2}},
        {"25", [](User& a) -> ThrowSlot& { return a.throwSlots.action25; }, false, 0, {}, true, {3}},
        {"25 on a monster", [](User& a) -> ThrowSlot& { return a.throwSlots.action25; }, true, 0, {}, false, {}},
        {"26", [](User& a) -> ThrowSlot& { return a.throwSlots.action26; }, false, 1000, {2}, false, {}},
    };
    for (const Case& c : cases) {
        Prepare();
        SendRecorder sent;
        User& l = Local();
        // Follows Prepare(), which sets the id back to -1.
        if (c.transformed) l.monsterChange.SetId(3);
        const int hp = l.hp;
        ThrowSlot& s = c.slot(Attacker());
        Throw(s);
        Step();
        EXPECT_EQ(hp - l.hp, c.damage) << c.what;
        EXPECT_EQ(BeingHits(), c.sent) << c.what;
        EXPECT_EQ(s.active == 0, c.slotEnds) << c.what;
        EXPECT_EQ(NoticeKinds(sent), c.notices) << c.what;
        EXPECT_EQ(game.hitLock, 0) << c.what;  // objects never take the lock
    }
}

// The slots run one after another on the same player, so each part must first clear the reaction
// of the hit before it and switch off a slot that does not end by itself.
TEST_F(ThrownObjectHits, SideEffectsOfTheAilmentStunAndBlastSlots) {
    SendRecorder sent;
    User& l = Local();
    User& a = Attacker();
    Throw(a.throwSlots.action21);
    Step();
    EXPECT_EQ(l.poisoned, 1);
    EXPECT_EQ(g_chatLines, 1);
    // Already poisoned: the poison object passes through.
    l.hitReaction = 0;
    // The reaction was cleared just before, so it is the existing poison that keeps the count of
    // being-hit messages at one.
    Step();
    EXPECT_EQ(BeingHits().size(), 1u);

    a.throwSlots.action21.active = 0;
    l.hitReaction = 0;
    Throw(a.throwSlots.action27);
    Step();
    EXPECT_EQ(l.cold, 1);
    EXPECT_EQ(l.timedItemActive, 2);
    // The ailment is the last byte of the status message. The list also shows that the second
    // contact with the poison object sent none.
    std::vector<int> status;
    for (const SentPeerMessage& m : sent.PeerMessages())
        if (m.opcode == kPeerStatusEffect) status.push_back(m.body.back());
    EXPECT_EQ(status, (std::vector<int>{kStatusPoison, kStatusCold}));

    a.throwSlots.action27.active = 0;
    l.hitReaction = 0;
    Throw(a.throwSlots.action25);
    Step();
    EXPECT_EQ(l.actionState, kActStunned);
    EXPECT_EQ(l.stateEntered, 1);

    // Slot 25 needs no switching off here, as it ends with its own hit.
    Throw(a.throwSlots.action23);
    l.hitReaction = 0;
    Step();
    // A count of one over the whole test also shows that the poison, cold and stun objects spawned
    // no effect of this kind.
    ASSERT_EQ(g_effects.size(), 1u);
    EXPECT_EQ(g_effects[0].kind, 137);
    EXPECT_EQ(g_effects[0].x, 395 + 35);
    EXPECT_EQ(g_effects[0].y, 250 + kLightFrameHeight);
}

TEST_F(ThrownObjectHits, SlotsWaitForTheReactionToEndAndNeedOverlap) {
    User& a = Attacker();
    Throw(a.throwSlots.action22);
    Local().hitReaction = 1;
    Step();
    EXPECT_TRUE(BeingHits().empty());
    Local().hitReaction = 0;
    // The body reaches from 390 to 410, so an object starting at 410 touches it without
    // overlapping. Such contact is no hit and leaves the object in flight.
    a.throwSlots.action22.x = 410;  // left edge on the body's right edge
    Step();
    EXPECT_TRUE(BeingHits().empty());
    EXPECT_EQ(a.throwSlots.action22.active, 1);
}

// A blocked 19 stays in flight and would report a block on every step it touches. A counter lets
// one through on each sixth step, here 6 and 12, and the guard keeps HP whole throughout.
TEST_F(ThrownObjectHits, GuardedContactOfThe19sFiresEverySixthStepOnly) {
    User& l = Local();
    l.guarding = 1;  // faces right, the objects fly left at it
    Throw(Attacker().throwSlots.action19[0]);
    Throw(Attacker().throwSlots.action19[1]);
    std::vector<int> firedAt;
    for (int step = 1; step <= 12; ++step) {
        // Comparing the count before and after the step tells on which step a block was sent, not
        // merely how many there were.
        const int before = Blocked();
        Step();
        if (Blocked() != before) firedAt.push_back(step);
    }
    // Each step counts once although two objects touch.
    EXPECT_EQ(firedAt, (std::vector<int>{6, 12}));
    EXPECT_EQ(l.hp, l.GetMaxHp());
    EXPECT_TRUE(BeingHits().empty());
}

TEST_F(ThrownObjectHits, TheGuardStopsOnlyObjectsComingFromTheFront) {
    User& l = Local();
    l.guarding = 1;
    Throw(Attacker().throwSlots.action22, kFacingLeft);
    Step();
    EXPECT_EQ(Blocked(), 1);  // at once, no damage, and the object is spent
    EXPECT_EQ(l.hp, l.GetMaxHp());
    EXPECT_EQ(Attacker().throwSlots.action22.active, 0);

    // The slot is armed again because the block used it up. The player still guards and faces
    // right, so an object flying right reaches his back and does its full 1500.
    Throw(Attacker().throwSlots.action22, kFacingRight);  // from behind
    Step();
    EXPECT_EQ(Blocked(), 1);
    EXPECT_EQ(l.GetMaxHp() - l.hp, 1500);
}

TEST_F(ThrownObjectHits, VehicleShotsOfBomberAndClassOneOnly) {
    struct Case {
        int mobile;
        bool hits;
        size_t effects;
    };
    // The bomber and the class-1 board both cost 500, but only the bomber's shot spawns an effect.
    // The legged mount does nothing, and its shot stays active.
    for (const Case& c : {Case{kBomber, true, 1}, Case{kBoard, true, 0}, Case{kLegged, false, 0}}) {
        Prepare();
        SendRecorder sent;
        User& a = Attacker();
        a.mobileId = c.mobile;
        // The mobileRam fields carry the position of a vehicle's shot here; the ram tests use the
        // same fields for the rammer's box.
        a.mobileRamActive = 1;
        a.mobileRamX = 395;
        a.mobileRamY = 250;
        Step();
        User& l = Local();
        EXPECT_EQ(l.GetMaxHp() - l.hp, c.hits ? 500 : 0) << c.mobile;
        EXPECT_EQ(BeingHits(), c.hits ? std::vector<int>{2} : std::vector<int>{}) << c.mobile;
        EXPECT_EQ(a.mobileRamActive, c.hits ? 0 : 1) << c.mobile;
        EXPECT_EQ(g_effects.size(), c.effects) << c.mobile;
        EXPECT_EQ(NoticeKinds(sent), c.hits ? std::vector<int>{5} : std::vector<int>{}) << c.mobile;
    }
}

// The object stays on the body all the time, so the lock is what spaces its hits. It reads 2 after
// the step of the hit and grows by one per step: 14 more would make 16, which is past 15 and
// returns it to 0. The step after that hurts again.
TEST_F(ThrownObjectHits, AreaObjectHurtsOnceThenCountsItsLockDown) {
    User& l = Local();
    Throw(Attacker().throwSlots.action26);
    Step();
    EXPECT_EQ(l.GetMaxHp() - l.hp, 1000);
    EXPECT_EQ(game.areaHitLock, 2);
    for (int i = 0; i < 14; ++i) {
        // With the reaction cleared each time, only the lock is left to hold the object back.
        l.hitReaction = 0;
        Step();
    }
    EXPECT_EQ(game.areaHitLock, 0);  // passed 15
    EXPECT_EQ(BeingHits().size(), 1u);
    l.hitReaction = 0;
    Step();
    EXPECT_EQ(BeingHits().size(), 2u);
}

// Both riders on air mobiles, the rammer's box on the local body.
struct Rams : ThrownObjectHits {
    void Ride(int localMobile) {
        User& l = Local();
        User& u = Attacker();
        l.mobileId = static_cast<int16_t>(localMobile);
        // The ram checks take no box from the caller, unlike Step(), so the size has to stand in
        // the row itself.
        l.bodyWidth = 10;
        l.bodyHeight = 50;
        // The rammer rides the same board in every case; what varies is the craft of the local
        // player.
        u.mobileId = kBoard;
        u.mobileRamActive = 1;
        u.mobileRamX = 395;
        u.mobileRamY = 250;
    }
};

TEST_F(Rams, FieldRamNoticeTellsWhetherTheRiderWentDown) {
    struct Case {
        int localMobile;
        int hp;
        int notice;
        size_t missileEffects;
    };
    const Case cases[] = {
        {kBoard, 2000, 7, 1},   // a light craft: always the knock-down notice
        {kBoard2, 2000, 8, 0},  // a heavy one with HP left
        {kBoard2, 400, 7, 1},
    };
    for (const Case& c : cases) {
        Prepare();
        SendRecorder sent;
        Ride(c.localMobile);
        User& l = Local();
        // Capped at the fighter's maximum. That is still well above the 500 a ram takes, so the
        // 2000 cases leave HP over.
        l.hp = std::min(c.hp, l.GetMaxHp());
        const int hp = l.hp;
        CheckMobileRamOnLocalPlayer(kPeer);
        // HP stops at 0: with 400 left, the ram takes 400 and not 500.
        EXPECT_EQ(hp - l.hp, std::min(hp, 500)) << c.localMobile;
        EXPECT_EQ(BeingHits(), std::vector<int>{2});
        EXPECT_EQ(Attacker().mobileRamActive, 0);
        EXPECT_EQ(g_missileEffects.size(), c.missileEffects) << c.localMobile;
        std::vector<SentPeerMessage> messages;  // beside the being-hit message
        for (const SentPeerMessage& m : sent.PeerMessages())
            if (m.opcode == kPeerCombatNotice) messages.push_back(m);
        ASSERT_EQ(messages.size(), 1u);
        // The expected body is built with the same writer calls the messages use. Notice 7 carries
        // one more u32 than notice 8, the row of the local player.
        PayloadWriter w;
        PutI16(w, kPeer);
        PutU8(w, static_cast<uint8_t>(c.notice));
        PutI16(w, kPeer);
        PutU32(w, 0xFFFFFFFFu);
        if (c.notice == 7) PutU32(w, kRow);
        EXPECT_EQ(messages[0].body, std::vector<uint8_t>(w.Bytes().begin(), w.Bytes().end())) << c.localMobile;
    }
}

TEST_F(Rams, FieldRamNeedsAFieldWithoutMonstersAndTwoAirRiders) {
    Ride(kLegged);
    CheckMobileRamOnLocalPlayer(kPeer);
    EXPECT_TRUE(BeingHits().empty());
    Ride(kBoard);
    // Same zone index as the fixture's table, but with a monster entry. That alone must stop a ram
    // between two air riders.
    ZoneTable monsterField;
    monsterField.ParseText("*ZONE_INFO\n{\n*INDEX 2\n*FIELD_MOP_ZONE 0\n}\n");
    LendZoneTable(&monsterField);
    CheckMobileRamOnLocalPlayer(kPeer);
    // The fixture's table is lent again before monsterField goes out of scope, so no pointer to a
    // destroyed table remains.
    LendZoneTable(&zones);
    EXPECT_TRUE(BeingHits().empty());
    EXPECT_EQ(Attacker().mobileRamActive, 1);
}

TEST_F(Rams, ArenaRamDamageByCraftImmunityAndHalving) {
    struct Case {
        const char* what;
        int localMobile, localEffect, rammerEffect, team;
        // 15 and 20 are true divisors of the maximum HP. 30 merely marks the halved case, which is
        // computed in another way below.
        int divisor;  // 0: no damage
    };
    const Case cases[] = {
        {"light craft", kBoard, 255, 255, 1, 15},
        {"heavy craft", kBoard2, 255, 255, 1, 20},
        {"halved", kBoard, 255, 13, 1, 30},
        {"immune", kBoard, 11, 255, 1, 0},
        {"team mate", kBoard, 255, 255, 0, 0},
    };
    for (const Case& c : cases) {
        Prepare();
        Ride(c.localMobile);
        User& l = Local();
        User& u = Attacker();
        l.arenaItemEffect = static_cast<uint8_t>(c.localEffect);
        u.arenaItemEffect = static_cast<uint8_t>(c.rammerEffect);
        u.team = static_cast<uint8_t>(c.team);
        CheckArenaMobileRamOnLocalPlayer(kPeer);
        const int max = l.GetMaxHp();
        // Integer steps, so the order counts. With a maximum of 1559 the light craft loses 1559 /
        // 15 + 2 = 105, the heavy one 1559 / 20 + 2 = 79, and halving comes last: 105 / 2 = 52.
        const int expected = c.divisor == 0 ? 0 : c.divisor == 30 ? (max / 15 + 2) / 2 : max / c.divisor + 2;
        EXPECT_EQ(max - l.hp, expected) << c.what;
        EXPECT_EQ(l.actionState == kActHurt, expected > 0) << c.what;
        // Immunity prevents the damage but still uses up the ram. Against a team mate the ram
        // stays active.
        EXPECT_EQ(u.mobileRamActive == 0, c.team != 0) << c.what;
    }
}

TEST_F(Rams, ArenaKnockOutIsReportedAgainstTheRammer) {
    SendRecorder sent;
    SetGameServerLoggedIn(true);
    Ride(kBoard);
    // Eight different bytes make the byte order visible: the request carries the serial low byte
    // first, after its two leading bytes 48 and 2.
    Attacker().serial = 0x0102030405060708ull;
    // Less than a ram on a light craft takes, so this one knocks the rider out and off his board.
    Local().hp = 10;
    CheckArenaMobileRamOnLocalPlayer(kPeer);
    // Logged out before the checks, because a failing ASSERT leaves the test at once and would
    // skip this line.
    SetGameServerLoggedIn(false);
    const auto requests = sent.Requests();
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, (std::vector<uint8_t>{48, 2, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(Local().hitReaction, kReactKnockBack);
    EXPECT_EQ(Local().mobileId, -1);
}

// The real being-hit message with the field's ride rules.
struct RideRules : LocalFightFixture {
    void SetUp() override {
        LocalFightFixture::SetUp();
        GAME_SUN = kStateZone;
        ZoneUserList(kZone)->AddUser("me", "me", kRow);
        ZoneUserList(kZone)->AddUser("peer", "peer", kPeer);
        FighterRow(kPeer)->present = 1;
    }
};

// The kind passed in is 1 each time, yet the local reaction can come out as 2. In the boss zone
// that goes with being thrown off; in the field a legged mount at 0 HP gives 2, while the other
// riders come off with 1.
TEST_F(RideRules, HitRidersComeOffByZoneAndVehicle) {
    struct Case {
        const char* what;
        int zone, mobile, hp;
        bool off;
        int reaction;
    };
    const Case cases[] = {
        {"324, class-1 board", kBossZone, kBoard, 500, true, 2},
        {"324, legged mount with HP", kBossZone, kLegged, 500, false, 1},
        {"324, legged mount at 0 HP", kBossZone, kLegged, 0, true, 2},
        {"field, legged mount with HP", kZone, kLegged, 500, false, 1},
        {"field, legged mount at 0 HP", kZone, kLegged, 0, true, 2},
        {"field, other mount", kZone, kFirstMount, 500, true, 1},
        {"field, board", kZone, kBoard, 500, true, 1},
    };
    // The fixture is not set up again between cases, so each one writes the zone, mobile, HP and
    // lock it depends on.
    for (const Case& c : cases) {
        SendRecorder sent;
        User& l = Row();
        l.zone = static_cast<int16_t>(c.zone);
        FighterRow(kPeer)->zone = static_cast<int16_t>(c.zone);
        // The peer must be listed in the zone of the case, or there would be nobody there to
        // receive the message.
        ZoneUserList(c.zone)->AddUser("peer", "peer", kPeer);
        l.mobileId = static_cast<int16_t>(c.mobile);
        l.hp = c.hp;
        // Starts at 1 so that it shows afterwards whether the ride rule cleared it.
        game.hitLock = 1;
        SendUdpBeingHit(1, kFacingRight, kPeer, 0);
        EXPECT_EQ(l.mobileId == -1, c.off) << c.what;
        EXPECT_EQ(l.hitReaction, c.reaction) << c.what;
        // The peers always learn the kind as it was passed.
        std::vector<int> kinds;
        for (const SentPeerMessage& m : sent.PeerMessages())
            if (m.opcode == kPeerBeingHit) kinds.push_back(m.body[8]);
        EXPECT_EQ(kinds, std::vector<int>{1}) << c.what;
        // Rides that keep or judge their rider clear the hold counters.
        EXPECT_EQ(game.hitLock, c.mobile == kFirstMount || (c.mobile == kBoard && c.zone == kZone) ? 1 : 0) << c.what;
    }
}

// In a match the hit reaches the seated players, not the extra members that
// only the action-state message reaches.
TEST_F(RideRules, MatchHitsGoToTheSeatsOnly) {
    SendRecorder sent;
    GAME_SUN = kStateMatch;
    // Row 7 sits in seat 3, and row 8 is an extra member without a seat. The hit must therefore
    // reach 7 and nobody else.
    SeatedRoom room({{3, 7}}, {-1, 8});
    Row().hp = 500;
    SendUdpBeingHit(1, kFacingRight, kPeer, 40);
    std::vector<int> to;
    for (const SentPeerMessage& m : sent.PeerMessages()) to.push_back(m.userIndex);
    EXPECT_EQ(to, std::vector<int>{7});
    EXPECT_EQ(Row().actionState, kActHurt);
}

TEST(RoomRule, CategoryAndActiveFighter) {
    struct Case {
        int category, mode, slot;
        bool hurts;
    };
    // Active fighters: slot 2 for team 0, slot 11 for team 1.
    const Case cases[] = {
        {7, 0, 2, false}, {3, 5, 2, true}, {4, 5, 11, true}, {5, 5, 4, false}, {5, 4, 4, true}, {1, 5, 4, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoomRuleAllowsHit(c.category, c.mode, c.slot, 2, 11), c.hurts) << c.category << "/" << c.mode;
}

}  // namespace
