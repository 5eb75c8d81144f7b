// The enemy messages between clients: their byte layouts written out from the
// protocol tables here (not from the builders), and what a receiver does with
// good and bad ones.
#include <vector>

#include "EnemyFixture.h"
#include "enemies/EnemiesSeams.h"
#include "enemies/EnemyDrops.h"
#include "enemies/EnemySync.h"
#include "enemies/MissileManager.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "net/Packet.h"
#include "support/SendRecorder.h"
#include "support/SeamOverride.h"
#include "support/SeatedRoom.h"
#include "support/WireBytes.h"

namespace {

class EnemySyncTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        AddEnemy(kOrdinary, [](EnemyRecord&, EnemyBase& b) { b.HP = 900; });
        Join(0, 100, 639, true);
        Join(7, 200, 639, true);
        SetLocalHost(false);  // row 7, the lowest in use, decides for the zone
    }
    void TearDown() override {
        EnemyTest::TearDown();
    }
    // The body a peer receives: the sent one without its target index.
    static std::vector<uint8_t> Received(const SentPeerMessage& m) {
        return std::vector<uint8_t>(m.body.begin() + 2, m.body.end());
    }
    bool Receive(uint16_t opcode, const std::vector<uint8_t>& body) {
        return ReceiveEnemyPeerMessage(opcode, body.data(), body.size());
    }
};

TEST_F(EnemySyncTest, MessagesHaveTheirProtocolLayouts) {
    SendRecorder sent;
    Enemy& e = Spawned(4, kOrdinary, 1000, 639);
    e.moveState = kMoveWalk;
    e.facing = 1;
    e.vx = -3;
    e.actionChoice = 300;
    e.SendMoveState(4);
    e.hp = 850;
    Row(0).hitStopDuration = 120;
    Enemy::SendHpState(4, 50, false, true);
    e.invincible = 1;
    e.BroadcastInvincible(4);
    SeatedRoom room({{3, 7}});
    GAME_SUN = kStateMatch;
    e.BroadcastInvincible(4);  // the party's message: not in a match
    e.RespawnAndBroadcast(4);

    const auto msgs = sent.PeerMessages();
    ASSERT_EQ(msgs.size(), 4u);
    const std::vector<std::pair<uint16_t, Bytes>> want = {
        {28, Bytes().u16(7).u16(4).u8(1).u16(1000).u16(639).u8(kMoveWalk).u8(1).u8(0xFD).u16(0).u8(44)},
        {29, Bytes().u16(7).u8(0).u16(4).u8(1).u32(850).u32(50).u16(0).u8(0).u8(1).u16(120)},
        {46, Bytes().u16(7).u16(4).u8(1).u8(1)},
        {47, Bytes().u16(7).u16(4)},
    };
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(msgs[i].userIndex, 7) << i;
        EXPECT_EQ(msgs[i].opcode, want[i].first) << i;
        EXPECT_EQ(msgs[i].body, want[i].second.v) << "message " << want[i].first;
    }
    // the sender's own copy flashes too
    EXPECT_EQ(e.hitFlash, 1);
    // the respawn happened here as well: a fresh slot of the same type at full HP
    EXPECT_GT(e.hp, 850);
    EXPECT_EQ(e.hp, e.hpMax);
    EXPECT_EQ(e.invincible, 0);
}

TEST_F(EnemySyncTest, MoveStateArrivesSignExtended) {
    SendRecorder sent;
    Enemy& e = Spawned(4, kOrdinary, 1000, 639);
    e.moveState = kMovePushedBack;  // its entry keeps the sent speed
    e.vx = -3;
    e.actionChoice = 300;
    e.SendMoveState(4);
    auto body = Received(sent.PeerMessages().at(0));
    // the peer's copy: row 7 sent it, as the host
    body[10] = 7;  // the sender field
    e.vx = 0;
    e.actionChoice = 0;
    e.moveState = kMoveStand;
    e.x = 0;
    ASSERT_TRUE(Receive(28, body));
    EXPECT_EQ(e.vx, -3);
    EXPECT_EQ(e.actionChoice, 44);
    EXPECT_EQ(e.moveState, kMovePushedBack);
    EXPECT_EQ(e.x, 1000);
}

