// Game-server messages 41, 56, 59 sub 1 and 60..63, 71: bytes written by hand
// from the message tables.
#include <gtest/gtest.h>

#include "VillageFixture.h"
#include "core/GameState.h"
#include "core/Options.h"
#include "hud/UserPanels.h"
#include "messages/ChatCommand.h"
#include "messages/ChatLog.h"
#include "messages/SelectedUser.h"
#include "online/social/SocialMessages.h"
#include "support/HudResets.h"
#include "support/WireFields.h"
#include "ui/PopupMenu.h"
#include "ui/WordFilter.h"
#include "world/SocialRequests.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"
#include "support/WorldResets.h"

namespace {

// Sends hand-built server messages through the village fixture and checks what they leave behind
// in the chat logs, popup menus, party and friend lists, user rows and the other user's card. A
// test sets the globals a handler consults, such as the game state, the chat mode or a row's zone,
// then calls Send and reads the results. Refused() counts the messages turned away as short or
// naming a bad user, which the tests keep apart from messages that are read and have no effect.
// recorder_ shows what the client sent back. Because this state is global, SetUp and TearDown both
// reset it.
constexpr int kPartyZone = 3, kNoPartyZone = 4, kMissionZone = 180;
constexpr int16_t kOther = 30;

class SocialMessagesTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        // Party questions open only in this state and whispers pick their log by it, so the tests
        // start on the zone screen and change the state only where a case needs another one.
        GAME_SUN = kStateZone;
        ResetChatState();
        g_WhisperReplyName.clear();
        ResetPopupMenus();
        ResetPartyRequests();
        ResetUserPanels();
        g_RefuseWhispers = g_RefuseParty = 0;
        // The braces turn kOther, an int16_t, into an int, since the elements of the list must
        // share one type.
        for (const int row : {int{kLocalRow}, int{kOther}, 31}) {
            Row(row).present = 1;
            // Names follow the row number, so row 30 is acct30 and nick30; the expected log lines
            // and menu nicknames further down rely on this.
            Row(row).accountId = "acct" + std::to_string(row);
            Row(row).nickname = "nick" + std::to_string(row);
            Row(row).zone = kPartyZone;
        }
        // Zone 3 allows parties, zone 4 has a record without the party flag, and zone 180 allows
        // parties and is a mission zone as well. Tests that need a zone without any record use a
        // number missing here, such as 77.
        zones_.ParseText("*ZONE_INFO\n{\n*INDEX 3\n*ENABLE_PARTY 1\n}\n*ZONE_INFO\n{\n*INDEX 4\n}\n"
                         "*ZONE_INFO\n{\n*INDEX 180\n*MISSIONZONE 1\n*ENABLE_PARTY 1\n}\n");
        LendZoneTable(&zones_);
    }
    void TearDown() override {
        // The lent table is a member of this fixture, so the pointer is withdrawn here, before the
        // fixture is destroyed; otherwise it would dangle into the next test.
        LendZoneTable(nullptr);
        ResetPopupMenus();
        ResetPartyRequests();
        ResetUserPanels();
        g_RefuseWhispers = g_RefuseParty = 0;
        g_WhisperReplyName.clear();
        ResetChatState();
        VillageTest::TearDown();
    }
    static int Lines(ChatLogId id) { return GetChatLog(id).LineCount(); }
    // An empty log gives an empty string, so a comparison fails cleanly instead of reading line
    // -1.
    static std::string LastLine(ChatLogId id) {
        const ChatLog& log = GetChatLog(id);
        return log.LineCount() ? log.Line(log.LineCount() - 1).text : "";
    }
    // The log's lines joined: long lines wrap.
    static std::string AllText(ChatLogId id) {
        std::string all;
        const ChatLog& log = GetChatLog(id);
        for (int i = 0; i < log.LineCount(); ++i) all += log.Line(i).text;
        return all;
    }
    // Gives the row numbers in list order, so comparing with a vector checks both who is left and
    // in which order.
    static std::vector<int> PartyRows() {
        std::vector<int> rows;
        for (const UserListEntry& e : g_PartyList.Entries()) rows.push_back(e.key);
        return rows;
    }
    // The field order is the sender's row, the name, a second string and the text. The second
    // string is filled with a marker word that the expected lines do not contain.
    static WireFields Whisper(int sender, const std::string& name, const std::string& text) {
        return WireFields{}.U8(41).U16(sender).Str(name).Str("ignored").Str(text);
    }

    ZoneTable zones_;
};

