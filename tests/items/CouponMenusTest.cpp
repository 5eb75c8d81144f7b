// The coupon inputs 79, 93, 94 and 95: what OK sends, byte for byte, and
// which typed texts and full boxes keep it from sending.
#include "app/items/CouponMenus.h"
#include "items/ItemMenuFixture.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kFiller = 300;

// Each menu's OK and cancel, inside their rectangles.
struct Buttons {
    int menu, okX, okY, cancelX;
};
// Cancel has no height of its own, as it is clicked at the height of OK. A new menu needs a row
// here, because ButtonsOf falls back to the first row for a number it does not find.
constexpr Buttons kButtons[] = {{79, 350, 490, 450}, {93, 410, 390, 500}, {94, 400, 387, 500}, {95, 400, 376, 500}};
const Buttons& ButtonsOf(int menu) {
    for (const Buttons& b : kButtons)
        if (b.menu == menu) return b;
    return kButtons[0];
}

// The expected texts are written in UTF-8 here but compared in code page 949, so each goes through
// this first.
std::string K(const char* utf8) { return plat::Utf8ToCp949(utf8); }

class CouponMenusTest : public ItemMenuFixture {
protected:
    CouponMenusTest() : ItemMenuFixture(ItemRecord(kFiller)) {}
    void SetUp() override {
        ItemMenuFixture::SetUp();
        RegisterCouponMenus();
        // The message list is shared by the whole program and SystemText reads its first entry, so
        // a message left by another test would be taken for this one's.
        GetSystemMessageList().Clear();
    }
    void TearDown() override {
        GetSystemMessageList().Clear();
        ItemMenuFixture::TearDown();
    }
    // Starts each case afresh: menus closed, message box blank, and the record of sent bodies
    // begun anew, so the checks see only what this opening leads to. The text is set last, once
    // the menu is open.
    void OpenWithText(int menu, const std::string& typed) {
        CloseAllMenus();
        g_MessageBox = MessageBoxState{};
        RecordAnew();
        OpenCouponMenu(menu);
        clock.Advance(400);
        SetTypedText(typed);
    }
    void ClickOk(int menu) { ClickAt(ButtonsOf(menu).okX, ButtonsOf(menu).okY); }
    void FillInventory() {
        for (int p = 0; p < kInventoryPages; ++p)
            for (int s = 0; s < kInventoryPageSize; ++s) Put(p, s, kFiller);
    }
    // SetKind(0) is enough to make a slot count as taken. Slots are filled from the front, so the
    // free ones are the last.
    void FillCardBox(int leaveFree) {
        for (int i = 0; i < kCardSlotCount - leaveFree; ++i) me->cards[i].SetKind(0);
    }
    static std::string SystemText() {
        const SystemMessage* m = GetSystemMessageList().First();
        return m ? m->text : std::string();
    }
};

TEST_F(CouponMenusTest, OkSendsTheTypedCouponOrRefusesItsCharacters) {
    const std::string bad = K("잘못된 문자열이 입력되었습니다");
    // Menus 79, 93 and 94 send a 16-bit length, low byte first, and then the text in capitals:
    // "ab-12" goes out as 5, 0 and "AB-12". Menu 95 sends a 32-bit number instead, so "0042"
    // becomes 42, 0, 0, 0. The limit is 2147483647; one more is refused. A text refused for its
    // characters stays as it was typed.
    struct Case {
        int menu;
        std::string typed;
        std::vector<Body> sent;
        bool staysOpen;
        const char* typedAfter;  // the typed text after OK
    } cases[] = {
        {79, "ab-12", {{64, 13, 5, 0, 'A', 'B', '-', '1', '2'}}, false, "AB-12"},
        {93, "ab-12", {}, true, "ab-12"},  // no hyphen here
        {93, "x9Z", {{64, 70, 3, 0, 'X', '9', 'Z'}}, false, "X9Z"},
        {94, "dmb7", {{64, 71, 4, 0, 'D', 'M', 'B', '7'}}, false, "DMB7"},
        {94, "a b", {}, true, "a b"},
        {95, "0042", {{64, 72, 42, 0, 0, 0}}, false, "0042"},
        {95, "4a", {}, true, "4a"},
        {95, "2147483647", {{64, 72, 0xFF, 0xFF, 0xFF, 0x7F}}, false, "2147483647"},
        {95, "2147483648", {}, true, ""},  // does not read as a non-negative number: cleared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.menu) + " " + c.typed);
        OpenWithText(c.menu, c.typed);
        ClickOk(c.menu);
        EXPECT_EQ(Bodies(), c.sent);
        EXPECT_EQ(MenuDepth(), c.staysOpen ? 1 : 0);
        EXPECT_EQ(BoxText(), c.sent.empty() ? bad : "");
        EXPECT_STREQ(TypedText(), c.typedAfter);
    }
}