TEST_F(EnemySyncTest, ReceiversDropBadSlotsSendersAndNonHosts) {
    Enemy& e = Spawned(4, kOrdinary, 1000, 639);
    Join(9, 300, 639);
    Row(9).zone = kFieldZone;  // another zone
    Row(12).present = 0;
    auto move = [](int slot, int sender) {
        return Bytes().u16(slot).u8(1).u16(50).u16(60).u8(kMoveWalk).u8(1).u8(0).u16(sender).u8(0).v;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> body;
    } cases[] = {
        {"slot 50", move(50, 7)},
        {"slot -1", move(0xFFFF, 7)},
        {"sender of another zone", move(4, 9)},
        {"sender row 400", move(4, 400)},
        {"sender not in use", move(4, 12)},
        {"the local player itself", move(4, 0)},
        {"cut short", [&] {
             auto b = move(4, 7);
             b.pop_back();
             return b;
         }()},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Receive(28, c.body)) << c.what;
        EXPECT_EQ(e.x, 1000) << c.what;
    }
    // state changes only from the zone's host: the lowest row in use there
    Join(3, 300, 639);
    EXPECT_FALSE(Receive(28, move(4, 7)));
    Row(3).present = 0;
    SetLocalHost(true);  // the host itself takes no orders
    EXPECT_FALSE(Receive(28, move(4, 7)));
    SetLocalHost(false);
    EXPECT_TRUE(Receive(28, move(4, 7)));
    EXPECT_EQ(e.x, 50);
    EXPECT_TRUE(Receive(49, Bytes().u16(4).u8(1).v));
    EXPECT_EQ(e.enraged, 1);
    EXPECT_EQ(e.damageType, 0);
    // drops: slot and drop slot checked
    EXPECT_FALSE(Receive(45, Bytes().u16(4).u8(3).u16(5).u16(1).u16(2).u16(0).u16(0).v));
    EXPECT_FALSE(Receive(45, Bytes().u16(4).u8(0xFF).u16(5).u16(1).u16(2).u16(0).u16(0).v));
    EXPECT_EQ(e.dropActive[0] + e.dropActive[1] + e.dropActive[2], 0);
    EXPECT_TRUE(Receive(45, Bytes().u16(4).u8(1).u16(5).u16(1).u16(2).u16(0).u16(0).v));
    EXPECT_EQ(e.dropActive[1], 1);
    EXPECT_EQ(e.dropItem[1], 5);
    // an unknown opcode is not ours
    EXPECT_FALSE(Receive(30, move(4, 7)));
}

