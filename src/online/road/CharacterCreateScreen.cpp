/*
 * Runs character creation as a loop between drawing and picking: Draw stores the key colour under
 * the mouse, and the next Update matches it against the enabled fighters. A click sets the choice
 * and dresses user row 0 as the preview. OK then opens the nickname popup, whose text must pass
 * CheckNickName before the confirmation menu opens, and SendCreate passes on the stored name and
 * choice. Enter must come first, because it loads the sheet and key page and clears the last
 * choice.
 */
#include "online/road/CharacterCreateScreen.h"

#include "core/GameData.h"
#include "core/Input.h"
#include "core/Options.h"
#include "hud/UserDraw.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextTable.h"
#include "online/road/ServerScreenActions.h"
#include "platform/Files.h"
#include "player/CharacterAssetSet.h"
#include "player/User.h"
#include "ui/InputField.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "ui/WordFilter.h"

CharacterCreateScreen g_CharacterCreateScreen;

// The position in this table is the character number used for the options, the portrait and the
// create request, so rows must not be reordered. Row 3, for example, has key colour 0, 173, 226
// and shows highlight frame 7 at 528, 61.
const CreateFighter kCreateFighters[kCreateFighterCount] = {
    {255, 0, 78, 4, 0, 0},      {0, 120, 76, 5, 534, 0},    {65, 199, 55, 6, 0, 96},
    {0, 173, 226, 7, 528, 61},  {151, 129, 104, 8, 0, 173}, {223, 167, 38, 9, 541, 177},
    {255, 206, 91, 11, 539, 271}, {166, 255, 0, 10, 0, 267}, {146, 38, 58, 15, 566, 384},
    {240, 0, 255, 12, 0, 317},  {255, 142, 0, 14, 0, 377},  {146, 38, 127, 13, 559, 336},
};
namespace {
// Their places on the picture, left and right alternately from the top.
const int kCreateTestOrder[kCreateFighterCount] = {0, 1, 2, 3, 4, 5, 7, 6, 9, 11, 10, 8};
}  // namespace

namespace {

// the quick slots of the previous character (the quick bar's file)
constexpr const char* kQuickSlotFile = ".\\Data\\Slot.cfg";
constexpr int kShortBoxFrames = 30;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// The sheet shares the background's slot: the channel list loads its own again.
Sprite& Sheet() { return g_BackgroundSprite; }

// The switches lie one after another from kFighterEnabled, in character order. Without options no
// fighter is enabled, so none can be picked.
bool FighterEnabled(int character) {
    const GameOptions* options = GameData::Instance()->GetGameOptions();
    return options && (*options)[GameOptions::kFighterEnabled + character] != 0;
}

// The table colour is reduced to 16 bits before comparing, because the page holds 16-bit pixels.
// Key colours must therefore still differ after that reduction.
bool KeyColourIs(const CreateFighter& f, uint16_t colour) { return MakeColor16(f.red, f.green, f.blue) == colour; }

// The box cannot be closed by hand, so the countdown is what takes it away. Both fields are set
// after ShowMessageBox has opened it.
void ShortBox(const char* key, const char* utf8) {
    ShowMessageBox(Text(key, utf8));
    g_MessageBox.closable = false;
    g_MessageBox.MessageBoxCountdown = kShortBoxFrames;
}

// Returns 0, black, when the page is missing or the mouse is off it. No fighter has a black key
// colour, so that matches nobody.
uint16_t KeyColourAt(int x, int y) {
    const DrawPage* page = GetPage(kCreateKeyPage);
    if (!page || x < 0 || y < 0 || x >= page->width || y >= page->height) return 0;
    return page->Row(y)[x];
}

// Made on first use and shared by the input and drawing code, so both work on the same button.
ImageButton& NickNameOkButton() {
    static ImageButton b;
    return b;
}
ImageButton& NickNameCancelButton() {
    static ImageButton b;
    return b;
}

// Called from both input and drawing, so the positions are set whichever runs first. In both
// buttons the pressed frame directly follows the hover frame.
void LayOutNickNameButtons() {
    NickNameOkButton().Init(kNickNameOkX, kNickNameButtonsY, -1, kNickNameOkHoverFrame, kNickNameOkHoverFrame + 1, 0, 0);
    NickNameCancelButton().Init(kNickNameCancelX, kNickNameButtonsY, -1, kNickNameCancelHoverFrame,
                                kNickNameCancelHoverFrame + 1, 0, 0);
}

}  // namespace

