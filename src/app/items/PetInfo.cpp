/*
 * Handles the input and drawing of the pet menu, which share a naming flag kept in the UI state. A
 * click on the name button or name line flips the flag: switching it on clears the text input,
 * switching it off submits what was typed. OK or Enter also submits while naming, then closes the
 * menu. An accepted name marks the pet as named, after which the button is no longer drawn or
 * tested.
 */
#include "app/items/PetInfo.h"

#include <string>

#include "app/items/ChoiceLists.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "items/Item.h"
#include "items/ItemAniTables.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "online/items/ItemScreenRequests.h"
#include "player/User.h"
#include "ui/InputField.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "ui/WordFilter.h"
#include "world/WorldRows.h"

namespace {

constexpr int kPetPanelFrame = 51, kPetGaugeFrame = 60, kPetNameButtonFrame = 61;
constexpr int kPanelX = 244, kPanelY = 110;
constexpr int kPictureX = 268, kPictureY = 164;
constexpr int kNameLimit = 14;
constexpr int kDrawnItem = 2003, kGrownItem = 2009;
constexpr int kOptionIds[5] = {0, 1, 2, 3, 16};

struct Box {
    int left, top, right, bottom;
};
constexpr Box kNameButton{492, 164, 543, 190};
constexpr Box kNameLine{405, 170, 488, 186};

// Without a UI state the reference goes to a static byte, so callers can read and write it with no
// null test.
uint8_t& NamingFlag() {
    static uint8_t none = 0;
    return g_pUiState ? g_pUiState->petMenuFlags[0] : none;
}

// Null when the base type lies outside the equipment sets. A returned item may still be empty, so
// callers test for both.
const Item* PetItem(const User& me) {
    const int set = me.GetBaseType();
    if (set < 0 || set >= kEquipmentSetCount) return nullptr;
    return &me.equipment[set][kEquipSlotPet];
}

bool Clicked(const Box& b) { return IsMouseClicked(b.left, b.top, b.right, b.bottom); }

// A refused or empty name is dropped without a word.
void NamePet(User& me) {
    const std::string typed = TypedText();
    const WordFilter* filter = GameData::Instance()->GetNameFilter();
    // With no filter loaded, every name that is not empty passes.
    if (typed.empty() || (filter && !filter->IsAllowed(typed))) return;
    me.pet.SetName(typed);
    me.pet.SetNamed(1);
    SendPetName(typed.c_str());
}

// Clears the key's latch once seen, so later readers of the same press find nothing.
bool TakeEnter() {
    if (!g_KeyPressed[VK_RETURN]) return false;
    g_KeyPressed[VK_RETURN] = 0;
    return true;
}

}  // namespace

// An animation index that fails test 2 has no picture. If it also passes test 0, item 2003 at
// grade 2 gives 113 + 2 = 115 and another item 53. Otherwise item 2009 gives 57 with replaced
// colours at grade 2, but plain frame 113 from grade 4 on.
int PetInfoPictureFrame(int p, int itemId, int grade, bool& palette52) {
    palette52 = false;
    if (!IsGrowthPetAni(p, 2)) return -1;
    if (IsGrowthPetAni(p, 0)) return itemId == kDrawnItem ? 113 + grade : 51 + grade;
    if (itemId == kGrownItem) {
        if (grade >= 4) return 113;
        palette52 = true;
    }
    return 55 + grade;
}

void ProcessPetInfoMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    User* me = LocalUser();
    if (!me) return;
    DialogOkButton().Init(358, 454, 0, 1, 2, 0, 0);
    if (!me->pet.GetNamed() && (Clicked(kNameButton) || Clicked(kNameLine))) {
        // The flag flips before it is tested, so the first click opens an empty input and the
        // second submits it. After a refused name the pet is still unnamed and a further click
        // starts again.
        NamingFlag() = NamingFlag() ? 0 : 1;
        if (NamingFlag()) ClearTextInput();
        else NamePet(*me);
    }
    if (DialogOkButton().CheckClick(kMouseClick, g_ButtonSprite) || TakeEnter()) {
        if (NamingFlag()) NamePet(*me);
        CloseTopMenu();
    }
}

void DrawPetInfoMenu(int slot) {
    const Sprite& sheet = g_InterfaceSprite;
    sheet.Draw(kPanelX, kPanelY, kPetPanelFrame, kFacingRight);
    const User* me = LocalUser();
    // The panel's background is drawn even under another menu; its contents appear only on top.
    if (!MenuOnTop(slot) || !me) return;
    const Item* item = PetItem(*me);
    bool palette52 = false;
    const int frame = item && !item->IsEmpty() ? PetInfoPictureFrame(GetPetAniIndex(item->GetIndex()),
                                                                     me->pet.GetItemId(), me->pet.GetGrade(), palette52)
                                               : -1;
    if (frame >= 0) {
        if (palette52) sheet.DrawPalette52(kPictureX, kPictureY, frame, kFacingRight, 3);
        else sheet.Draw(kPictureX, kPictureY, frame, kFacingRight);
    }
    sheet.DrawLeftPart(408, 223, kPetGaugeFrame, me->pet.GetExpGauge());
    if (!NamingFlag()) DrawTextF(411, 173, "%s", me->pet.GetName());
    DrawTextF(411, 197, "%d", static_cast<int>(me->pet.GetLevel()));
    if (!me->pet.GetNamed()) {
        sheet.Draw(kNameButton.left, kNameButton.top, kPetNameButtonFrame, kFacingRight);
        DrawButtonHover(kNameButton.left, kNameButton.top, kNameButton.right, kNameButton.bottom, 62, 63, sheet);
    }
    DialogOkButton().Process(kMouseClick, g_ButtonSprite);
    if (NamingFlag()) DrawInputField(411, 173, kNameLimit, kWhite);
    if (item && !item->IsEmpty()) {
        const int left[5] = {item->GetPunchPower(), item->GetKickPower(), item->GetDefence(), item->GetHp(),
                             item->GetMp()};
        // Stats stand on the left and options on the right, 19 apart, so the fifth row is at 270 +
        // 76 = 346.
        for (int i = 0; i < 5; ++i) {
            DrawTextF(365, 270 + 19 * i, "%d", left[i]);
            DrawTextF(480, 270 + 19 * i, "%d", item->GetOptionValue(kOptionIds[i]));
        }
    }
}

void RegisterPetInfoMenu() { RegisterMenu(kMenuPetInfo, &ProcessPetInfoMenu, &DrawPetInfoMenu); }
