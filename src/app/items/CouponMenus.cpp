/*
 * Runs four coupon entry popups through one shared input routine and one shared painter, with a
 * constant record per menu for its layout, accepted characters, space needs and request number.
 * Thin wrappers hand the right record over, and registration ties them to the menu ids. On OK the
 * gift space is checked first, then whether something was typed, then its characters, and what
 * passes is sent. OK closes the menu after a send or after a failed space check; other refusals
 * leave it open for another try.
 */
#include "app/items/CouponMenus.h"

#include <cstdint>
#include <string>

#include "core/Input.h"
#include "core/InputLatches.h"
#include "core/UpperCaseAscii.h"
#include "media/CSound.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextTable.h"
#include "online/social/EventMessages.h"
#include "player/ItemQueries.h"
#include "ui/InputField.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"

namespace {

constexpr int kReminderFrames = 50;
constexpr int kOkHover = 156, kOkHeld = 157, kCancelHover = 158, kCancelHeld = 159;

// kCode takes ASCII letters and digits and kCodeWithHyphen adds '-'. kDigits also decides the
// sending path in Ok, where the text becomes a number instead of an upper-case string.
enum class Accepts { kCodeWithHyphen, kCode, kDigits };
enum class Space { kNone, kInventorySlot, kTwoCardSlots };

// Coordinates are absolute screen positions, not offsets from the panel. Cancel has no top or
// bottom of its own because it shares okTop and okBottom.
struct CouponLook {
    int panelFrame, panelWidth, panelHeight;
    int fieldX, fieldY, limit;
    int okLeft, okTop, okRight, okBottom;
    int cancelLeft, cancelRight;
    Accepts accepts;
    Space space;
    uint8_t sub;
    const char* reminderKey;
    const char* reminderUtf8;
};

constexpr CouponLook kGame = {155, 298, 467, 298, 460, 19, 311, 486, 395, 501, 407, 491, Accepts::kCodeWithHyphen,
                              Space::kNone, 13, "_TEXT_INPUT_GAME_COUPON__", "게임쿠폰번호를 입력해주세요"};
constexpr CouponLook kTeen = {180, 397, 255, 359, 359, 16, 373, 382, 457, 397, 469, 553, Accepts::kCode,
                              Space::kInventorySlot, 70, "_TEXT_INPUT_TEEN_COUPON__", "틴캐시쿠폰번호를 입력해주세요"};
constexpr CouponLook kDmb = {194, 373, 250, 351, 357, 9, 361, 380, 445, 395, 457, 541, Accepts::kCode,
                             Space::kInventorySlot, 71, "_TEXT_INPUT_DMBSERIAL__", "DMB쿠폰번호를 입력해주세요"};
constexpr CouponLook kCard = {195, 362, 265, 358, 346, 10, 366, 369, 450, 384, 462, 546, Accepts::kDigits,
                              Space::kTwoCardSlots, 72, "_TEXT_INPUT_GOLBANGISERIAL__", "골뱅이 쿠폰번호를 입력해주세요"};

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// Explicit ASCII ranges keep the answer independent of the locale; a byte above 127, as in Korean
// text, fails in all three modes.
bool Accepted(Accepts accepts, char c) {
    const bool digit = c >= '0' && c <= '9';
    if (accepts == Accepts::kDigits) return digit;
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return digit || letter || (accepts == Accepts::kCodeWithHyphen && c == '-');
}

void BadCharacters() {
    ShowMessageBox(Text("_TEXT_MSGBOX_FILLED_INCORRECT_STRING__", "잘못된 문자열이 입력되었습니다"));
}

// The space the gift needs; refused: the box, the menu closed, the text cleared.
bool HasSpace(Space space) {
    if (space == Space::kNone) return true;
    const bool cards = space == Space::kTwoCardSlots;
    if (cards ? HasFreeCardSlots(2) : HasFreeInventorySlot()) return true;
    if (cards)
        ShowMessageBox(Text("_TEXT_MSGBOX_LACK_CARD_INVENTORY_SPACE__", "카드함 공간이 부족합니다."));
    else
        ShowMessageBox(Text("_TEXT_MSGBOX_NO_ACQUIRE_SPACE__", "보유 할수 있는 공간이 없습니다"));
    g_MessageBox.MessageBoxCountdown = cards ? 30 : 60;
    CloseTopMenu();
    ClearTextInput();
    return false;
}

// The typed digits as a number; -1 when they do not fit a non-negative 32-bit value.
int64_t CouponNumber(const std::string& digits) {
    int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is:
        // before a multiplication it is at most 2147483647, afterwards at most 21474836479.
        // "2147483647" is accepted, "2147483648" gives -1, and "007" gives 7.
        if (value > INT32_MAX) return -1;
    }
    return value;
}

