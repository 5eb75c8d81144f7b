// The user action menu (8), its note (9), the party and friend questions, the
// kick vote, the timed notice, the nickname change (63) and the shout (78):
// which click sends which request, byte for byte, and when they keep still.
#include <algorithm>

#include "app/items/InventoryInput.h"
#include "app/items/ItemUse.h"
#include "app/social/SocialMenus.h"
#include "core/CoreSeams.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/Options.h"
#include "hud/UserPanels.h"
#include "items/ItemMenuFixture.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "messages/ChatCommand.h"
#include "messages/ChatLog.h"
#include "messages/ChatMessage.h"
#include "messages/SelectedUser.h"
#include "online/road/GameDispatcher.h"
#include "support/ScreenPicture.h"
#include "support/SeamOverride.h"
#include "platform/TextCodec.h"
#include "ui/WordFilter.h"
#include "world/SocialRequests.h"
#include "world/UserList.h"
#include "ui/TextInput.h"
#include "ui/UiState.h"
#include "world/WorldMapScreen.h"
#include "world/Mission.h"
#include "world/MapInfo.h"
#include "support/WorldResets.h"

namespace {

// The menus' own state as at start.
void ResetSocialMenus() {
    for (std::string& row : g_UserMenuRows) row.clear();
    // 6 is the close row for a user who is not a friend; for a friend the delete row takes 6 and
    // close moves to 7.
    g_UserMenuCloseRow = 6;
    g_DungeonQuestionZone = 0;
}

// Rows in the user list of the two other players the tests act on. Row 0 is the local player, so
// Select(0) selects oneself.
constexpr int kOther = 7, kThird = 8;
// kNoRecordZone is left out of the zone texts on purpose: it is the case where a zone has no
// record to ask.
constexpr int kFieldZone = 600, kKickFreeZone = 601, kNoRecordZone = 602, kNoGameZone = 603;
constexpr int kNameItem = 304;
constexpr int kOkX = 380, kCancelX = 470, kButtonY = 395;

// Texts are written in UTF-8 here and compared in code page 949, the form the boxes, labels and
// chat lines hold.
std::string K(const char* utf8) { return plat::Utf8ToCp949(utf8); }

// A str field: u16 length and the bytes.
Body Str(Body body, const std::string& text) {
    // The length goes low byte first. Taking and returning a body lets calls nest, so two texts
    // are written as Str(Str({53}, "acct7"), "nick7").
    body.push_back(static_cast<uint8_t>(text.size()));
    body.push_back(static_cast<uint8_t>(text.size() >> 8));
    body.insert(body.end(), text.begin(), text.end());
    return body;
}

// Each test selects a user, opens a menu, clicks a row or a button and compares the recorded
// request bytes, the box text and which menus are open. The local player starts without party or
// guild, and so do the two others.
class SocialMenusTest : public ItemMenuFixture {
protected:
    // The zone records are parsed before SetUp runs: a field zone, one whose mission type allows
    // no kicks and one without games. A test picks its rules by setting me->zone.
    SocialMenusTest() : ItemMenuFixture(ItemRecord(kNameItem, "*TYPE 5\n*CASH_PRICE 10\n")) {
        zones.ParseText(Zone(kFieldZone, "*FIELD_MOP_ZONE 3\n") + Zone(kKickFreeZone, "*MISSION_TYPE 1\n") +
                        Zone(kNoGameZone, "*ENABLE_NOGAME 1\n"));
    }
    // The social menus keep their state in globals, so party requests, chat, user lists and menu
    // rows are reset here and again in TearDown; otherwise a friend or party member from one test
    // would change the rows of the next.
    void SetUp() override {
        ItemMenuFixture::SetUp();
        RegisterSocialMenus();
        ResetSocialMenus();
        ResetPartyRequests();
        ResetChatState();
        ClearAllUserLists();
        me->accountId = "me0";
        me->nickname = "Me";
        // -1 means no party; for the guild, 0 does.
        me->partyId = -1;
        me->partyRole = 0;
        me->guildId = 0;
        me->guildRank = 0;
        me->serial = 100;
        for (const int row : {kOther, kThird}) {
            User& u = *UserRow(row);
            u.present = 1;
            u.accountId = "acct" + std::to_string(row);
            u.nickname = "nick" + std::to_string(row);
            u.partyId = -1;
            u.partyRole = 0;
            u.guildId = 0;
            // The sum differs for each row and has no equal bytes for row 7, whose serial ends in
            // 0x0F, so the byte order can be checked where an invitation is accepted.
            u.serial = 0x0102030405060708ull + row;
        }
    }
    void TearDown() override {
        ClearAllUserLists();
        ResetChatState();
        ResetPartyRequests();
        ResetSocialMenus();
        g_RefuseTrade = 0;
        ItemMenuFixture::TearDown();
    }
    // Copies row, account and nickname, as a selection in the game leaves them. It is a copy: a
    // nickname changed later in the row does not reach the selection, so tests change the row
    // first.
    static void Select(int row) {
        const User& u = *UserRow(row);
        g_SelectedUser.g_TargetUserIndex = static_cast<int16_t>(row);
        g_SelectedUser.g_TargetAccountId = u.accountId;
        g_SelectedUser.g_TargetNickname = u.nickname;
    }
    // Clicks row k of the open user action menu.
    void ClickRow(int k) {
        // Clicks are set 400 ms apart, so that one is not taken as part of the click before it.
        clock.Advance(400);
        ClickAt(400, UserMenuRowY(k) + 5);
    }
    void ClickOk() {
        clock.Advance(400);
        ClickAt(kOkX, kButtonY);
    }
    void ClickCancel() {
        clock.Advance(400);
        ClickAt(kCancelX, kButtonY);
    }
    // The local player leads party 3 with the other user as its second member.
    void LeadWithOther() {
        // The other user's own partyRole stays 0 here. Being in g_PartyList is what makes them a
        // member for the party row, not their role.
        me->partyId = 3;
        me->partyRole = 1;
        g_PartyList.AddUser("me0", "Me", 0);
        g_PartyList.AddUser("acct7", "nick7", kOther);
    }
};

// ---- the party row

TEST_F(SocialMenusTest, ThePartyRowDecidesByTheLocalPartyAndTheSelectedUser) {
    struct Case {
        const char* what;
        int selected;
        int16_t myParty;
        uint8_t myRole;
        uint8_t selectedRole;
        bool selectedListed;
        int zone;
        PartyEntry expected;
    };
    // With no party of one's own, the selected user's role decides: 1 gives a join request, 0 an
    // invitation. When leading, the party list decides between kick and invitation, and for a
    // member the zone decides further: allowed, blocked or no record. A member who does not lead
    // gets no entry.
    const Case cases[] = {
        {"oneself", 0, 3, 1, 0, false, kMainVillageZone, PartyEntry::Leave},
        {"no party, a leader", kOther, -1, 0, 1, false, kMainVillageZone, PartyEntry::JoinRequest},
        {"no party, a loner", kOther, -1, 0, 0, false, kMainVillageZone, PartyEntry::Invite},
        {"leading, a member", kOther, 3, 1, 2, true, kMainVillageZone, PartyEntry::Kick},
        {"leading, a member, no kicks here", kOther, 3, 1, 2, true, kKickFreeZone, PartyEntry::KickBlocked},
        {"leading, a member, no zone record", kOther, 3, 1, 2, true, kNoRecordZone, PartyEntry::NoZoneRecord},
        {"leading, a stranger", kOther, 3, 1, 0, false, kMainVillageZone, PartyEntry::Invite},
        {"a member who does not lead", kOther, 3, 2, 0, false, kMainVillageZone, PartyEntry::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is emptied for each case, or a member added for one would still count in the
        // next.
        g_PartyList.Clear();
        me->partyId = c.myParty;
        me->partyRole = c.myRole;
        me->zone = static_cast<int16_t>(c.zone);
        UserRow(kOther)->partyRole = c.selectedRole;
        if (c.selectedListed) g_PartyList.AddUser("acct7", "nick7", kOther);
        Select(c.selected);
        EXPECT_EQ(DecidePartyEntry(), c.expected);
    }
}

TEST_F(SocialMenusTest, OnlyTheFirstSixOfThePartyListCountAsMembers) {
    me->partyId = 3;
    me->partyRole = 1;
    // Rows 20 to 25 fill the six counted places, so the selected user comes seventh and is offered
    // an invitation like a stranger.
    for (int row = 20; row < 26; ++row) g_PartyList.AddUser("x", "x", row);
    g_PartyList.AddUser("acct7", "nick7", kOther);
    Select(kOther);
    EXPECT_EQ(DecidePartyEntry(), PartyEntry::Invite);
}

TEST_F(SocialMenusTest, ThePartyRowSendsTheDecidedRequest) {
    LeadWithOther();
    Select(kOther);
    Open(kMenuUserAction);
    ClickRow(4);  // kick: request 60 sub 1 with the member's account
    EXPECT_EQ(Bodies(), std::vector<Body>{Str({60, 1}, "acct7")});
    EXPECT_FALSE(IsMenuOpen(kMenuUserAction));

    RecordAnew();
    // The zone is looked at when the row is clicked: the same member who was kicked a moment ago
    // is now neither kicked nor is a box shown.
    me->zone = kKickFreeZone;
    Open(kMenuUserAction);
    ClickRow(4);  // mission type 1: closes without a word
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(IsMenuOpen(kMenuUserAction));

    RecordAnew();
    Select(0);
    Open(kMenuUserAction);
    ClickRow(4);  // oneself: leave
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].opcode, 59);
    // 59 and 1, then the local serial 100 as eight bytes, low byte first, and one closing byte.
    EXPECT_EQ(Requests()[0].body, (Body{59, 1, 100, 0, 0, 0, 0, 0, 0, 0, 1}));
    // Leaving takes effect at once on this side: party, role and list are cleared and the field
    // log is told, without waiting for a reply.
    EXPECT_EQ(me->partyId, -1);
    EXPECT_EQ(me->partyRole, 0);
    EXPECT_EQ(g_PartyList.Count(), 0);
    EXPECT_EQ(GetChatLog(ChatLogId::kField).Line(0).text, K("파티에서 탈퇴했습니다"));
}

