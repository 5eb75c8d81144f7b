/*
 * Runs the short-lived pictures laid over the game's screens, plus the quick menu and the page
 * buttons of the shop lists. A Show method of UiState arms an overlay, and the matching Draw
 * method both paints it and ends it, so an overlay that is not being drawn does not expire. The
 * info popup divides this differently: UpdateEventPopup handles clicks and the timeout, while
 * DrawEventPopup paints. The quick menu is reached through the pair of functions that
 * InstallUiOverlays registers, and it hands its actions to the menu stack or to g_UiSeams. Marker,
 * blink and shop position are file-level state that ResetUiOverlays restores.
 */
#include "ui/UiOverlays.h"

#include <ctime>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Options.h"
#include "core/ZoneId.h"
#include "media/Draw16.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "ui/UiSeams.h"
#include "ui/UiState.h"

Sprite g_EventPictureSprite;
Sprite g_CornerPictureSprite;
int g_MarkerFrame = kMarkerFirstFrame;
// Calls since the marker last changed its frame. It counts draws, not milliseconds, so the
// animation speed follows the frame rate.
static int g_MarkerCalls = 0;
// Start of the current blink period; it means nothing until g_QuickMenuBlinkStarted is set.
static uint32_t g_QuickMenuBlinkTime = 0;
static bool g_QuickMenuBlinkStarted = false;
// Index of the list row shown at the top of the page, moved by whole pages in ProcessScrollButtons
// and never below 0 there.
int16_t g_ShopFirstRow = 0;
int16_t g_ShopRowsPerPage = 0;
// Index of the last page counted from 0, so a list with a single page has 0 here.
int16_t g_ShopLastPage = 0;

