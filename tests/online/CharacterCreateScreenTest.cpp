/*
 * Drives the character creation screen from fighter choice to create request, using game files
 * painted for the test. The fixture writes a sprite sheet and a key picture into a temporary game
 * folder, enables one fighter and disables another, then enters the screen. Tests move the mouse
 * and run frames by hand; results are read back from the screen's globals, the menu stack, the
 * message box and drawn pixels. The create request ends in a list instead of going to a server.
 * Much of this state is global, so the set-up must run before entering and the tear-down must
 * reset it.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/Options.h"
#include "media/Sprite.h"
#include "online/ScreenFixture.h"
#include "online/road/CharacterCreateScreen.h"
#include "platform/TextCodec.h"
#include "player/User.h"
#include "support/TempDir.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "ui/WordFilter.h"
#include "writers/BitmapWriter.h"
#include "writers/Painter.h"

namespace {

// Indices into kCreateFighters, also used as offsets from kFighterEnabled in the options, where
// the set-up writes 1 for the first and 0 for the second.
constexpr int kEnabled = 3, kDisabled = 9;
// where the key picture paints them (anywhere will do: the picture decides)
constexpr int kEnabledX = 600, kEnabledY = 100, kDisabledX = 600, kDisabledY = 200, kSpotSide = 40;

// Gives each fighter its own colour, so one pixel tells whose highlight was drawn: fighter 3 takes
// colour 43, fighter 9 takes 49.
uint16_t HighlightColour(int character) { return paint::ColourFor(40 + character); }

std::string Cp949(const char* utf8) { return plat::Utf8ToCp949(utf8); }

// All 32 frames start as small grey squares, so an index without a picture of its own still has a
// valid frame. The order of the writes matters: the last loop runs to the end of the sheet and
// replaces whatever was set at or above kNickNameOkHoverFrame.
std::vector<uint8_t> CreateSheet() {
    std::vector<SpriteImage> f(32, SolidFrame(20, 20, paint::Rgb(90, 90, 90)));
    f[kCreateBackgroundFrame] = SolidFrame(800, 600, paint::Rgb(10, 10, 10));
    f[kCreateOkHoverFrame] = f[kCreateOkHoverFrame + 1] = SolidFrame(90, 30, paint::Rgb(40, 120, 60));
    f[kNickNamePanelFrame] = SolidFrame(kNickNamePanelWidth, kNickNamePanelHeight, paint::Rgb(40, 48, 72));
    for (int c = 0; c < kCreateFighterCount; ++c)
        f[static_cast<size_t>(kCreateFighters[c].highlightFrame)] = SolidFrame(30, 30, HighlightColour(c));
    for (int i = kNickNameOkHoverFrame; i < 32; ++i) f[static_cast<size_t>(i)] = SolidFrame(80, 26, paint::Rgb(60, 60, 60));
    return BuildSpriteFile("Create.spr", f);
}

// Builds the picture that maps a mouse position to a fighter by colour. It is black except for two
// 40-pixel squares, each filled with its fighter's key colour packed as 0xRRGGBB. Pixels are
// stored row by row, so the enabled square starts at index 100 * 800 + 600 = 80600 and covers x
// 600 to 639, y 100 to 139.
std::vector<uint8_t> KeyPicture() {
    std::vector<uint32_t> px(800 * 600, 0);
    auto spot = [&](int character, int x0, int y0) {
        const CreateFighter& k = kCreateFighters[character];
        for (int y = y0; y < y0 + kSpotSide; ++y)
            for (int x = x0; x < x0 + kSpotSide; ++x)
                px[static_cast<size_t>(y * 800 + x)] = uint32_t{k.red} << 16 | uint32_t{k.green} << 8 | k.blue;
    };
    spot(kEnabled, kEnabledX, kEnabledY);
    spot(kDisabled, kDisabledX, kDisabledY);
    return BuildBitmapFile(800, 600, px);
}

class CreateScreen : public ScreenTest {
protected:
    TempGameDir dir;
    // Name and fighter of each create request, in the order sent.
    std::vector<std::pair<std::string, int>> creates;

    // The files, options, filter word and menu must be in place before Enter runs at the end. The
    // key scheme and fight flag are zeroed first, so that a 1 found later shows that Enter set it.
    void SetUp() override {
        ScreenTest::SetUp();
        const std::vector<uint8_t> sheet = CreateSheet(), key = KeyPicture();
        dir.Write("Data/Create.spr", std::string(sheet.begin(), sheet.end()));
        dir.Write("Data/Create.arg", std::string(key.begin(), key.end()));
        dir.Write("Data/Slot.cfg", "quick slots");
        CreateUserRows();
        GameData& data = *GameData::Instance();
        if (!data.GetGameOptions()) data.SetGameOptions(MakeOwned<GameOptions>());
        GameOptions& options = *data.GetGameOptions();
        options.SetDefaults();
        options[GameOptions::kFighterEnabled + kEnabled] = 1;
        options[GameOptions::kFighterEnabled + kDisabled] = 0;
        if (!GameData::Instance()->GetNameFilter()) data.Held(GameData::kNameFilter) = OwnedHandle(MakeOwned<WordFilter>());
        GameData::Instance()->GetNameFilter()->Clear();
        GameData::Instance()->GetNameFilter()->AddWord("evil");
        RegisterMenu(kNickNameMenu, &CharacterCreateScreen::HandleNickNameInput,
                     &CharacterCreateScreen::DrawNickNameInput);
        GetServerScreenActions().SendCharacterCreate = [this](const std::string& name, int character) {
            creates.emplace_back(name, character);
        };
        g_KeyScheme = 0;
        g_FightEnabled = 0;
        g_CharacterCreateScreen.Enter();
        GAME_SUN = kStateCharacterCreate;
    }
    // Undoes what outlives the fixture: the filter word, the menu's handlers, the background
    // sprite, the screen object and the typed text would otherwise reach the next test.
    void TearDown() override {
        GameData::Instance()->GetNameFilter()->Clear();
        RegisterMenu(kNickNameMenu, MenuEntry{});
        g_BackgroundSprite.Release();
        g_CharacterCreateScreen = CharacterCreateScreen{};
        ClearTextInput();
        ScreenTest::TearDown();
    }
    // One frame as the frame runs it: the update, then the draw.
    void Step() {
        g_CharacterCreateScreen.Update();
        g_CharacterCreateScreen.Draw();
        // A click lasts one frame; left set, the next Step would see it again.
        g_MouseClicked = 0;
    }
    void ClickFighter(int x, int y) {
        MoveTo(x, y);
        Step();  // the draw reads the key colour under the mouse
        ClickAt(x, y);
        Step();
    }
    // The update tests the key colour that the last draw read, so the mouse
    // comes to rest before it clicks, as a player's does.
    void ClickAfterMoving(int x, int y) {
        MoveTo(x, y);
        Step();
        ClickAt(x, y);
        Step();
    }
    void OpenNickNamePopup() {
        ClickFighter(kEnabledX + 5, kEnabledY + 5);
        ClickAfterMoving(kCreateOkX + 40, kCreateOkY + 15);
        ASSERT_TRUE(IsMenuOpen(kNickNameMenu));
    }
    // Joins the lines without a separator, so the expected text need not know where the box wraps.
    // A closed box gives an empty string, which the name checks use to mean that no box appeared.
    std::string BoxText() const {
        std::string text;
        if (g_MessageBox.open)
            for (const auto& line : g_MessageBox.lines) text += line;
        return text;
    }
};

TEST_F(CreateScreen, EnteringStartsANewCharacterFresh) {
    // Enter already ran in the set-up, which had written this file, so its absence shows that
    // entering deleted it.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/Data/Slot.cfg"));
    EXPECT_EQ(g_CharacterCreateScreen.chosen, -1);
    EXPECT_EQ(g_KeyScheme, 1);
    EXPECT_EQ(g_MusicMode, 1);
    EXPECT_EQ(g_SoundOn, 1);
    EXPECT_EQ(g_RefuseWhispers, 0);
    EXPECT_EQ(g_ShowEffects, 1);
    EXPECT_EQ(g_FightEnabled, 1);
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/Data/Option.cfg"));
    const CreateFighter& k = kCreateFighters[kEnabled];
    EXPECT_EQ(GetPage(kCreateKeyPage)->Row(kEnabledY)[kEnabledX], MakeColor16(k.red, k.green, k.blue));
    // again, with no quick-slot file left to delete
    g_CharacterCreateScreen.nickname = "old";
    g_CharacterCreateScreen.Enter();
    EXPECT_EQ(g_CharacterCreateScreen.nickname, "");
}

// The disabled fighter goes first, while the choice is still -1 from entering; after a valid
// choice, an ignored click could not be told from a fresh screen.
TEST_F(CreateScreen, AClickOnAnEnabledFighterChoosesItAndADisabledOneNeitherChoosesNorLightsUp) {
    ClickFighter(kDisabledX + 5, kDisabledY + 5);
    EXPECT_EQ(g_CharacterCreateScreen.chosen, -1);
    const CreateFighter& disabled = kCreateFighters[kDisabled];
    EXPECT_NE(ReadPixel(disabled.highlightX + 2, disabled.highlightY + 2), HighlightColour(kDisabled));

    ClickFighter(kEnabledX + 5, kEnabledY + 5);
    EXPECT_EQ(g_CharacterCreateScreen.chosen, kEnabled);
    EXPECT_EQ(GameData::Instance()->GetUsers()[0].characterType, kEnabled);
    EXPECT_EQ(GameData::Instance()->GetUsers()[0].visible, 1);
    EXPECT_EQ(GameData::Instance()->GetUsers()[0].facing, kFacingLeft);
    const CreateFighter& enabled = kCreateFighters[kEnabled];
    EXPECT_EQ(ReadPixel(enabled.highlightX + 2, enabled.highlightY + 2), HighlightColour(kEnabled));
}

TEST_F(CreateScreen, OkWithoutAFighterShowsAShortBoxAndNoPopup) {
    ClickAt(kCreateOkX + 40, kCreateOkY + 15);
    Step();
    EXPECT_EQ(BoxText(), Cp949("캐릭터를 선택해 주세요"));
    EXPECT_FALSE(g_MessageBox.closable);
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 30);
    EXPECT_EQ(MenuDepth(), 0);
}

// The checks run in order (empty, filter, blank, character set, digit first)
// and the first that fails shows its box; a good name goes to the confirmation.
TEST_F(CreateScreen, NickNameChecksAndTheRequestItSends) {
    // One typed name and the box it should raise.
    struct Case {
        const char* typed;
        const char* box;  // empty: accepted
        bool shortBox;
    };
    const Case cases[] = {
        {"", "닉네임을 입력해 주세요", true},
        {"an evil one", "생성할수 없는 닉네임입니다", true},  // the filter before the blank
        {"ab c", "공백은 사용할 수 없습니다.", false},
        {"Abc", "영문소문자와 숫자 외에는 사용불가", false},
        {"\xB0\xA1z", "영문소문자와 숫자 외에는 사용불가", false},  // a Korean character
        {"9lives", "앞문자에 숫자는 안됩니다", false},
        {"o'neil9", "", false},
    };
    // The popup is opened once for the whole table. Refused names leave it open, so the accepted
    // name has to come last.
    OpenNickNamePopup();
    for (const Case& c : cases) {
        // Drops the previous case's box, so the text read below can only come from this name.
        g_MessageBox = MessageBoxState{};
        SetTypedText(c.typed);
        ClickAt(kNickNameOkX + 40, kNickNameButtonsY + 13);
        Step();
        EXPECT_EQ(BoxText(), Cp949(c.box)) << c.typed;
        if (*c.box) {
            EXPECT_EQ(g_MessageBox.closable, !c.shortBox) << c.typed;
            EXPECT_EQ(g_MessageBox.MessageBoxCountdown, c.shortBox ? 30 : 140) << c.typed;
            EXPECT_TRUE(IsMenuOpen(kNickNameMenu)) << c.typed;
        }
    }
    EXPECT_EQ(g_CharacterCreateScreen.nickname, "o'neil9");
    // Depth 1 shows that the confirmation took the popup's place rather than opening on top of it.
    EXPECT_EQ(MenuDepth(), 1);
    EXPECT_EQ(MenuIdAt(1), kCreateConfirmMenu);
    // the confirmation's yes
    g_CharacterCreateScreen.SendCreate();
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0], (std::pair<std::string, int>{"o'neil9", kEnabled}));
}

TEST_F(CreateScreen, CancelClosesThePopupAndForgetsTheTypedText) {
    OpenNickNamePopup();
    SetTypedText("half");
    ClickAt(kNickNameCancelX + 40, kNickNameButtonsY + 13);
    Step();
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(std::string(TypedText()), "");
    EXPECT_TRUE(creates.empty());
}

}  // namespace
