// Game-server messages 32..37, 55, 66, 67 and 72: bytes written by hand from
// the message tables.
#include <gtest/gtest.h>

#include <cstring>

#include "VillageFixture.h"
#include "core/GameState.h"
#include "messages/ChatCommand.h"
#include "messages/ChatLog.h"
#include "online/social/GuildMessages.h"
#include "support/WireFields.h"
#include "ui/PopupMenu.h"
#include "world/GuildState.h"
#include "world/SocialRequests.h"
#include "support/WorldResets.h"

namespace {

// Each test writes a message by hand with WireFields, passes it to Send and then reads the globals
// it changed: the guild window, the message box, the user rows, GAME_SUN, the menus and the field
// chat log. The fixture puts GAME_SUN in the guild window state first, so a message that closes
// the window shows as a change to another state. Refused() tells two outcomes apart: a message
// dropped quietly leaves the count alone, while one rejected as malformed raises it.
constexpr int16_t kOther = 30;

class GuildMessagesTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        // Set after the base set-up, so that the guild window is the state every test body starts
        // from.
        GAME_SUN = kStateGuildWindow;
        ResetGuildState();
        ResetPopupMenus();
        ResetPartyRequests();
        ResetChatState();
    }
    void TearDown() override {
        // The same four resets run again before the base tear-down, because this state is global
        // and would otherwise reach the next test in the process.
        ResetGuildState();
        ResetPopupMenus();
        ResetPartyRequests();
        ResetChatState();
        VillageTest::TearDown();
    }
    static std::string LastFieldLine() {
        const ChatLog& log = GetChatLog(ChatLogId::kField);
        // An empty log gives an empty string, so a missing line fails the comparison instead of
        // reading index -1.
        return log.LineCount() ? log.Line(log.LineCount() - 1).text : "";
    }
};

TEST_F(GuildMessagesTest, ListRowsFillTheirSlotAndRowZeroMovesTheAnchor) {
    // 77 appears in neither message, so finding it after row 3 proves that only row 0 writes the
    // cursor.
    g_GuildWindow.listCursor = 77;
    Send(WireFields{}.U8(32).U8(1).U8(3).U32(120).Str("Hawks").U32(9).Str("boss"));
    EXPECT_EQ(g_GuildWindow.list[3].guildId, 120);
    EXPECT_STREQ(g_GuildWindow.list[3].name, "Hawks");
    EXPECT_STREQ(g_GuildWindow.list[3].masterName, "boss");
    EXPECT_EQ(g_GuildWindow.list[3].number, 9);
    EXPECT_EQ(g_GuildWindow.listCursor, 77) << "row 3 leaves the anchor";

    // Sixty characters each; strlen can equal the kept lengths below only if the stored copy is
    // terminated exactly there.
    const std::string longName(60, 'n'), longMaster(60, 'm');
    Send(WireFields{}.U8(32).U8(1).U8(0).U32(121).Str(longName).U32(1).Str(longMaster));
    EXPECT_EQ(g_GuildWindow.listCursor, 121);
    EXPECT_EQ(std::strlen(g_GuildWindow.list[0].name), kGuildListNameKept);
    EXPECT_EQ(std::strlen(g_GuildWindow.list[0].masterName), kGuildListMasterKept);
}

TEST_F(GuildMessagesTest, ListRowsOutsideTheWindowAndOtherResultsStoreNothing) {
    // Both messages are complete, so it is the row number alone that keeps them from being stored;
    // such rows are dropped without counting as refused.
    for (int row : {14, 0xFF})
        Send(WireFields{}.U8(32).U8(1).U8(row).U32(5).Str("x").U32(1).Str("y"));
    // Result 2 is neither a row nor the "no guild" answer, and it opens no box.
    Send(WireFields{}.U8(32).U8(2));
    for (const GuildListSlot& slot : g_GuildWindow.list) EXPECT_TRUE(slot.Empty());
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_EQ(Refused(), 0u);

    Send(WireFields{}.U8(32).U8(0));  // reads nothing more
    EXPECT_EQ(BoxText(), K("길드가 존재하지 않습니다"));
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(GuildMessagesTest, OwnCreationTakesTheGuildAndOpensItsPage) {
    // A painted pixel and an open notice edit are left over on purpose: a successful creation has
    // to clear both.
    g_GuildMarkEditor.pixels[7] = 0x1234;
    g_GuildWindow.editingNotice = 1;
    Send(WireFields{}.U8(33).U8(1).U32(44).Str("Owls").U64(2500000));
    const User& me = Row(kLocalRow);
    EXPECT_EQ(me.guildId, 44);
    EXPECT_STREQ(me.guildName, "Owls");
    EXPECT_EQ(me.money, 2500000);
    EXPECT_EQ(me.guildRank, kGuildRankMaster);
    EXPECT_EQ(g_GuildMarkEditor.pixels[7], 0);
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 40);
    EXPECT_EQ(g_GuildWindow.section, kGuildSectionMine);
    EXPECT_EQ(g_GuildWindow.selectedGuild, 44);
    EXPECT_EQ(g_GuildWindow.editingNotice, 0);
    ASSERT_EQ(recorder_.Requests().size(), 1u);
    // The only request sent is type 51 with the new guild's id as four little-endian bytes, so 44
    // becomes 44, 0, 0, 0.
    EXPECT_EQ(recorder_.Requests()[0].body, (std::vector<uint8_t>{51, 44, 0, 0, 0}));
}

