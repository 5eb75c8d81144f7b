// Quest records, the tracker, the basic chains, the event reports and the
// choice between the two progress requests.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/Options.h"
#include "items/Quest.h"
#include "items/QuestRequests.h"
#include "items/QuestWindow.h"
#include "net/PayloadRecords.h"
#include "support/SendRecorder.h"
#include "support/ItemStateReset.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Drives the global quest tracker and the request senders around it, and compares tracker state,
// return codes and recorded request bytes with tables of cases. A test usually picks a quest mode,
// builds a quest from objective text, has the tracker accept it, then feeds it events or counters
// and looks at completion, chain progress or what was sent. The tracker and the game options
// outlive a single test, so the fixture resets the quest state on both sides of each one. The mode
// matters throughout: it turns tracking on or off and selects which chain of basic quests applies.
class QuestTest : public ::testing::Test {
protected:
    // The options object has to be installed before SetMode, which writes straight through the
    // pointer GameData returns. Tests start in mode 1 unless they switch it themselves.
    void SetUp() override {
        GameData::Instance()->SetGameOptions(MakeOwned<GameOptions>());
        SetMode(1);
        ResetQuestState();
        SetGameServerLoggedIn(true);
    }
    void TearDown() override {
        SetGameServerLoggedIn(false);
        ResetQuestState();
        GameData::Instance()->SetGameOptions(nullptr);
    }
    // Stores the mode as one byte in the live options, so a change takes effect at the next
    // tracker call, even with a quest already tracked. Mode 0 turns quests off; modes 1 and 2 have
    // different basic chains.
    static void SetMode(int mode) {
        (*GameData::Instance()->GetGameOptions())[GameOptions::kQuestMode] = static_cast<uint8_t>(mode);
    }
    // Fields without a parameter, such as the tag, title and rewards, keep the values of a fresh
    // Quest; a test that needs them sets them afterwards.
    static Quest Make(int32_t index, const std::string& objectives, int32_t kind = 0, int32_t chain = -1) {
        Quest q;
        q.index = index;
        q.kind = kind;
        q.chain = chain;
        q.ParseObjectives(objectives);
        return q;
    }
    // Keeps just the bodies, in sending order. The first byte of each body is the request number,
    // and any 32-bit fields follow with the low byte first.
    std::vector<Bytes> Sent() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : recorder_.Requests()) out.push_back(r.body);
        return out;
    }
    SendRecorder recorder_;
};

TEST_F(QuestTest, ObjectiveTextsReadAndWriteBack) {
    const struct {
        const char* text;
        std::vector<QuestObjective> objectives;
        const char* written;
    } cases[] = {
        {"12:3,,40", {{12, 3}, {40, 0}}, "12:3,40:0"},
        {"", {}, ""},
        {"5:2,7:1", {{5, 2}, {7, 1}}, "5:2,7:1"},
        {" 8:-2:9,x:4", {{8, -2}, {0, 4}}, "8:-2,0:4"},  // blanks skipped, parts past the second ignored
        {",,", {}, ""},
        {"99999999999:1", {{2147483647, 1}}, "2147483647:1"},  // held at the bound, never wrapped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Quest q;
        // A leftover objective is planted first, so the empty texts also prove that parsing
        // replaces the list instead of adding to it.
        q.objectives = {{1, 1}};
        EXPECT_EQ(q.ParseObjectives(c.text), 0);
        EXPECT_EQ(q.objectives, c.objectives);
        // Writing back always gives both parts, so "40", read with a count of 0, returns as
        // "40:0", and empty parts are gone.
        EXPECT_EQ(q.FormatObjectives(), c.written);
    }
}

