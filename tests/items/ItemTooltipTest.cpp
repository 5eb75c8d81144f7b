// The tooltip of an owned item, the information panel of a definition and the
// card tooltip, laid out against a text table of short English texts: every
// line's place, colour and text.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "items/Card.h"
#include "items/Item.h"
#include "items/ItemFixture.h"
#include "items/ItemTooltip.h"
#include "media/Draw16.h"
#include "media/TextTable.h"
#include "support/MessageBoxRecorder.h"

namespace {

// The first text piece that holds the given text, or null.
const TooltipPiece* FindPiece(const TooltipLayout& layout, const std::string& text) {
    // World icons are passed over, since they are told apart by frame and not by text. The pointer
    // leads into layout.pieces, so the layout has to be a named object that outlives it, which is
    // why the tests keep each layout in a local first.
    for (const TooltipPiece& p : layout.pieces)
        if (p.kind != TooltipPiece::kWorldIcon && p.text == text) return &p;
    return nullptr;
}

// Pairs of key and text, with %1% as the place of the value. A key that is absent here, such as
// _TEXT_ALL_POWER_UP__, has to be looked up by the test itself together with its default text.
const char* const kTexts[][2] = {
    {"_TEXT_GRADE_A__", "Grade : %1%"},       {"_TEXT_UNIQUE__", "Unique"},
    {"_TEXT_CHARACTER_A__", "Fighter : %1%"}, {"_TEXT_CRO__", "Cro"},
    {"_TEXT_EQUIP_TYPE_A__", "Slot : %1%"},   {"_TEXT_GLOVE__", "Glove"},
    {"_TEXT_EQUIP_LEVEL_A__", "Level %1%"},   {"_TEXT_USAGE_A__", "Use : %1%"},
    {"_TEXT_T0_DUNGEON__", "Dungeon"},        {"_TEXT_PER_HAND_ATTCK_POWER_LEVEL__", "Hand/lv"},
    {"_TEXT_NORMAL_POWER_UP__", "Base +%1%"}, {"_TEXT_EQUIP_LEVEL_DEC__", "LvDown"},
    {"_TEXT_RESELL_PRICE__", "Resell : "},    {"_TEXT_NORMAL_ABILITY__", "[Base]"},
    {"_TEXT_HAND_ATTACK_DAMAGE_A__", "Hand : %1%"}, {"_TEXT_FOOT_ATTACK_DAMAGE__A__", "Foot : %1%"},
    {"_TEXT_DEFENCE_DEGREE__A__", "Def : %1%"},     {"_TEXT_SKILL_ABILITY__", "[Attack]"},
    {"_TEXT_ACCURACY__", "Acc"},              {"_TEXT_ALL_POWER_UP2__", "All +%1%"},
    {"_TEXT_POWERUP_A__", "Enchant"},         {"_TEXT_COMPLETE_DAY__", "Until"},
    {"_TEXT_USE_METHOD__", "How"},            {"_TEXT_CHARACTER__", "Fighter"},
    {"_TEXT_EQUIP_TYPE__", "Slot"},           {"_TEXT_EQUIP_LEVEL__", "Level"},
    {"_TEXT_HAND_ATTACK_POWER__", "Hand"},    {"_TEXT_ITEM_INFO_NO_APPLY__", "Red may lack"},
    {"_TEXT_CRITICAL_ATTCK__", "Crit"},       {"_TEXT_MISS_PER__", "Evade"},
    {"_TEXT_BONUS_TUBO__", "Bonus : "},       {"_TEXT_TYPE__", "Type"},
    {"_TEXT_CARD_GRADE__", "Grade"},          {"_TEXT_ALPHABET__", "Letter"},
    {"_TEXT_SKILL_05__", "Skill5"},           {"_TEXT_OPTION_DUNGEON_POWER_UP__", "Dungeon +%1%"},
};

constexpr COLORREF kWhiteText = TextRgb(255, 255, 255), kRedText = TextRgb(255, 0, 0),
                   kYellowText = TextRgb(255, 255, 0), kCyanText = TextRgb(0, 255, 255),
                   kGreenText = TextRgb(0, 255, 0);

struct Line {
    int x, y;
    COLORREF colour;
    std::string text;
};

// Keeps the pieces in layout order and drops those that are not plain text, so a comparison with
// an expected list checks the drawing order as well as the contents.
std::vector<Line> Texts(const TooltipLayout& l) {
    std::vector<Line> out;
    for (const TooltipPiece& p : l.pieces)
        if (p.kind == TooltipPiece::kText) out.push_back({p.x, p.y, p.colour, p.text});
    return out;
}

class TooltipTest : public ::testing::Test {
protected:
    // The definitions differ in what the layouts branch on: slot, use period, cash price and
    // options. An OPTION line holds the id, the lowest and highest value and a last number that
    // decides the colour: "4 1 5 1" is expected as "Acc + 1 ~ 5" in cyan, while "5 2 3 0.5" comes
    // out red.
    TooltipTest()
        : tables(ItemRecord(3001, "*NAME \"Gauntlet\"\n*TYPE 3\n*EQUIP_TYPE 4\n*REQUEST_LEVEL 12\n*PRICE 3000\n"
                                  "*USE_TYPE 2\n") +
                 ItemRecord(4001, "*NAME \"Cape\"\n*EQUIP_TYPE 12\n*USE_PERIOD_HOUR 24\n*PRICE 100\n") +
                 ItemRecord(9, "*NAME \"Broom\"\n*EQUIP_TYPE 8\n*USE_PERIOD_HOUR 168\n*CASH_PRICE 500\n*PRICE 50\n") +
                 ItemRecord(5000, "*NAME \"Box\"\n*EQUIP_TYPE 3\n*REQUEST_LEVEL 4\n*PRICE 900\n"
                                  "*OPTION 4 1 5 1\n*OPTION 5 2 3 0.5\n*OPTION 38 1 1 1\n") +
                 ItemRecord(5001, "*NAME \"Potion\"\n*PRICE 500\n*CASH_PRICE 30\n")) {}

