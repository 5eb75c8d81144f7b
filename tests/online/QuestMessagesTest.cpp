// The quest messages 80..86: the givers' states, offers, acceptance, the
// notice, the reward, the counters and a bought quest, with the requests they
// send back. Payloads are written by hand from the wire tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "core/Options.h"
#include "items/ItemFixture.h"
#include "items/Quest.h"
#include "items/QuestWindow.h"
#include "messages/ChatLog.h"
#include "player/LevelTable.h"
#include "support/ItemStateReset.h"
#include "support/WireFields.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"

namespace {

using Bytes = std::vector<uint8_t>;
using B = WireFields;

constexpr int kMenuQuestOffer = 32;
// The one item of the lent table. Its name "Cape" is what the reward test expects as the last chat
// line, so the name and that check must change together.
constexpr int kRewardItem = 300;
const std::string kItems = ItemRecord(kRewardItem, "*NAME \"Cape\"\n");

// Feeds hand-written payloads to the dispatcher and checks the quest globals, the menus, the chat
// log and the requests that go out. The quest state, window, menus and logs are globals, so both
// SetUp and TearDown reset them to keep one test's quest out of the next.
class QuestMessages : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        tables_ = std::make_unique<LentTables>(kItems);
        // The options object starts without the quest mode set here. With the mode at 0 an offer
        // to accept is not tracked, so nearly every test below depends on the next line.
        GameData::Instance()->SetGameOptions(MakeOwned<GameOptions>());
        (*GameData::Instance()->GetGameOptions())[GameOptions::kQuestMode] = 1;
        SetGameServerLoggedIn(true);
        CreateUiState();
        CloseAllMenus();
        LayoutChatLogs();
        ClearAllChatLogs();
        ResetQuestState();
        g_QuestWindow = QuestWindow();
        // Starting values that differ from the amounts in the payloads, so a stored reward can be
        // told from an untouched user.
        Me().money = 1000;
        Me().exp = 0;
        Me().level = 1;
    }
    void TearDown() override {
        ResetQuestState();
        g_QuestWindow = QuestWindow();
        CloseAllMenus();
        ClearAllChatLogs();
        DestroyUiState();
        GameData::Instance()->SetGameOptions(nullptr);
        tables_.reset();
        DispatchTest::TearDown();
    }
    static User& Me() { return GameData::Instance()->GetUsers()[0]; }

    // Joins the leading bytes, which begin with the message number, to a body built field by
    // field.
    static Bytes M(std::initializer_list<uint8_t> head, const Bytes& tail = {}) {
        Bytes m(head);
        m.insert(m.end(), tail.begin(), tail.end());
        return m;
    }
    // A quest record: index, kind, chain, tag, four texts, experience, money, reward item.
    static B Record(uint32_t index, const std::string& objectives, int kind = 0, uint32_t item = 0xFFFFFFFFu) {
        // Chain 3 and tag 0xFE are fixed for every record. The tag is a signed byte, so 0xFE is
        // read back as -2, and chain 3 is the key under which a paid quest leaves its progress.
        B b;
        b.U32(index).U8(kind).U8(3).U8(0xFE).Str("Title").Str("About").Str("Going").Str(objectives);
        return b.U32(200).U32(50).U32(item);
    }
    // Message 81, sub 1. Action 0 tracks the quest at once, 1 opens the offer window, 2 asks for
    // the list, and 9 stands for an action that just stores the quest. The report flag is tested
    // with action 0.
    static Bytes Offer(int action, int reportFlag, const B& record) { return M({81, 1, uint8_t(action), uint8_t(reportFlag)}, record); }
    // Tracks the quest; what that sent is not counted by Sent().
    void Track(uint32_t index, const std::string& objectives, int kind = 0) {
        // Action 0 needs no acceptance from the player. A quest with no open objective also sends
        // its completion report here, which is why the mark is moved afterwards.
        Dispatch(Offer(0, 0, Record(index, objectives, kind)));
        ASSERT_TRUE(g_QuestTracker.IsActive());
        mark_ = recorder_.Requests().size();
    }
    // Bodies of the requests recorded since mark_, which is 0 until Track() moves it. A test that
    // calls Track() in the middle therefore sees just what followed it.
    std::vector<Bytes> Sent() const {
        std::vector<Bytes> out;
        const std::vector<SentRequest> all = recorder_.Requests();
        for (size_t k = mark_; k < all.size(); ++k) out.push_back(all[k].body);
        return out;
    }
    // The field chat log as plain texts, oldest first, so a test can compare the whole log and
    // notice an extra line.
    static std::vector<std::string> FieldLines() {
        std::vector<std::string> lines;
        const ChatLog& log = GetChatLog(ChatLogId::kField);
        for (int i = 0; i < log.LineCount(); ++i) lines.push_back(log.Line(i).text);
        return lines;
    }

    std::unique_ptr<LentTables> tables_;
    size_t mark_ = 0;
};