// The P key opens the party list unless another window or the chat line holds
// the keys; the list's create button asks for the title, and Enter sends it.
TEST_F(SocialMenusTest, ThePartyKeyOpensThePartyListWhoseCreateButtonSendsTheTitle) {
    SeamOverride idle(g_CoreSeams.MenusIdle, &MenusIdle);  // as the program installs it
    const uint8_t key = g_pGame->keys[kKeyP];
    // Presses the key and checks that it is used up even when the list does not open, so the press
    // is not acted on later.
    const auto press = [&] {
        g_KeyPressed[key] = 1;
        HandlePartyKey();
        EXPECT_EQ(g_KeyPressed[key], 0);
    };
    OpenMenu(kCoverMenu);
    press();
    EXPECT_FALSE(IsMenuOpen(kMenuPartyList));
    CloseAllMenus();
    // Input is disabled while the chat line holds the keys; a typed P must not open the list.
    g_pGame->inputDisabled = 1;
    press();
    EXPECT_FALSE(IsMenuOpen(kMenuPartyList));
    g_pGame->inputDisabled = 0;

    press();
    ASSERT_TRUE(IsMenuOpen(kMenuPartyList));
    clock.Advance(400);
    ClickAt(300, 490);  // the create button
    ASSERT_TRUE(IsMenuOpen(kMenuPartyTitle));
    SetTypedText("Raid");
    PressEnter();
    EXPECT_EQ(Bodies(), std::vector<Body>{Str({107}, "Raid")});
    // Sending the title closes the title question and the party list beneath it.
    EXPECT_EQ(MenuDepth(), 0);
}

