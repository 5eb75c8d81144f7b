// The guild card (menu 16): the card, the mark twice its size and the close
// button for a shown guild; only the close button without one.
#include <memory>

#include "app/social/GuildInfoCard.h"
#include "items/ItemMenuFixture.h"
#include "world/GuildMarks.h"

namespace {

// The two inks differ, so a single pixel read tells whether the card or the mark was drawn last at
// that point.
constexpr uint16_t kCardInk = 0x3000, kMarkInk = 0x4444;

GuildCardView g_view;
GuildCardView ReadView() { return g_view; }

// A test changes g_view while the menu is open and the next Step shows it, because the card reads
// its data through ReadView.
class GuildInfoCardTest : public ItemMenuFixture {
protected:
    GuildInfoCardTest() : ItemMenuFixture("") {}
    void SetUp() override {
        ItemMenuFixture::SetUp();
        RegisterGuildInfoMenu();
        Frame(g_SingleModeSprite, 62, 380, 450, kCardInk);
        g_view = GuildCardView{};
        SetGuildCardSource(&ReadView);
        LendGuildMarkList(&marks_);
    }
    // marks_ belongs to the test object, so the borrowed list is withdrawn here, before the object
    // goes.
    void TearDown() override {
        LendGuildMarkList(nullptr);
        SetGuildCardSource(nullptr);
        g_SingleModeSprite.Release();
        ItemMenuFixture::TearDown();
    }
    // Puts in a mark of one flat ink; the list takes over ownership.
    void LoadMark(int guildId) {
        auto mark = std::make_unique<GuildMark>();
        mark->guildId = guildId;
        for (uint16_t& p : mark->pixels) p = kMarkInk;
        marks_.Insert(std::move(mark));
    }
    GuildMarkList marks_;
};

TEST_F(GuildInfoCardTest, AShownGuildGetsTheCardAndItsMarkTwiceItsSize) {
    g_view.guildId = 12;
    g_view.name = "Hawks";
    LoadMark(12);
    Open(kMenuGuildInfo);
    Step();
    EXPECT_EQ(At(208, 68), kCardInk);
    // One pixel left of the mark is still card, which pins the mark's left edge at 239.
    EXPECT_EQ(At(239 - 1, 116), kCardInk);
    EXPECT_EQ(At(239, 116), kMarkInk);
    EXPECT_EQ(At(239 + 30, 116 + 30), kMarkInk);  // 15 pixels of 2, edges included
    EXPECT_EQ(At(359, 492), kButtonInk + 0);

    // a guild whose mark is not loaded asks for it and shows the card without it
    g_view.guildId = 13;
    Step();
    EXPECT_EQ(At(239, 116), kCardInk);
    EXPECT_EQ(marks_.QueuedIds(), (std::vector<int>{13}));
}

TEST_F(GuildInfoCardTest, WithoutAGuildOnlyTheCloseButtonShowsAndBothWaysClose) {
    // Both 0 and -1 count as no guild; the id also picks the way to close, a click for 0 and Enter
    // for -1.
    for (int id : {0, -1}) {
        g_view.guildId = id;
        Open(kMenuGuildInfo);
        Step();
        EXPECT_EQ(At(208, 68), kBlank) << id;
        EXPECT_EQ(At(359, 492), kButtonInk + 0) << id;
        EXPECT_TRUE(marks_.QueuedIds().empty());
        if (id == 0) {
            ClickAt(370, 500);
        } else {
            PressEnter();
            // The key is used up by the closing, so the same Enter cannot answer something else.
            EXPECT_EQ(g_KeyPressed[VK_RETURN], 0);
        }
        EXPECT_FALSE(IsMenuOpen(kMenuGuildInfo)) << id;
    }
}

TEST_F(GuildInfoCardTest, UnderAnotherMenuItShowsNoButtonAndTakesNoInput) {
    g_view.guildId = 12;
    Open(kMenuGuildInfo);
    Open(kCoverMenu);
    PressEnter();
    ClickAt(370, 500);
    EXPECT_TRUE(IsMenuOpen(kMenuGuildInfo));
    EXPECT_EQ(At(208, 68), kCardInk);
    // The card reaches under the button's place, so card ink here proves that no button was drawn
    // over it.
    EXPECT_EQ(At(359, 492), kCardInk);
    g_KeyPressed[VK_RETURN] = 0;
}

}  // namespace