namespace {

constexpr COLORREF kTopNoticeInk = 0x99DCFE;  // red 254, green 220, blue 153
constexpr uint32_t kInfoPanelMs = 5000;
constexpr uint32_t kTopNoticeMs = 30000;
constexpr uint32_t kBannerHoldMs = 1000;
constexpr int kBannerFrame = 19;
constexpr int kBannerX = 231, kBannerY = 200;
constexpr int kBannerSound = 19;

// The daily battle bonus-event box: battles towards the day's bonus, and the
// zones (arenas, tutorial, the no-interface zone) that never show it.
constexpr int kDailyBattleSetting = 3;
// The progress line in DrawDailyBattleEventBox spells this number out as "/ 20", so the two must
// change together.
constexpr int32_t kDailyBattles = 20;
constexpr int kDailyBattleFrame = 50;
constexpr int kDailyBattleAlpha = 120;
constexpr COLORREF kDailyBattleTitleInk = 0x0000FFFF;  // red 255, green 255, blue 0
constexpr int kNoDailyBattleZones[] = {kTournamentZone, kSkyArenaZone, kTeamBattleZone, kTutorialZone,
                                       kNoInterfaceZone};

// The bright phase of the skill row's blink and its whole period.
constexpr uint32_t kBlinkOnMs = 300, kBlinkPeriodMs = 600;

// The pictures of kinds 0..3 on the event picture sheet.
constexpr PopupPicture kEventPictures[] = {
    {kPopupEventPanel, 1, 203, 152},
    {kPopupEventPicture1, 3, 217, 187},
    {kPopupEventPicture2, 4, 217, 187},
    {kPopupEventPicture3, 5, 76, 74},
};

// How long a popup kind stays open by itself; 0: until clicked away.
uint32_t PopupLifetime(int kind) {
    // Kinds 21 and 23 fall to the default, so in UpdateEventPopup only a click on their close area
    // ends them. The daily event offer never gets as far as asking for a lifetime.
    switch (kind) {
    case kPopupEventPanel:
    case kPopupEventPicture1:
    case kPopupEventPicture2:
    case kPopupNotice26:
        return 5000;
    case kPopupEventPicture3:
        return 8000;
    case kPopupNickname:
    case kPopupNotice25:
        return 30000;
    default:
        return 0;
    }
}

void DrawWhiteText(int x, int y, UiFont font, const std::string& text) {
    // The text goes in as an argument, not as the format, so a percent sign in a nickname is
    // printed as it stands.
    DrawTextFontF(x, y, kWhite, font, "%s", text);
}

// Accepting the daily event offer opens the cash shop on its item.
void AcceptDailyEvent() {
    // The answer is recorded before the disguise check, so a player turned away by the message box
    // has still used up the offer for this date.
    WriteEventChoiceFile();
    if (g_UiSeams.LocalTransformed()) {
        ShowMessageBox(TextTable::GetInstance()->GetText("_TEXT_MSGBOX_CAN_NOT_ENTER_WHEN_BEING_DISGUISED__",
                                                         "변신중일땐 입장하실수 없습니다"));
        return;
    }
    g_UiSeams.OpenCashShopItem(kDailyEventShopItem);
    // The menu stays closed when a message box is open at this point, so the box is not covered by
    // the shop. An already open shop menu is not opened twice.
    if (!IsMenuOpen(kShopBuyMenu) && !g_MessageBox.open) OpenMenu(kShopBuyMenu);
}

void RunQuickMenuRow(int row) {
    // Runs one clicked row. ProcessQuickMenu has made sure the quick menu is on top and has
    // consumed the click.
    if (row == 0) return;  // swallows the click, the menu stays
    // This must come before the switch: it removes the quick menu, whereas after an OpenMenu it
    // would close the menu just opened. Rows 2, 4 and 5 therefore close the quick menu even when
    // the fighter is moving and no window opens.
    CloseTopMenu();
    switch (row) {
    case 2:
        if (g_UiSeams.LocalStandingStill()) g_UiSeams.OpenSkillWindow();
        break;
    case 3:
        OpenMenuIfClosed(52);  // community panel
        break;
    case 4:
        if (g_UiSeams.LocalStandingStill()) g_UiSeams.OpenGuildWindow();
        break;
    case 5:
        if (g_UiSeams.LocalStandingStill()) g_UiSeams.OpenRankingList();
        break;
    case 6:
        OpenMenuIfClosed(3);  // options
        break;
    case 7:
        g_UiSeams.OpenKeyConfig();
        break;
    case 8:
        // the system menu toggles: when it lies under the quick menu it closes too
        if (!IsMenuOpen(17))
            OpenMenu(17);
        else
            CloseTopMenu();
        break;
    case 1:
        g_UiSeams.QuestButton(1, 2);
        break;
    default:
        break;
    }
}

bool OverQuickMenuRow(int row) {
    // Rows are 22 apart but 21 high, which leaves a gap: row 3 spans 338 + 3 * 22 = 404 to 425 and
    // row 4 starts at 426. No point can belong to two rows.
    const int top = QuickMenuRowTop(row);
    return IsMouseOver(kQuickMenuRowLeft, top, kQuickMenuRowRight, top + kQuickMenuRowHeight);
}

// Frame 0 is the resting button, frame 1 is laid over it on hover, and frame 2 replaces both while
// the mouse is held down. The hit size affects only this lighting; ProcessScrollButtons tests its
// own fixed square.
void DrawScrollButton(int x, int y, int facing, int hitWidth, int hitHeight) {
    const Sprite& sheet = PublicInterfaceSheet();
    if (!IsMouseOver(x, y, x + hitWidth, y + hitHeight)) {
        sheet.Draw(x, y, 0, facing);
    } else if (!MouseDown()) {
        sheet.Draw(x, y, 0, facing);
        sheet.Draw(x, y, 1, facing);
    } else {
        sheet.Draw(x, y, 2, facing);
    }
}

}  // namespace

// ---- banner picture

void UiState::ShowBannerPicture() {
    // Calling this while a banner is already running restarts the sound and the fade from the
    // beginning.
    PlaySoundEffect(kBannerSound, 1);
    bannerPictureActive = 1;
    bannerPictureTransparency = 255;
    bannerPicturePhase = 1;
}

// Phase 1 lowers the transparency, phase 2 holds it at 0 and phase 0 raises it again. The fades
// move by 10 per call, while the hold is measured by the clock.
void UiState::DrawBannerFade() {
    if (!bannerPictureActive) return;
    const uint32_t now = timeGetTime();
    if (bannerPicturePhase == 1) {
        bannerPictureTransparency -= 10;
        // From 255 the value reaches 5 after 25 calls; the 26th gives -5, which is clamped to 0
        // and starts the hold.
        if (bannerPictureTransparency < 0) {
            bannerPictureTransparency = 0;
            bannerPicturePhase = 2;
            bannerPictureHoldTime = now;
        }
    }
    // The switch to phase 0 falls through to the block below, so the first step of the fade-out
    // happens in this same call. The unsigned subtraction stays correct when the millisecond clock
    // wraps around.
    if (bannerPicturePhase == 2 && now - bannerPictureHoldTime >= kBannerHoldMs) bannerPicturePhase = 0;
    if (bannerPicturePhase == 0) {
        bannerPictureTransparency += 10;
        if (bannerPictureTransparency > 255) {
            bannerPictureTransparency = 255;
            bannerPictureActive = 0;
        }
    }
    // The call that clears the active flag still draws once, at 255.
    g_InterfaceSprite.DrawAlpha(kBannerX, kBannerY, kBannerFrame, kFacingRight, bannerPictureTransparency);
}