TEST_F(SocialMenusTest, ThePartyRowLabelFollowsThePartyOnEveryStep) {
    Select(kOther);
    Open(kMenuUserAction);
    Step();
    EXPECT_EQ(g_UserMenuRows[4], K("파티초대"));
    UserRow(kOther)->partyRole = 1;
    // Nothing is clicked or reopened: the label is worked out again on each step, from invite to
    // join as the other user becomes a leader, then to kick once both are in the same party.
    Step();
    EXPECT_EQ(g_UserMenuRows[4], K("파티참여"));
    LeadWithOther();
    Step();
    EXPECT_EQ(g_UserMenuRows[4], K("파티강퇴"));
    OpenMenu(kCoverMenu);  // not on top: the label stays
    // These changes would make the label an invitation again. It stays at kick because a covered
    // menu does not renew its rows.
    me->partyId = -1;
    UserRow(kOther)->partyRole = 0;
    Step();
    EXPECT_EQ(g_UserMenuRows[4], K("파티강퇴"));
}

// ---- the other rows

TEST_F(SocialMenusTest, TheFiftiethFriendIsAddedAndTheFiftyFirstRefused) {
    // 49 friends leave room for exactly one: the first click below makes 50, and the next user
    // meets the full list.
    for (int i = 0; i < 49; ++i) g_FriendList.AddNames(("f" + std::to_string(i)).c_str(), "f");
    Select(kOther);
    Open(kMenuUserAction);
    ClickRow(2);
    EXPECT_EQ(Bodies(), std::vector<Body>{Str(Str({53}, "acct7"), "nick7")});
    // The friend is in the list right after the request goes out, before any answer.
    EXPECT_EQ(g_FriendList.Count(), 50);
    EXPECT_EQ(BoxText(), K("친구 추가했습니다"));
    EXPECT_FALSE(IsMenuOpen(kMenuUserAction));

    RecordAnew();
    g_MessageBox.open = false;
    Select(kThird);
    Open(kMenuUserAction);
    ClickRow(2);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(g_FriendList.Count(), 50);
    EXPECT_EQ(BoxText(), K("친구추가는 50명까지만 가능합니다"));

    g_MessageBox.open = false;
    Select(kOther);  // listed now: the friend menu has a delete row
    Open(kMenuUserAction);
    EXPECT_EQ(g_UserMenuCloseRow, 7);
    // Adding a friend again is answered with its own box, ahead of the one about the limit, though
    // the list is full at this point.
    ClickRow(2);
    EXPECT_EQ(BoxText(), K("이미 친구로 등록되어 있습니다"));
}

TEST_F(SocialMenusTest, AFriendWithTheOwnNicknameAndRowsOnOneselfDoNothing) {
    // A user who carries the local player's nickname is treated like oneself: the row does
    // nothing, shows no box and leaves the menu open.
    UserRow(kOther)->nickname = "Me";
    Select(kOther);
    Open(kMenuUserAction);
    ClickRow(2);
    EXPECT_TRUE(IsMenuOpen(kMenuUserAction));
    EXPECT_EQ(g_FriendList.Count(), 0);
    Select(0);
    // Trade, friend and note in turn; on oneself none of them closes the menu, opens a box or
    // sends anything.
    for (const int row : {1, 2, 3}) ClickRow(row);
    EXPECT_TRUE(IsMenuOpen(kMenuUserAction));
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(SocialMenusTest, TradeIsRefusedInTheFieldAndWhileRefusingTradesElseRequested) {
    Select(kOther);
    // The two refusals leave the menu open, so the same row is clicked again below once the zone
    // and the setting have changed. Only the request that goes out closes it.
    me->zone = kFieldZone;
    Open(kMenuUserAction);
    ClickRow(1);
    EXPECT_EQ(BoxText(), K("필드에선 거래가 안됩니다"));
    EXPECT_TRUE(IsMenuOpen(kMenuUserAction));
    g_MessageBox.open = false;
    me->zone = kMainVillageZone;
    g_RefuseTrade = 1;
    ClickRow(1);
    EXPECT_EQ(BoxText(), K("거래거부 상태를 풀어주세요"));
    g_MessageBox.open = false;
    g_RefuseTrade = 0;
    ClickRow(1);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].opcode, 71);
    EXPECT_EQ(Requests()[0].body, Str({71, 1}, "nick7"));
    EXPECT_EQ(BoxText(), K("님에게 거래를 요청했습니다") + " nick7");  // the text first
    EXPECT_FALSE(IsMenuOpen(kMenuUserAction));
}

