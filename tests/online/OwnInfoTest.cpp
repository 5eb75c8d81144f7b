/*
 * Sends numbered parts of the user's own info message and checks what they leave in the local
 * user's row, in global state and among the outgoing requests. Each test fills the shared info_
 * and MyInfoMessage(info_, n) turns it into part n. Parts 1 to 3 bring inventory pages, 6 and 8
 * mission and tournament flags, and 9 the page value. Part 7 is the last part and performs the
 * entry, so most tests send only that one.
 */
#include <gtest/gtest.h>

#include "VillageFixture.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/Options.h"
#include "core/ZoneId.h"
#include "items/BankState.h"
#include "net/RequestType.h"
#include "messages/ChatLog.h"
#include "online/place/OwnInfo.h"
#include "online/social/EventMessages.h"
#include "hud/QuickSlots.h"
#include "items/ItemFixture.h"
#include "support/OnlineResets.h"
#include "support/ItemStateReset.h"
#include "world/Tournament.h"

namespace {

using wire::MyInfo;
using wire::MyInfoMessage;

// Starts on the channel-select screen with the local user present in zone 2. GAME_SUN changing to
// kStateZone is therefore the sign that the entry went through, and its staying put the sign that
// the message was dropped.
class OwnInfoTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        ResetBankState();  // the contents are asked for once a login
        GAME_SUN = kStateChannelSelect;
        Row(kLocalRow).present = 1;
        Row(kLocalRow).zone = 2;
        Row(kLocalRow).level = 10;
        // Three cards are accepted by the last part; the first test finds this number again in
        // characterCount.
        info_.characters.resize(3);
    }
    // A user of the place standing in the zone, in the room, with a settled link or not.
    static void PlaceUser(int row, int zone, int room, bool settled) {
        Row(row).present = 1;
        Row(row).zone = static_cast<int16_t>(zone);
        Row(row).roomNumber = static_cast<int16_t>(room);
        Row(row).peerLinkSettled = settled ? 1 : 0;
    }
    MyInfo info_;
};

TEST_F(OwnInfoTest, TheLastPartEntersTheRecordsZoneAndConnectsItsPeers) {
    // A peer is marked for connection only when it stands in the local user's zone, is in no room
    // (-1) and has no settled link. Rows 8, 9 and 10 each break one of these conditions; 7 and 399
    // meet all three.
    PlaceUser(7, 2, -1, false);    // to connect
    PlaceUser(8, 3, -1, false);    // another zone
    PlaceUser(9, 2, 4, false);     // in a room
    PlaceUser(10, 2, -1, true);    // already linked
    PlaceUser(399, 2, -1, false);  // the last row of the place
    g_MessageBox.open = true;
    // Leaves an old entry in the bar, so the -1 check at the end of the test proves that the entry
    // clears what an earlier login equipped.
    g_QuickSlotBar.SetSlot(1, 4, 8, 0);  // the last login's mobile
    LentUiState lent;
    // Both timers start from a recognisable old value, so any other value afterwards shows that
    // the entry set them anew.
    lent.ui.keepAliveTime = lent.ui.udpCheckTime = kStaleStamp;

    Send(MyInfoMessage(info_, 7));
    EXPECT_NE(lent.ui.keepAliveTime, kStaleStamp);
    EXPECT_NE(lent.ui.udpCheckTime, kStaleStamp);

    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_TRUE(calls_.zoneChanges.empty()) << "a played tutorial keeps the record's zone";
    EXPECT_EQ(g_WorldPeerConnect, 1);
    EXPECT_TRUE(PhaseRestarted());
    EXPECT_TRUE(RegistrationStamped());
    // The local row is listed too: it stands in the same zone but must not be marked as a peer of
    // itself.
    for (auto [row, pending] : {std::pair{7, 1}, {8, 0}, {9, 0}, {10, 0}, {399, 1}, {kLocalRow, 0}})
        EXPECT_EQ(Row(row).peerConnectPending, pending) << "row " << row;
    // Compares the whole list, so both the order of the requests and the absence of further ones
    // are checked.
    EXPECT_EQ(RequestTypes(), (std::vector<RequestType>{RequestType::kPeerSetupDone, RequestType::kCashShopRefresh,
                                                      RequestType::kWebCashItem, RequestType::kGift,
                                                      RequestType::kBank}));
    for (const SentRequest& r : recorder_.Requests())
        if (static_cast<RequestType>(r.opcode) != RequestType::kPeerSetupDone) {
            // Apart from the peer-setup request, the body is just the opcode followed by a 1.
            EXPECT_EQ(r.body, (std::vector<uint8_t>{static_cast<uint8_t>(r.opcode), 1}));
        }
    EXPECT_EQ(Row(kLocalRow).characterCount, 3);
    EXPECT_EQ(GetOwnInfo().lobbyCharacter, Row(kLocalRow).characterType);
    for (const auto& kind : g_QuickSlotBar.equippedPositions)
        for (int16_t v : kind) EXPECT_EQ(v, -1);
}

