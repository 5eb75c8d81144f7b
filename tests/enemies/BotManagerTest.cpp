/*
 * Checks how the bot manager adds, places, removes, reports and matches its bots. A bot drives a
 * fighter row that lives outside it: position, HP, visibility and action state are read from the
 * row, while mode, level and the chances sit on the bot itself. Rows are therefore still there
 * after Clear(), and two bots may drive the same one. The fixture already holds one bot, so tests
 * that count or order bots call Clear() before adding their own. The zone, the login flag and the
 * grab count are globals that the tests set by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BotFixture.h"
#include "net/Packet.h"
#include "support/SendRecorder.h"

namespace {

using BotManagerFixture = BotFixture;

TEST_F(BotManagerFixture, SetUpPerCreatorPutsTheBotIntoItsRowWithHalfHpInTheTutorialExceptTheRobot) {
    const int maxHp = Local().GetMaxHp();
    // With at least 2 HP the halved value stays above 0 and differs from the full one, so the
    // cases below can tell them apart.
    ASSERT_GT(maxHp, 1);
    // The chances follow the level alone: 0 gives 100/50/50, 1 gives 100/30/30 and 2 gives
    // 20/10/10. The HP depends on zone and type together: type 24 in zone 15 gets half, type 25
    // gets full HP there and elsewhere.
    struct Case {
        const char* creator;
        int zone, id, row, type, x, y, level;
        int hp;
        int far, nearby, middle;
    } cases[] = {
        {"practice room", 0, 0, 400, 0, 574, 141, 0, maxHp, 100, 50, 50},
        {"waiting room slot 3", 0, 3, 403, 7, 712, 341, 1, maxHp, 100, 30, 30},
        {"tutorial steps 11..15", 15, 0, 400, 25, 5620, 640, 0, maxHp, 100, 50, 50},
        {"tutorial step 16", 15, 0, 400, 24, 6432, 640, 0, maxHp / 2, 100, 50, 50},
        {"training screen", 0, 0, 400, 25, 712, 479, 2, maxHp, 20, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.creator);
        // The zone must be set before AddBot(), which already decides the starting HP from it.
        mapInfo.zone = c.zone;
        GetBotManager().Clear();
        User& u = *FighterRow(c.row);
        // Leftovers of an earlier fighter in the row; adding the bot has to overwrite each of
        // them.
        u.actionState = 14;
        u.facing = kFacingLeft;
        u.motion = 9;
        u.guildId = 7;
        Bot* b = AddBot(c.id, c.row, c.type, c.x, c.y, c.level);
        EXPECT_EQ(GetBotManager().Count(), 1);
        EXPECT_EQ(b->id, c.id);
        EXPECT_EQ(b->userIndex, c.row);
        EXPECT_EQ(u.x, c.x);
        EXPECT_EQ(u.y, c.y);
        EXPECT_EQ(u.visible, 1);
        EXPECT_EQ(u.present, 1);
        EXPECT_EQ(u.guildId, -1);
        EXPECT_EQ(u.facing, kFacingRight);
        EXPECT_EQ(u.motion, 0);
        EXPECT_EQ(u.actionState, kActStand);
        EXPECT_EQ(u.characterType, c.type);
        EXPECT_EQ(u.hp, c.hp);
        EXPECT_EQ(b->mode, 0);
        EXPECT_TRUE(b->IsActive());
        EXPECT_EQ(b->level, c.level);
        EXPECT_EQ(b->farChance, c.far);
        EXPECT_EQ(b->nearChance, c.nearby);
        EXPECT_EQ(b->midChance, c.middle);
    }
}

TEST_F(BotManagerFixture, AVanishedBotIsHiddenAndUnhittableFor201StepsAndShowsOnThe202nd) {
    Local().bodyCollision.SetBox(3, CollisionBox{0, 0, -50, 200, 0, 1});
    Local().motion = 3;
    Local().attackPower = 100;
    bot->Vanish();
    for (int step = 1; step <= 202; ++step) {
        SCOPED_TRACE(step);
        Local().actionState = kActAction;
        const int hp = BotRow().hp;
        // The attack is tested before Think(), so during steps 1 to 201 it meets a bot that is
        // still hidden. In step 202 Think() makes the bot visible, and the HP is no longer
        // compared.
        bot->CheckLocalAttacksOnBot();
        if (step <= 201) {
            EXPECT_EQ(BotRow().hp, hp);
        }
        bot->Think();
        EXPECT_EQ(BotRow().visible, step == 202 ? 1 : 0);
    }
}

TEST_F(BotManagerFixture, RemoveByIdRemovesEveryBotOfThatIdAndOnlyThose) {
    BotManager& m = GetBotManager();
    m.Clear();
    // Id 3 stands first, in the middle and last, so a removal that skips the neighbour of an
    // erased bot or stops at the first match would show. The survivors keep their order.
    for (int id : {3, 1, 3, 2, 3}) AddBot(id, kBotRow + id, 0, 100, kStandY, 0);
    m.RemoveById(3);
    std::vector<int> left;
    for (const Bot* b : m.Bots()) left.push_back(b->id);
    EXPECT_EQ(left, (std::vector<int>{1, 2}));
    m.RemoveById(9);
    EXPECT_EQ(m.Count(), 2);
    m.Clear();
    EXPECT_EQ(m.Count(), 0);
}

// Placing by row moves only the first bot driving that row; the action state
// is the row's.
TEST_F(BotManagerFixture, PlacingByRowMovesTheFirstBotOfThatRowOnly) {
    BotManager& m = GetBotManager();
    m.Clear();
    Bot* first = AddBot(0, kBotRow, 0, 100, kStandY, 0);
    // Shares the row with the first bot, which is why a state set through one is read back through
    // the other.
    Bot* second = AddBot(1, kBotRow, 0, 150, kStandY, 0);
    Bot* other = AddBot(2, kBotRow + 1, 0, 200, kStandY, 0);
    m.SetPositionOf(kBotRow, 640, 300);
    EXPECT_EQ(FighterRow(kBotRow)->x, 640);
    EXPECT_EQ(FighterRow(kBotRow)->y, 300);
    EXPECT_EQ(FighterRow(kBotRow + 1)->x, 200);
    m.SetPositionOf(kBotRow + 5, 1, 1);  // no bot drives it: nothing moves
    EXPECT_EQ(FighterRow(kBotRow)->x, 640);
    EXPECT_EQ(FighterRow(kBotRow + 1)->x, 200);
    first->SetActionState(kActHurt);
    EXPECT_EQ(FighterRow(kBotRow)->actionState, kActHurt);
    EXPECT_EQ(second->GetActionState(), kActHurt);  // the same row
    EXPECT_EQ(other->GetActionState(), kActStand);
    m.Clear();
}

TEST_F(BotManagerFixture, TheKnockOutIsReportedOnceWithItsBytesUntilTheFlagsAreCleared) {
    SendRecorder sent;
    SetGameServerLoggedIn(true);
    // Eight different bytes, so a swapped byte order or a cut-off half would be noticed.
    Local().serial = 0x0102030405060708ull;
    bot->SetLevel(2);
    User& b = BotRow();
    b.actionState = 15;
    b.hitReaction = 4;
    b.hp = 1;
    EXPECT_TRUE(bot->IsStanding());  // lying with HP left is not out
    GetBotManager().ReportKnockOutsAll();
    EXPECT_TRUE(sent.Requests().empty());
    b.hp = 0;
    EXPECT_FALSE(bot->IsStanding());
    EXPECT_FALSE(GetBotManager().AnyStanding());
    // Reporting again and again while the bot stays down still sends a single message, because the
    // bot remembers that it has reported.
    for (int i = 0; i < 5; ++i) GetBotManager().ReportKnockOutsAll();
    ASSERT_EQ(sent.Requests().size(), 1u);
    const std::vector<uint8_t> body = sent.Requests()[0].body;
    // Three single bytes and the 8-byte serial: 1 + 1 + 8 + 1 = 11.
    ASSERT_EQ(body.size(), 11u);
    PayloadReader in(body.data(), body.size());
    EXPECT_EQ(GetU8(in), 22);
    EXPECT_EQ(GetU8(in), 2);
    EXPECT_EQ(GetU64(in), 0x0102030405060708ull);
    EXPECT_EQ(GetU8(in), 2);
    // Forgetting the report makes the same knock-out count as new, hence the second message.
    GetBotManager().ClearKnockOutReports();
    GetBotManager().ReportKnockOutsAll();
    EXPECT_EQ(sent.Requests().size(), 2u);
    SetGameServerLoggedIn(false);
}

TEST_F(BotManagerFixture, OneAtATimeTheFirstStandingBotEntersHiddenWhenNoActiveBotStands) {
    BotManager& m = GetBotManager();
    Bot* second = AddBot(1, kBotRow + 1, 5, 300, kStandY, 0);
    // Inactive bots still count as standing, so AnyStanding() and AnyActiveStanding() give
    // different answers here.
    m.DeactivateAll();
    EXPECT_FALSE(m.AnyActiveStanding());
    EXPECT_TRUE(m.AnyStanding());
    BotRow().actionState = 15;
    BotRow().hitReaction = 4;
    BotRow().hp = 0;  // the first is down
    // Skips the bot that is down, then activates and hides the next one. That one counts as active
    // and standing while it is still invisible.
    m.VanishFirstStanding();
    EXPECT_FALSE(bot->IsActive());
    EXPECT_TRUE(second->IsActive());
    EXPECT_EQ(FighterRow(kBotRow + 1)->visible, 0);
    EXPECT_TRUE(m.AnyActiveStanding());
    EXPECT_TRUE(m.HasCharacterType(5));
    EXPECT_FALSE(m.HasTrainingRobot());
}

TEST_F(BotManagerFixture, TheGrabCountIsResetThroughTheListOnlyWhileItHoldsABot) {
    g_BotGrabCount = 2;
    GetBotManager().ResetGrabCount();
    EXPECT_EQ(g_BotGrabCount, 0);
    GetBotManager().Clear();
    // With an empty list no bot is there to carry out the reset, so the count keeps its 2.
    g_BotGrabCount = 2;
    GetBotManager().ResetGrabCount();
    EXPECT_EQ(g_BotGrabCount, 2);
}

TEST_F(BotManagerFixture, MatchingCopiesTheLocalFightingValuesAnd1600HpOnTheTrainingScreen) {
    User& l = Local();
    l.handAttack = 11;
    l.footAttack = 12;
    l.defence = 13;
    // A different value per slot shows that the array is copied slot by slot: slot 4 must arrive
    // as 20 + 4 = 24.
    for (int i = 0; i < 5; ++i) l.skillAttacks[i] = 20 + i;
    l.specialAttack = 30;
    // The screen changes only the HP; the attack and defence values are copied in both states.
    for (int state : {int(kStateTraining), int(kStateZone)}) {
        SCOPED_TRACE(state);
        GAME_SUN = state;
        GetBotManager().MatchAllToLocalUser();
        const User& b = BotRow();
        EXPECT_EQ(b.hp, state == kStateTraining ? 1600 : l.GetMaxHp());
        EXPECT_EQ(b.handAttack, 11);
        EXPECT_EQ(b.footAttack, 12);
        EXPECT_EQ(b.defence, 13);
        EXPECT_EQ(b.skillAttacks[4], 24);
        EXPECT_EQ(b.specialAttack, 30);
    }
}

}  // namespace