TEST_F(EnemySyncTest, SlotMessagesTakeOnlySlotsInRange) {
    Enemy& e = Spawned(4, kOrdinary, 1000, 639);
    struct Case {
        uint16_t opcode;
        std::vector<uint8_t> body;
        bool taken;
    } cases[] = {
        {kPeerDropTaken, Bytes().u16(4).u8(1).v, true},
        {kPeerDropTaken, Bytes().u16(4).u8(3).v, false},
        {kPeerDropTaken, Bytes().u16(4).u8(0xFF).v, false},
        {kPeerDropTaken, Bytes().u16(50).u8(1).v, false},
        {kPeerEnemyInvincible, Bytes().u16(4).u8(0).u8(1).v, true},
        {kPeerEnemyInvincible, Bytes().u16(0xFFFF).u8(0).u8(1).v, false},
        {kPeerEnemyRage, Bytes().u16(4).u8(1).v, true},
        {kPeerEnemyRage, Bytes().u16(50).u8(1).v, false},
        {kPeerEnemyRespawn, Bytes().u16(4).v, true},
        {kPeerEnemyRespawn, Bytes().u16(50).v, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Receive(c.opcode, c.body), c.taken) << c.opcode << " " << int(c.body[0]);

    // what each does
    e.dropActive[1] = 1;
    e.dropActive[2] = 1;
    ASSERT_TRUE(Receive(kPeerDropTaken, Bytes().u16(4).u8(1).v));
    EXPECT_EQ(e.dropActive[1], 0);
    EXPECT_EQ(e.dropActive[2], 1);
    ASSERT_TRUE(Receive(kPeerEnemyInvincible, Bytes().u16(4).u8(0).u8(1).v));
    EXPECT_EQ(e.invincible, 1);
    EXPECT_FALSE(e.live);
    for (int enraged : {1, 0}) {
        ASSERT_TRUE(Receive(kPeerEnemyRage, Bytes().u16(4).u8(enraged).v));
        EXPECT_EQ(e.enraged, enraged);
        EXPECT_EQ(e.damageType, enraged ? 0 : 1);
    }
    e.x = 0;
    e.hp = 1;
    ASSERT_TRUE(Receive(kPeerEnemyRespawn, Bytes().u16(4).v));
    EXPECT_EQ(e.x, 1000) << "back at its spawn point";
    EXPECT_EQ(e.hp, e.hpMax) << "and its full HP";
    EXPECT_GT(e.hp, 1);
    EXPECT_TRUE(e.live);
}

TEST_F(EnemySyncTest, HpReportsNeverRaiseHpButAlwaysShowTheHit) {
    Enemy& e = Spawned(4, kOrdinary, 1000, 639);
    e.hp = 500;
    auto hp = [](int value, int damage, int attacker, int sub = 0, int critical = 0) {
        return Bytes().u8(sub).u16(4).u8(1).u32(value).u32(damage).u16(attacker).u8(1).u8(critical).u16(0).v;
    };
    EnemyMissileManager& shown = GetEnemyMissileManager();
    shown.Clear();
    auto count = [&](int kind) {
        int n = 0;
        for (const auto& o : shown.Objects()) n += static_cast<const EnemyMissile&>(*o).kind == kind;
        return n;
    };
    ASSERT_TRUE(Receive(29, hp(700, 0, 7)));
    EXPECT_EQ(e.hp, 500);  // a peer's copy that is already lower keeps its value
    EXPECT_EQ(e.hitFlash, 1);
    EXPECT_EQ(count(128), 1) << "the damage number";
    EXPECT_EQ(count(132) + count(133), 1) << "the spark";
    EXPECT_EQ(count(129), 0);
    e.hitFlash = 0;
    ASSERT_TRUE(Receive(29, hp(420, 80, 7, 0, 1)));
    EXPECT_EQ(e.hp, 420);
    EXPECT_EQ(count(129), 1) << "the flagged hit's marker";
    EXPECT_EQ(count(128), 2) << "and its number";
    EXPECT_FALSE(Receive(29, hp(10, 80, 9)));   // an attacker not in this zone
    EXPECT_FALSE(Receive(29, hp(10, 80, 7, 2)));  // an unknown sub-kind
    EXPECT_FALSE(Receive(29, Bytes().u8(0).u16(50).u8(1).u32(10).u32(80).u16(7).u8(1).u8(0).u16(0).v));
    EXPECT_EQ(e.hp, 420);
    shown.Clear();
}

// A peer's blow that beats an enemy down: it falls here as well, whatever
// its damage type (one that only staggers has no rule of its own for it).
TEST_F(EnemySyncTest, AHpReportOfZeroStartsTheFallOnEveryScreen) {
    for (const int damageType : {0, 1, 2}) {
        SCOPED_TRACE(damageType);
        Enemy& e = Spawned(4, kOrdinary, 1000, 639);
        e.damageType = damageType;
        const auto report = [](int value) {
            return Bytes().u8(0).u16(4).u8(1).u32(value).u32(80).u16(7).u8(1).u8(0).u16(0).v;
        };
        ASSERT_TRUE(Receive(29, report(20)));
        EXPECT_EQ(e.deathStarted, 0) << "still standing";
        ASSERT_TRUE(Receive(29, report(0)));
        EXPECT_EQ(e.deathStarted, 1);
        EXPECT_EQ(e.lifeState, kEnemyDying);
        EXPECT_EQ(e.hp, 0);
    }
}

// A report with the hit stop: the attacker's stop length comes along, the
// attacker stops, and the enemy reacts to that user's hit unless it attacks.
TEST_F(EnemySyncTest, AHpReportWithAHitStopStopsTheAttackerAndTheEnemy) {
    Enemy& e = Spawned(4, kOrdinary, 1000, 639);
    const auto report = Bytes().u8(0).u16(4).u8(1).u32(400).u32(80).u16(7).u8(0).u8(0).u16(90).v;
    struct Case {
        uint8_t state;
        bool stops;
    };
    for (const Case c : {Case{kMoveWalk, true}, Case{kMoveHitStop, true}, Case{kMoveAttack1 + 2, false}}) {
        SCOPED_TRACE(int(c.state));
        Row(7).hitStopTaken = 0;
        e.moveState = c.state;
        e.stateAfterHitStop = kMoveStand;
        e.invincible = 5;
        e.hitStopDuration = 0;
        ASSERT_TRUE(Receive(29, report));
        EXPECT_EQ(Row(7).hitStopDuration, 90);
        EXPECT_EQ(Row(7).hitStopTaken, 1);
        EXPECT_EQ(e.moveState, c.stops ? uint8_t{kMoveHitStop} : c.state);
        // a stop on a stop keeps the state from before the first
        EXPECT_EQ(e.stateAfterHitStop, c.state == kMoveWalk ? kMoveWalk : kMoveStand);
        EXPECT_EQ(e.invincible, c.stops ? 0 : 5);
        EXPECT_EQ(e.hitStopDuration, c.stops ? 90 : 0);
    }
}

TEST_F(EnemySyncTest, ReportWindowReaches150LeftAndUpAnd50RightAndDown) {
    SendRecorder sent;
    SetGameServerLoggedIn(true);
    AddZone(kZone + 7, [](ZoneRecord&, ZoneBase& b) {
        b.NAVI_WORLD = 4;
        b.FIELD_MOP_ZONE = 0;
    });
    Row(0).zone = kZone + 7;
    Enemy& e = Spawned(4, kOrdinary, 1000, 639);
    struct Case {
        int dx, dy;
        bool reported;
    } cases[] = {{-149, 0, false}, {-150, 0, true}, {49, 0, false}, {50, 0, true},
                 {0, -149, false}, {0, -150, true}, {0, 49, false},  {0, 50, true},
                 {60, 0, true},    {-140, 0, false}};
    for (const Case& c : cases) {
        e.reportX = 1000;
        e.reportY = 639;
        e.x = static_cast<int16_t>(1000 + c.dx);
        e.y = static_cast<int16_t>(639 + c.dy);
        const size_t before = sent.Requests().size();
        e.ReportPosition(4);
        EXPECT_EQ(sent.Requests().size() > before, c.reported) << c.dx << "," << c.dy;
    }
    SetGameServerLoggedIn(false);
}

}  // namespace
