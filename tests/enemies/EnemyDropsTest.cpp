// Dropped items made through the receiver's entry point: their fall, walls and
// edges, and the pick-up rules of the local player.
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "core/Game.h"
#include "enemies/EnemiesSeams.h"
#include "enemies/EnemyDrops.h"
#include "enemies/EnemySync.h"
#include "items/ItemInfo.h"
#include "items/ItemScreen.h"
#include "items/ItemTables.h"
#include "net/Packet.h"
#include "support/SendRecorder.h"
#include "support/SeamOverride.h"
#include "ui/MessageBox.h"
#include "ui/UiState.h"

namespace {

constexpr int kStackable = 500, kSingle = 501;
std::vector<std::string> g_notices;

class EnemyDropsTest : public EnemyTest {
protected:
    SeamOverrides seams;
    void SetUp() override {
        EnemyTest::SetUp();
        items_.ReadText("*ITEM_INFO\n{\n*INDEX 349\n}\n*ITEM_INFO\n{\n*INDEX 500\n*MAX_ITEM_COUNT 99\n}\n"
                        "*ITEM_INFO\n{\n*INDEX 501\n}\n");
        LendItemTable(&items_);
        AddEnemy(kOrdinary);
        Join(0, 400, 639, true);
        Join(7, 200, 639, true);
        Row(0).bodyWidth = 20;
        Row(0).bodyHeight = 80;
        Row(0).inventoryPages = 1;
        FloorAt(20);  // ground under row 20 (y 640..671)
        game_ = std::make_unique<Game>();
        g_pGame = game_.get();
        g_pGame->pickUpPressed = 1;
        CreateUiState();
        g_notices.clear();
        seams.Put(g_EnemiesSeams.AddChatNotice, [](std::string_view t) { g_notices.emplace_back(t); });
        ResetItemPickUps();
        for (Item& slot : Row(0).inventory[0]) slot.Reset();
        SetGameServerLoggedIn(true);
        Spawned(4, kOrdinary, 400, 639);
    }
    void TearDown() override {
        SetGameServerLoggedIn(false);
        LendItemTable(nullptr);
        DestroyUiState();
        g_pGame = nullptr;
        EnemyTest::TearDown();
    }
    // The grid keeps two border cells before column and row 0.
    static void Cell(int column, int row, int code) { g_FieldMap.SetAttributeAt(column + 2, row + 2, code); }
    // Open air with a floor under row 20 (y 640..671).
    static void FloorAt(int row) {
        for (int x = 0; x < 62; ++x)
            for (int y = 0; y < 32; ++y) Cell(x, y, y == row ? 1 : 0);
    }
    // A drop resting on the floor in front of the local player (message 45).
    void Drop(int dropSlot, int item, int x = 390, int y = 608) {
        std::vector<uint8_t> body;
        PayloadWriter w;
        PutI16(w, 4);
        PutU8(w, static_cast<uint8_t>(dropSlot));
        PutI16(w, static_cast<int16_t>(item));
        PutI16(w, static_cast<int16_t>(x));
        PutI16(w, static_cast<int16_t>(y));
        PutI16(w, 0);
        PutI16(w, 0);
        ASSERT_TRUE(ReceiveEnemyPeerMessage(kPeerDroppedItem, w.Data(), w.Size()));
    }
    void FillInventory() {
        for (Item& slot : Row(0).inventory[0]) slot.Bind(kSingle);
    }
    Enemy& E() { return *g_Enemies[4]; }

    std::unique_ptr<Game> game_;
    ItemInfoTable items_;
};

// Random drops take the free drop slots up to the count, rise from above the
// enemy's head and go to the zone's users as message 45 with the same values.
TEST_F(EnemyDropsTest, RandomDropsFillTheFreeSlotsAndTellTheZone) {
    E().height = 100;
    Drop(1, kSingle);  // slot 1 is taken
    SendRecorder sent;
    E().CreateRandomDrops(4, 5);  // at most three slots
    EXPECT_EQ(E().dropItem[1], kSingle);
    std::vector<SentPeerMessage> drops;
    for (const SentPeerMessage& m : sent.PeerMessages())
        if (m.opcode == 45) drops.push_back(m);
    ASSERT_EQ(drops.size(), 2u);
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(E().dropActive[i], 1);
        EXPECT_EQ(E().dropAge[i], 0);
        EXPECT_GE(E().dropItem[i], 0);
        EXPECT_LT(E().dropItem[i], 136);
        EXPECT_EQ(E().dropX[i], 400);
        EXPECT_EQ(E().dropY[i], 639 - 100 - 32);
        EXPECT_GE(E().dropVx[i], -6);
        EXPECT_LE(E().dropVx[i], 6);
        EXPECT_GE(E().dropVy[i], 3);
        EXPECT_LE(E().dropVy[i], 6);
        const SentPeerMessage& m = drops[i == 0 ? 0 : 1];
        EXPECT_EQ(m.userIndex, 7);
        PayloadReader r(m.body.data() + 2, m.body.size() - 2);
        EXPECT_EQ(GetI16(r), 4);
        EXPECT_EQ(GetU8(r), i);
        for (int16_t want : {E().dropItem[i], E().dropX[i], E().dropY[i], E().dropVx[i], E().dropVy[i]})
            EXPECT_EQ(GetI16(r), want);
    }
    // a count of one with slot 0 taken adds nothing
    const size_t before = sent.PeerMessages().size();
    E().CreateRandomDrops(4, 1);
    EXPECT_EQ(sent.PeerMessages().size(), before);
}

