// The guild window (state 19) and its dialogs 42, 43, 49 on the sample
// folder's "Guild.spr": which click sends which request, byte for byte, the
// page gates and stacks, the refusals and the mark editor.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/social/GuildInfoCard.h"
#include "app/social/GuildMarkEditor.h"
#include "app/social/GuildWindow.h"
#include "items/ItemMenuFixture.h"
#include "media/Draw16.h"
#include "platform/TextCodec.h"
#include "ui/WordFilter.h"
#include "world/GuildState.h"
#include "support/WorldResets.h"

namespace {

constexpr int kOkX = 380, kCancelX = 470, kButtonY = 395;
// Eight different bytes, so a wrong order or a lost byte shows in a compared body: U64Body writes
// them as 08 07 06 05 04 03 02 01.
constexpr uint64_t kSerial = 0x0102030405060708ull;

// The expected texts are written in UTF-8 here but the message box holds code page 949, so they
// are converted before comparing.
std::string K(const char* utf8) { return plat::Utf8ToCp949(utf8); }

// A request of one type byte and a 32-bit value, low byte first: U32Body(24, 120) is 24, 120, 0,
// 0, 0.
Body U32Body(uint8_t type, uint32_t v) {
    return {type, static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}
// The head may hold more than the type: U64Body({30, 1}, 2) is 30, 1, 2 and seven zeros.
Body U64Body(Body head, uint64_t v) {
    for (int i = 0; i < 8; ++i) head.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return head;
}

// Each test starts in the open guild window with a guildless player whose level and money are
// enough to found a guild. It sets the section and rows by hand, runs a frame through Click, and
// then compares the recorded request bodies, the message box text and the window's state.
class GuildWindowTest : public ItemMenuFixture {
protected:
    GuildWindowTest() : ItemMenuFixture("") {}
    // TB_GAME_DIR must be set to the sample folder before the run. The working directory moves
    // there before the window opens, since the window's pictures are found from it, and back_
    // keeps the old one for TearDown.
    void SetUp() override {
        ItemMenuFixture::SetUp();
        back_ = std::filesystem::current_path();
        std::filesystem::current_path(std::getenv("TB_GAME_DIR"));
        RegisterGuildMenus();
        ResetGuildState();
        ResetGuildWindow();
        me->guildId = 0;
        me->guildRank = 0;
        me->level = 20;
        me->money = 5000000;
        OpenGuildWindow();
        GAME_SUN = kStateGuildWindow;
        UpdateGuildWindow();  // the page clock starts here
        clock.Advance(1000);
        // Whatever was sent up to here is dropped, so Bodies() holds just what the test itself
        // causes.
        RecordAnew();
    }
    void TearDown() override {
        ResetGuildState();
        ResetGuildWindow();
        g_SingleModeSprite.Release();
        // The filters live in GameData and outlast a test, so words added by Filter() are removed
        // here; a filter that was not made yet is null and is passed over.
        if (GameData::Instance()->GetNameFilter()) GameData::Instance()->GetNameFilter()->Clear();
        if (GetSymbolFilter()) GetSymbolFilter()->Clear();
        std::filesystem::current_path(back_);
        ItemMenuFixture::TearDown();
    }
    // One frame of the window with a click (release) at the point.
    void Click(int x, int y, int advanceMs = 400) {
        // The default of 400 ms is shorter than the second the page buttons ask for, so tests that
        // turn pages pass their own time.
        clock.Advance(advanceMs);
        g_MouseX = x;
        g_MouseY = y;
        g_MouseClicked = 1;
        UpdateGuildWindow();
        // The release and the position are taken back, so a later frame run directly through
        // UpdateGuildWindow does not repeat the click.
        g_MouseClicked = 0;
        g_MouseX = g_MouseY = 0;
    }
    void Section(int8_t section) { g_GuildWindow.section = section; }
    // Fills a row directly, as if a page from the server had brought it; the id is what kick,
    // appoint and accept requests carry.
    void Member(int i, const char* name, uint8_t rank, uint64_t id = kSerial) {
        GuildRow& row = g_GuildWindow.rows[i];
        std::snprintf(row.name, sizeof row.name, "%s", name);
        row.rank = rank;
        row.userId = id;
    }
    void InGuild(int32_t id, uint8_t rank) {
        me->guildId = id;
        me->guildRank = rank;
    }
    // Gives the wanted word filter, emptied, and makes it first if GameData holds none. It is
    // fetched again after being made, and GameData stays its owner. A kind other than the name
    // filter gives the symbol filter.
    static WordFilter& Filter(GameData::Member kind) {
        GameData& data = *GameData::Instance();
        WordFilter* f = kind == GameData::kNameFilter ? GameData::Instance()->GetNameFilter() : GetSymbolFilter();
        if (!f) {
            data.Held(kind) = OwnedHandle(MakeOwned<WordFilter>());
            f = kind == GameData::kNameFilter ? GameData::Instance()->GetNameFilter() : GetSymbolFilter();
        }
        f->Clear();
        return *f;
    }
    // Joins the box's lines, since a long text may be spread over several; a closed box gives an
    // empty string, so one comparison covers both the text and whether it is open.
    std::string Box() const {
        std::string all;
        if (g_MessageBox.open)
            for (const auto& line : g_MessageBox.lines) all += line;
        return all;
    }

    std::filesystem::path back_;
};

// ---- the game menu's entry

TEST_F(GuildWindowTest, TheMenuEntryOpensTheListWithoutAGuildAndTheOwnPageWithOne) {
    GAME_SUN = kStateZone;
    // A leftover entry, there to show that entering the window empties the list before the
    // server's answer comes.
    g_GuildWindow.list[2].guildId = 9;
    std::snprintf(g_GuildWindow.list[2].name, kGuildNameBytes, "old");
    EnterGuildWindow();
    EXPECT_EQ(GAME_SUN, kStateGuildWindow);
    EXPECT_EQ(g_GuildWindow.section, kGuildSectionList);
    EXPECT_TRUE(g_GuildWindow.list[2].Empty());
    EXPECT_EQ(Bodies(), std::vector<Body>{U32Body(24, 0)});

    RecordAnew();
    InGuild(44, kGuildRankMember);
    // An edit left open from an earlier visit must not survive entering again.
    g_GuildWindow.editingNotice = 1;
    EnterGuildWindow();
    EXPECT_EQ(g_GuildWindow.section, kGuildSectionMine);
    EXPECT_EQ(g_GuildWindow.selectedGuild, 44);
    EXPECT_EQ(g_GuildWindow.editingNotice, 0);
    // With a guild the window asks for the guild's own record (51, guild 44) instead of the list
    // (24).
    EXPECT_EQ(Bodies(), std::vector<Body>{U32Body(51, 44)});
}

TEST_F(GuildWindowTest, EscapeAndTheCloseButtonReturnToTheZone) {
    g_KeyPressed[VK_ESCAPE] = 1;
    UpdateGuildWindow();
    EXPECT_EQ(GAME_SUN, kStateZone);
    GAME_SUN = kStateGuildWindow;
    Click(750, 575);
    EXPECT_EQ(GAME_SUN, kStateZone);
}

// ---- section 1

TEST_F(GuildWindowTest, ListPagesAreGatedBySecondAndNeverAskBelowGuildOne) {
    Section(kGuildSectionList);
    // Going back from 4 stops at 1 instead of passing below it. From 1 the next page moves the
    // cursor to 7, and its request names 8.
    g_GuildWindow.listCursor = 4;
    Click(226, 566);  // previous
    EXPECT_EQ(g_GuildWindow.listCursor, 1);
    Click(286, 566, 500);  // next within the second: refused
    // 500 ms after the accepted click was too early; 600 more make 1100. The refused click did not
    // restart the wait, or this one would be refused too.
    Click(286, 566, 600);
    EXPECT_EQ(Bodies(), (std::vector<Body>{U32Body(24, 1), U32Body(24, 8)}));
    EXPECT_EQ(g_GuildWindow.listCursor, 7);
}

TEST_F(GuildWindowTest, SearchTakesDigitsOnly) {
    Section(kGuildSectionList);
    // One letter among the digits refuses the whole text; it is not cut down to 12.
    SetTypedText("12a");
    Click(720, 520);
    EXPECT_EQ(Box(), "_TEXT_MSGBOX_INPUT_ONLY_NUMBER__");  // the fixture shows this key as itself
    EXPECT_TRUE(Bodies().empty());
    g_MessageBox = MessageBoxState{};
    SetTypedText("120");
    Click(720, 520, 1000);
    EXPECT_EQ(Bodies(), std::vector<Body>{U32Body(24, 120)});
    EXPECT_EQ(g_GuildWindow.listCursor, 120);
    EXPECT_STREQ(TypedText(), "");
}

TEST_F(GuildWindowTest, JoinAppliesOnlyWithoutAGuildToARealGuild) {
    Section(kGuildSectionList);
    GuildListSlot& slot = g_GuildWindow.list[1];
    std::snprintf(slot.name, kGuildNameBytes, "Owls");
    const int x = GuildEntryX(1) + 150, y = GuildEntryY(1) + 120;
    // The slot has a name to show but no real guild id, so the click is answered with a box and no
    // request.
    slot.guildId = -1;
    Click(x, y);
    EXPECT_EQ(Box(), K("길드를 선택하세요"));
    slot.guildId = 33;
    // The same slot with a real id still sends nothing while the player is in a guild; once
    // guildless, the same click sends 26 with guild 33.
    InGuild(5, kGuildRankMember);
    Click(x, y);
    EXPECT_TRUE(Bodies().empty());
    InGuild(0, 0);
    Click(x, y);
    EXPECT_EQ(Bodies(), std::vector<Body>{U32Body(26, 33)});
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 30);
    EXPECT_EQ(g_GuildWindow.selectedGuild, 33);
}

TEST_F(GuildWindowTest, InfoAsksForTheGuildAndOpensItsCardOnce) {
    Section(kGuildSectionList);
    GuildListSlot& slot = g_GuildWindow.list[0];
    std::snprintf(slot.name, kGuildNameBytes, "Owls");
    slot.guildId = 12;
    Click(GuildEntryX(0) + 90, GuildEntryY(0) + 120);
    // The second click finds the card open already, so one request is expected for two clicks.
    Click(GuildEntryX(0) + 90, GuildEntryY(0) + 120);
    EXPECT_EQ(Bodies(), std::vector<Body>{U32Body(51, 12)});
    EXPECT_TRUE(IsMenuOpen(kMenuGuildInfo));
}

// ---- sections 2 and 3

TEST_F(GuildWindowTest, TheJoinRequestTabWaitsForItsPageOnlyForMasters) {
    InGuild(4, kGuildRankMember);
    Click(350, 40);
    EXPECT_EQ(Box(), K("길드마스터나 부마스터만 사용할 수 있습니다"));
    EXPECT_TRUE(Bodies().empty());
    InGuild(4, kGuildRankSubMaster);
    Click(350, 40);
    EXPECT_EQ(g_GuildWindow.section, kGuildSectionJoinRequests);
    // The fade state and a box that cannot be closed hold the player back until the requested page
    // arrives.
    EXPECT_EQ(GAME_SUN, kStateFade);
    EXPECT_FALSE(g_MessageBox.closable);
    EXPECT_EQ(Bodies(), std::vector<Body>{U32Body(29, 0)});
}

TEST_F(GuildWindowTest, OfflineTheTabsWaitForNothing) {
    InGuild(4, kGuildRankMaster);
    // Without a connection no answer could end the wait, so the tab changes at once with neither
    // the fade nor the box.
    sent->SetGameServerConnected(false);
    Click(350, 40);
    EXPECT_EQ(g_GuildWindow.section, kGuildSectionJoinRequests);
    EXPECT_EQ(GAME_SUN, kStateGuildWindow);
    EXPECT_FALSE(g_MessageBox.open);
}

TEST_F(GuildWindowTest, RowPagesRememberAtMost199KeysForGoingBack) {
    InGuild(4, kGuildRankMaster);
    Section(kGuildSectionMembers);
    // With 198 keys stored there is room for one more: key 50 goes to index 198 and the depth
    // becomes 199. Key 70 then finds the stack full and is not kept, though the page is still
    // asked for. Going back takes the depth to 198 and asks with the key at that index, 50.
    g_GuildWindow.pageDepth = 198;
    g_GuildWindow.nextKey = 50;
    g_GuildWindow.listCursor = 63;
    Click(286, 566, 1000);
    EXPECT_EQ(g_GuildWindow.pageDepth, 199);
    EXPECT_EQ(g_GuildWindow.pageKeys[198], 50);
    g_GuildWindow.nextKey = 70;
    Click(286, 566, 1000);
    EXPECT_EQ(g_GuildWindow.pageDepth, 199) << "a full stack still goes forward";
    Click(226, 566, 1000);
    EXPECT_EQ(g_GuildWindow.pageDepth, 198);
    // Both forward requests carry 64, the cursor 63 plus one; the backward one carries the stored
    // key.
    EXPECT_EQ(Bodies(), (std::vector<Body>{U32Body(31, 64), U32Body(31, 64), U32Body(31, 50)}));
}

TEST_F(GuildWindowTest, TheMasterKicksMembersAndMustDismissASubMasterFirst) {
    InGuild(4, kGuildRankMaster);
    Section(kGuildSectionMembers);
    // The sub master keeps the default id kSerial and the member gets 77, so each recorded body
    // shows which row it was meant for.
    Member(0, "sub", kGuildRankSubMaster);
    Member(1, "mem", kGuildRankMember, 77);
    const int y0 = kGuildRowY0 + 10, y1 = kGuildRowY0 + kGuildRowStep + 10;
    Click(350, y0);
    EXPECT_EQ(Box(), K("강퇴할 수 없는 길드원입니다"));
    EXPECT_TRUE(Bodies().empty());
    Click(350, y1);
    // The row empties on the click itself, without waiting for the server to confirm the kick.
    EXPECT_TRUE(g_GuildWindow.rows[1].Empty());
    Click(430, y0);  // dismiss
    EXPECT_EQ(g_GuildWindow.rows[0].rank, kGuildRankMember);
    Click(430, y0);  // appoint again
    EXPECT_EQ(g_GuildWindow.rows[0].rank, kGuildRankSubMaster);
    // Kick is 32, dismiss 47 and appoint 46. The first click, on the sub master, left no trace
    // here; after the dismissal the same button appoints.
    EXPECT_EQ(Bodies(), (std::vector<Body>{U64Body({32}, 77), U64Body({47}, kSerial), U64Body({46}, kSerial)}));
}

TEST_F(GuildWindowTest, ASubMasterGetsNoKickOrAppointReactions) {
    InGuild(4, kGuildRankSubMaster);
    Section(kGuildSectionMembers);
    Member(0, "mem", kGuildRankMember);
    Click(350, kGuildRowY0 + 10);
    Click(430, kGuildRowY0 + 10);
    EXPECT_TRUE(Bodies().empty());
    // The buttons are simply dead for a sub master: not even the refusal box appears that a master
    // gets when kicking a sub master.
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_FALSE(g_GuildWindow.rows[0].Empty());
}

TEST_F(GuildWindowTest, ApplicantsAreAcceptedRejectedAndClearedAll) {
    InGuild(4, kGuildRankMaster);
    Section(kGuildSectionJoinRequests);
    Member(0, "a", 0, 1);
    Member(1, "b", 0, 2);
    Click(350, kGuildRowY0 + 10);
    Click(430, kGuildRowY0 + kGuildRowStep + 10);
    // Accept and reject share type 30 and differ in the second byte, 1 or 2; the applicant's id
    // follows.
    EXPECT_EQ(Bodies(), (std::vector<Body>{U64Body({30, 1}, 1), U64Body({30, 2}, 2)}));
    EXPECT_TRUE(g_GuildWindow.rows[0].Empty() && g_GuildWindow.rows[1].Empty());

    Click(430, 575);  // delete all with an empty first row: nothing opens
    EXPECT_FALSE(IsMenuOpen(kMenuGuildJoinListClear));
    Open(kMenuGuildJoinListClear);  // and the question over an emptied list only closes
    PressEnter();
    EXPECT_FALSE(IsMenuOpen(kMenuGuildJoinListClear));
    // Still the two answers from above: an empty first row stops the button, and Enter over an
    // emptied list closes the question without sending.
    EXPECT_EQ(Bodies().size(), 2u);
    Member(0, "c", 0, 3);
    g_MessageBox = MessageBoxState{};
    Click(430, 575);
    ASSERT_TRUE(IsMenuOpen(kMenuGuildJoinListClear));
    RecordAnew();
    PressEnter();
    EXPECT_FALSE(IsMenuOpen(kMenuGuildJoinListClear));
    EXPECT_TRUE(g_GuildWindow.rows[0].Empty());
    // Clearing the list is one request without a body beyond its type, not one rejection for each
    // row.
    EXPECT_EQ(Bodies(), std::vector<Body>{{95}});
}

// ---- section 4 and menu 42

TEST_F(GuildWindowTest, TheCreationRulesInTheirOrder) {
    Filter(GameData::kNameFilter).AddWord("evil");
    struct Case {
        const char* name;
        int8_t level;
        int64_t money;
        int32_t guild;
        const char* box;
        bool staysOpen, sends;
    };
    // Rows 2 and 3 break more than one rule, so their box shows which check comes first: a
    // forbidden name before level 5, level 9 before the missing money. The limits themselves pass:
    // level 10 and 1000000 are enough, while 999999 is one short. An empty name alone keeps the
    // dialog open.
    const Case cases[] = {
        {"", 20, 5000000, 0, "길드 이름을 입력하세요", true, false},
        {"evil", 5, 0, 0, "사용할 수 없는 이름입니다", false, false},
        {"Owls", 9, 0, 0, "길드는 다음 레벨부터 만들 수 있습니다 10", false, false},
        {"Owls", 10, 999999, 0, "길드를 만들려면 1000000투보가 필요합니다", false, false},
        {"Owls", 10, 1000000, 3, "이미 길드에 가입되어 있습니다", false, false},
        {"Owls", 10, 1000000, 0, "서버의 응답을 기다리고 있습니다", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::to_string(c.level));
        // The first row leaves its dialog open and the rows leave boxes behind, so everything a
        // row reads is put back before the next one.
        ResetPopupMenus();
        RecordAnew();
        g_MessageBox = MessageBoxState{};
        GAME_SUN = kStateGuildWindow;
        me->level = c.level;
        me->money = c.money;
        me->guildId = c.guild;
        SetTypedText(c.name);
        Open(kMenuGuildCreate);
        PressEnter();
        EXPECT_EQ(Box(), K(c.box));
        EXPECT_EQ(IsMenuOpen(kMenuGuildCreate), c.staysOpen);
        EXPECT_EQ(Bodies().size(), c.sends ? 1u : 0u);
        EXPECT_EQ(GAME_SUN, c.sends ? kStateFade : kStateGuildWindow);
    }
}

TEST_F(GuildWindowTest, AnUntouchedEditorSendsBlackPixelsAndTheTwoNameColours) {
    g_GuildMarkEditor.nameColour = 0xF800;
    g_GuildMarkEditor.outlineColour = 0x001F;
    g_GuildMarkEditor.paintColour = 0x07E0;
    SetTypedText("Owls");
    Open(kMenuGuildCreate);
    ClickAt(kOkX, kButtonY);
    ASSERT_EQ(Bodies().size(), 1u);
    Body expected = {25, 4, 0, 'O', 'w', 'l', 's'};
    // 450 zero bytes are 15 by 15 pixels of 2 bytes each, all black. The name colour 0xF800
    // follows as 00 F8 and the outline colour 0x001F as 1F 00; the paint colour is not sent.
    expected.insert(expected.end(), 450, 0);
    for (uint8_t b : {0x00, 0xF8, 0x1F, 0x00}) expected.push_back(b);
    EXPECT_EQ(Bodies()[0], expected);
    EXPECT_FALSE(IsMenuOpen(kMenuGuildCreate));
    EXPECT_STREQ(TypedText(), "");
}

TEST_F(GuildWindowTest, CancelClosesTheDialogsAndLeaveWaitsForItsReply) {
    Open(kMenuGuildLeave);
    ClickAt(kCancelX, kButtonY);
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_TRUE(Bodies().empty());
    Open(kMenuGuildLeave);
    PressEnter();
    EXPECT_EQ(Bodies(), std::vector<Body>{{28}});
    EXPECT_EQ(GAME_SUN, kStateFade);
    // Leaving holds the screen with a very long countdown, as the server's reply is meant to end
    // the wait.
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 50000);
}