    void SetUp() override {
        MessageBoxRecorder quiet;
        // The table is a singleton, so texts left by an earlier test are thrown away before the
        // short ones are parsed.
        TextTable::DestroyAndFree();
        std::u16string entries;
        for (const auto& t : kTexts) {
            const std::string k = t[0], v = t[1];
            // Each entry becomes <key>, a tab, <text> and a newline. Widening char by char is
            // right for ASCII alone, so kTexts must stay plain ASCII.
            entries += u"<" + std::u16string(k.begin(), k.end()) + u">\t<" + std::u16string(v.begin(), v.end()) + u">\n";
        }
        TextTable::GetInstance()->ParseEntries(entries);
    }
    void TearDown() override { TextTable::DestroyAndFree(); }

    // Character 0 is what the tooltip names "Cro". The index must be one of the definitions above;
    // the tests for undefined items set their index another way.
    static Item Owned(int index) {
        Item it;
        it.Bind(index);
        it.SetCount(1);
        it.SetCharacter(0);
        return it;
    }

    // Filled in the constructor, so the definitions are in place before a test body binds an item
    // to one of them.
    LentTables tables;
};

TEST_F(TooltipTest, AFullTooltipPlacesEveryLineOfAnItemWithOptions) {
    Item glove = Owned(3001);
    glove.SetPunchPower(11);
    glove.SetKickPower(4);
    glove.SetDefence(3);
    glove.SetHp(20);
    glove.SetMp(5);
    // The order matters: 6, 19, 22 and 15 share the upper block in the order they were added,
    // while 4 and 37 move under the "[Attack]" heading. Option 19 has the value 0 to show that an
    // empty option still takes up its line.
    for (auto [id, value] : {std::pair{6, 2}, {19, 0}, {22, 5}, {4, 3}, {37, 7}, {15, 2}}) glove.AddOption(id, value);
    // The box is 205 wide and ends 50 left of the anchor: 400 - 50 = 350, and 350 - 205 = 145. Its
    // top is 300 - 150 = 150, and the height is 300 plus 114 for the options, so the bottom is
    // 564.
    const TooltipLayout l = LayOutItemTooltip(glove, 400, 300, 10);
    ASSERT_TRUE(l.shown);
    // anchored right of x 150 the box lies left of the anchor; six options add 6 x 19
    EXPECT_EQ((std::vector<int>{l.left, l.top, l.right, l.bottom}), (std::vector<int>{145, 150, 350, 564}));
    const COLORREF unique = TextRgb(235, 162, 122);
    // Lines follow each other at 14, with 26 before a new block, as from 223 to 249. The resale
    // value is a tenth of PRICE, 3000 / 10 = 300, and stands 85 right of its heading. The lines of
    // the item's own values are indented by 20.
    const std::vector<Line> expected = {
        {150, 155, unique, "Gauntlet"},
        {150, 181, unique, "Grade : Unique"},
        {150, 195, kWhiteText, "Fighter : Cro"},
        {150, 209, kWhiteText, "Slot : Glove"},
        {150, 223, kWhiteText, "Level 10"},  // 12 less option 15: the player's level is enough
        {150, 249, TextRgb(255, 180, 0), "Use : Dungeon"},
        {150, 263, kGreenText, "Hand/lv + 2"},
        // option 19 of value 0 leaves its line empty
        {150, 291, kCyanText, "Base +5"},
        {150, 305, kGreenText, "LvDown + 2"},
        {150, 319, kYellowText, "Resell : "},
        {235, 319, kYellowText, "300"},
        {150, 345, kYellowText, "[Base]"},
        {170, 359, kWhiteText, "Hand : 11"},
        {170, 373, kWhiteText, "Foot : 4"},
        {170, 387, kWhiteText, "Def : 3"},
        {170, 401, kWhiteText, "HP : 20"},
        {170, 415, kWhiteText, "MP : 5"},
        {150, 441, kYellowText, "[Attack]"},
        {150, 469, kGreenText, "Acc + 3"},  // 28 below the heading: option 4 is there
        {150, 497, kCyanText, "All +7"},    // option 37 one line below its cursor
    };
    const std::vector<Line> got = Texts(l);
    // Has to be an ASSERT: the loop below indexes expected by the size of got, and a longer result
    // would read past its end.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, expected[i].text) << i;
        EXPECT_EQ(got[i].x, expected[i].x) << got[i].text;
        EXPECT_EQ(got[i].y, expected[i].y) << got[i].text;
        EXPECT_EQ(got[i].colour, expected[i].colour) << got[i].text;
    }
    // Frame and y are packed into one number, which stays readable because y is below 1000: 22359
    // is frame 22 at y 359, the line of "Hand : 11". The five icons thus share the lines of the
    // five values from Hand down to MP.
    std::vector<int> icons;
    for (const TooltipPiece& p : l.pieces)
        if (p.kind == TooltipPiece::kWorldIcon) icons.push_back(p.frame * 1000 + p.y);
    EXPECT_EQ(icons, (std::vector<int>{22359, 23373, 24387, 20401, 21415}));
}