// ---- information panels

void UiState::ShowInfoPanel(int kind) {
    if (kind == 0) infoPanelAShown = 1;
    if (kind == 1) infoPanelBShown = 1;
    // Both panels share this one time, so showing the second also gives a first that is still up
    // another five seconds.
    infoPanelsShowTime = timeGetTime();
}

void UiState::DrawInfoPanels() {
    // elsewhere the panels wait, neither drawn nor timed out
    if (GAME_SUN != kStateZone && GAME_SUN != kStateRoomLobby) return;
    // The clock keeps running while the panels wait in another state. Since the timeout is tested
    // after drawing, a panel that is overdue on return is still painted once before it goes.
    const uint32_t now = timeGetTime();
    const Sprite& world = WorldSheet();
    if (infoPanelAShown) {
        world.DrawAlpha(CenterOnScreenX(393), CenterOnScreenY(186), 52, kFacingRight, 90);
        world.Draw(211, 176, 53, kFacingRight);
        DrawWhiteText(445, 241, g_FontBold16A, g_UiSeams.LocalNickname());
        const int rows[3] = {269, 293, 320};
        for (int i = 0; i < 3; ++i) DrawTextFontF(445, rows[i], kWhite, g_FontBold16A, "%d", infoPanelANumbers[i]);
        if (now - infoPanelsShowTime >= kInfoPanelMs) infoPanelAShown = 0;
    }
    if (infoPanelBShown) {
        TintBox(206, 211, 594, 387, 50, 50, 50);
        world.Draw(203, 206, 54, kFacingRight);
        // The start moves left by 6 pixels per byte of text, so 10 bytes begin at 310 - 60 = 250.
        // The cast keeps the arithmetic signed; with size_t the result could not go below zero.
        DrawTextF(310 - 6 * static_cast<int>(infoPanelBText.size()), 298, "%s", infoPanelBText);
        if (now - infoPanelsShowTime >= kInfoPanelMs) infoPanelBShown = 0;
    }
}

// ---- top notice

void UiState::ShowBanner(const std::string& text) {
    // A new notice replaces the one on display and restarts its 30 seconds; there is no queue.
    topNoticeText = text;
    topNoticeTime = timeGetTime();
    topNoticeShown = 1;
}

void UiState::DrawTopNotice() {
    if (!topNoticeShown) return;
    FillBoxHalfBlend(0, 0, 800, 40, MakeColor16(91, 73, 0));
    DrawBox(0, 0, 800, 40, MakeColor16(231, 209, 129));
    DrawTextCenteredFontColorF(400, 12, g_FontBold16B, 8, kTopNoticeInk, "%s", topNoticeText);
    if (timeGetTime() - topNoticeTime >= kTopNoticeMs) topNoticeShown = 0;
}

// ---- info popup

void UiState::UpdateEventPopup() {
    if (!infoPopupOpen) return;
    if (infoPopupKind == kPopupDailyEvent) {
        // either answer records the date
        if (IsMouseClicked(kDailyAcceptClick)) {
            infoPopupOpen = 0;
            AcceptDailyEvent();
        }
        if (IsMouseClicked(kDailyDeclineClick)) {
            infoPopupOpen = 0;
            WriteEventChoiceFile();
        }
        // The offer has no timeout: it leaves here and waits for one of the two buttons.
        return;
    }
    for (const PopupCloseButton& c : kPopupCloseButtons) {
        if (c.kind == infoPopupKind && IsMouseClicked(c.rect)) {
            infoPopupOpen = 0;
            return;
        }
    }
    const uint32_t lifetime = PopupLifetime(infoPopupKind);
    // A lifetime of 0 means no timeout and must be tested first, because any elapsed time is at
    // least 0 and would close the popup at once.
    if (lifetime && timeGetTime() - infoPopupOpenTime >= lifetime) infoPopupOpen = 0;
}