TEST_F(GuildWindowTest, TheEditorPaintsClearsAndThePreviewSkipsTransparentCells) {
    g_GuildMarkEditor.paintColour = 0x1234;
    // An editor cell is 6 pixels wide and high, so +3 lands in its middle. Column 2, row 1 is x 90
    // and y 128, stored at index 1 * 15 + 2 = 17.
    g_MouseX = 75 + 6 * 2 + 3;  // column 2, row 1
    g_MouseY = 119 + 6 * 1 + 3;
    g_MouseDown = 1;
    DrawMarkEditor(75, 119, 1);
    g_MouseDown = 0;
    EXPECT_EQ(g_GuildMarkEditor.pixels[1 * 15 + 2], 0x1234);
    // The right button does not paint black but marks the cell transparent, a value the preview
    // below treats differently.
    g_RightDown = 1;
    g_MouseX += 6;  // column 3
    DrawMarkEditor(75, 119, 1);
    g_RightDown = 0;
    EXPECT_EQ(g_GuildMarkEditor.pixels[1 * 15 + 3], kMarkTransparent);

    // The background is neither black nor the painted colour, so a skipped cell, an untouched
    // black cell and a painted one can be told apart. With 0 as last argument a cell is drawn as a
    // single pixel.
    page_.assign(800 * 600, 0x5555);
    DrawMarkEditor(56, 119, 0);
    EXPECT_EQ(At(56 + 2, 119 + 1), 0x1234);
    EXPECT_EQ(At(56 + 3, 119 + 1), 0x5555) << "a transparent cell is not drawn";
    EXPECT_EQ(At(56, 119), 0);
}