TEST_F(TooltipTest, TheEquipLevelLineIsRedBelowTheRequiredLevel) {
    // The middle case is the boundary: level 12 against a required 12 is enough. In the last one
    // option 15 lowers 12 by 2, so level 10 is enough too and the text shows the lowered number.
    struct Case {
        int option15, playerLevel;
        std::string text;
        COLORREF colour;
    } cases[] = {{0, 10, "Level 12", kRedText}, {0, 12, "Level 12", kWhiteText}, {2, 10, "Level 10", kWhiteText}};
    for (const Case& c : cases) {
        Item glove = Owned(3001);
        // An option of value 0 is not added at all, so the first two cases lay out an item with no
        // options.
        if (c.option15) glove.AddOption(15, c.option15);
        const TooltipLayout layout = LayOutItemTooltip(glove, 400, 300, c.playerLevel);
        const TooltipPiece* line = FindPiece(layout, c.text);
        ASSERT_NE(line, nullptr) << c.text;
        EXPECT_EQ(line->colour, c.colour) << c.option15 << " " << c.playerLevel;
    }
}

TEST_F(TooltipTest, APeriodItemShowsItsEndInGreenAndNoResalePrice) {
    // tm_year counts from 1900 and tm_mon from 0, so month 2 is expected as 3 in the text. The -1
    // in tm_isdst lets mktime work out daylight saving, which keeps the hour at 7 in whatever time
    // zone the test runs.
    std::tm end{};
    end.tm_year = 2027 - 1900;
    end.tm_mon = 2;
    end.tm_mday = 5;
    end.tm_hour = 7;
    end.tm_min = 9;
    end.tm_isdst = -1;
    Item cape = Owned(4001);
    cape.GetEndTime() = std::mktime(&end);
    // anchored left of x 150 the box lies right of the anchor
    const TooltipLayout full = LayOutItemTooltip(cape, 149, 300, 10);
    // Right of the anchor the box starts 45 away: 149 + 45 = 194, and 194 + 205 = 399. With no
    // options the height stays at the plain 300, so the bottom is 450.
    EXPECT_EQ((std::vector<int>{full.left, full.right, full.bottom}), (std::vector<int>{194, 399, 450}));
    // The minutes are padded to two digits, the month, day and hour are not.
    const TooltipPiece* until = FindPiece(full, "Until : 2027/3/5 by 7:09");
    ASSERT_NE(until, nullptr);
    EXPECT_EQ(until->y, full.bottom - 14);
    EXPECT_EQ(until->x, 199);
    EXPECT_EQ(until->colour, kGreenText);
    EXPECT_EQ(FindPiece(full, "Resell : "), nullptr);
    EXPECT_EQ(FindPiece(full, "[Attack]"), nullptr);  // no options, no heading

    // a ridden mobile gets the short layout: its name with the level, the end 14 above the bottom
    Item broom = Owned(9);
    broom.GetEndTime() = std::mktime(&end);
    const TooltipLayout shortTip = LayOutItemTooltip(broom, 400, 300, 10);
    // The short box begins 90 above the anchor, where the glove's full one began 150 above it, and
    // is 310 high. Its horizontal place follows the same rule as the full one.
    EXPECT_EQ((std::vector<int>{shortTip.left, shortTip.top, shortTip.right, shortTip.bottom}),
              (std::vector<int>{145, 210, 350, 520}));
    ASSERT_NE(FindPiece(shortTip, "Broom [ Lv.0 ]"), nullptr);
    EXPECT_EQ(FindPiece(shortTip, "Broom [ Lv.0 ]")->colour, kGreenText);
    ASSERT_NE(FindPiece(shortTip, "How"), nullptr);
    EXPECT_EQ(FindPiece(shortTip, "How")->y, 361);
    ASSERT_NE(FindPiece(shortTip, "Until : 2027/3/5 by 7:09"), nullptr);
    EXPECT_EQ(FindPiece(shortTip, "Until : 2027/3/5 by 7:09")->y, 506);
    EXPECT_EQ(FindPiece(shortTip, "Resell : "), nullptr);  // a cash item
}