// The message holds twelve state bytes, and a state of 1 or 2 is followed by a u32 quest index.
// Reading an index after another state would shift every later giver, which the check on the last
// one, 460, would show.
TEST_F(QuestMessages, TheGiversStatesCarryAnIndexOnlyForStatesOneAndTwo) {
    // Old indexes at both ends: giver 0 gets state 0 and must keep 77, giver 11 gets state 1 and
    // must lose 88.
    g_pUiState->npcQuestIds[0] = 77;
    g_pUiState->npcQuestIds[11] = 88;
    B b;
    b.U8(0).U8(1).U32(440).U8(2).U32(450);
    for (int k = 3; k < 11; ++k) b.U8(3);
    b.U8(1).U32(460);
    Dispatch(M({80}, b));
    EXPECT_EQ(g_pUiState->npcQuestStates[0], 0);
    EXPECT_EQ(g_pUiState->npcQuestIds[0], 77u);  // no index read, the old one kept
    EXPECT_EQ(g_pUiState->npcQuestStates[1], 1);
    EXPECT_EQ(g_pUiState->npcQuestIds[1], 440u);
    EXPECT_EQ(g_pUiState->npcQuestIds[2], 450u);
    EXPECT_EQ(g_pUiState->npcQuestStates[5], 3);
    EXPECT_EQ(g_pUiState->npcQuestIds[11], 460u);
    // one giver short: nothing changes
    Bytes cut = M({80}, B().U8(2).U32(1));
    Dispatch(cut);
    // The cut message starts with state 2 for giver 0, yet the state stays 0. The givers must be
    // stored after the whole message has been read, not one by one.
    EXPECT_EQ(g_pUiState->npcQuestStates[0], 0);
}

TEST_F(QuestMessages, AnOfferedQuestOpensTheWindowOnceAndIsTheQuestAtHand) {
    // Two objectives written as pairs, "12:3,40:1". FormatObjectives() must give the same text
    // back, so the parsing loses neither the order nor the counts.
    Dispatch(Offer(1, 0, Record(440, "12:3,40:1", 0, kRewardItem)));
    EXPECT_TRUE(IsMenuOpen(kMenuQuestOffer));
    EXPECT_EQ(g_QuestAtHand.index, 440);
    EXPECT_EQ(g_QuestAtHand.chain, 3);
    EXPECT_EQ(g_QuestAtHand.tag, -2);
    EXPECT_EQ(g_QuestAtHand.title, "Title");
    EXPECT_EQ(g_QuestAtHand.description, "About");
    EXPECT_EQ(g_QuestAtHand.progressText, "Going");
    EXPECT_EQ(g_QuestAtHand.FormatObjectives(), "12:3,40:1");
    EXPECT_EQ(g_QuestAtHand.experience, 200);
    EXPECT_EQ(g_QuestAtHand.money, 50);
    EXPECT_EQ(g_QuestAtHand.rewardItem, kRewardItem);
    // a quest on offer shows its description in the window's rows
    EXPECT_STREQ(g_QuestWindow.rows[0], "About");
    // A second offer while the window is open must not stack a second copy of the menu, so the
    // depth stays 1 while the index moves from 440 to 450.
    Dispatch(Offer(1, 0, Record(450, "")));
    EXPECT_EQ(MenuDepth(), 1);  // open already: only the quest changed
    EXPECT_EQ(g_QuestAtHand.index, 450);
    EXPECT_FALSE(g_QuestTracker.IsActive());
    EXPECT_TRUE(Sent().empty());
}