void UiState::DrawEventPopup() {
    if (!infoPopupOpen) return;
    const Sprite& world = WorldSheet();
    for (const PopupPicture& p : kPopupPictures)
        if (p.kind == infoPopupKind) world.Draw(p.x, p.y, p.frame, kFacingRight);
    // The tint goes down before the event pictures; drawn after them, it would darken the panel's
    // own picture.
    if (infoPopupKind == kPopupEventPanel) TintBox(206, 157, 593, 279, 30, 30, 30);
    for (const PopupPicture& p : kEventPictures)
        if (p.kind == infoPopupKind) g_EventPictureSprite.Draw(p.x, p.y, p.frame, kFacingRight);
    switch (infoPopupKind) {
    case kPopupCornerPicture:
        // it also waits while the field screen's sliding banner moves, but
        // nothing starts that banner in this edition: it is always idle
        if (g_UiSeams.ZoneMissionFlag() == 0)
            g_CornerPictureSprite.Draw(520, 0, infoPopupPictureFrame, kFacingRight);
        break;
    case kPopupDailyEvent:
        DrawButtonHover(kDailyAcceptButton, kDailyAcceptHover, kDailyAcceptHover + 1, world);
        DrawButtonHover(kDailyDeclineButton, kDailyDeclineHover, kDailyDeclineHover + 1, world);
        break;
    case kPopupNickname:
        // The name comes from infoPanelBText, the same string information panel B shows, so
        // setting one changes the other.
        DrawWhiteText(332, 292, g_FontBold16B, infoPanelBText);
        break;
    default:
        break;
    }
    for (const PopupCloseButton& c : kPopupCloseButtons)
        if (c.kind == infoPopupKind && c.drawn) DrawButtonHover(c.rect, kPopupCloseHover, kPopupClosePressed, world);
}

// Month and day are not padded. For 2024, 3, 5 the date is "2024-3-5", 8 characters, so the bytes
// are '0', 0, 0, 0, then 8, 0, 0, 0, then the text: 16 in total.
std::vector<uint8_t> EventChoiceFileBytes(int year, int month, int day) {
    const std::string date = std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
    const uint32_t n = static_cast<uint32_t>(date.size());
    std::vector<uint8_t> bytes = {'0', 0, 0, 0};
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(n >> (8 * i)));
    bytes.insert(bytes.end(), date.begin(), date.end());
    return bytes;
}

void WriteEventChoiceFile() {
    const std::time_t now = std::time(nullptr);
    // localtime returns a pointer to storage shared by its callers, so a call from another thread
    // could change the date while it is being read.
    const std::tm* local = std::localtime(&now);  // main thread only
    if (!local) return;
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    const std::vector<uint8_t> bytes = EventChoiceFileBytes(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday);
    plat::WriteFileAtomic(kEventChoicePath, bytes.data(), bytes.size());
}

// ---- daily battle bonus-event box of the field HUD

void UiState::DrawDailyBattleEventBox(int zone) const {
    const EventSettings* settings = GameData::Instance()->GetEventSettings();
    if (!settings || !settings->bytes[kDailyBattleSetting]) return;
    for (int z : kNoDailyBattleZones)
        if (z == zone) return;
    TextTable* texts = TextTable::GetInstance();
    // Once the day's battles are done, a single line replaces the whole box, background picture
    // included.
    if (dailyBattleCount >= kDailyBattles) {
        DrawTextCenteredF(94, 252, "%s",
                          texts->GetText("_TEXT_MISSOIN__CAN_CARRY_OUT_TOMORROW__", "미션은 내일 수행이 가능합니다"));
        return;
    }
    g_InterfaceSprite.DrawAlpha(5, 190, kDailyBattleFrame, kFacingRight, kDailyBattleAlpha);
    DrawTextCenteredColorF(82, 194, kDailyBattleTitleInk, "%s",
                           texts->GetText("_TEXT_TUBO_BONUS_EVENT__", "투보 보너스 이벤트"));
    DrawTextCenteredF(82, 214, "%s %d / 20%s", texts->GetText("_TEXT_PVP_BATTLE_MODE__", "대전모드"), dailyBattleCount,
                      texts->GetText("_TEXT_PAN__", "판"));
}

// ---- marker over the local fighter

void UiState::DrawPlayerMarker(int x, int y) {
    const int mobileAni = g_UiSeams.LocalMobileAniIndex();
    // During mobile animations 24 to 27 the marker sits 35 pixels higher. The waiting room ignores
    // this offset.
    const int heightOffset = mobileAni >= 24 && mobileAni <= 27 ? -35 : 0;
    // The old value is compared, so counts 0 to 4 pass and the sixth call moves to the next frame.
    // The six frames take 36 calls to come round.
    if (g_MarkerCalls++ > 4) {
        g_MarkerCalls = 0;
        if (++g_MarkerFrame > kMarkerLastFrame) g_MarkerFrame = kMarkerFirstFrame;
    }
    const int left = x - g_InterfaceSprite.GetWidth(g_MarkerFrame) / 2;
    // In the waiting room x and y are already screen positions; elsewhere they are map positions,
    // and the view's corner is subtracted.
    if (GAME_SUN == kStateWaitingRoom)
        g_InterfaceSprite.Draw(left, y, g_MarkerFrame, kFacingRight);
    else
        g_InterfaceSprite.Draw(left - g_UiSeams.MapViewX(), y + heightOffset - g_UiSeams.MapViewY(), g_MarkerFrame,
                               kFacingRight);
}