TEST_F(TooltipTest, AnEmptyOrUndefinedItemHasNoTooltip) {
    Item none;
    EXPECT_FALSE(LayOutItemTooltip(none, 400, 300, 10).shown);
    // 777 has no definition in the fixture's table, so this item holds an index and still has
    // nothing to show. It is a different case from the default item above, which holds none.
    Item unknown;
    unknown.SetIndexUnchecked(777);
    EXPECT_FALSE(LayOutItemTooltip(unknown, 400, 300, 10).shown);
}

TEST_F(TooltipTest, TheInfoPanelMarksUncertainOptionsRedAndOpensUpwardLow) {
    // The panel starts 45 right of the given x, 300 + 45 = 345, and at position 0 its top is 130
    // above the given y. The height is 390 + 3 x 14 = 432, so the bottom is 802.
    const TooltipLayout a = LayOutItemInfoPanel(5000, 300, 500, 0, 0);
    ASSERT_TRUE(a.shown);
    // three ranges make the box 42 taller than the 390 of a definition without any
    EXPECT_EQ((std::vector<int>{a.left, a.top, a.right, a.bottom}), (std::vector<int>{345, 370, 550, 802}));
    const std::vector<std::pair<std::string, COLORREF>> options = {
        {"Acc + 1 ~ 5", kCyanText}, {"Crit + 2 ~ 3", kRedText}, {"Evade + 1 ~ 1", kCyanText}};
    // -1 marks that no line was seen yet. From the second option on, each line must lie exactly 14
    // below the one before, which also fixes their order.
    int y = -1;
    for (const auto& [text, colour] : options) {
        const TooltipPiece* p = FindPiece(a, text);
        ASSERT_NE(p, nullptr) << text;
        EXPECT_EQ(p->colour, colour) << text;
        if (y >= 0) {
            EXPECT_EQ(p->y, y + 14) << text;
        }
        y = p->y;
    }
    ASSERT_NE(FindPiece(a, "90"), nullptr);  // the resale price, PRICE / 10, on the line above the bottom
    EXPECT_EQ(FindPiece(a, "90")->y, a.bottom - 14);
    EXPECT_EQ(FindPiece(a, "90")->x, 435);

    // A higher position lifts the box further above y 500, to keep room below it. Layout A rises
    // by 130 at position 0, by 330 at 3 and by 430 at 6 and 7; layout C does not rise at 0, and by
    // 350 at 6.
    struct Case {
        int index, position, compact, top;
    } cases[] = {
        {5000, 6, 0, 70},  {5000, 7, 0, 70}, {5000, 3, 0, 170}, {5000, 0, 0, 370},  // layout A
        {4001, 3, 1, 230}, {4001, 6, 1, 70},                                      // B: slot 12, compact
        {9, 0, 1, 500},    {9, 4, 1, 330},   {9, 6, 1, 150},                      // C: any other slot
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayOutItemInfoPanel(c.index, 300, 500, c.position, c.compact).top, c.top)
            << c.index << " at " << c.position;
    EXPECT_FALSE(LayOutItemInfoPanel(777, 300, 500, 0, 0).shown);
}