TEST_F(GuildWindowTest, PickersReadThePageAndFollowAHeldButtonOverTheirPalette) {
    page_.assign(800 * 600, 0);
    // Each index is y * 800 + x of a picker's starting point: (67, 230), (235, 231) and (423,
    // 519). Three different values show that each picker reads its own point into its own colour.
    page_[230 * 800 + 67] = 0x00AA;
    page_[231 * 800 + 235] = 0x00BB;
    page_[519 * 800 + 423] = 0x00CC;
    DrawColourPickers();
    EXPECT_EQ(g_GuildMarkEditor.paintColour, 0x00AA);
    EXPECT_EQ(g_GuildMarkEditor.nameColour, 0x00BB);
    EXPECT_EQ(g_GuildMarkEditor.outlineColour, 0x00CC);
    EXPECT_EQ(At(67 + 1, 230), MakeColor16(255, 255, 255)) << "the cross leaves a gap at the point";

    g_MouseDown = 1;
    // Palette cells repeat every 18 pixels from (61, 226), so this is column 4, row 10 and 5
    // pixels into the cell: (138, 411).
    g_MouseX = 61 + 18 * 4 + 5;
    g_MouseY = 226 + 18 * 10 + 5;
    DrawColourPickers();
    EXPECT_EQ(g_GuildMarkEditor.pickerX[0], g_MouseX);
    EXPECT_EQ(g_GuildMarkEditor.pickerY[0], g_MouseY);
    g_MouseX = 61 + 18 * 4 + 14;  // the gap between cells moves nothing
    DrawColourPickers();
    g_MouseDown = 0;
    EXPECT_EQ(g_GuildMarkEditor.pickerX[0], 61 + 18 * 4 + 5);
    // The second picker stays where it was: a held button moves the picker whose palette is under
    // the mouse.
    EXPECT_EQ(g_GuildMarkEditor.pickerX[1], 235);
}