TEST_F(EnemyDropsTest, PickUpRules) {
    struct Case {
        const char* what;
        int item;
        bool full, owned;
        int state;
        bool picked, notice;
    } cases[] = {
        {"room in the bag", kSingle, false, false, 16, true, false},
        {"crouching", kSingle, false, false, 12, true, false},
        {"standing: only the hint", kSingle, false, false, 0, false, false},
        {"item 349 with a full bag", kAlwaysPickedUpItem, true, false, 16, true, false},
        {"owned stackable with a full bag", kStackable, true, true, 16, true, false},
        {"unowned stackable with a full bag", kStackable, true, false, 16, false, true},
        {"single item with a full bag", kSingle, true, true, 16, false, true},
    };
    for (const Case& c : cases) {
        SendRecorder sent;
        for (Item& slot : Row(0).inventory[0]) slot.Reset();
        if (c.full) FillInventory();
        if (c.owned) {
            Row(0).inventory[0][5].Bind(c.item);
            Row(0).inventory[0][5].SetCount(3);
        }
        Row(0).actionState = static_cast<uint8_t>(c.state);
        g_pGame->pickUpPressed = 1;
        g_pUiState->pickUpHint = 0;
        g_notices.clear();
        g_MessageBox.g_MessageBoxDelay = 0;
        Drop(0, c.item);
        EXPECT_FALSE(ExchangeScreen::IsPetPartBlocked(c.item)) << c.what;  // asked first, never held back
        UpdateEnemyDroppedItems(4);
        EXPECT_EQ(g_pUiState->pickUpHint, 1) << c.what;
        EXPECT_EQ(E().dropActive[0], c.picked ? 0 : 1) << c.what;
        EXPECT_EQ(sent.Requests().size(), c.picked ? 1u : 0u) << c.what;
        EXPECT_EQ(g_notices.size(), c.notice ? 1u : 0u) << c.what;
        EXPECT_EQ(g_MessageBox.g_MessageBoxDelay, c.notice ? 10 : 0) << c.what;
        EXPECT_EQ(g_pGame->pickUpPressed, c.state == 0 ? 1 : 0) << c.what;
        if (c.picked) {
            EXPECT_EQ(sent.Requests()[0].body,
                      (std::vector<uint8_t>{97, 0, 0, 4, 0, 0, 0, 0, 0, static_cast<uint8_t>(c.item & 0xFF),
                                            static_cast<uint8_t>(c.item >> 8)}))
                << c.what;
        }
        E().dropActive[0] = 0;
    }
}

TEST_F(EnemyDropsTest, OneArmingPicksUpOnlyTheFirstOfTwoDrops) {
    SendRecorder sent;
    Row(0).actionState = 16;
    Drop(0, kSingle);
    Drop(1, kSingle);
    UpdateEnemyDroppedItems(4);
    EXPECT_EQ(E().dropActive[0], 0);
    EXPECT_EQ(E().dropActive[1], 1);
    EXPECT_EQ(sent.Requests().size(), 1u);
}

TEST_F(EnemyDropsTest, DropsFallStayInTheMapAndLeaveWalls) {
    Row(0).x = 1500;  // far away: no pick-up
    Drop(0, kSingle, 40, 300);  // near the left edge, in the air
    Drop(1, 999, 600, 300);     // undefined: never moved
    Cell(21, 9, 3);  // a wall right of x 640
    Drop(2, kSingle, 640, 300);
    E().dropVy[2] = 0;
    UpdateEnemyDroppedItems(4);
    EXPECT_EQ(E().dropX[0], 100);
    EXPECT_EQ(E().dropX[1], 600);
    EXPECT_EQ(E().dropY[1], 300);
    EXPECT_EQ(E().dropX[2], 640 - 32);
    // vy drops by one every third step and the drop comes to rest on the floor
    for (int i = 0; i < 200; ++i) UpdateEnemyDroppedItems(4);
    EXPECT_GE(E().dropY[0] + kDropBoxSize, 640);
    EXPECT_LT(E().dropY[0] + kDropBoxSize, 672);
    EXPECT_GE(E().dropVy[0], -20);
}

}  // namespace