TEST_F(TooltipTest, ACashItemShowsItsBonusInTheCompactPanelAndNoPriceInTheFullOne) {
    // The compact panel shows the PRICE of a cash item as its bonus, whole and not as a tenth: 500
    // stays "500". It stands at 100 + 45 + 90 = 235.
    const TooltipLayout c = LayOutItemInfoPanel(5001, 100, 100, 0, 1);
    ASSERT_NE(FindPiece(c, "Bonus : "), nullptr);
    EXPECT_EQ(FindPiece(c, "Bonus : ")->y, 420);
    ASSERT_NE(FindPiece(c, "500"), nullptr);
    EXPECT_EQ(FindPiece(c, "500")->x, 235);
    const TooltipLayout a = LayOutItemInfoPanel(5001, 100, 100, 0, 0);
    EXPECT_EQ(FindPiece(a, "Resell : "), nullptr);
    EXPECT_EQ(FindPiece(a, "Bonus : "), nullptr);
}

TEST_F(TooltipTest, TheCardTooltipReservesLinesAndSkipsWhatAKindLacks) {
    // These three are results: the layout call writes whether the large picture is shown and where
    // it goes.
    bool large = false;
    int lx = 0, ly = 0;
    Card insurance;
    insurance.SetKind(kCardInsurance);
    insurance.SetGrade(5);
    // An anchor of 0, 0 asks for the default place. Each option line takes 15, and at least two
    // are reserved, hence the 30.
    const TooltipLayout ins = LayOutCardTooltip(insurance, false, 0, 0, large, lx, ly);
    // no options, still two lines: the box starts 30 above the default anchor
    EXPECT_EQ((std::vector<int>{ins.left, ins.top, ins.right, ins.bottom}), (std::vector<int>{372, 92, 519, 365}));
    EXPECT_FALSE(large);

    Card mix;
    mix.SetKind(kCardMixSuccess);
    mix.SetGrade(6);
    const TooltipLayout m = LayOutCardTooltip(mix, true, 0, 0, large, lx, ly);
    // The grade is set to 6 above, yet no line may begin with it. rfind from position 0 matches a
    // prefix and nothing further in, so a "Grade" inside another line would not count.
    for (const TooltipPiece& p : m.pieces) EXPECT_EQ(p.text.rfind("Grade", 0), std::string::npos) << p.text;
    EXPECT_TRUE(large);  // the picture flag brings the large picture
    EXPECT_EQ(lx, 411);
    EXPECT_EQ(ly, m.top + 15 * 4 + 200 + 15 + 20);

    Card job;
    job.SetKind(kCardJobChange);
    job.SetGrade(2);
    job.SetCharacter(0);
    job.SetLetter('C');
    job.SetHandAttack(7);
    job.SetFootAttack(9);
    job.AddOption(2, 0);
    job.AddOption(13, 4);
    const TooltipLayout j = LayOutCardTooltip(job, false, 300, 200, large, lx, ly);
    EXPECT_EQ(j.left, 133);  // a given anchor
    EXPECT_TRUE(large);
    ASSERT_NE(FindPiece(j, "Letter : C"), nullptr);
    // The 9 is the foot attack set above, the one value of 9 this card was given.
    ASSERT_NE(FindPiece(j, "Skill5 : 9"), nullptr);  // job-change cards have a fifth skill line
    EXPECT_EQ(FindPiece(j, "Skill5 : 9")->colour, kCyanText);
    // option 2 of value 0 leaves its line empty before option 13
    const TooltipPiece* all = FindPiece(j, FormatText(TextTable::GetInstance()->GetText("_TEXT_ALL_POWER_UP__", "모든능력 +%1% 증가"), 4));
    // kTexts has no entry for this key, so the wanted text is made from the looked-up or default
    // text and the value 4 of option 13.
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->y, FindPiece(j, "Skill5 : 9")->y + 30);
    EXPECT_EQ(all->colour, kGreenText);
}

}  // namespace

