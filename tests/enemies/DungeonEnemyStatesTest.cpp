// Game-server message 105: the alive flag of each of the 50 enemy slots of the
// dungeon just entered, its bytes written by hand from the message table.
#include <gtest/gtest.h>

#include <vector>

#include "EnemyFixture.h"
#include "enemies/EnemyServerMessages.h"
#include "net/Packet.h"
#include "world/Mission.h"

namespace {

// Feeds a hand-written body straight to the message handler, without a connection. The reader
// points into the body, which lives until the handler returns.
class DungeonEnemyStatesTest : public EnemyTest {
protected:
    static void Receive(const std::vector<uint8_t>& body) {
        PayloadReader in(body.data(), body.size());
        HandleDungeonEnemyStates(in);
    }
};

TEST_F(DungeonEnemyStatesTest, LivingSlotsComeInFromTheirPlacementAndTheRestAreDead) {
    AddEnemy(kOrdinary, [](EnemyRecord&, EnemyBase& b) { b.HP = 700; });
    for (int n = 0; n < 3; ++n) g_EnemySpawns[n] = EnemySpawn{kOrdinary, 300 + 100 * n, 639, 0, 0};
    // Type -1 marks a slot without a placed enemy. Its flag is set below all the same, and the
    // placement must win.
    g_EnemySpawns[3] = EnemySpawn{-1, 0, 0, 0, 0};
    Spawned(1, kOrdinary).hp = 20;  // in play before, and now dead
    g_MissionRunning = 0;
    std::vector<uint8_t> body(50, 0);
    // Slots 0 and 2 come in at x 300 and 500 with the 700 HP of their type. Slot 1 has flag 0 and
    // goes to fading with 0 HP, not back to free.
    body[0] = body[2] = body[3] = 1;
    Receive(body);
    for (const int n : {0, 2}) {
        const Enemy& e = *g_Enemies[n];
        EXPECT_EQ(e.lifeState, kEnemyAlive) << n;
        EXPECT_TRUE(e.live) << n;
        EXPECT_EQ(e.x, 300 + 100 * n) << n;
        EXPECT_EQ(e.hp, 700) << n;
    }
    const Enemy& dead = *g_Enemies[1];
    EXPECT_FALSE(dead.live);
    EXPECT_EQ(dead.lifeState, kEnemyFading);
    EXPECT_EQ(dead.hp, 0);
    EXPECT_EQ(dead.moveState, kMoveStand);
    EXPECT_EQ(g_Enemies[3]->lifeState, kEnemyFree) << "a slot without a placed enemy stays empty";
    EXPECT_EQ(g_MissionRunning, 1);
}

TEST_F(DungeonEnemyStatesTest, AShortMessageChangesNothing) {
    AddEnemy(kOrdinary);
    g_EnemySpawns[0] = EnemySpawn{kOrdinary, 300, 639, 0, 0};
    g_MissionRunning = 0;
    // The flag of slot 0 is among the 49 bytes, yet that slot stays free: nothing is applied
    // before the whole message has been read.
    EXPECT_THROW(Receive(std::vector<uint8_t>(49, 1)), InvalidPacketException);
    EXPECT_EQ(g_Enemies[0]->lifeState, kEnemyFree);
    EXPECT_EQ(g_MissionRunning, 0);
}

}  // namespace