TEST_F(CouponMenusTest, EnterActsAsOkAndCancelClearsTheText) {
    OpenWithText(79, "k1");
    PressEnter();
    EXPECT_EQ(Bodies(), (std::vector<Body>{{64, 13, 2, 0, 'K', '1'}}));
    // Enter is used up by the menu, so nothing that looks at the key later in the frame acts on it
    // too.
    EXPECT_FALSE(KeyPressed(VK_RETURN));

    OpenWithText(94, "k1");
    ClickAt(ButtonsOf(94).cancelX, ButtonsOf(94).okY);
    EXPECT_TRUE(Bodies().empty());
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_STREQ(TypedText(), "");
}

TEST_F(CouponMenusTest, AnEmptyTextIsRemindedAndTheMenuStays) {
    OpenWithText(95, "");
    ClickOk(95);
    EXPECT_TRUE(Bodies().empty());
    EXPECT_EQ(MenuDepth(), 1);
    // The reminder goes to the system message list and not to the message box. Inventory and card
    // box have room here, so the space check does not step in first.
    EXPECT_EQ(SystemText(), K("골뱅이 쿠폰번호를 입력해주세요"));
    EXPECT_EQ(GetSystemMessageList().First()->frames, 50);
}

TEST_F(CouponMenusTest, TheSpaceCheckComesFirstAndClosesTheMenu) {
    FillInventory();
    // One card slot is left free, yet menu 95 is still refused below: a single slot is not enough
    // for it.
    FillCardBox(1);
    // The empty text of menu 93 shows the order of the checks. If the text were looked at first,
    // the reminder would come up and the menu would stay open.
    struct Case {
        int menu;
        std::string typed;
        const char* box;  // null: sent
        int countdown;
    } cases[] = {
        {93, "", "보유 할수 있는 공간이 없습니다", 60},
        {94, "abc", "보유 할수 있는 공간이 없습니다", 60},
        {95, "12", "카드함 공간이 부족합니다.", 30},
        {79, "abc", nullptr, 0},  // never checks space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        OpenWithText(c.menu, c.typed);
        ClickOk(c.menu);
        EXPECT_EQ(MenuDepth(), 0);
        if (c.box) {
            EXPECT_TRUE(Bodies().empty());
            EXPECT_EQ(BoxText(), K(c.box));
            EXPECT_EQ(g_MessageBox.MessageBoxCountdown, c.countdown);
            // A refusal for lack of space also throws the typed text away, unlike one for wrong
            // characters.
            EXPECT_STREQ(TypedText(), "");
        } else {
            EXPECT_EQ(Bodies().size(), 1u);
        }
    }
}

TEST_F(CouponMenusTest, ACoveredMenuShowsItsPanelButTakesNoInput) {
    // The panel frame gets an ink of its own, so a single pixel tells whether the covered menu was
    // drawn.
    Frame(WorldSheet(), 155, 298, 467, kPanelInk + 155);
    OpenWithText(79, "abc");
    OpenMenu(kCoverMenu);
    // Time is moved on again so that the click is ignored because of the cover and not because it
    // came too soon.
    clock.Advance(400);
    ClickOk(79);
    EXPECT_TRUE(Bodies().empty());
    EXPECT_EQ(At(251, 66), kPanelInk + 155);
}

}  // namespace
