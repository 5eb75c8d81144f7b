/*
 * Checks which bytes the invitation, memo and chat senders put in their requests and what they
 * show the user. A test fills player rows or local settings, calls a sender, compares the
 * collected requests with a literal built by hand, and then looks at the global message box or the
 * chat log. TakeRequests empties the collection, so a comparison covers just the sends since the
 * call before it.
 */
#include <string>
#include <vector>

#include "ChatFixture.h"
#include "messages/SendPacket.h"
#include "ui/MessageBox.h"

namespace {
class SocialRequests : public ChatTest {
protected:
    // The box is a global that outlives a test. Without the reset, one left open by an earlier
    // test would fail the check that a refused invitation opens none.
    void SetUp() override {
        ChatTest::SetUp();
        g_MessageBox = MessageBoxState();
    }
};
}  // namespace

TEST_F(SocialRequests, AnInvitationNamesTheUserInASelfClosingBox) {
    AddPlayer(5, "guest5", "Guest");
    SendInviteUser(5);
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{std::string("\x12") + Str("guest5")});
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_FALSE(g_MessageBox.closable);
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 20);
    EXPECT_EQ(std::string(g_MessageBox.lines[0]), K("Guest 님을 초청했습니다"));
}

TEST_F(SocialRequests, AnInvitationOutsideRows0To399OrWithALongIdDoesNothing) {
    // Row 400 holds a player, so its refusal comes from the row limit and not from an empty row.
    AddPlayer(400, "bot", "Bot");
    AddPlayer(6, std::string(50, 'a').c_str(), "Long");
    AddPlayer(7, std::string(49, 'b').c_str(), "Fits");
    for (int row : {-1, 400, 410, 6}) SendInviteUser(row);
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_FALSE(g_MessageBox.open);
    SendInviteUser(7);
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{std::string("\x12") + Str(std::string(49, 'b'))});
}

TEST_F(SocialRequests, AChatLineOrANoteLongerThanItsRequestIsRefusedWhole) {
    // request 13 holds 1,035 bytes: a text of at most 1,030
    SendChatMessage(std::string(1031, 'x'), 0, true);
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_EQ(Log(ChatLogId::kField).LineCount(), 0) << "a refused line is not echoed";
    SendChatMessage(std::string(1030, 'x'), 0, true);
    const std::vector<std::string> chat = TakeRequests();
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat[0].size(), 1035u);

    // request 37 is at most 1,024 bytes in all: 1 + 2 + 5 + 2 + 1,014
    SendMemo("bobby", std::string(1015, 'y'));
    EXPECT_TRUE(TakeRequests().empty());
    SendMemo("bobby", std::string(1014, 'y'));
    const std::vector<std::string> memo = TakeRequests();
    ASSERT_EQ(memo.size(), 1u);
    EXPECT_EQ(memo[0], std::string("\x25") + Str("bobby") + Str(std::string(1014, 'y')));
}

TEST_F(SocialRequests, TheWideChatLineCarriesItsFlagAndAlsoEchoesKindFour) {
    g_pGame->chatDisplay = 1;
    SendChatMessageW(u"hi", 4, true);
    // The count is in UTF-16 units, 2 for four bytes of text, and the explicit size 4 keeps the
    // zero bytes of the literal.
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{std::string("\x0d\x01\x01\x04") + U16(2) + std::string("h\0i\0", 4)});
    EXPECT_EQ(LastText(ChatLogId::kField), "[Me] : hi");

    // the narrow line sends kind 4 without an echo
    SendChatMessage("yo", 4, true);
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{std::string("\x0d\x01\x04") + Str("yo")});
    EXPECT_EQ(LastText(ChatLogId::kField), "[Me] : hi");

    // guild chat without a guild: neither echoed nor sent
    SendChatMessageW(u"g", 3, true);
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_EQ(LastText(ChatLogId::kField), "[Me] : hi");

    // the text goes out cut to 500 units
    SendChatMessageW(std::u16string(600, u'x'), 8, true);
    const std::vector<std::string> cut = TakeRequests();
    ASSERT_EQ(cut.size(), 1u);
    // An over-long wide line is shortened where the narrow one is refused: 4 + 2 + 500 * 2 = 1,006
    // bytes.
    EXPECT_EQ(cut[0].size(), 4u + 2u + 1000u);
    EXPECT_EQ(cut[0].substr(4, 2), U16(500));

    // the echo is written in the logs' code page
    Local().nickname = K("한글");
    // With false as the last argument the line is echoed but no request goes out.
    SendChatMessageW(u"\ud55c", 0, false);
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_EQ(LastText(ChatLogId::kField), K("[한글] : 한"));
}