// ---- quick menu

void ProcessQuickMenu(int slot) {
    if (!MenuOnTop(slot) || g_MessageBox.open) return;
    for (int row = 0; row < kQuickMenuRows; ++row) {
        if (!OverQuickMenuRow(row) || !MouseClicked()) continue;
        // The click is consumed before the row runs, so a menu or message box opened by the row
        // does not react to the same click.
        ConsumeMouseClick();
        RunQuickMenuRow(row);
        return;
    }
}

void DrawQuickMenu(int slot) {
    g_InterfaceSprite.Draw(kQuickMenuPanelX, kQuickMenuPanelY, kQuickMenuPanelFrame, kFacingRight);
    for (int row = 0; row < kQuickMenuRows; ++row)
        if (OverQuickMenuRow(row))
            g_InterfaceSprite.Draw(kQuickMenuRowLeft, QuickMenuRowTop(row), kQuickMenuRowFrames[row], kFacingRight);
    const uint32_t now = timeGetTime();
    if (!g_QuickMenuBlinkStarted) {
        g_QuickMenuBlinkStarted = true;
        g_QuickMenuBlinkTime = now;
    }
    // While no points are free the period is not renewed. When points appear later, the first draw
    // usually finds it long over and restarts it, and the row lights from the next draw.
    if (g_UiSeams.LocalFreeSkillPoints() > 0) {
        if (now - g_QuickMenuBlinkTime <= kBlinkOnMs)
            g_InterfaceSprite.Draw(kQuickMenuRowLeft, QuickMenuRowTop(kQuickMenuSkillRow),
                                   kQuickMenuRowFrames[kQuickMenuSkillRow], kFacingRight);
        // The new period starts from now and not from the old start plus 600, so a long pause is
        // not made up with quick flashes.
        if (now - g_QuickMenuBlinkTime >= kBlinkPeriodMs) g_QuickMenuBlinkTime = now;
    }
}

// ---- page buttons

void ProcessScrollButtons(int prevX, int prevY, int nextX, int nextY) {
    if (IsMouseClicked(prevX, prevY, prevX + kScrollButtonSize, prevY + kScrollButtonSize)) {
        // The subtraction is done in int and cut at 0: from row 5 with 8 rows per page it gives
        // -3, and the list goes to row 0.
        const int first = g_ShopFirstRow - g_ShopRowsPerPage;
        g_ShopFirstRow = static_cast<int16_t>(first < 0 ? 0 : first);
        return;
    }
    if (!IsMouseClicked(nextX, nextY, nextX + kScrollButtonSize, nextY + kScrollButtonSize)) return;
    // a list without a page size has no further page
    if (g_ShopRowsPerPage <= 0) return;
    // With 8 rows per page and last page 2, row 8 is page 1 and 1 + 1 < 3 lets it move to row 16;
    // there 2 + 1 < 3 fails and the list stays. The check above also keeps this division from
    // dividing by zero.
    if (g_ShopFirstRow / g_ShopRowsPerPage + 1 < g_ShopLastPage + 1)
        g_ShopFirstRow = static_cast<int16_t>(g_ShopFirstRow + g_ShopRowsPerPage);
}

void DrawScrollButtons(int prevX, int prevY, int nextX, int nextY, int hitWidth, int hitHeight) {
    DrawScrollButton(prevX, prevY, kFacingLeft, hitWidth, hitHeight);
    DrawScrollButton(nextX, nextY, kFacingRight, hitWidth, hitHeight);
}

// ---- start-up

void InstallUiOverlays() {
    RegisterMenu(kMenuQuick, &ProcessQuickMenu, &DrawQuickMenu);
}

void ResetUiOverlays() {
    g_MarkerFrame = kMarkerFirstFrame;
    g_MarkerCalls = 0;
    g_QuickMenuBlinkTime = 0;
    // Clearing the flag makes the next DrawQuickMenu stamp the clock afresh, so the zero time
    // above is never measured against.
    g_QuickMenuBlinkStarted = false;
    g_ShopFirstRow = 0;
    g_ShopRowsPerPage = 0;
    g_ShopLastPage = 0;
}