TEST_F(SocialMessagesTest, AWhisperGoesToTheLogOfTheChatModeAndTheScreen) {
    struct Case {
        int mode;
        int state;
        ChatLogId log;  // where the line lands; kSmall: nowhere
        ChatLogId also;
    };
    const Case cases[] = {
        {0, kStateZone, ChatLogId::kField, ChatLogId::kSmall},
        {0, kStateWaitingRoom, ChatLogId::kWaitingRoom, ChatLogId::kSmall},
        {0, kStateMatch, ChatLogId::kRoomMatch, ChatLogId::kSmall},
        {0, kStateRoomLobby, ChatLogId::kSmall, ChatLogId::kSmall},  // no log, still a reply name
        {5, kStateZone, ChatLogId::kPersonal, ChatLogId::kField},
        {1, kStateWaitingRoom, ChatLogId::kParty, ChatLogId::kWaitingRoom},
        {3, kStateRoomLobby, ChatLogId::kGuild, ChatLogId::kSmall},
        {6, kStateZone, ChatLogId::kSmall, ChatLogId::kSmall},  // other modes show nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " state " << c.state);
        // The counts below are absolute, 1 or 0 lines per log, so lines from the previous case
        // must go first.
        ClearAllChatLogs();
        g_WhisperReplyName.clear();
        g_ChatMode = static_cast<uint8_t>(c.mode);
        GAME_SUN = c.state;
        // The percent signs check that the text is shown as it came and not used as a format
        // string.
        Send(Whisper(kOther, "Bob", "hi %s %n"));
        for (int i = 0; i < kChatLogCount; ++i) {
            const auto id = static_cast<ChatLogId>(i);
            // kSmall stands for "no log" in the table, so it is excluded here and the small log
            // itself is expected to stay empty in every case.
            const bool expected = id != ChatLogId::kSmall && (id == c.log || id == c.also);
            EXPECT_EQ(Lines(id), expected ? 1 : 0) << "log " << i;
            if (expected) {
                EXPECT_EQ(LastLine(id), "Bob : hi %s %n");
            }
        }
        if (c.log == ChatLogId::kField && c.mode == 0) {
            EXPECT_EQ(GetChatLog(ChatLogId::kField).Line(0).colour, kWhisperColour);
            EXPECT_EQ(GetChatLog(ChatLogId::kField).Line(0).sender, kOther);
        }
        EXPECT_EQ(g_WhisperReplyName, "Bob");
    }
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(SocialMessagesTest, AWhisperIsReadAndDroppedWhileRefusedAndItsSenderCheckedAndCut) {
    g_RefuseWhispers = 1;
    Send(Whisper(kOther, "Bob", "hi"));
    EXPECT_EQ(Lines(ChatLogId::kField), 0);
    EXPECT_EQ(g_WhisperReplyName, "");
    g_RefuseWhispers = 0;
    // a sender outside the rows lends no row; a long name keeps 51 bytes
    Send(Whisper(500, std::string(60, 'n'), "hi"));
    // At least one line, not exactly one, because the 60-letter name can make the entry wrap.
    ASSERT_GE(Lines(ChatLogId::kField), 1);
    EXPECT_EQ(GetChatLog(ChatLogId::kField).Line(0).sender, -1);
    EXPECT_EQ(g_WhisperReplyName, std::string(51, 'n'));
    Send(WireFields{}.U8(41).U16(kOther).Str("Bob"));  // short
    EXPECT_EQ(Refused(), 1u);
}

TEST_F(SocialMessagesTest, AFriendIsListedOfflineUnlessTheNameFilterRefusesTheNickname) {
    GameData& data = *GameData::Instance();
    // The filter belongs to the shared GameData instance, so it is created only when none is there
    // yet.
    if (!GameData::Instance()->GetNameFilter()) data.Held(GameData::kNameFilter) = OwnedHandle(MakeOwned<WordFilter>());
    GameData::Instance()->GetNameFilter()->Clear();
    GameData::Instance()->GetNameFilter()->AddWord("evil");
    Send(WireFields{}.U8(56).Str("amy1").Str("Amy"));
    // The filter word is "evil" and the nickname "evilone", so a match inside a longer name is
    // enough to drop the friend.
    Send(WireFields{}.U8(56).Str("bad1").Str("evilone"));
    // Cleared before the assertions, because a failing ASSERT leaves the test at once and the word
    // would stay in the shared filter.
    GameData::Instance()->GetNameFilter()->Clear();
    ASSERT_EQ(g_FriendList.Count(), 1);
    EXPECT_STREQ(g_FriendList.Entries()[0].accountId, "amy1");
    EXPECT_STREQ(g_FriendList.Entries()[0].nickname, "Amy");
    EXPECT_EQ(g_FriendList.Entries()[0].online, 0);
}

// Message 59 sub 1 opens menu 23, message 60 menu 24, on the same terms.
TEST_F(SocialMessagesTest, PartyQuestionsOpenOnlyOnTheZoneScreenOfAPartyZoneWithoutRefusal) {
    struct Case {
        const char* what;
        int state;
        int zone;
        int refuse;
        bool opens;
    };
    const Case cases[] = {
        {"welcome", kStateZone, kPartyZone, 0, true},
        {"lobby", kStateRoomLobby, kPartyZone, 0, false},
        {"zone without parties", kStateZone, kNoPartyZone, 0, false},
        {"zone without record", kStateZone, 77, 0, false},
        {"refused", kStateZone, kPartyZone, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetPopupMenus();
        ResetPartyRequests();
        GAME_SUN = c.state;
        Row(kLocalRow).zone = static_cast<int16_t>(c.zone);
        g_RefuseParty = c.refuse;
        Send(WireFields{}.U8(59).U8(1).U16(7).U16(kOther));
        EXPECT_EQ(g_PartyInvitation.partyNumber, 7);  // stored in every case
        EXPECT_EQ(IsMenuOpen(kMenuPartyInvitation), c.opens);
        EXPECT_EQ(g_PartyInvitation.user, c.opens ? kOther : -1);
        // Message 60 has to be judged on its own, so the menu opened by message 59 is closed
        // first.
        CloseAllMenus();
        Send(WireFields{}.U8(60).U8(1).U16(31));
        EXPECT_EQ(IsMenuOpen(kMenuPartyJoinWish), c.opens);
        if (c.opens) {
            // The join wish fills the same g_PartyInvitation record as the invitation; here it
            // takes the nickname from row 31.
            EXPECT_EQ(g_PartyInvitation.nickname, "nick31");
        }
    }
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(SocialMessagesTest, AJoinWishWithResultZeroOrANegativeUserDoesNothingAndABadUserIsRefused) {
    Send({60, 0});
    // 0xFFFF reads as -1 in a signed 16-bit field. It is passed over without counting as refused,
    // unlike users 411 and 400 below.
    Send(WireFields{}.U8(60).U8(1).U16(0xFFFF));
    EXPECT_FALSE(IsMenuOpen(kMenuPartyJoinWish));
    EXPECT_EQ(Refused(), 0u);
    Send(WireFields{}.U8(60).U8(1).U16(411));
    Send(WireFields{}.U8(59).U8(1).U16(7).U16(400));
    EXPECT_EQ(Refused(), 2u);
    EXPECT_FALSE(IsMenuOpen(kMenuPartyJoinWish));
    EXPECT_FALSE(IsMenuOpen(kMenuPartyInvitation));
}

TEST_F(SocialMessagesTest, TheLastMemberLeftOutsideAMissionZoneLeavesThePartyToo) {
    for (const int zone : {kPartyZone, kMissionZone}) {
        SCOPED_TRACE(zone);
        recorder_.Requests();  // fresh per case below
        // Requests are compared with the count before the message, so the one sent in the first
        // pass does not disturb the second.
        const size_t before = recorder_.Requests().size();
        Row(kLocalRow).zone = static_cast<int16_t>(zone);
        Row(kLocalRow).partyId = 7;
        Row(kLocalRow).partyRole = 1;
        Row(kOther).partyId = 7;
        Row(kOther).partyRole = 2;
        g_PartyList.Clear();
        g_PartyList.AddUser("acct5", "nick5", kLocalRow);
        g_PartyList.AddUser("acct30", "nick30", kOther);
        Send(WireFields{}.U8(61).U8(1).U16(kOther));
        EXPECT_EQ(Row(kOther).partyId, -1);
        EXPECT_EQ(Row(kOther).partyRole, 0);
        // The text says that nick30 has left. It is the last line in both zones, so the local
        // user's own departure adds no line after it.
        EXPECT_EQ(LastLine(ChatLogId::kField), "nick30" + K("님이 탈퇴했습니다"));
        const auto requests = recorder_.Requests();
        // Both passes go from two members to one. In zone 180 the local user stays listed with
        // party 7; in zone 3 the list empties, the row goes back to party -1 and role 0, and one
        // request goes out.
        if (zone == kMissionZone) {
            EXPECT_EQ(PartyRows(), std::vector<int>{kLocalRow});
            EXPECT_EQ(Row(kLocalRow).partyId, 7);
            EXPECT_EQ(requests.size(), before);
        } else {
            EXPECT_TRUE(PartyRows().empty());
            EXPECT_EQ(Row(kLocalRow).partyId, -1);
            EXPECT_EQ(Row(kLocalRow).partyRole, 0);
            ASSERT_EQ(requests.size(), before + 1);
            // This 59 is the opcode of a request sent by the client, not the server message 59
            // used in the tests above.
            EXPECT_EQ(requests.back().opcode, 59);
        }
    }
}

TEST_F(SocialMessagesTest, AMemberWhoCannotEnterTheDungeonIsTakenOffTheList) {
    g_PartyList.AddUser("acct5", "nick5", kLocalRow);
    g_PartyList.AddUser("acct30", "nick30", kOther);
    g_PartyList.AddUser("acct31", "nick31", 31);
    Row(kOther).partyId = 7;
    Send(WireFields{}.U8(61).U8(2).U16(kOther));
    EXPECT_EQ(PartyRows(), (std::vector<int>{kLocalRow, 31}));
    EXPECT_EQ(Row(kOther).partyId, -1);
    // The text says that nick30 cannot enter the dungeon and was removed automatically. It is read
    // through AllText because it may wrap over several lines.
    EXPECT_EQ(AllText(ChatLogId::kField), "nick30" + K("님은 던젼에 입장이 불가하므로 자동 탈퇴되었습니다"));
    // Two of three members remain, so the local user is not the last one and no leave request
    // follows.
    EXPECT_TRUE(recorder_.Requests().empty());
}

TEST_F(SocialMessagesTest, APartyStateWritesTheRowAndNamesPartiesOfTheLocalZone) {
    Row(kOther).partyId = 9;
    // State 2 carries no further fields and resets the role to 0; only state 1 brings a party
    // number and a name.
    Send(WireFields{}.U8(62).U16(kOther).U8(2));  // state 2 keeps the number
    EXPECT_EQ(Row(kOther).partyRole, 0);
    EXPECT_EQ(Row(kOther).partyId, 9);
    Send(WireFields{}.U8(62).U16(kOther).U8(1).U16(12).Str("Fun party"));
    EXPECT_EQ(Row(kOther).partyRole, 1);
    EXPECT_EQ(Row(kOther).partyId, 12);
    EXPECT_EQ(g_PartyBoard.PartyName(12), "Fun party");
    ASSERT_EQ(g_PartyBoard.Count(), 1);
    EXPECT_EQ(g_PartyBoard.Entries()[0].key, 12);
    Row(31).zone = kNoPartyZone;  // elsewhere: named, not listed
    Send(WireFields{}.U8(62).U16(31).U8(1).U16(13).Str("Far"));
    EXPECT_EQ(g_PartyBoard.PartyName(13), "Far");
    EXPECT_EQ(g_PartyBoard.Count(), 1);
    Send(WireFields{}.U8(62).U16(kOther).U8(0));
    EXPECT_EQ(Row(kOther).partyId, -1);
    EXPECT_EQ(Refused(), 0u);
    // Here 0xFFFF as the user is refused, whereas message 60 ignores it.
    Send(WireFields{}.U8(62).U16(0xFFFF).U8(0));
    EXPECT_EQ(Refused(), 1u);
}

TEST_F(SocialMessagesTest, AKickProposalAsksTheMemberAndAKickEmptiesTheParty) {
    Send(WireFields{}.U8(63).U8(1).Str("acct31").Str(std::string(45, 'k')));
    EXPECT_TRUE(IsMenuOpen(kMenuKickVote));
    EXPECT_EQ(g_SelectedUser.g_TargetAccountId, "acct31");
    // The 45-letter nickname is cut to 39 letters.
    EXPECT_EQ(g_SelectedUser.g_TargetNickname, std::string(39, 'k'));
    g_PartyList.AddUser("acct5", "nick5", kLocalRow);
    Row(kLocalRow).partyId = 7;
    Row(kLocalRow).partyRole = 2;
    // Sub 2 has no fields: it concerns the local user, whose list is emptied and whose row loses
    // its party and role. The log line says that the user was kicked out of the party.
    Send({63, 2});
    EXPECT_TRUE(PartyRows().empty());
    EXPECT_EQ(Row(kLocalRow).partyId, -1);
    EXPECT_EQ(Row(kLocalRow).partyRole, 0);
    EXPECT_EQ(LastLine(ChatLogId::kField), K("파티에서 강퇴당했습니다"));
}

TEST_F(SocialMessagesTest, AUserCardShowsInTheLobbyPreview) {
    Send(WireFields{}.U8(71).Str("acct31").Str("Nick").U32(12).U32(3).U8(40));
    EXPECT_EQ(g_LobbyPreviewMode, 2);
    EXPECT_EQ(g_OtherUserCard.accountId, "acct31");
    EXPECT_EQ(g_OtherUserCard.nickname, "Nick");
    EXPECT_EQ(g_OtherUserCard.wins, 12u);
    EXPECT_EQ(g_OtherUserCard.losses, 3u);
    EXPECT_EQ(g_OtherUserCard.level, 40);
    // The level and the second number are missing. The nickname must still be "Nick" and not "y",
    // so the fields that did arrive may not reach the card before the whole message has been read.
    Send(WireFields{}.U8(71).Str("x").Str("y").U32(1));  // short: nothing changes
    EXPECT_EQ(g_OtherUserCard.nickname, "Nick");
    EXPECT_EQ(Refused(), 1u);
}

}  // namespace