// A zone without games forbids item use: the card questions close with the
// refusal at once, whether answered or only drawn.
TEST_F(SocialMenusTest, TheCardQuestionsCloseWithARefusalWhereTheZoneHasNoGames) {
    // A card in the slot the selection points at, so a question that is not refused has something
    // to act on.
    me->cards[3].SetKind(0);
    const struct {
        int menu, zone;
        bool answer;
        bool refused;
    } cases[] = {
        {kMenuEquipCharacterCard, kNoGameZone, true, true},   {kMenuDiscardCard, kNoGameZone, true, true},
        {kMenuEquipCharacterCard, kNoGameZone, false, true},  {kMenuDiscardCard, kNoGameZone, false, false},
        {kMenuEquipCharacterCard, kMainVillageZone, true, false}, {kMenuDiscardCard, kMainVillageZone, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.menu) + " zone " + std::to_string(c.zone) + (c.answer ? " answered" : " drawn"));
        g_MessageBox.open = false;
        CloseAllMenus();
        RecordAnew();
        me->zone = c.zone;
        g_InventoryPanel.selection = 3;
        Open(c.menu);
        if (c.answer) {
            ClickOk();
        } else {
            // Drawing without input separates the two questions: the equip question checks the
            // zone while it is drawn and closes itself, the discard question does so only when
            // answered.
            DrawMenus();  // menu 22's picture makes no check
        }
        EXPECT_EQ(BoxText(), c.refused ? K("사용하실수 없습니다") : "");
        // A question is left open in one situation, when it was drawn and not refused; an answer
        // closes it as well as a refusal.
        EXPECT_EQ(IsMenuOpen(c.menu), !c.refused && !c.answer);
        if (c.refused) {
            EXPECT_TRUE(Requests().empty());
        }
    }
}

// The discard question's picture answers as its input does: Enter or a click
// on OK that only the drawing sees discards the card, a click on Cancel closes.
TEST_F(SocialMenusTest, TheDiscardQuestionsPictureAnswersOkAndCancel) {
    me->cards[3].SetKind(0);
    me->zone = kMainVillageZone;
    g_InventoryPanel.selection = 3;
    const struct {
        const char* name;
        bool enter;
        int x;
        bool sent;
    } cases[] = {{"Enter", true, 0, true}, {"OK", false, kOkX, true}, {"Cancel", false, kCancelX, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloseAllMenus();
        RecordAnew();
        Open(kMenuDiscardCard);
        // A step must come first, because the buttons have no place to be clicked until they are
        // laid out.
        Step();  // the buttons take their places
        clock.Advance(400);
        // Key and mouse are set by hand and followed by DrawMenus alone. Going through ClickAt or
        // PressEnter would let the input side answer first, and the drawing's own answer would not
        // be seen.
        g_KeyPressed[VK_RETURN] = c.enter ? 1 : 0;
        g_MouseX = c.x;
        g_MouseY = c.x ? kButtonY : 0;
        g_MouseClicked = c.x ? 1 : 0;
        DrawMenus();
        g_MouseClicked = 0;
        EXPECT_FALSE(IsMenuOpen(kMenuDiscardCard));
        EXPECT_EQ(g_KeyPressed[VK_RETURN], 0);
        ASSERT_EQ(Requests().size(), c.sent ? 1u : 0u);
        if (c.sent) {
            // The last byte is the selected card slot, 3.
            EXPECT_EQ(Requests()[0].body, (Body{55, 0, 3}));
        }
    }
}

TEST_F(SocialMenusTest, TheGuildRowInvitesOnlyForAMasterAndAGuildlessUser) {
    struct Case {
        int32_t myGuild;
        uint8_t myRank;
        int32_t theirGuild;
        bool sent;
        const char* box;
    };
    // Ranks 3 and 2 may invite and rank 1 may not. Rank 3 without a guild is refused just the
    // same, so the guild is checked as well as the rank. The last case has a proper inviter but a
    // user who is already in guild 9.
    const Case cases[] = {
        {5, 3, 0, true, "초대메세지를 보냈습니다"},
        {5, 2, 0, true, "초대메세지를 보냈습니다"},
        {5, 1, 0, false, "길마만 사용할수 있는 메뉴입니다"},
        {0, 3, 0, false, "길마만 사용할수 있는 메뉴입니다"},
        {5, 3, 9, false, "이미 길드에 가입되어 있습니다"},
    };
    Select(kOther);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        RecordAnew();
        g_MessageBox.open = false;
        CloseAllMenus();
        me->guildId = c.myGuild;
        me->guildRank = c.myRank;
        UserRow(kOther)->guildId = c.theirGuild;
        Open(kMenuUserAction);
        ClickRow(5);
        EXPECT_EQ(BoxText(), K(c.box));
        EXPECT_EQ(Bodies(), c.sent ? std::vector<Body>{Str({68, 1}, "acct7")} : std::vector<Body>{});
        // Unlike the trade and friend rows, this one leaves the menu open even after its request
        // went out.
        EXPECT_TRUE(IsMenuOpen(kMenuUserAction));
    }
}