// Two reports can follow. A basic quest with the flag set sends 80, and a quest with nothing left
// to do sends its completion, 80 for a basic quest and 76 for an ordinary one. Quest 440 with no
// objectives and the flag thus sends 80 twice. "1:0" needs a count of zero and is complete like
// the empty text.
TEST_F(QuestMessages, AnOfferToAcceptTracksAtOnceAndReportsWhatIsDone) {
    const struct {
        const char* name;
        uint32_t index;
        const char* objectives;
        int reportFlag;
        std::vector<Bytes> sent;
    } cases[] = {
        {"open, ordinary", 5000, "1:1", 1, {}},
        {"open, basic, flag", 440, "1:1", 1, {{80}}},
        {"open, basic, no flag", 440, "1:1", 0, {}},
        {"complete, basic, flag", 440, "", 1, {{80}, {80}}},
        {"complete, ordinary", 5000, "1:0", 0, {{76}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A recorder of its own for each case, so that the bodies compared below hold no request
        // of an earlier case.
        SendRecorder sent;
        // Drops the quest of the case before, so the tracked index checked below comes from this
        // offer.
        g_QuestTracker.Abandon();
        Dispatch(Offer(0, c.reportFlag, Record(c.index, c.objectives)));
        EXPECT_EQ(g_QuestTracker.TrackedIndex(), static_cast<int32_t>(c.index));
        std::vector<Bytes> bodies;
        for (const SentRequest& r : sent.Requests()) bodies.push_back(r.body);
        EXPECT_EQ(bodies, c.sent);
    }
    // quests off: nothing tracked, nothing sent
    SendRecorder sent;
    g_QuestTracker.Abandon();
    (*GameData::Instance()->GetGameOptions())[GameOptions::kQuestMode] = 0;
    Dispatch(Offer(0, 1, Record(440, "")));
    EXPECT_FALSE(g_QuestTracker.IsActive());
    EXPECT_TRUE(sent.Requests().empty());
}

TEST_F(QuestMessages, ActionTwoAsksForTheListAndOtherActionsOnlyStoreTheQuest) {
    // Action 2 sends one request 78 with a zero byte and the u32 50. Action 9 follows it and sends
    // nothing, but its quest replaces 440 as the quest at hand.
    Dispatch(Offer(2, 0, Record(440, "")));
    Dispatch(Offer(9, 0, Record(450, "")));
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{78, 0, 50, 0, 0, 0}}));
    EXPECT_EQ(g_QuestAtHand.index, 450);
    EXPECT_FALSE(g_QuestTracker.IsActive());
    EXPECT_EQ(MenuDepth(), 0);
}

// Sub 2 names a finished quest, and the client starts its successor in the chain: 440 leads to
// 450, sent as 0xC2 0x01 in little-endian order. An index with no successor or outside the chains
// sends nothing.
TEST_F(QuestMessages, TheNextBasicQuestStartsOnlyWithNoneTracked) {
    Dispatch(M({81, 2}, B().U32(440)));
    Dispatch(M({81, 2}, B().U32(1020)));  // the last of chain one
    Dispatch(M({81, 2}, B().U32(15)));    // in no chain
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{77, 2, 0xC2, 0x01, 0, 0}}));  // 450
    Track(5000, "1:1");
    // The same message that asked for 450 above is now ignored, because an ordinary quest is being
    // tracked.
    Dispatch(M({81, 2}, B().U32(440)));
    EXPECT_TRUE(Sent().empty());
}