TEST_F(GuildMessagesTest, OwnCreationWithGuildZeroLeavesTheWindowAlone) {
    // Apart from the zero id this is a complete success message; zero means no guild, so neither
    // the rank, the section nor a request may follow from it.
    Send(WireFields{}.U8(33).U8(1).U32(0).Str("Owls").U64(5));
    EXPECT_EQ(Row(kLocalRow).guildId, 0);
    EXPECT_EQ(g_GuildWindow.section, kGuildSectionList);
    EXPECT_EQ(Row(kLocalRow).guildRank, 0);
    EXPECT_TRUE(recorder_.Requests().empty());
}

TEST_F(GuildMessagesTest, AnotherUsersGuildGoesToItsRowOnly) {
    // Of the 45 characters 39 are kept, which with the terminator makes 40.
    Send(WireFields{}.U8(33).U8(2).U16(kOther).U32(8).Str(std::string(45, 'g')));
    EXPECT_EQ(Row(kOther).guildId, 8);
    EXPECT_EQ(std::strlen(Row(kOther).guildName), 39u);
    EXPECT_EQ(GAME_SUN, kStateGuildWindow);
    EXPECT_FALSE(g_MessageBox.open);
}

TEST_F(GuildMessagesTest, RefusalsShowTheirBoxAndReturnToTheZone) {
    struct Case {
        std::vector<uint8_t> message;
        const char* text;
        int countdown;
        int state;
    };
    // The last column is the state after the message: results of 33, 35 and 36 here go back to the
    // zone, while those of 34, 37 and 66 leave the guild window up. Two rows, 34 with 1 and 66
    // with 3, are confirmations that use the same box.
    const Case cases[] = {
        {WireFields{}.U8(33).U8(0), "길드생성 실패", 40, kStateZone},
        {WireFields{}.U8(33).U8(3), "같은 이름의 길드가 있습니다.", 40, kStateZone},
        {WireFields{}.U8(34).U8(0), "더이상 신청할수 없습니다", 50, kStateGuildWindow},
        {WireFields{}.U8(34).U8(1), "신청 했습니다", 30, kStateGuildWindow},
        {WireFields{}.U8(35).U8(0), "신청한 적이 없습니다", 40, kStateZone},
        {WireFields{}.U8(36).U8(0), "길마는 길드원이 없을때만 탈퇴가 가능합니다", 40, kStateZone},
        {WireFields{}.U8(37).U8(0), "신청한자가 없습니다", 40, kStateGuildWindow},
        {WireFields{}.U8(37).U8(4), "길마만 사용가능합니다", 40, kStateGuildWindow},
        {WireFields{}.U8(66).U8(0), "제한 인원을 넘어서 더이상 승인해줄수 없습니다", 140, kStateGuildWindow},
        {WireFields{}.U8(66).U8(3), "승인했습니다", 140, kStateGuildWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Box and state are put back for each case; the first one ends in the zone, and a later
        // case that expects the guild window would fail from there.
        g_MessageBox = MessageBoxState{};
        GAME_SUN = kStateGuildWindow;
        Send(c.message);
        EXPECT_EQ(BoxText(), K(c.text));
        EXPECT_EQ(g_MessageBox.MessageBoxCountdown, c.countdown);
        EXPECT_EQ(GAME_SUN, c.state);
    }
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(GuildMessagesTest, CancellingTheOfferClearsTheLocalGuild) {
    // The id has to be nonzero beforehand, or the zero checked below would prove nothing.
    Row(kLocalRow).guildId = 9;
    Send(WireFields{}.U8(35).U8(1));
    EXPECT_EQ(Row(kLocalRow).guildId, 0);
    EXPECT_EQ(BoxText(), K("취소했습니다"));
}

TEST_F(GuildMessagesTest, LeavingClosesMenusOnlyForTheLocalUser) {
    Row(kOther).guildId = 3;
    GAME_SUN = kStateGuildWindow;
    // One open menu makes the depth 1: another user's leaving must keep it there, the local user's
    // must bring it to 0.
    OpenMenu(43);
    Send(WireFields{}.U8(36).U8(1).U16(kOther));
    EXPECT_EQ(Row(kOther).guildId, 0);
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_EQ(GAME_SUN, kStateGuildWindow);
    EXPECT_EQ(MenuDepth(), 1);

    Row(kLocalRow).guildId = 3;
    Send(WireFields{}.U8(36).U8(1).U16(kLocalRow));
    EXPECT_EQ(Row(kLocalRow).guildId, 0);
    EXPECT_EQ(BoxText(), K("탈퇴했습니다"));
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 40);
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(GAME_SUN, kStateZone);
}

TEST_F(GuildMessagesTest, UsersOutsideThePlaceAreIgnored) {
    // On the wire -1 is 0xFFFF. Both numbers name no user of the place, and all three messages
    // drop them without a box or a refusal.
    for (const int user : {400, -1}) {
        Send(WireFields{}.U8(36).U8(1).U16(user));
        Send(WireFields{}.U8(66).U8(1).U16(user).U32(4).Str("g"));
        Send(WireFields{}.U8(67).U16(user));
    }
    EXPECT_EQ(Row(400).guildId, 0);
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(GuildMessagesTest, ApplicantRowsCarryLevelKeyAndRank) {
    // An open box and a different state are set up so that the row message is seen to close the
    // one and replace the other.
    g_MessageBox.open = true;
    GAME_SUN = kStateFade;
    // Result 5 ends with a rank byte, here 2. The user id has eight different bytes, so a half
    // lost or swapped in reading would show.
    Send(WireFields{}.U8(37).U8(5).U8(0).Str("alice").U32(700).U64(0x1122334455667788ull).U64(0).U8(2));
    EXPECT_EQ(GAME_SUN, kStateGuildWindow);
    EXPECT_FALSE(g_MessageBox.open);
    const GuildRow& row = g_GuildWindow.rows[0];
    EXPECT_STREQ(row.name, "alice");
    EXPECT_EQ(row.userId, 0x1122334455667788ull);
    EXPECT_EQ(row.rank, 2);
    EXPECT_EQ(g_GuildWindow.nextKey, 700);
    EXPECT_EQ(g_GuildWindow.listCursor, 700);

    // Result 1 carries no rank byte and leaves the rank 0. Its key 705 moves the cursor, which
    // follows each row, but not the next key.
    Send(WireFields{}.U8(37).U8(1).U8(4).Str("bob").U32(705).U64(2).U64(0));
    EXPECT_EQ(g_GuildWindow.nextKey, 700) << "only row 0 sets the next key";
    EXPECT_EQ(g_GuildWindow.listCursor, 705);
    EXPECT_EQ(g_GuildWindow.rows[4].rank, 0);
}

TEST_F(GuildMessagesTest, ApplicantRowEdges) {
    g_GuildWindow.nextKey = 11;
    g_MessageBox.open = true;
    // The message ends at the row byte, yet it still brings up the window and closes the box.
    Send(WireFields{}.U8(37).U8(1).U8(0xFF));  // -1: nothing stored
    EXPECT_EQ(GAME_SUN, kStateGuildWindow);
    EXPECT_FALSE(g_MessageBox.open);
    Send(WireFields{}.U8(37).U8(1).U8(0).Str("").U32(40).U64(1).U64(0));
    EXPECT_EQ(g_GuildWindow.nextKey, 11) << "an empty row 0 keeps the next key";
    EXPECT_EQ(g_GuildWindow.listCursor, 40);

    const uint32_t before = Refused();
    // Unlike a guild list row, an applicant row 14 counts as refused. So does a 50-character name,
    // which is not cut to fit: row 1 must stay empty.
    Send(WireFields{}.U8(37).U8(1).U8(14).Str("x").U32(1).U64(1).U64(0));
    Send(WireFields{}.U8(37).U8(1).U8(1).Str(std::string(50, 'x')).U32(1).U64(1).U64(0));
    EXPECT_EQ(Refused(), before + 2);
    EXPECT_TRUE(g_GuildWindow.rows[1].Empty());
}

TEST_F(GuildMessagesTest, InformationFillsTheRecord) {
    // The four numbers differ, so two fields read in the wrong order cannot pass; on the wire they
    // come as first value, member count, member limit, second value.
    Send(WireFields{}.U8(55).Str("Owls").Str("boss").U32(3).U32(12).U32(30).U32(7).Str("notice").Str("motd"));
    const GuildRecord& r = g_GuildWindow.record;
    EXPECT_EQ(r.name, "Owls");
    EXPECT_EQ(r.masterName, "boss");
    EXPECT_EQ((std::vector<int>{r.firstValue, r.memberCount, r.memberLimit, r.secondValue}),
              (std::vector<int>{3, 12, 30, 7}));
    EXPECT_EQ(r.notice, "notice");
    EXPECT_EQ(r.message, "motd");
}

TEST_F(GuildMessagesTest, ApprovalAndKickTellOnlyTheLocalUser) {
    GAME_SUN = kStateZone;  // the current screen's log is the field's
    Send(WireFields{}.U8(66).U8(1).U16(kOther).U32(4).Str("Owls"));
    EXPECT_EQ(Row(kOther).guildId, 4);
    EXPECT_STREQ(Row(kOther).guildName, "Owls");
    EXPECT_EQ(GetChatLog(ChatLogId::kField).LineCount(), 0);

    // A rank from before must not survive joining: approval sets the local user's rank to 0.
    Row(kLocalRow).guildRank = 3;
    Send(WireFields{}.U8(66).U8(1).U16(kLocalRow).U32(4).Str("Owls"));
    EXPECT_EQ(Row(kLocalRow).guildId, 4);
    EXPECT_EQ(Row(kLocalRow).guildRank, 0);
    EXPECT_EQ(LastFieldLine(), "Owls" + K("길드에 가입되었습니다"));

    // A kick carries nothing but the user's row; the line checked at the end differs from the
    // joining line, so it must come from the local user's kick.
    Send(WireFields{}.U8(67).U16(kOther));
    EXPECT_EQ(Row(kOther).guildId, 0);
    Send(WireFields{}.U8(67).U16(kLocalRow));
    EXPECT_EQ(Row(kLocalRow).guildId, 0);
    EXPECT_EQ(LastFieldLine(), K("길드에서 강퇴당했습니다"));
}

TEST_F(GuildMessagesTest, InvitationOpensItsQuestionOnlyOnTheFieldOrLobby) {
    const WireFields invite = WireFields{}.U8(72).U8(1).U32(61).Str("acct").Str("nick");
    // In the waiting room the invitation is dropped whole: no menu opens, and its guild and
    // account are not kept for later either.
    GAME_SUN = kStateWaitingRoom;
    Send(invite);
    EXPECT_FALSE(IsMenuOpen(kMenuGuildInvitation));
    EXPECT_TRUE(g_GuildInvitation.accountId.empty());
    EXPECT_EQ(g_GuildInvitation.guildId, 0u);
    for (const int state : {int{kStateZone}, int{kStateRoomLobby}}) {
        // Menus are closed on each pass, so the open question found below belongs to this pass's
        // state.
        ResetPopupMenus();
        GAME_SUN = state;
        Send(invite);
        EXPECT_TRUE(IsMenuOpen(kMenuGuildInvitation));
        EXPECT_EQ(g_GuildInvitation.guildId, 61u);
        EXPECT_EQ(g_GuildInvitation.accountId, "acct");
        EXPECT_EQ(g_GuildInvitation.nickname, "nick");
    }
    // The last pass left the question open, so this send meets one already on the screen.
    Send(invite);
    EXPECT_EQ(MenuDepth(), 1) << "an open question is not pushed twice";
}

TEST_F(GuildMessagesTest, AJoinedNameIsShownInTheBox) {
    Send(WireFields{}.U8(72).U8(2).Str("carol"));
    EXPECT_EQ(BoxText(), "carol" + K("님이 길드에 가입하셨습니다"));
}

}  // namespace