// The order decides which message the player sees: "a b" is reported as a blank, not as a bad
// character, and "1abc" passes the character test and then fails on its first digit. "Kim" fails
// on the capital K. The empty test must stay first because the last test reads nickname[0].
// Without a filter that check is skipped.
NickNameCheck CheckNickName(std::string_view nickname) {
    if (nickname.empty()) return NickNameCheck::Empty;
    const WordFilter* filter = GameData::Instance()->GetNameFilter();
    if (filter && filter->IsAllowed(nickname) == 0) return NickNameCheck::Filtered;
    if (nickname.find(' ') != std::string_view::npos) return NickNameCheck::Blank;
    for (char c : nickname) {
        // every byte of a double-byte character falls outside
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '\'';
        if (!allowed) return NickNameCheck::CharacterSet;
    }
    if (nickname[0] >= '0' && nickname[0] <= '9') return NickNameCheck::DigitFirst;
    return NickNameCheck::Ok;
}

// Puts the screen back to no choice and no name, so nothing from an earlier visit reaches
// SendCreate.
void CharacterCreateScreen::Enter() {
    chosen = -1;
    // The slot may still hold the channel background, so it is released before the creation sheet
    // goes in.
    Sheet().Release();
    Sheet().Load(".\\Data\\Create.spr", "Create.spr", ".\\data\\", "Sprite0001.ark");
    okButton.Init(kCreateOkX, kCreateOkY, -1, kCreateOkHoverFrame, kCreateOkHoverFrame + 1, 0, 0);
    ReloadBitmapPage(".\\data\\Create.arg", kCreateKeyPage);
    ClearTextInput();
    ResetToNewPlayerOptions();
    plat::RemoveFile(kQuickSlotFile);
    nickname.clear();
}

// Works with the keyColour left by the last Draw, so a pick follows the picture the player was
// looking at.
void CharacterCreateScreen::Update() {
    int picked = -1;
    for (int character : kCreateTestOrder) {
        if (!FighterEnabled(character) || !KeyColourIs(kCreateFighters[character], keyColour)) continue;
        if (MouseClicked()) {
            // The click is used up by the first match in the test order, so it does not serve a
            // later one.
            ConsumeMouseClick();
            picked = character;
        }
    }
    if (picked >= 0) {
        chosen = static_cast<int8_t>(picked);
        // User row 0 serves as the preview figure, which Draw shows once a fighter is chosen.
        SetUserCharacterType(0, picked, 0);
        if (User* users = GameData::Instance()->GetUsers()) users[0].visible = 1;
    }
    // With a menu or message box open, the click belongs to that and the OK button stays idle.
    if (MenuDepth() == 0 && !g_MessageBox.open && okButton.CheckClick(kMouseClick, Sheet())) {
        if (chosen < 0)
            ShortBox("_TEXT_MSGBOX_SELECT_CHARACTER__", "캐릭터를 선택해 주세요");
        else if (!IsMenuOpen(kNickNameMenu))
            OpenMenu(kNickNameMenu);
    }
    ProcessMenuInput();
}

void CharacterCreateScreen::Draw() {
    // Samples the hidden page before page 1 is fetched for drawing; the value is kept for the
    // highlight below and for the next Update.
    keyColour = KeyColourAt(MouseX(), MouseY());
    FetchPagePointer(1);
    const Sprite& sheet = Sheet();
    sheet.Draw(0, 0, kCreateBackgroundFrame, kFacingRight);
    if (chosen >= 0 && chosen < kCreateFighterCount) {
        const CreateFighter& f = kCreateFighters[chosen];
        // Portraits follow the character number: character 3 uses frame 16 + 3 = 19, and the last,
        // 11, uses 27, just before the nickname buttons at 28. Character 3 is also placed 20
        // pixels further left than the rest.
        sheet.Draw(chosen == 3 ? 110 : 130, 51, kCreatePortraitFrame + chosen, kFacingRight);
        sheet.Draw(f.highlightX, f.highlightY, f.highlightFrame, kFacingRight);
        UserDraw::Draw(0, kPreviewX, kPreviewY, 0, -1, 0);
        if (User* users = GameData::Instance()->GetUsers()) {
            // Set after the preview has been drawn, so the change shows from the next frame on.
            User& preview = users[0];
            preview.bodyAni.Play(preview.bodyAni.CurrentAnimation(), true);
            preview.facing = kFacingLeft;
        }
    }
    // The highlight under the mouse disappears while a menu or box is open; that of the chosen
    // fighter, drawn above, stays.
    if (MenuDepth() == 0 && !g_MessageBox.open) {
        for (int character = 0; character < kCreateFighterCount; ++character) {
            const CreateFighter& f = kCreateFighters[character];
            if (FighterEnabled(character) && KeyColourIs(f, keyColour))
                sheet.Draw(f.highlightX, f.highlightY, f.highlightFrame, kFacingRight);
        }
    }
    int right, bottom;
    okButton.HitBox(sheet, right, bottom);
    DrawButtonHover(okButton.x, okButton.y, right, bottom, kCreateOkHoverFrame, kCreateOkHoverFrame + 1, sheet);
    DrawMenus();
}