// Message 82 carries no quest, just a result. The quest comes from the earlier offer, so the offer
// must be dispatched first.
TEST_F(QuestMessages, TheAcceptanceTracksTheQuestAtHandOrRefuses) {
    Dispatch(Offer(1, 0, Record(5000, "1:1", 1)));
    // A second menu above the offer window, to tell closing everything (depth 0) from closing the
    // window alone. The refusal leaves both open and shows a message box.
    OpenMenu(17);
    Dispatch(M({82}, B().U8(0)));
    EXPECT_FALSE(g_QuestTracker.IsActive());
    EXPECT_EQ(BoxText(), K("진행중인 퀘스트가 있습니다"));
    EXPECT_EQ(MenuDepth(), 2);
    Dispatch(M({82}, B().U8(1)));
    EXPECT_EQ(g_QuestTracker.TrackedIndex(), 5000);
    EXPECT_EQ(MenuDepth(), 0);  // kind 1 closes every menu
    EXPECT_TRUE(Sent().empty());

    g_QuestTracker.Abandon();
    // Kind 0 leaves the offer window open after acceptance, hence depth 1. The empty objectives
    // make the quest complete when tracked, so request 76 follows at once.
    Dispatch(Offer(1, 0, Record(5001, "")));  // kind 0, complete at once
    Dispatch(M({82}, B().U8(2)));
    EXPECT_EQ(g_QuestTracker.TrackedIndex(), 5001);
    EXPECT_EQ(MenuDepth(), 1);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{76}}));
}

// The report depends on what is tracked when the notice arrives: 76 with no quest, 80 with basic
// quest 440. Track() moves the mark between the two, so each comparison sees one request.
TEST_F(QuestMessages, TheNoticeStartsThePictureAndReportsTheProgress) {
    Dispatch({83});
    EXPECT_EQ(g_QuestWindow.noticeOn, 1);
    EXPECT_EQ(g_QuestWindow.noticePhase, 1);
    EXPECT_EQ(g_QuestWindow.noticeTransparency, 255);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{76}}));  // nothing tracked
    Track(440, "1:1");
    Dispatch({83});
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{80}}));  // a basic quest
}

// The whole path of a paid quest: totals stored, level derived from the new experience, item
// placed, quest closed, chat lines written and the state asked for with 76.
TEST_F(QuestMessages, AQuestPaidWithAnItemStoresItClosesTheQuestAndAsksForTheState) {
    Track(5000, "");
    const uint64_t exp = 100000;
    // Order of the fields: new total experience, new total money, the two gains, page, slot, item.
    // The totals replace the user's values; the gains 150 and 30 are just shown in the chat.
    Dispatch(M({84, 1}, B().U64(exp).U64(4321).U64(150).U64(30).U16(2).U16(5).Item(kRewardItem)));
    EXPECT_EQ(Me().money, 4321);
    EXPECT_EQ(Me().exp, 100000);
    EXPECT_EQ(Me().level, GetLevelForExp(100000));
    EXPECT_EQ(Me().inventory[2][5].GetIndex(), kRewardItem);
    EXPECT_FALSE(g_QuestTracker.IsActive());
    // Closing quest 5000 of chain 3 stores 5001, one past its index, as the chain's progress.
    EXPECT_EQ(g_QuestTracker.ChainProgress().at(3), 5001);
    EXPECT_EQ(FieldLines(), (std::vector<std::string>{K("퀘스트완료"), K("경험치 + 150  투보 + 30"), "Cape"}));
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{76}}));
}

