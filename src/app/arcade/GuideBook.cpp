/*
 * Shows the in-game guide: a menu of topics, a full-screen book with the pages of one topic, and a
 * separate window that opens a configured web address. A click on a topic cell goes through
 * OpenTopic, which loads the book's sheet and the topic's pictures and then switches the game
 * state; Update turns the pages and leads back to the zone. Menu and book share one GuideBook
 * object, whose topic, page and frame numbers are set by the menu and read by Draw. The web window
 * keeps its own browser and open flag.
 */
#include "app/arcade/GuideBook.h"

#include <string_view>

#include "app/items/ItemUse.h"
#include "app/kit/JpegPictures.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextTable.h"
#include "online/road/LoginState.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/Window.h"
#include "player/UserUpkeep.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/ScreenRect.h"
#include "ui/UiResources.h"

// Each row holds the picture file, the page count and the first frame of the page list. A page
// takes three list frames: normal, hover and current. The second topic therefore covers 40 to 54
// with its 5 pages, and the third starts at 55; a changed page count must keep this in step.
const GuideTopic kGuideTopics[kGuideTopicCount] = {
    {"Guide_MatchRoom.spr", 6, 20}, {"Guide_Dungeon.spr", 5, 40}, {"Guide_Character.spr", 8, 55},
    {"Guide_Card.spr", 10, 79},     {"Guide_Shop.spr", 6, 109},   {"Guide_Item.spr", 4, 127},
    {"Guide_Trade.spr", 3, 139},    {"Guide_Guild.spr", 6, 148},  {"Guide_Skill.spr", 6, 166},
};

WebGuideWindow g_WebGuideWindow;

namespace {

constexpr int kCellWidth = 92, kCellHeight = 30;
constexpr ScreenRect kMenuClose = {573, 464, 654, 490};
constexpr int kMenuBookFrame = 124, kMenuX = 130, kMenuY = 97, kMenuWidth = 540, kMenuHeight = 405;
constexpr int kDarkPercent = 40;

constexpr ScreenRect kPreviousButton = {25, 38, 76, 75};
constexpr ScreenRect kNextButton = {196, 38, 247, 75};
constexpr ScreenRect kExitButton = {97, 538, 178, 564};
constexpr int kPageListLeft = 32, kPageListRight = 245, kPageRowHeight = 30;
constexpr int kTitleX = 77, kTitleY = 38, kPictureX = 271;

ScreenRect Cell(int k) { return {GuideCellX(k), GuideCellY(k), GuideCellX(k) + kCellWidth, GuideCellY(k) + kCellHeight}; }
ScreenRect PageRow(int p) { return {kPageListLeft, GuidePageRowY(p), kPageListRight, GuidePageRowY(p) + kPageRowHeight}; }

void ShowBrowserFailure() {
    plat::SystemMessageBox(TextTable::GetInstance()->GetText("_TEXT_MSGBOX_CANT_INIT_SSO_WEBBROWSER_MODULE__",
                                                             "SSO WebBrowser 모듈을 초기화할 수 없습니다."),
                           "Error", MB_OK | MB_ICONERROR);
}

}  // namespace

// Works only while this menu is on top and no message box is open. Cells past the last topic take
// the click but open nothing.
void GuideBook::ProcessMenu(int slot) {
    if (!MenuOnTop(slot) || g_MessageBox.open) return;
    for (int k = 0; k < kGuideMenuCells; ++k) {
        if (!IsMouseClicked(Cell(k))) continue;
        // nothing else of this step is handled while the player moves
        if (!IsLocalUserStandingStill(true)) return;
        if (k < kGuideTopicCount) {
            // Kept because Draw takes the book's title frame from it; OpenTopic is not given the
            // topic number.
            topic = static_cast<int8_t>(k);
            const GuideTopic& t = kGuideTopics[k];
            OpenTopic(t.pictureFile, t.pages, t.firstListFrame);
        }
    }
    // Closing the top menu closes this one, since MenuOnTop was checked at the start.
    if (IsMouseClicked(kMenuClose)) CloseTopMenu();
}

void GuideBook::DrawMenu(int slot) {
    FetchPagePointer(1);
    const Sprite& world = WorldSheet();
    const int w = world.GetWidth(kMenuBookFrame), h = world.GetHeight(kMenuBookFrame);
    // Centres the book in the 540 by 405 area: a frame 500 wide would start at x 130 + 20 = 150.
    world.Draw(kMenuX + (kMenuWidth - w) / 2, kMenuY + (kMenuHeight - h) / 2, kMenuBookFrame, kFacingRight);
    // Under another menu only the book is drawn, without the darkened cells or highlights.
    if (!MenuOnTop(slot)) return;
    for (int k = kGuideTopicCount; k < kGuideMenuCells; ++k) {
        const ScreenRect c = Cell(k);
        TintBox(c.left + 1, c.top + 1, c.right - 1, c.bottom - 1, kDarkPercent, kDarkPercent, kDarkPercent);
    }
    // Each topic has a hover and a pressed frame in a row; topic 3 uses 131 and 132.
    for (int k = 0; k < kGuideTopicCount; ++k) DrawButtonHover(Cell(k), 125 + 2 * k, 126 + 2 * k, world);
    DrawButtonHover(kMenuClose, 1, 2, g_ButtonSprite);
}