TEST_F(SocialMenusTest, ANoteIsAskedForThenSentAsAMemo) {
    Select(kOther);
    Open(kMenuUserAction);
    ClickRow(3);
    EXPECT_TRUE(IsMenuOpen(kMenuNoteInput));
    // The note takes the place of the action menu rather than lying on top of it; the selected
    // user is kept, which is how the note knows its receiver.
    EXPECT_FALSE(IsMenuOpen(kMenuUserAction));
    ClickOk();  // empty: asked for, stays
    EXPECT_EQ(BoxText(), K("메시지를 입력해 주세요"));
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 20);
    EXPECT_TRUE(IsMenuOpen(kMenuNoteInput));
    g_MessageBox.open = false;
    // The %s must arrive as typed: a player's text is sent as data and is not taken for a format.
    SetTypedText("see you %s");
    PressEnter();
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].opcode, 37);
    EXPECT_EQ(Requests()[0].body, Str(Str({37}, "acct7"), "see you %s"));
    EXPECT_FALSE(IsMenuOpen(kMenuNoteInput));
}

TEST_F(SocialMenusTest, NoSelectedUserClosesTheMenuAtOnce) {
    // An empty selection, as when nobody was picked: the menu has no one to act on and closes on
    // its first step.
    g_SelectedUser = SelectedUser{};
    Open(kMenuUserAction);
    Step();
    EXPECT_FALSE(IsMenuOpen(kMenuUserAction));
}

// ---- the party questions

TEST_F(SocialMenusTest, ThePartyQuestionsAnswerTheServerOrKeepStill) {
    // Party 9, invited by the user in row 7. The join wish further down reads its user from the
    // same record.
    g_PartyInvitation = {9, kOther, "nick7"};
    // Set so that the refusal can be seen to reset the party to -1.
    me->partyId = 4;
    Open(kMenuPartyInvitation);
    ClickCancel();  // refused: sub 3 with the inviter, no party
    EXPECT_EQ(Bodies(), (std::vector<Body>{Body{57, 3, kOther, 0}}));
    EXPECT_EQ(me->partyId, -1);
    EXPECT_FALSE(IsMenuOpen(kMenuPartyInvitation));

    RecordAnew();
    // An old entry in the list: accepting empties the list, so members of an earlier party do not
    // mix with the new one.
    g_PartyList.AddUser("x", "x", 30);
    Open(kMenuPartyInvitation);
    PressEnter();  // accepted: sub 2, the party, the inviter's serial
    // 57 and 2, party 9 in two bytes, then the serial of row 7. 0x0102030405060708 + 7 ends in
    // 0x0F, and low byte first that is 0F 07 06 05 04 03 02 01.
    EXPECT_EQ(Bodies(), (std::vector<Body>{Body{57, 2, 9, 0, 0x0F, 7, 6, 5, 4, 3, 2, 1}}));
    EXPECT_EQ(Requests()[0].opcode, 57);
    EXPECT_EQ(g_PartyList.Count(), 0);

    RecordAnew();
    Open(kMenuPartyJoinWish);
    ClickCancel();  // refusing a join wish sends nothing
    EXPECT_TRUE(Requests().empty());
    Open(kMenuPartyJoinWish);
    ClickOk();
    EXPECT_EQ(Bodies(), (std::vector<Body>{Body{58, 2, kOther, 0}}));
    EXPECT_EQ(Requests()[0].opcode, 58);
}

TEST_F(SocialMenusTest, AnUnansweredKickVoteAgreesAfterTenSecondsOnTop) {
    g_SelectedUser.g_TargetAccountId = "acct8";
    g_SelectedUser.g_TargetNickname = "nick8";
    OpenMenu(kMenuKickVote);
    // One millisecond before the limit the vote is still open and nothing was sent; at exactly
    // 10000 it closes and agrees.
    clock.Advance(9999);
    Step();
    EXPECT_TRUE(IsMenuOpen(kMenuKickVote));
    EXPECT_TRUE(Requests().empty());
    clock.Advance(1);
    Step();
    EXPECT_FALSE(IsMenuOpen(kMenuKickVote));
    EXPECT_EQ(Bodies(), std::vector<Body>{Str({60, 2}, "acct8")});
    EXPECT_EQ(Requests()[0].opcode, 60);

    RecordAnew();
    OpenMenu(kMenuKickVote);
    // Silence and a refusal are different answers here: Cancel sends nothing, while letting the
    // time run out sends the same agreement as Enter.
    ClickCancel();  // no: nothing
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(IsMenuOpen(kMenuKickVote));
    OpenMenu(kMenuKickVote);
    PressEnter();  // yes: the same agreement
    EXPECT_EQ(Bodies(), std::vector<Body>{Str({60, 2}, "acct8")});

    RecordAnew();
    OpenMenu(kMenuKickVote);
    OpenMenu(kCoverMenu);  // under another menu the vote waits
    // Twice the limit passes under the cover menu without an answer, so a vote the player cannot
    // see is not decided for them.
    clock.Advance(20000);
    Step();
    EXPECT_TRUE(IsMenuOpen(kMenuKickVote));
    EXPECT_TRUE(Requests().empty());
}