TEST_F(QuestTest, AResetQuestHasTheDefaultsAndACopyCarriesEveryField) {
    Quest q = Make(40, "12:3", 1, 3);
    q.title = "T";
    q.experience = 7;
    q.rewardItem = 9;
    Quest copy;
    copy.CopyFrom(q);
    EXPECT_EQ(copy.index, 40);
    EXPECT_EQ(copy.kind, 1);
    EXPECT_EQ(copy.chain, 3);
    EXPECT_EQ(copy.title, "T");
    EXPECT_EQ(copy.experience, 7);
    EXPECT_EQ(copy.rewardItem, 9);
    EXPECT_EQ(copy.objectives, (std::vector<QuestObjective>{{12, 3}}));
    copy.Reset();
    EXPECT_EQ(copy.index, -1);
    EXPECT_EQ(copy.title, "Untitled");
    EXPECT_EQ(copy.description, "Blank");
    EXPECT_EQ(copy.progressText, "Blank");
    EXPECT_TRUE(copy.objectives.empty());
    EXPECT_EQ(copy.rewardItem, -1);

    // The record's fields land under other names: value3 becomes the chain, rewardId the tag,
    // value5 the experience, value6 the money and value7 the reward item. The two texts become the
    // description and the second text.
    QuestRecord r;
    r.index = 0xFFFFFFFFu;  // the wire's "none" reads -1 as well
    r.kind = 1;
    r.value3 = -2;
    r.rewardId = 4;
    r.objectives = "3:1";
    r.text1 = "offer";
    r.text2 = "in progress";
    r.value5 = 100;
    r.value6 = 50;
    r.value7 = 0xFFFFFFFFu;
    copy.CopyFrom(r);
    EXPECT_EQ(copy.index, -1);
    EXPECT_EQ(copy.chain, -2);
    EXPECT_EQ(copy.tag, 4);
    EXPECT_EQ(copy.experience, 100);
    EXPECT_EQ(copy.money, 50);
    EXPECT_EQ(copy.rewardItem, -1);
    EXPECT_EQ(copy.objectives, (std::vector<QuestObjective>{{3, 1}}));
    EXPECT_EQ(copy.description, "offer");
    EXPECT_EQ(copy.GetSecondText(), "in progress");
}

// CountEvent has three answers: 0 when a counter went up, -1 when the matching objective can take
// no more, and -2 when no objective has the id. The search stops at the first match, so the third
// event 5 meets the full 5:2 and 5:9 stays at 0.
TEST_F(QuestTest, EventsCountUntilTheObjectiveIsFull) {
    const Quest q = Make(100, "5:2,7:1,5:9,3:0");
    ASSERT_EQ(g_QuestTracker.Accept(&q), 0);
    const struct {
        int id, result;
        std::vector<int32_t> counters;
    } steps[] = {
        {5, 0, {1, 0, 0, 0}},
        {5, 0, {2, 0, 0, 0}},   // the first objective with the id counts
        {5, -1, {2, 0, 0, 0}},  // full: held at its count, the later duplicate never counts
        {9, -2, {2, 0, 0, 0}},
        {3, -1, {2, 0, 0, 0}},  // a count of 0 never counts
        {7, 0, {2, 1, 0, 0}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.id);
        EXPECT_EQ(g_QuestTracker.CountEvent(s.id), s.result);
        EXPECT_EQ(g_QuestTracker.Counters(), s.counters);
    }
    EXPECT_FALSE(g_QuestTracker.IsComplete());  // 5:9 still open
    EXPECT_EQ(g_QuestTracker.GetCounter(1), 1);
    // Four objectives give the valid positions 0 to 3; a position outside them answers -1 instead
    // of reading past the list.
    EXPECT_EQ(g_QuestTracker.GetCounter(4), -1);
    EXPECT_EQ(g_QuestTracker.GetCounter(-1), -1);
}

TEST_F(QuestTest, ACompleteQuestReportsItsTagAndTheServersCountersReplaceTheList) {
    Quest q = Make(100, "5:2,7:1");
    q.tag = 6;
    g_QuestTracker.Accept(&q);
    for (int id : {5, 5, 7}) EXPECT_EQ(g_QuestTracker.CountEvent(id), 0);
    int32_t tag = -1;
    EXPECT_TRUE(g_QuestTracker.IsComplete(&tag));
    EXPECT_EQ(tag, 6);
    EXPECT_EQ(g_QuestTracker.CountEvent(5), -1);

    // An objective without a counter is neither met nor countable: event 7 finds no usable entry
    // and gets -2, not the -1 of a full one.
    g_QuestTracker.ParseCounters("2");  // one counter for two objectives
    EXPECT_FALSE(g_QuestTracker.IsComplete());
    EXPECT_EQ(g_QuestTracker.CountEvent(7), -2);
    // The empty part is skipped, not read as 0, so the counters become 2 and 1 and both objectives
    // are met.
    g_QuestTracker.ParseCounters("2,,1");
    EXPECT_TRUE(g_QuestTracker.IsComplete());
    // The 9 stays until the next event for that objective, which counts nothing but brings the
    // counter down to the required 2.
    g_QuestTracker.ParseCounters("9,1");  // the server's word, unchecked; a count holds it back
    EXPECT_EQ(g_QuestTracker.CountEvent(5), -1);
    EXPECT_EQ(g_QuestTracker.GetCounter(0), 2);
}