// The layout comes first because the click tests need the button positions. Only the topmost menu
// reacts, and not while a message box covers it. A rejected name returns with the popup still
// open, so the player can correct it.
void CharacterCreateScreen::HandleNickNameInput(int slot) {
    LayOutNickNameButtons();
    if (!MenuOnTop(slot) || g_MessageBox.open) return;
    if (NickNameOkButton().CheckClick(kMouseClick, Sheet())) {
        const std::string typed = TypedText();
        switch (CheckNickName(typed)) {
        case NickNameCheck::Empty:
            ShortBox("_TEXT_MSGBOX_INPUT_NICK_NAME__", "닉네임을 입력해 주세요");
            return;
        case NickNameCheck::Filtered:
            ShortBox("_TEXT_MSGBOX_NO_CREATE_NICK_NAME__", "생성할수 없는 닉네임입니다");
            return;
        case NickNameCheck::Blank:
            ShowMessageBox(Text("_TEXT_MSGBOX_CAN_NOT_USE_BLANK__", "공백은 사용할 수 없습니다."));
            return;
        case NickNameCheck::CharacterSet:
            ShowMessageBox(Text("_TEXT_MSGBOX_CAN_NOT_USE_EXCEPT_ENGLISH_SMALL_AND_NUMBER__",
                                "영문소문자와 숫자 외에는 사용불가"));
            return;
        case NickNameCheck::DigitFirst:
            ShowMessageBox(Text("_TEXT_MSGBOX_NO_NUMBER_FIRST_CHARACTER__", "앞문자에 숫자는 안됩니다"));
            return;
        case NickNameCheck::Ok:
            break;
        }
        CloseAllMenus();
        // This handler is static, so the name goes into the global screen object, where SendCreate
        // later finds it.
        g_CharacterCreateScreen.nickname = typed;
        OpenMenu(kCreateConfirmMenu);
        return;
    }
    if (NickNameCancelButton().CheckClick(kMouseClick, Sheet())) {
        // Clears the text so the popup opens empty next time; the chosen fighter is kept.
        ClearTextInput();
        CloseTopMenu();
    }
}

void CharacterCreateScreen::DrawNickNameInput(int) {
    const Sprite& sheet = Sheet();
    // Centres the panel on 400, 300: 400 - 152 = 248 and 300 - 94 = 206 for its top left corner.
    sheet.Draw(400 - kNickNamePanelWidth / 2, 300 - kNickNamePanelHeight / 2, kNickNamePanelFrame, kFacingRight);
    LayOutNickNameButtons();
    for (ImageButton* b : {&NickNameOkButton(), &NickNameCancelButton()}) {
        int right, bottom;
        b->HitBox(sheet, right, bottom);
        DrawButtonHover(b->x, b->y, right, bottom, b->hoverFrame, b->pressedFrame, sheet);
    }
    DrawInputField(kNickNameFieldX, kNickNameFieldY, kNickNameLimit, kWhite);
}

// Expects a checked nickname and a chosen fighter, and tests neither. If no send action has been
// set, nothing happens.
void CharacterCreateScreen::SendCreate() const {
    const auto& send = GetServerScreenActions().SendCharacterCreate;
    if (send) send(nickname, chosen);
}

void UpdateCharacterCreateScreen() { g_CharacterCreateScreen.Update(); }
void DrawCharacterCreateScreen() { g_CharacterCreateScreen.Draw(); }