TEST_F(SocialMenusTest, QuestionsTimeOutOnlyWhereTheyDo) {
    struct Case {
        int menu;
        bool closes;
    };
    // After the same ten seconds that end a kick vote, the timed notice closes while the join wish
    // and the friend question stay. None of them sends anything, so closing by time is not an
    // answer here.
    for (const Case c : {Case{kMenuTimedNotice, true}, Case{kMenuPartyJoinWish, false},
                         Case{kMenuFriendDelete, false}}) {
        SCOPED_TRACE(c.menu);
        ResetPopupMenus();
        OpenMenu(c.menu);
        clock.Advance(10000);
        Step();
        EXPECT_EQ(IsMenuOpen(c.menu), !c.closes);
        EXPECT_TRUE(Requests().empty());
    }
}

// Menus 27 and 39, which nothing opens yet: the dungeon question goes in as a
// party of one with fighting on; the plain arena exit goes to the village and
// puts the fighting flag back; Cancel does neither.
TEST_F(SocialMenusTest, TheDungeonQuestionGoesInAsAPartyOfOneAndTheArenaExitGoesHome) {
    // put back on every way out, an ASSERT's too
    struct Kept {
        MapInfo* map = g_MapInfo;
        int32_t fight = g_FightEnabled, fightSaved = g_FightEnabledSaved;
        int16_t cleared = g_MissionCleared;
        // The map installed below is a local variable, so the old pointer must be back before
        // anything outside this test reads g_MapInfo. A destructor does this even when an ASSERT
        // returns early.
        ~Kept() {
            g_MapInfo = map;
            g_FightEnabled = fight;
            g_FightEnabledSaved = fightSaved;
            g_MissionCleared = cleared;
        }
    } kept;
    MapInfo map;
    g_MapInfo = &map;
    constexpr int kDungeon = 777;  // no record: the change moves only the player
    g_DungeonQuestionZone = kDungeon;
    // Both flags start opposite to what entering sets, so the checks below show that they were
    // really changed.
    g_FightEnabled = 0;
    g_MissionCleared = 1;
    me->zone = kFieldZone;

    Open(kMenuDungeonEntry);
    ClickCancel();
    EXPECT_FALSE(IsMenuOpen(kMenuDungeonEntry));
    EXPECT_EQ(me->zone, kFieldZone);
    EXPECT_EQ(me->partyId, -1);

    Open(kMenuDungeonEntry);
    PressEnter();
    EXPECT_FALSE(IsMenuOpen(kMenuDungeonEntry));
    EXPECT_EQ(me->zone, kDungeon);
    // -2 marks the party of one; the list then holds just the local player.
    EXPECT_EQ(me->partyId, -2);
    ASSERT_EQ(g_PartyList.Count(), 1);
    EXPECT_EQ(g_PartyList.Entries()[0].key, g_localUserIndex);
    EXPECT_EQ(g_FightEnabled, 1);
    // The flag's value from before the entry is kept here, which is what the arena exit later puts
    // back.
    EXPECT_EQ(g_FightEnabledSaved, 0);
    EXPECT_EQ(g_MissionCleared, 0);

    me->partyId = 5;  // in a party already: the list stays as it is
    g_PartyList.Clear();
    Open(kMenuDungeonEntry);
    ClickOk();
    EXPECT_EQ(me->partyId, 5);
    EXPECT_EQ(g_PartyList.Count(), 0);

    Open(kMenuArenaExit);
    SetTypedText("typed");
    // Set by hand, so the 0 found in g_FightEnabled after the exit shows that the flag is taken
    // from the saved one.
    g_FightEnabledSaved = 0;
    PressEnter();
    EXPECT_FALSE(IsMenuOpen(kMenuArenaExit));
    EXPECT_EQ(me->zone, 0);
    EXPECT_EQ(g_FightEnabled, 0);
    // Text left in the input field is dropped when leaving the arena.
    EXPECT_STREQ(TypedText(), "");
    EXPECT_TRUE(Requests().empty());
}

TEST_F(SocialMenusTest, DeletingAFriendForgetsTheNameAndTellsTheServer) {
    // The user must be a friend before the menu opens, since row 6 is the delete row just for
    // friends; for others it is the close row.
    g_FriendList.AddNames("acct7", "nick7");
    Select(kOther);
    Open(kMenuUserAction);
    ClickRow(6);
    EXPECT_TRUE(IsMenuOpen(kMenuFriendDelete));
    ClickOk();
    // The name leaves the list on the OK, without waiting for the server; the request carries only
    // the account.
    EXPECT_EQ(g_FriendList.Count(), 0);
    EXPECT_EQ(Bodies(), std::vector<Body>{Str({54}, "acct7")});
    EXPECT_EQ(Requests()[0].opcode, 54);
}

