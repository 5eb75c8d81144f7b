#include <string>
#include <vector>

#include "ChatFixture.h"
#include "messages/SendPacket.h"
#include "ui/MessageBox.h"

namespace {
class SocialRequests : public ChatTest {
protected:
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
