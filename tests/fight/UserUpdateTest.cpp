/*
 * Runs the per-step user update and the local player's hit check against two fighter rows, the
 * local player at kRow and a peer at kPeer. The fixture puts both rows in one neutral state and
 * lists them, and each test changes only the fields it probes before stepping. Most checks read
 * the rows and the global fight flags afterwards, with a moving pet shot as evidence that a row's
 * pet step ran. Rows and flags outlive a single test, so teardown resets them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalFight.h"
#include "fight/AfterEffects.h"
#include "fight/FightSeams.h"
#include "fight/UserUpdate.h"
#include "support/SeamOverride.h"

namespace {

std::vector<std::string> g_calls;

struct UserUpdate : LocalFightFixture {
    SeamOverrides seams;
    // The base setup runs first, then both rows get the same zone and team, no mobile and no
    // monster change. A test that needs a rider, a team difference or a hidden user must set it
    // itself.
    void SetUp() override {
        LocalFightFixture::SetUp();
        g_calls.clear();
        for (const int r : {kRow, kPeer}) {
            User& u = *FighterRow(r);
            u.present = 1;
            u.visible = 1;
            u.fishingState = 0;
            u.mobileId = -1;
            u.zone = kZone;
            u.team = 0;
            u.monsterChange.SetId(-1);
            // a pet shot that flies 10 px whenever the row's pet missiles step
            u.petMissiles.clear();
            PetMissile& shot = u.petMissiles.emplace_back();
            shot.kind = 11;
            shot.life = 100;
        }
        list.AddUser("me", "me", kRow);
        list.AddUser("peer", "peer", kPeer);
    }
    void TearDown() override {
        g_GuildWarPhase = 0;
        g_FightEnabled = 0;
        for (const int r : {kRow, kPeer}) {
            FighterRow(r)->present = 0;
            FighterRow(r)->petMissiles.clear();
        }
        LocalFightFixture::TearDown();
    }
    // Relies on a fresh shot starting at x 0, so a single step is enough to show. A row whose shot
    // list was emptied counts as not flown.
    static bool PetShotFlew(int row) {
        const User& u = *FighterRow(row);
        return !u.petMissiles.empty() && u.petMissiles.front().x != 0;
    }
    bool Called(const std::string& call) const {
        for (const std::string& c : g_calls)
            if (c == call) return true;
        return false;
    }
    UserList list;
};

// Several kinds share one routine: 5 and 14 both give 4, while 23 and 31 both give 23. Kinds -1
// and 36 give -1, meaning there is nothing to run.
TEST_F(UserUpdate, MobileKindTable) {
    struct Case {
        int kind, routine;
    };
    const Case cases[] = {{0, 0}, {3, 0}, {1, 1}, {5, 4}, {14, 4}, {7, 7}, {21, 21}, {23, 23}, {31, 23},
                          {22, 22}, {35, 22}, {24, 24}, {27, 27}, {-1, -1}, {36, -1}};
    for (const Case& c : cases) EXPECT_EQ(MobileStepRoutine(c.kind), c.routine) << c.kind;
}

TEST_F(UserUpdate, FishingUserOnlyFishesAndIsStillTested) {
    User& peer = *FighterRow(kPeer);
    peer.fishingState = 1;
    peer.actionState = kActStand;
    peer.fishingSwayCounter = 0;
    UpdateUsers(list);
    // the fishing step ran: it swayed the line, or with no ground under the feet dropped the fisher
    EXPECT_TRUE(peer.fishingSwayCounter == 1 || peer.actionState == kActFall);
    EXPECT_FALSE(PetShotFlew(kPeer));
    // The local row is the control: its shot moves in the same update, so the peer's still shot
    // comes from fishing and not from a step that never happened.
    EXPECT_TRUE(PetShotFlew(kRow));
}

TEST_F(UserUpdate, RiderWithoutARoutineRunsNothing) {
    FighterRow(kPeer)->mobileId = 9999;  // no mobile animation kind
    UpdateUsers(list);
    // Lacking a mobile routine must not end the row's update early; its pet missiles still step.
    EXPECT_TRUE(PetShotFlew(kPeer));
    for (const std::string& c : g_calls) EXPECT_EQ(c.rfind("mobile", 0), std::string::npos) << c;
}

TEST_F(UserUpdate, TeamMatesAreNotTestedUnderTeamRules) {
    for (const int zone : {51, 5}) {
        for (const int team : {0, 1}) {
            g_calls.clear();
            g_GuildWarPhase = 1;
            // Both ride; the peer's after effect flies onto the local body this step.
            User& l = *FighterRow(kRow);
            User& peer = *FighterRow(kPeer);
            // Effects left from the previous pass must go. With team 0 the effect survives the
            // update, and would otherwise join the new one in the team 1 pass.
            for (User* u : {&l, &peer}) {
                u->mobileId = 1;
                u->afterEffects.clear();
            }
            l.x = 400;
            l.y = kStandY;
            l.bodyWidth = 20;
            l.bodyHeight = 60;
            // Reset on each pass because a hit takes 500, so zone 5 would otherwise start at the
            // 500 left by zone 51.
            l.hp = 1000;
            ASSERT_TRUE(AddAfterEffect(kPeer, 1, 370, kStandY - 30, 0, kFacingRight, 0));
            l.zone = peer.zone = static_cast<int16_t>(zone);
            peer.team = static_cast<int8_t>(team);
            // Starts at 0 so that the check for 1 below proves the update itself marks the peer
            // hostile, for team mates too.
            peer.hostile = 0;
            UpdateUsers(list);
            EXPECT_EQ(l.hp, team == 1 ? 500 : 1000) << zone << "/" << team;
            EXPECT_EQ(peer.afterEffects.empty(), team == 1) << zone << "/" << team;
            EXPECT_EQ(g_FightEnabled, 1);
            EXPECT_EQ(FighterRow(kPeer)->hostile, 1);
        }
    }
}

TEST_F(UserUpdate, HiddenUserComesBackAfterItsCounter) {
    User& peer = *FighterRow(kPeer);
    peer.visible = 0;
    peer.respawnCounter = -100;
    int step = 0;
    // The loop stops on the first update that shows the peer again, so both the step count and the
    // counter are read at that moment. The limit of 500 turns a user who never returns into a
    // failed check, not a hang.
    while (!peer.visible && step < 500) {
        ++step;
        UpdateUsers(list);
    }
    EXPECT_EQ(step, 152);
    EXPECT_EQ(peer.respawnCounter, 0);
}

TEST_F(UserUpdate, EmptyListStillRunsTheHitTimers) {
    UserList empty;
    game.hitLock = 1;
    game.hitLockCounter = 5;
    // With no users to walk, one update must still release the lock when the counter starts at 5.
    UpdateUsers(empty);
    EXPECT_EQ(game.hitLock, 0);
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace

namespace {

TEST_F(UserUpdate, PlaceRulesDecideWhoMayAttackAtAll) {
    // The action-20 object is tested right after the place rules pass: one
    // lies on the local body in every case.
    struct Case {
        int fight, hostile, peerChanged, localChanged, party, zone, peerTeam;
        bool passes;
        uint8_t attackerState = kActStand;
    };
    // The two falling rows repeat the third and fourth rows, which pass while standing, so the
    // attacker's state alone flips the result. The jump row shows that leaving the stand state is
    // not itself a bar.
    const Case cases[] = {
        {0, 1, -1, -1, 0, kZone, 0, false},  // fight flag clear
        {1, 0, -1, -1, 0, kZone, 0, false},  // attacker not hostile
        {1, 1, -1, -1, 0, kZone, 0, true},
        {0, 0, 3, -1, 0, kZone, 0, true},    // a transformed attacker needs no flag
        {0, 0, 3, 4, 0, kZone, 0, false},    // two transformed never
        {1, 1, -1, -1, 1, kZone, 0, false},  // a party mate
        {0, 0, -1, -1, 0, 23, 0, false},     // zone 23: teams only
        {0, 0, -1, -1, 0, 23, 1, true},
        {1, 1, -1, -1, 0, kZone, 0, false, kActFall},  // an attacker in the fall never hits
        {0, 0, 3, -1, 0, kZone, 0, false, kActFall},
        {1, 1, -1, -1, 0, kZone, 0, true, kActJump},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        // Without this the peer would stay a party member in the rows after the party case.
        g_PartyList.Clear();
        User& l = *FighterRow(kRow);
        User& a = *FighterRow(kPeer);
        g_FightEnabled = c.fight;
        a.hostile = static_cast<uint8_t>(c.hostile);
        a.accountId = "peer";
        a.monsterChange.SetId(c.peerChanged);
        l.monsterChange.SetId(c.localChanged);
        l.partyId = c.party ? 1 : -1;
        if (c.party) g_PartyList.AddUser("peer", "peer", kPeer);
        l.zone = static_cast<int16_t>(c.zone);
        l.team = 0;
        a.team = static_cast<int8_t>(c.peerTeam);
        a.actionState = c.attackerState;
        l.x = 400;
        l.y = kStandY;
        // Full health before each check lets any loss count as a hit, whatever its size.
        l.hp = l.GetMaxHp();
        l.hitReaction = 0;
        l.actionState = kActStand;
        // Fresh slots keep an object from an earlier case from affecting this one.
        a.throwSlots = ThrowSlots{};
        ThrowSlot& object = a.throwSlots.action20;
        object.active = 1;
        object.x = 395;
        object.y = kStandY - 30;
        object.facing = kFacingLeft;
        // Called directly because UpdateUsers can rewrite the fight flag and hostility that the
        // case has just set.
        CheckAttacksOnLocalPlayer(kPeer, 10, 50);
        // The loop variable is a reference into the table, so the subtraction gives the failing
        // row's index.
        EXPECT_EQ(l.hp < l.GetMaxHp(), c.passes) << &c - cases;
    }
    g_PartyList.Clear();
    FighterRow(kRow)->partyId = -1;
}

}  // namespace