// The entry switches on the minimap outside the tutorial and, for an owner of
// a chat-balloon item, the special balloon that chat requests carry.
TEST_F(OwnInfoTest, TheLastPartSetsTheMinimapAndTheBalloonOfItsOwner) {
    const LentTables tables(ItemRecord(20209));
    Game game;
    Game* savedGame = g_pGame;
    // The entry writes to the Game behind the global pointer, so a local one stands in for it. The
    // saved pointer must be put back before the test returns, as game is destroyed with it.
    g_pGame = &game;
    struct Case {
        const char* what;
        int zone, balloonItem;
        bool minimap;
        int balloon;
    };
    const Case cases[] = {
        {"village, no balloon item", 2, 0, true, 0},
        {"village, a balloon item", 2, 20209, true, 1},
        {"tutorial zone", kTutorialZone, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both outputs are switched off before each case, so a minimap or balloon seen afterwards
        // comes from this entry and not from the case before.
        g_MinimapOn = false;
        game.chatDisplay = 0;
        Row(kLocalRow).zone = static_cast<int16_t>(c.zone);
        Item& item = Row(kLocalRow).inventory[1][4];
        // The slot is emptied first; otherwise the tutorial case would still own the balloon item
        // bound in the case before it.
        item.Reset();
        if (c.balloonItem) item.Bind(c.balloonItem);
        Send(MyInfoMessage(info_, 7));
        EXPECT_EQ(g_MinimapOn, c.minimap);
        EXPECT_EQ(game.chatDisplay, c.balloon);
    }
    Row(kLocalRow).inventory[1][4].Reset();
    g_MinimapOn = false;
    g_pGame = savedGame;
}

// The New Year event, announced before the entry, starts the falling particles' effect.
TEST_F(OwnInfoTest, TheNewYearEventSwitchesOnTheEventEffectsAtTheEntry) {
    // Runs with the event off as well as on, so flags that were switched on at every entry would
    // fail the first round. Both effect flags follow the same announcement.
    for (const uint8_t on : {0, 1}) {
        ResetEventState();
        GetOwnInfo().newYearEvent = on;
        Send(MyInfoMessage(info_, 7));
        EXPECT_EQ(g_EventState.g_EventEffectFlags[0], on);
        EXPECT_EQ(g_EventState.g_EventEffectFlags[1], on);
    }
    ResetEventState();
    GetOwnInfo() = OwnInfoState{};
}

// skillPoints1 becomes the free points and skillPoints2 the total; the different values 6 and 40
// would reveal a swap.
TEST_F(OwnInfoTest, TheLastPartGivesTheLocalSkillListItsFreePointsAndTotal) {
    info_.skillPoints1 = 6;
    info_.skillPoints2 = 40;
    Send(MyInfoMessage(info_, 7));
    EXPECT_EQ(Row(kLocalRow).skills.GetFreePoints(), 6);
    EXPECT_EQ(Row(kLocalRow).skills.GetTotal(), 40);
}

TEST_F(OwnInfoTest, AnUnplayedTutorialSendsTheUserIntoTheTutorialZone) {
    // Step 0 means the tutorial has not been played. The fixture's default info_ counts as played,
    // as the first test shows by expecting no zone change.
    info_.tutorialStep = 0;
    Send(MyInfoMessage(info_, 7));
    EXPECT_EQ(calls_.zoneChanges, (std::vector<std::pair<int, int>>{{kTutorialZone, 0}}));
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_EQ(Row(kLocalRow).tutorialStage, 0);
}

// The last part is all or nothing: when the cards or the local row cannot be accepted, the screen
// stays, no request goes out and peer connection is not started.
TEST_F(OwnInfoTest, TheLastPartIsDroppedWholeWhenItCannotBeStored) {
    struct Case {
        const char* what;
        int characters;
        int16_t localRow;
    };
    // The card case keeps a valid local row and the row cases keep three cards, so each fails for
    // one reason. Row 400 is the first one past the end, since 399 is the place's last.
    for (const Case c : {Case{"27 character cards", 27, kLocalRow}, Case{"no local row", 3, -1},
                         Case{"a local row outside the place", 3, 400}}) {
        SCOPED_TRACE(c.what);
        // The refusal count starts afresh for each case, so each expects exactly 1.
        ResetGameDispatchCounts();
        g_localUserIndex = c.localRow;
        info_.characters.assign(c.characters, wire::CardRecord{});
        Send(MyInfoMessage(info_, 7));
        EXPECT_EQ(Refused(), 1u);
        EXPECT_EQ(GAME_SUN, kStateChannelSelect);
        EXPECT_TRUE(recorder_.Requests().empty());
        EXPECT_EQ(g_WorldPeerConnect, 0);
    }
}

TEST_F(OwnInfoTest, OnlyAGuildMemberHearsTheGuildsMessageOfTheDay) {
    info_.guildMessage = "train at dawn";
    // Zero and negative guild ids both count as having no guild; only the positive 12 gets the
    // message.
    for (auto [guild, lines] : {std::pair{0, 0}, {-3, 0}, {12, 1}}) {
        SCOPED_TRACE(guild);
        GetChatLog(ChatLogId::kPersonal).SetArea(0, 0, 800, 200, kChatLogRowHeight);  // wide: one line a message
        Row(kLocalRow).guildId = guild;
        Send(MyInfoMessage(info_, 7));
        const ChatLog& log = GetChatLog(ChatLogId::kPersonal);
        // An assertion that ends the test here, so Line(0) is never read from an empty log.
        ASSERT_EQ(log.LineCount(), lines);
        if (lines) {
            EXPECT_NE(log.Line(0).text.find("train at dawn"), std::string::npos);
        }
    }
}

TEST_F(OwnInfoTest, PagesTakeTheItemsOfTheirSlotsAndSkipTheLoneNumbers) {
    info_.currency = 123456789012ull;
    // Each entry is a slot number followed by its item record. Part n brings pages[n - 1], so this
    // one travels in part 1 and the one in pages[2] in part 3.
    info_.pages[0][4] = {4, {.index = 77, .startTime = 2}};
    info_.pages[0][5] = {0xFE, {}};   // alone: no record follows
    info_.pages[2][29] = {29, {.index = 91, .startTime = 3}};
    // A slot that part 1 does not name, given a value beforehand to show that a page updates
    // single slots and does not clear the rest.
    Row(kLocalRow).inventory[0][0].GetStartTime() = 5;
    Send(MyInfoMessage(info_, 1));
    Send(MyInfoMessage(info_, 2));  // all lone numbers
    Send(MyInfoMessage(info_, 3));
    EXPECT_EQ(Refused(), 0u);
    const User& me = Row(kLocalRow);
    // The amount is above 4,294,967,295, so it would not survive being squeezed into 32 bits.
    EXPECT_EQ(me.money, 123456789012);
    EXPECT_EQ(me.inventory[0][4].GetStartTime(), 2);
    EXPECT_EQ(me.inventory[0][0].GetStartTime(), 5) << "a slot the page leaves stays";
    EXPECT_EQ(me.inventory[2][29].GetStartTime(), 3);
}

TEST_F(OwnInfoTest, ThePageValueCarriesThePageCountOnlyWhenItIsOne) {
    info_.pageCount = 4;
    for (auto [value, pages] : {std::pair{2u, 0}, {1u, 4}}) {
        // Zeroed before each message, so the 0 expected for value 2 means that the page count was
        // not written, while value 1 brings the 4.
        Row(kLocalRow).inventoryPages = 0;
        info_.pageValue = value;
        wire::Bytes message = MyInfoMessage(info_, 9);
        Send(message);
        EXPECT_EQ(Row(kLocalRow).extraInventory, static_cast<int32_t>(value));
        EXPECT_EQ(Row(kLocalRow).inventoryPages, pages);
    }
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(OwnInfoTest, MissionFlagsAndTournamentFlagsLandWhereTheyBelong) {
    info_.missions[0] = 1;
    info_.missions[69] = 1;
    info_.tournamentRunning = 1;
    info_.tournamentZone = 1;
    Send(MyInfoMessage(info_, 6));
    Send(MyInfoMessage(info_, 8));
    EXPECT_EQ(Row(kLocalRow).dungeonStages[0][0], 1);
    // Missions are stored ten to a row: flag 69 goes to row 69 / 10 = 6, column 69 % 10 = 9.
    EXPECT_EQ(Row(kLocalRow).dungeonStages[6][9], 1);
    EXPECT_EQ(g_Tournament.running, 1);
    EXPECT_EQ(g_Tournament.zoneFlag, 1);
    // the last part carries them too
    info_.tournamentRunning = 0;
    info_.tournamentZone = 0;
    // The flags were 1 after the earlier parts and are now sent as 0, so a last part that ignored
    // them would leave the old 1s behind.
    Send(MyInfoMessage(info_, 7));
    EXPECT_EQ(g_Tournament.running, 0);
    EXPECT_EQ(g_Tournament.zoneFlag, 0);
}

}  // namespace