// ---- section 5

TEST_F(GuildWindowTest, NoticeEditsSendFilteredTextOrRestoreTheOldOne) {
    InGuild(44, kGuildRankMaster);
    Section(kGuildSectionMine);
    g_GuildWindow.selectedGuild = 44;
    g_GuildWindow.record.notice = "old";
    Filter(GameData::kSymbolFilter).AddWord("#");

    // The same click starts and ends the edit. Starting empties the shown notice but keeps the old
    // text aside, which is what an end with nothing typed brings back.
    Click(200, 360);  // start
    EXPECT_EQ(g_GuildWindow.editingNotice, 1);
    EXPECT_EQ(g_GuildWindow.record.notice, "");
    Click(200, 360);  // end with nothing typed
    EXPECT_EQ(g_GuildWindow.record.notice, "old");
    EXPECT_TRUE(Bodies().empty());

    Click(200, 360);
    // The symbol filter refuses the text for its '#'. Unlike an end without typing, this does not
    // bring the old notice back.
    SetTypedText("a#b");
    Click(200, 360);
    EXPECT_EQ(g_GuildWindow.record.notice, "") << "a refused text leaves the field empty";
    EXPECT_TRUE(Bodies().empty());

    Click(200, 360);
    SetTypedText("hi");
    Click(200, 360);
    EXPECT_EQ(g_GuildWindow.record.notice, "hi");
    // 52 with 1 for the notice, then the length 2 as two bytes and the text. The shown notice
    // changes without waiting for an answer.
    EXPECT_EQ(Bodies(), (std::vector<Body>{{52, 1, 2, 0, 'h', 'i'}}));

    Click(200, 450);  // the message edit is its own
    EXPECT_EQ(g_GuildWindow.editingMessage, 1);
    // While the message is being edited, a click on the notice does not start a second edit.
    Click(200, 360);
    EXPECT_EQ(g_GuildWindow.editingNotice, 0) << "no notice edit while the message is edited";
}

TEST_F(GuildWindowTest, OnlyTheMasterEditsAndLeavingAsksFirst) {
    InGuild(44, kGuildRankMember);
    Section(kGuildSectionMine);
    g_GuildWindow.selectedGuild = 44;
    Click(200, 360);
    EXPECT_EQ(g_GuildWindow.editingNotice, 0);
    // Leaving is open to a plain member too, but through the question, so this click alone sends
    // nothing.
    Click(430, 560);
    EXPECT_TRUE(IsMenuOpen(kMenuGuildLeave));
}

}  // namespace