TEST_F(QuestTest, OneQuestAtATimeAndNoneWhileQuestsAreOff) {
    const Quest first = Make(100, ""), second = Make(200, "1:1");
    EXPECT_EQ(g_QuestTracker.Accept(nullptr), -1);
    EXPECT_EQ(g_QuestTracker.Accept(&first), 0);
    EXPECT_TRUE(g_QuestTracker.IsComplete());  // no objectives: complete at once
    EXPECT_EQ(g_QuestTracker.Accept(&second), -1);
    EXPECT_EQ(g_QuestTracker.GetQuest().GetIndex(), 100);
    EXPECT_EQ(g_QuestTracker.Abandon(), 0);
    EXPECT_FALSE(g_QuestTracker.IsActive());
    EXPECT_EQ(g_QuestTracker.GetQuest().GetIndex(), -1);
    EXPECT_EQ(g_QuestTracker.Abandon(), 0);  // nothing tracked: still 0

    SetMode(0);
    // Accept answers 0 here although nothing is stored, so a caller can't take 0 as proof that a
    // quest is now tracked; IsActive tells that.
    EXPECT_EQ(g_QuestTracker.Accept(&second), 0);
    EXPECT_FALSE(g_QuestTracker.IsActive());
    SetMode(1);
    EXPECT_FALSE(g_QuestTracker.IsActive());  // mode 0 tracked nothing
    EXPECT_EQ(g_QuestTracker.Accept(&second), 0);
    SetMode(0);  // switched off while one is tracked: every test says none
    EXPECT_FALSE(g_QuestTracker.IsActive());
    EXPECT_FALSE(g_QuestTracker.IsComplete());
    EXPECT_EQ(g_QuestTracker.CountEvent(1), -1);
    EXPECT_EQ(g_QuestTracker.Complete(), -1);
    EXPECT_EQ(g_QuestTracker.TrackedIndex(), -1);
}

// Completing a kind 0 quest stores its index plus one under its chain: quest 40 of chain 3 leaves
// 3 -> 41. Kind 1 finishes the same way but leaves the progress map alone.
TEST_F(QuestTest, CompletionRecordsTheChainOnlyForOrdinaryQuests) {
    const struct {
        const char* name;
        Quest quest;
        std::map<int32_t, int32_t> progress;
    } cases[] = {
        {"kind 0", Make(40, "", 0, 3), {{3, 41}}},
        {"kind 1", Make(40, "", 1, 3), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clear drops the chain progress along with the tracked quest; without it the entry from
        // the first case would still be there for kind 1, which expects an empty map.
        g_QuestTracker.Clear();
        g_QuestTracker.Accept(&c.quest);
        EXPECT_EQ(g_QuestTracker.Complete(), 0);
        EXPECT_FALSE(g_QuestTracker.IsActive());
        EXPECT_EQ(g_QuestTracker.ChainProgress(), c.progress);
        EXPECT_EQ(g_QuestTracker.Complete(), -1);
    }
    const Quest open = Make(50, "1:1", 0, 3);
    g_QuestTracker.Accept(&open);
    EXPECT_EQ(g_QuestTracker.Complete(), -1);  // not complete: stays tracked
    EXPECT_TRUE(g_QuestTracker.IsActive());

    // An entry needs both parts here: the lone 7 is dropped, whereas in objective text a missing
    // count reads as 0. A third part is ignored and a key that isn't a number reads as 0.
    g_QuestTracker.ParseCompletionCounts("3:41,,7,8:90:1,x:5");
    EXPECT_EQ(g_QuestTracker.ChainProgress(), (std::map<int32_t, int32_t>{{3, 41}, {8, 90}, {0, 5}}));
    g_QuestTracker.Clear();
    EXPECT_TRUE(g_QuestTracker.ChainProgress().empty());
    EXPECT_FALSE(g_QuestTracker.IsActive());
}

// Passing -1 asks for the first quest of the chain. A next of -1 doesn't by itself mean the quest
// isn't basic: 1020 ends the chain in both modes, yet counts as basic in mode 1 and not in mode 2.
TEST_F(QuestTest, TheBasicChainsOfTheTwoModes) {
    const struct {
        int mode;
        int32_t index, next;
        bool basic;
    } cases[] = {
        {1, -1, 10, false},   {1, 10, 20, true},     {1, 440, 450, true},   {1, 1010, 1020, true},
        {1, 1020, -1, true},  {1, 15, -1, false},    {1, 1030, -1, false},  {2, -1, 10, false},
        {2, 10, 30, true},    {2, 20, -1, false},    {2, 90, 120, true},    {2, 440, 540, true},
        {2, 450, -1, false},  {2, 760, 790, true},   {2, 930, 950, true},   {2, 970, 990, true},
        {2, 980, -1, false},  {2, 1010, 1020, true}, {2, 1020, -1, false},  {0, -1, -1, false},
        {0, 10, -1, false},   {3, 10, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " quest " << c.index);
        SetMode(c.mode);
        EXPECT_EQ(NextBasicQuest(c.index), c.next);
        EXPECT_EQ(IsBasicQuest(c.index), c.basic);
    }
    SetMode(1);
    const Quest q = Make(440, "1:1");
    g_QuestTracker.Accept(&q);
    EXPECT_EQ(NextBasicQuest(440), -1);  // none while one is tracked
    // the chains' lengths: 102 and 86 quests, 85 of them basic in mode 2
    for (int mode : {1, 2}) {
        SetMode(mode);
        // NextBasicQuest offers nothing while a quest is tracked, so without this the walk would
        // end before its first step.
        g_QuestTracker.Abandon();
        int length = 0, basic = 0;
        // Mode 1 goes from 10 to 1020 in tens, which makes 102. Mode 2 leaves out 20, 100-110,
        // 450-530, 770-780, 940 and 980, 16 in all, which makes 86; its last quest, 1020, is
        // reached but not basic, hence 85.
        for (int32_t q = NextBasicQuest(-1); q >= 0; q = NextBasicQuest(q)) {
            ++length;
            if (IsBasicQuest(q)) ++basic;
        }
        EXPECT_EQ(length, mode == 1 ? 102 : 86);
        EXPECT_EQ(basic, mode == 1 ? 102 : 85);
    }
}

// OnQuestEvent passes on the tracker's answer and sends request 79 with the event id only when
// that answer is 0. Id 0 is an ordinary event, not a marker for none.
TEST_F(QuestTest, OnlyCountedEventsAreReported) {
    const Quest q = Make(100, "5:1,0:3");
    g_QuestTracker.Accept(&q);
    EXPECT_EQ(OnQuestEvent(5), 0);
    EXPECT_EQ(OnQuestEvent(5), -1);
    EXPECT_EQ(OnQuestEvent(6), -2);
    EXPECT_EQ(OnQuestEvent(0), 0);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{79, 5, 0, 0, 0}, {79, 0, 0, 0, 0}}));
    g_QuestTracker.Abandon();
    EXPECT_EQ(OnQuestEvent(0), -1);
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(QuestTest, KillsReportTheEventOfTheEnemysType) {
    // Each objective needs five, so none fills up during the test; a kill whose type leads to none
    // of these four ids sends nothing.
    const Quest q = Make(100, "92:5,1:5,27:5,53:5");
    g_QuestTracker.Accept(&q);
    for (int type : {0, 199, 131, 18, 1, 121, 200, -1}) g_QuestWindow.ReportEnemyKill(type);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{79, 92, 0, 0, 0}, {79, 1, 0, 0, 0}, {79, 27, 0, 0, 0}, {79, 53, 0, 0, 0}}));
}