TEST(TooltipPage, ABoxLeavingThePageMovesBackWithItsPieces) {
    // The page is 800 x 600 and a moved box ends on its last column or row: a box 200 wide goes to
    // 599, so that its right edge is 799. When both edges cannot fit, the left one wins.
    const struct {
        int left, top, right, bottom;
        int wantLeft, wantTop;
    } cases[] = {
        {-50, 100, 150, 300, 0, 100},   // off the left edge
        {700, 100, 900, 300, 599, 100},  // off the right edge
        {100, 500, 300, 700, 100, 399},  // off the bottom
        {100, -20, 300, 180, 100, 0},    // off the top
        {-100, 10, 900, 100, 0, 10},     // wider than the page: the left edge stays on it
        {10, 10, 200, 200, 10, 10},      // on the page: unchanged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << "," << c.top);
        TooltipLayout l;
        l.shown = true;
        l.left = c.left, l.top = c.top, l.right = c.right, l.bottom = c.bottom;
        TooltipPiece piece;
        // An offset of 5 and 7 from the corner must survive the move; it would change if the box
        // were shifted without its pieces or the two axes were mixed up.
        piece.x = c.left + 5, piece.y = c.top + 7;
        l.pieces.push_back(piece);
        KeepTooltipOnPage(l);
        EXPECT_EQ(l.left, c.wantLeft);
        EXPECT_EQ(l.top, c.wantTop);
        EXPECT_EQ(l.right - l.left, c.right - c.left);
        EXPECT_EQ(l.pieces[0].x, c.wantLeft + 5);
        EXPECT_EQ(l.pieces[0].y, c.wantTop + 7);
    }
}

// A tooltip drawn while a TooltipsOnTop lives goes over what is drawn after
// it within the scope: its white outline survives a box filled over it. One
// drawn while a TooltipsHidden lives is not drawn at all.
TEST(TooltipPage, ATooltipKeptOnTopGoesOverWhatTheScreenDrawsAfterItAndAHiddenOneIsNotDrawn) {
    // Drawing goes through a global pixel pointer, aimed here at a page of the test's own. It has
    // to be put back at the end, because this vector dies with the test.
    std::vector<uint16_t> page(800 * 600, 0);
    uint16_t* const savedPixels = g_DrawPixels;
    g_DrawPixels = page.data();
    TooltipLayout l;
    l.shown = true;
    l.left = 100, l.top = 100, l.right = 200, l.bottom = 150;
    const uint16_t white = MakeColor16(255, 255, 255), red = MakeColor16(255, 0, 0);
    enum class Scope { kNone, kOnTop, kHidden };
    // The order is part of the test: the last case follows the hidden one, to show that hiding
    // ends with its scope.
    const struct {
        Scope scope;
        bool boxAfter;
        uint16_t outline;
    } cases[] = {
        {Scope::kNone, true, red},     // drawn at once, covered
        {Scope::kOnTop, true, white},  // kept, drawn over the box
        {Scope::kHidden, false, 0},    // not drawn
        {Scope::kNone, false, white},  // after a hidden one, drawn again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.scope));
        // The page is wiped for each case, so an outline left by the case before cannot be read as
        // this one's.
        std::fill(page.begin(), page.end(), 0);
        {
            // The optionals let one block serve all cases. They are destroyed at the closing
            // brace, which is when a kept tooltip gets drawn, so the pixel may be read only after
            // it.
            std::optional<TooltipsOnTop> onTop;
            std::optional<TooltipsHidden> hidden;
            if (c.scope == Scope::kOnTop) onTop.emplace();
            if (c.scope == Scope::kHidden) hidden.emplace();
            DrawTooltipLayout(l);
            // The box from 50 to 250 covers the whole tooltip and its outline, so white can show
            // afterwards only if the tooltip was drawn later.
            if (c.boxAfter) FillBox(50, 50, 250, 250, red);  // a box the screen draws after its panel
        }
        // x 99 is the column just left of the box's left edge at 100, where the outline runs, and
        // y 120 lies between its top and bottom.
        EXPECT_EQ(ReadPixel(99, 120), c.outline);
    }
    g_DrawPixels = savedPixels;
}