TEST_F(SocialMenusTest, TheProbesLastLineIsTheLastThatSaysSomething) {
    // The entry is present even before any message was added, so a reader of the probe can rely on
    // finding it. Spaces in the line become underscores, which keeps the value in one piece.
    EXPECT_NE(SocialProbeText().find(" lastline="), std::string::npos);
    AddChatMessage(-1, "hello there", kChatPersonal, kChatTargetField);
    EXPECT_NE(SocialProbeText().find(" lastline=hello_there"), std::string::npos);
    // a mission zone's empty line does not hide it
    AddEmptyChatLine(kChatNormal, kChatTargetField);
    EXPECT_NE(SocialProbeText().find(" lastline=hello_there"), std::string::npos) << SocialProbeText();
}

// ---- 63 and 78

TEST_F(SocialMenusTest, TheNicknameRules) {
    GameData& data = *GameData::Instance();
    // GameData may not hold a name filter yet, so one is made and handed over to it; it is then
    // emptied, so that "evil" is the one forbidden word.
    if (!GameData::Instance()->GetNameFilter()) data.Held(GameData::kNameFilter) = OwnedHandle(MakeOwned<WordFilter>());
    GameData::Instance()->GetNameFilter()->Clear();
    GameData::Instance()->GetNameFilter()->AddWord("evil");
    struct Case {
        const char* typed;
        int16_t page, slot;
        NicknameAnswer answer;
        bool sent;
    };
    // A page or slot of -1 means there is no item to use, and the change is dropped without a box.
    // "evilHero" is refused because the forbidden word is part of it; the name need not match as a
    // whole.
    const Case cases[] = {
        {"", 1, 4, NicknameAnswer::AskForName, false},
        {"Hero", -1, 4, NicknameAnswer::Silent, false},
        {"Hero", 1, -1, NicknameAnswer::Silent, false},
        {"evilHero", 1, 4, NicknameAnswer::Refused, false},
        {"Hero", 1, 4, NicknameAnswer::Sent, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        RecordAnew();
        g_MessageBox = MessageBoxState{};
        g_SelectedItemPage = c.page;
        g_SelectedItemSlot = c.slot;
        EXPECT_EQ(AnswerNicknameChange(c.typed), c.answer);
        if (c.sent) {
            ASSERT_EQ(Requests().size(), 1u);
            EXPECT_EQ(Requests()[0].opcode, 102);
            // 102, then page 1 and slot 4 of the used item as two bytes each, low byte first, then
            // the name.
            EXPECT_EQ(Requests()[0].body, Str({102, 1, 0, 4, 0}, "Hero"));
        } else {
            EXPECT_TRUE(Requests().empty());
        }
        if (c.answer == NicknameAnswer::Refused) {
            EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 30);
            EXPECT_FALSE(g_MessageBox.closable);
        }
    }
    GameData::Instance()->GetNameFilter()->Clear();
}

TEST_F(SocialMenusTest, TheNicknameMenuIgnoresEnterAndClosesWhenItsItemLeaves) {
    // The item must lie exactly where the selection points and be of the pending kind, because the
    // menu watches that slot for as long as it is open.
    Put(1, 4, kNameItem);
    g_SelectedItemPage = 1;
    g_SelectedItemSlot = 4;
    g_PendingItemIndex = kNameItem;
    Open(kMenuNicknameInput);
    SetTypedText("Hero");
    // Enter does not confirm a nickname: nothing is sent and the menu stays, and the click on OK
    // is what sends it.
    PressEnter();
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(IsMenuOpen(kMenuNicknameInput));
    clock.Advance(400);
    ClickAt(320, 478);  // OK at (305, 468)
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_TRUE(IsMenuOpen(kMenuNicknameInput));  // stays after its request
    // An emptied slot closes the menu on the next step, so a name cannot be confirmed for an item
    // that is gone.
    me->inventory[1][4].Reset();
    Step();
    EXPECT_FALSE(IsMenuOpen(kMenuNicknameInput));
}

TEST_F(SocialMenusTest, AShoutIsAskedForFilteredOrSentAndAPressOutsideCloses) {
    GameData& data = *GameData::Instance();
    if (!GameData::Instance()->GetChatFilter()) data.Held(GameData::kChatFilter) = OwnedHandle(MakeOwned<WordFilter>());
    GameData::Instance()->GetChatFilter()->Clear();
    GameData::Instance()->GetChatFilter()->AddWord("rude");
    // The place of the item that pays for the shout; it goes into the request as page 2 and slot
    // 9, ahead of the text.
    g_MessageItemPage = 2;
    g_MessageItemSlot = 9;
    Open(kMenuShout);
    ClickOk();
    EXPECT_EQ(BoxText(), K("메시지를 입력해 주세요"));
    EXPECT_TRUE(IsMenuOpen(kMenuShout));
    g_MessageBox.open = false;
    // A filtered shout closes the menu and drops the text, while an empty one above only asked for
    // a message and stayed open.
    SetTypedText("so rude");
    PressEnter();
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(IsMenuOpen(kMenuShout));
    EXPECT_STREQ(TypedText(), "");
    Open(kMenuShout);
    SetTypedText("hello all");
    PressEnter();
    EXPECT_EQ(Bodies(), std::vector<Body>{Str({38, 2, 0, 9, 0}, "hello all")});
    EXPECT_EQ(Requests()[0].opcode, 38);
    Open(kMenuShout);
    // A point outside the panel. The button is held down and not released, as the menu already
    // closes on the press.
    g_MouseX = 100;
    g_MouseY = 100;
    g_MouseDown = 1;
    Step();
    g_MouseDown = 0;
    EXPECT_FALSE(IsMenuOpen(kMenuShout));
    // The filter stays in GameData after this test, so its word is taken out again.
    GameData::Instance()->GetChatFilter()->Clear();
}

}  // namespace