void Ok(const CouponLook& look) {
    // Taken on a mouse click too, so an Enter press pending at the same moment is not left behind.
    ConsumeKeyPress(VK_RETURN);
    PlaySoundEffect(0, 1);
    // Comes before the look at the text, so a player without room sees the space box and loses the
    // menu even with an empty field.
    if (!HasSpace(look.space)) return;
    std::string text = TypedText();
    if (text.empty()) {
        ShowSystemMessage(Text(look.reminderKey, look.reminderUtf8), kReminderFrames);
        return;
    }
    // One unaccepted character refuses the whole text, which stays in the field for correction; a
    // number that is too large is cleared instead.
    for (char c : text)
        if (!Accepted(look.accepts, c)) {
            BadCharacters();
            return;
        }
    if (look.accepts == Accepts::kDigits) {
        // The loop above let only digits through and empty text has already returned, which
        // CouponNumber relies on because it subtracts '0' without checking.
        const int64_t number = CouponNumber(text);
        if (number < 0) {
            BadCharacters();
            ClearTextInput();
            return;
        }
        SendCardCoupon(static_cast<uint32_t>(number));
    } else {
        UpperCaseAscii(text);
        // The field is given the same upper-case text that goes out, and it is not cleared after
        // the send; OpenCouponMenu clears it before the next entry.
        SetTypedText(text);
        SendCoupon(look.sub, text);
    }
    CloseTopMenu();
}

void Process(const CouponLook& look, int slot) {
    if (!MenuOnTop(slot)) return;
    if (IsMouseClicked(look.okLeft, look.okTop, look.okRight, look.okBottom) || KeyPressed(VK_RETURN)) {
        Ok(look);
        return;
    }
    if (IsMouseClicked(look.cancelLeft, look.okTop, look.cancelRight, look.okBottom)) {
        ClearTextInput();
        CloseTopMenu();
    }
}

void Draw(const CouponLook& look, int slot) {
    // Centres the panel on an 800 by 600 screen: the 298 by 467 game coupon panel lands at 251,
    // 66. A new panel size moves the panel only, so the button and field positions in the record
    // must be changed with it.
    WorldSheet().Draw((800 - look.panelWidth) / 2, (600 - look.panelHeight) / 2, look.panelFrame, kFacingRight);
    // A covered menu keeps its panel but shows neither button highlights nor the input field.
    if (!MenuOnTop(slot)) return;
    DrawButtonHover(look.okLeft, look.okTop, look.okRight, look.okBottom, kOkHover, kOkHeld, WorldSheet());
    DrawButtonHover(look.cancelLeft, look.okTop, look.cancelRight, look.okBottom, kCancelHover, kCancelHeld,
                    WorldSheet());
    DrawInputFieldPlain(look.fieldX, look.fieldY, look.limit);
}

}  // namespace

void OpenCouponMenu(int menu) {
    CloseAllMenus();
    ClearTextInput();
    OpenMenuIfClosed(menu);
}

// Menu callbacks receive only a slot, so these wrappers supply the record that tells the four
// menus apart.
void ProcessGameCouponMenu(int slot) { Process(kGame, slot); }
void ProcessTeenCouponMenu(int slot) { Process(kTeen, slot); }
void ProcessDmbCouponMenu(int slot) { Process(kDmb, slot); }
void ProcessCardCouponMenu(int slot) { Process(kCard, slot); }
void DrawGameCouponMenu(int slot) { Draw(kGame, slot); }
void DrawTeenCouponMenu(int slot) { Draw(kTeen, slot); }
void DrawDmbCouponMenu(int slot) { Draw(kDmb, slot); }
void DrawCardCouponMenu(int slot) { Draw(kCard, slot); }

void RegisterCouponMenus() {
    RegisterMenu(kGameCouponMenu, &ProcessGameCouponMenu, &DrawGameCouponMenu);
    RegisterMenu(kTeenCouponMenu, &ProcessTeenCouponMenu, &DrawTeenCouponMenu);
    RegisterMenu(kDmbCouponMenu, &ProcessDmbCouponMenu, &DrawDmbCouponMenu);
    RegisterMenu(kCardCouponMenu, &ProcessCardCouponMenu, &DrawCardCouponMenu);
}