// Request 80 goes out only when the tracked quest is basic in the current mode. That is why 1020
// gives 80 in mode 1 but 76 in mode 2, and why no quest or mode 0 also gives 76.
TEST_F(QuestTest, TheProgressReportAsksForTheBasicQuestsWithEighty) {
    const struct {
        int mode;
        int32_t tracked;  // -1 none
        uint8_t request;
    } cases[] = {{1, 100, 80}, {1, 1020, 80}, {2, 1020, 76}, {2, 15, 76}, {1, -1, 76}, {0, 100, 76}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " quest " << c.tracked);
        // A recorder per case starts empty, so the count of one below covers this case's request
        // alone.
        SendRecorder sent;
        SetMode(c.mode);
        // The quest of the previous case has to go first, since Accept refuses a second one.
        g_QuestTracker.Abandon();
        const Quest q = Make(c.tracked, "1:1");
        if (c.tracked >= 0) g_QuestTracker.Accept(&q);
        EXPECT_TRUE(ReportQuestProgress());
        ASSERT_EQ(sent.Requests().size(), 1u);
        EXPECT_EQ(sent.Requests()[0].body, Bytes{c.request});
    }
}

TEST_F(QuestTest, TheRequestsCarryTheirFieldsAndOfflineNothingLeaves) {
    EXPECT_TRUE(SendQuestStart(kQuestFromNpc, 440));
    EXPECT_TRUE(SendQuestCommand(kQuestCommandPosition, 50));
    EXPECT_TRUE(SendQuestGiveUp());
    EXPECT_TRUE(SendQuestRequest82(-2, 7));
    EXPECT_TRUE(SendQuestRequest83());
    // Quest 440 is 0x1B8, so it travels as B8 01 00 00, and -2 as FE FF FF FF. Requests 81 and 83
    // are the number alone.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{77, 1, 0xB8, 0x01, 0, 0},
                                          {78, 0, 50, 0, 0, 0},
                                          {81},
                                          {82, 0xFE, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0},
                                          {83}}));
    // With the connection down the sender returns false and records nothing, so the total stays at
    // the five requests sent before.
    recorder_.SetGameServerConnected(false);
    EXPECT_FALSE(SendQuestProgressRequest());
    EXPECT_EQ(Sent().size(), 5u);
}

}  // namespace