namespace {

// Draws the user action menu, the party list with its window, and a whisper in
// the field log from the sample game folder into picture files (PPM) to look
// at (TB_SHOT + "-<name>.ppm"). Run on purpose:
//   TB_SHOT=/tmp/social test_social --gtest_also_run_disabled_tests --gtest_filter='*ForPictures*'
TEST_F(SocialMenusTest, DISABLED_DrawTheSocialMenusForPictures) {
    // Without TB_SHOT there is no place to write to, and the test stops here before drawing
    // anything.
    const std::string shot = ScreenPicture::ShotPath();
    ASSERT_FALSE(shot.empty());
    ScreenPicture picture;
    LayoutChatLogs();
    const auto write = [&](const std::string& name) { EXPECT_TRUE(picture.Write(shot + "-" + name + ".ppm")) << name; };
    // Each picture starts from a plain page of 800 by 600, so nothing of the picture before it
    // shows through.
    const auto clear = [] { std::fill(g_DrawPixels, g_DrawPixels + 800 * 600, MakeColor16(40, 60, 90)); };

    // the user action menu over a friend, the mouse on the party row
    g_FriendList.AddNames("acct7", "nick7");
    Select(kOther);
    OpenMenu(kMenuUserAction);
    g_MouseX = 400;
    g_MouseY = UserMenuRowY(4) + 5;
    clear();
    DrawMenus();
    write("user-action-menu");

    // the party list with two parties, and the window of the first
    CloseAllMenus();
    for (const int row : {kOther, kThird}) {
        // The party's number is made equal to the row of its leader, so the titles added to the
        // board below under 7 and 8 belong to these two parties.
        UserRow(row)->partyId = static_cast<int16_t>(row);
        UserRow(row)->partyRole = 1;
        UserRow(row)->level = static_cast<int8_t>(row * 3);
    }
    g_PartyBoard.AddIndexName(kOther, "Dungeon run");
    g_PartyBoard.AddIndexName(kThird, "Fishing club");
    OpenMenu(kMenuPartyList);
    g_MouseX = 300;
    g_MouseY = 180;
    clear();
    DrawMenus();
    write("party-list");
    // The window shows the party named here, so it must be set before the window opens.
    g_PartyMenuId = kOther;
    OpenMenu(kMenuPartyWindow);
    clear();
    DrawMenus();
    write("party-window");

    // the dungeon question, on top
    CloseAllMenus();
    OpenMenu(kMenuDungeonEntry);
    ProcessMenuInput();  // lays its buttons out
    clear();
    DrawMenus();
    write("dungeon-question");

    // a whisper in the field log
    CloseAllMenus();
    clear();
    g_ChatMode = 0;
    GAME_SUN = kStateZone;
    // A whisper as the server sends it: 41, the sender's row 7 in two bytes, the nickname with its
    // length 5, two more bytes, then the text with its length. It goes through the dispatcher, so
    // the line gets its look on the same path as in play.
    std::vector<uint8_t> whisper = {41, kOther, 0, 5, 0, 'n', 'i', 'c', 'k', '7', 0, 0};
    const std::string text = "see you at the gate";
    whisper.push_back(static_cast<uint8_t>(text.size()));
    // The high byte of the length is fixed at 0, which holds for texts under 256 bytes; this one
    // has 19.
    whisper.push_back(0);
    whisper.insert(whisper.end(), text.begin(), text.end());
    DispatchGameMessage(whisper);
    GetChatLog(ChatLogId::kField).Draw(true);
    write("whisper");
}

// The field HUD's daily battle bonus box with the sample game folder's
// interface sheet, while a count runs and once the day's twenty are played
// (TB_SHOT + "-<name>.ppm"). Run on purpose:
//   TB_SHOT=/tmp/hud test_social --gtest_also_run_disabled_tests --gtest_filter='*DailyBattleBoxForPictures*'
TEST(DailyBattleBoxScene, DISABLED_DrawTheDailyBattleBoxForPictures) {
    const std::string shot = ScreenPicture::ShotPath();
    ASSERT_FALSE(shot.empty());
    ScreenPicture picture;
    // The box depends on the event settings, so a set of its own is handed to GameData for the
    // drawing and removed at the end.
    GameData::Instance()->SetEventSettings(MakeOwned<EventSettings>());
    GameData::Instance()->GetEventSettings()->SetAlternate();  // byte 3 set
    UiState ui;
    // 7 shows a running count and 20 the finished day; the page is painted over each time, so the
    // second picture keeps nothing of the first.
    for (const auto& [battles, name] : {std::pair{7, "daily-battles"}, std::pair{20, "daily-battles-done"}}) {
        std::fill(g_DrawPixels, g_DrawPixels + 800 * 600, MakeColor16(60, 90, 60));
        ui.dailyBattleCount = battles;
        ui.DrawDailyBattleEventBox(0);
        EXPECT_TRUE(picture.Write(shot + "-" + name + ".ppm")) << name;
    }
    GameData::Instance()->SetEventSettings(nullptr);
}

}  // namespace