// The book takes over g_SingleModeSprite, the sprite that the front-end screens draw from too, so
// its old sheet is released first. The state changes last, when the sheet, the page numbers and
// the picture are set.
void GuideBook::OpenTopic(const char* file, int count, int firstFrame) {
    g_SingleModeSprite.Release();
    g_SingleModeSprite.Load(".\\Data\\GuideBook.spr", "GuideBook.spr", ".\\Data\\", "Sprite0012.ark");
    page = 0;
    pageCount = count;
    pictureFile = file ? file : "";
    firstListFrame = firstFrame;
    ReloadPicture();
    // the topic menu stays on the stack: it is there again back in the zone
    GAME_SUN = kStateGuideBook;
}

void GuideBook::ReloadPicture() {
    g_VisualSprite.Release();
    // The folder prefix has 15 characters, so a name cut to 240 keeps the path within 255, or 256
    // with its terminator.
    const std::string path = ".\\visual\\Guide\\" + pictureFile.substr(0, 256 - 16);
    g_VisualSprite.Load(path.c_str(), pictureFile.c_str(), "", "");
}

// Pages count from 0, and the arrows stop at 0 and pageCount - 1. Escape does not end the step:
// the clicks below it are still tested.
void GuideBook::Update() {
    if (KeyPressed(VK_ESCAPE)) {
        ConsumeKeyPress(VK_ESCAPE);
        GAME_SUN = kStateZone;
    }
    if (IsMouseClicked(kPreviousButton) && page > 0) --page;
    if (IsMouseClicked(kNextButton) && page < pageCount - 1) ++page;
    for (int p = 0; p < pageCount; ++p)
        if (IsMouseClicked(PageRow(p))) page = p;
    if (IsMouseClicked(kExitButton)) GAME_SUN = kStateZone;
}

void GuideBook::Draw() {
    FetchPagePointer(1);
    g_SingleModeSprite.Draw(0, 0, 0, kFacingRight);
    g_VisualSprite.Draw(kPictureX, 0, page, kFacingRight);
    DrawButtonHover(kPreviousButton, 16, 17, g_SingleModeSprite);
    DrawButtonHover(kNextButton, 18, 19, g_SingleModeSprite);
    DrawButtonHover(kExitButton, 38, 39, g_SingleModeSprite);
    g_SingleModeSprite.Draw(kTitleX, kTitleY, topic + 1, kFacingRight);
    // The current page's frame is laid over its normal one. For the second topic, page 2 has 40 +
    // 3 * 2 = 46 as its normal frame, 47 for hover and 48 when current.
    for (int p = 0; p < pageCount; ++p) {
        const int normal = firstListFrame + 3 * p;
        g_SingleModeSprite.Draw(kPageListLeft, GuidePageRowY(p), normal, kFacingRight);
        if (p == page) g_SingleModeSprite.Draw(kPageListLeft, GuidePageRowY(p), normal + 2, kFacingRight);
    }
    // A second pass puts the highlights on top of the whole list.
    for (int p = 0; p < pageCount; ++p) {
        const int normal = firstListFrame + 3 * p;
        DrawButtonHover(PageRow(p), normal + 1, normal + 2, g_SingleModeSprite);
    }
}

GuideBook& TheGuideBook() { return HeldOrMade<GuideBook>(GameData::kGuideBook); }

bool WebGuideWindow::Open() {
    // the launcher's cookies stay in the game: the browser gets the address only
    const std::string address = plat::GetSetting(kGuideAddressSetting, "");
    const HWND window = plat::GetGameWindow();
    // The steps depend on each other and stop at the first failure. Close then undoes whatever was
    // reached, before the error box is shown.
    if (!SsoWebInitialize(window, g_AuthCookie, g_LaunchDataText, g_Cpcookie) ||
        !browser_.Create(kSsoChildStyle | kSsoVisibleStyle, kGuidePageRect, window, kGuidePageControl) ||
        !browser_.NavigatePortal(address)) {
        Close();
        ShowBrowserFailure();
        return false;
    }
    open_ = true;
    return true;
}

// The browser is released before the module it was created under is shut down. Open also calls
// this after a failed start, when open_ is still false.
void WebGuideWindow::Close() {
    browser_.Release();
    SsoWebUninitialize();
    open_ = false;
}

void WebGuideWindow::Update() {
    // open_ is tested first, so a closed window does not take the Escape press from others.
    if (open_ && TakeKeyPress(VK_ESCAPE)) Close();
}

void InstallGuideBook() {
    RegisterMenu(kMenuGuideBook, [](int slot) { TheGuideBook().ProcessMenu(slot); },
                 [](int slot) { TheGuideBook().DrawMenu(slot); });
    RegisterScreen(kStateGuideBook, [] { TheGuideBook().Update(); }, [] { TheGuideBook().Draw(); });
}