// Result 2 pays without an item, so the message ends after the gains. The totals 500 and 900 are
// stored whatever the gains say.
TEST_F(QuestMessages, TheGainLineShowsOnlyWhatWasGained) {
    // With no gain at all an empty line is still written. The two spaces before the money text
    // belong to it and stay when no experience comes before them.
    const struct {
        uint64_t expGain, moneyGain;
        std::string line;
    } cases[] = {
        {0, 0, ""},
        {0, 30, K("  투보 + 30")},
        {150, 0, K("경험치 + 150")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ClearAllChatLogs();
        g_QuestTracker.Abandon();
        Track(5000, "");
        Dispatch(M({84, 2}, B().U64(500).U64(900).U64(c.expGain).U64(c.moneyGain)));
        EXPECT_EQ(FieldLines(), (std::vector<std::string>{K("퀘스트완료"), c.line}));
        EXPECT_EQ(Me().money, 900);
        EXPECT_EQ(Me().exp, 500);
        EXPECT_FALSE(g_QuestTracker.IsActive());
    }
}

// Two kinds of bad place behave differently. A negative page or slot still stores the money, while
// a place past the end drops the message whole and leaves 1000. In both the experience, the quest
// and the chat stay as they were, so the four cases can share one tracked quest.
TEST_F(QuestMessages, ARewardWithoutAPlaceStoresTheMoneyAlone) {
    Track(5000, "");
    const struct {
        const char* name;
        int page, slot;
        int64_t money;
    } cases[] = {
        {"negative page", -1, 3, 4321},
        {"negative slot", 0, -1, 4321},
        {"page past the inventory", 5, 0, 1000},  // dropped whole
        {"slot past the page", 0, 30, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Me().money = 1000;
        // The page and slot go out as 16 bits, so -1 is written as 0xFFFF and must be read as
        // signed to count as negative.
        Dispatch(M({84, 1}, B().U64(9999).U64(4321).U64(1).U64(1).U16(c.page).U16(c.slot).Item(kRewardItem)));
        EXPECT_EQ(Me().money, c.money);
        EXPECT_EQ(Me().exp, 0);
        EXPECT_TRUE(g_QuestTracker.IsActive());
        EXPECT_TRUE(FieldLines().empty());
        EXPECT_TRUE(Sent().empty());
    }
}

// Result 0, and the unlisted result 7, must not close the quest, and no request goes out.
TEST_F(QuestMessages, NoSpaceKeepsTheQuestOpen) {
    Track(5000, "");
    Dispatch({84, 0});
    Dispatch({84, 7});
    EXPECT_TRUE(g_QuestTracker.IsActive());
    ASSERT_GE(GetSystemMessageList().Count(), 1u);
    EXPECT_TRUE(Sent().empty());
}

// The first text lists counters in the order of the objectives, so "2,0" means two of "5:2" and
// none of "7:1". The second lists chain and progress pairs and replaces the whole map.
TEST_F(QuestMessages, TheCountersAndTheChainProgressComeFromTheServer) {
    Track(5000, "5:2,7:1");
    Dispatch(M({85}, B().Str("2,0").Str("3:41,8:90")));
    EXPECT_EQ(g_QuestTracker.Counters(), (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(g_QuestTracker.ChainProgress(), (std::map<int32_t, int32_t>{{3, 41}, {8, 90}}));
    Dispatch(M({85}, B().Str("2")));  // the second text missing: nothing changes
    EXPECT_EQ(g_QuestTracker.Counters(), (std::vector<int32_t>{2, 0}));
}

TEST_F(QuestMessages, ABoughtQuestStoresTheMoneyAndAsksForTheQuestAtHand) {
    // Action 9 puts quest 5000 at hand without tracking it or sending anything. The request after
    // the purchase takes its index from there: 0x88 0x13 is 5000 in little-endian order.
    Dispatch(Offer(9, 0, Record(5000, "")));
    Dispatch(M({86, 1}, B().U64(777)));
    EXPECT_EQ(Me().money, 777);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{78, 1, 0x88, 0x13, 0, 0}}));
    const struct {
        uint8_t result;
        const char* box;
    } refusals[] = {
        {2, "도전 퀘스트 라이센스를 먼저 습득하셔야 합니다. 라이센스 습득은 마이다스를 찾아가 보세요."},
        {3, "투보가 부족합니다"},
        {4, "레벨이 부족합니다"},
        {5, ""},
    };
    for (const auto& r : refusals) {
        // Clears the box so that the text of the last refusal cannot stay. The unlisted result 5
        // expects an empty box and would fail without this.
        g_MessageBox = MessageBoxState{};
        Dispatch({86, r.result});
        EXPECT_EQ(BoxText(), K(r.box)) << int(r.result);
    }
    EXPECT_EQ(Me().money, 777);
}

}  // namespace
