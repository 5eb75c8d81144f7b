/*
 * Runs the screen that rebinds action keys on a drawn keyboard. Opening it from the zone loads the
 * bindings; a click on a bound letter picks up its action, and a click on a free letter then puts
 * it there. The picked state lives in the Game object, with 255 for none. These clicks are handled
 * while drawing, so the draw pass changes bindings too. Save and Escape alike store the bindings
 * and return to the zone.
 */
#include "app/kit/KeyConfig.h"

#include <cstring>
#include <vector>

#include "core/Game.h"
#include "media/SoundFrontDoor.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "world/WorldInstall.h"
#include "core/Input.h"
#include "media/SoundFrontDoor.h"
#include "ui/UiResources.h"
#include "media/Sprite.h"
#include "platform/Files.h"
#include "player/UserUpkeep.h"

namespace {

struct KeyCellTable {
    KeyCell cells[kKeyCellCount];
    KeyCellTable() {
        struct Row {
            const char* letters;
            int x, y;
        };
        static constexpr Row kRows[] = {{"QWERTYUIOP", 84, 254}, {"ASDFGHJKL", 102, 311}, {"ZXCVBNM", 125, 368}};
        // The index runs on across the rows, so kKeyCellCount must cover all their letters. S,
        // second in its row, lands one pitch right of 102 at y 311.
        int n = 0;
        for (const Row& row : kRows)
            for (int i = 0; row.letters[i]; ++i)
                cells[n++] = {static_cast<uint8_t>(row.letters[i]), row.x + i * kKeyCellPitch, row.y};
    }
};

const KeyCellTable& Cells() {
    static const KeyCellTable table;
    return table;
}

void PlaySound(int effect) {
    PlaySoundEffect(effect);
}

// The screen's sheet: background, button highlights and the action icons.
Sprite g_KeyboardSprite;

void UpdateKeyConfigScreen() {
    if (g_pGame) UpdateKeyConfig(*g_pGame);
}
void DrawKeyConfigScreen() {
    if (g_pGame) DrawKeyConfig(*g_pGame);
}

}  // namespace

const KeyCell* KeyCells() { return Cells().cells; }

// The bounds are strict on all four sides, so a point exactly on a cell's edge does not hit that
// cell.
const KeyCell* KeyCellAt(int x, int y) {
    for (const KeyCell& c : Cells().cells)
        if (c.x < x && x < c.x + kKeyCellWidth && c.y < y && y < c.y + kKeyCellHeight) return &c;
    return nullptr;
}

// Each icon has three frames in a row: plain, under the mouse, and carried. Z uses 6, 7 and 8. A
// letter that names no action gives -1.
int KeyIconFrame(uint8_t letter) {
    static constexpr struct {
        uint8_t letter;
        int frame;
    } kIcons[] = {{'Z', 6},  {'X', 9},  {'C', 12}, {'V', 15}, {'U', 18}, {'R', 21}, {'I', 24},
                  {'L', 27}, {'K', 30}, {'M', 33}, {'Q', 36}, {'G', 39}, {'O', 42}, {'P', 45},
                  {'W', 48}, {'A', 51}, {'S', 54}, {'D', 57}, {'F', 60}};
    for (const auto& icon : kIcons)
        if (icon.letter == letter) return icon.frame;
    return -1;
}

void RegisterKeyConfigScreen() { RegisterScreen(kStateKeyConfig, &UpdateKeyConfigScreen, &DrawKeyConfigScreen); }

void OpenKeyConfig(Game& game) {
    if (GAME_SUN != kStateZone) return;
    // the zone kind of the map information is 0 in every village and field
    if (!IsLocalUserStandingStill(false)) return;
    CloseAllMenus();
    ClearTextInput();
    // The sheet is read anew on every opening, so the earlier one is released first.
    g_KeyboardSprite.Release();
    g_KeyboardSprite.Load(kKeyConfigSheetPath, kKeyConfigSheetEntry, kKeyConfigSheetFolder, kKeyConfigSheetArchive);
    GAME_SUN = kStateKeyConfig;
    // Leaving the screen does not drop a carried action, so it is cleared here; otherwise it would
    // still hang on the mouse at the next opening.
    game.keyPicking = 0;
    game.pickedAction = 255;
    game.keyUnderEdit = 255;
    game.LoadKeyBindings();
}

void UpdateKeyConfig(Game& game) {
    if (IsMouseClicked(kRestoreButton[0], kRestoreButton[1], kRestoreButton[2], kRestoreButton[3]))
        game.RestoreDefaultKeyBindings();
    const bool save = IsMouseClicked(kSaveButton[0], kSaveButton[1], kSaveButton[2], kSaveButton[3]);
    const bool escape = KeyPressed(VK_ESCAPE);
    if (!save && !escape) return;
    // The press is used up so that the zone does not act on the same Escape.
    ConsumeKeyPress(VK_ESCAPE);
    ReenterLocalZone();
    GAME_SUN = kStateZone;
    game.SaveKeyBindings();
}

void DrawKeyConfig(Game& game) {
    g_KeyboardSprite.Draw(0, 0, kKeyboardBackgroundFrame, kFacingRight);
    DrawButtonHover(kRestoreButton[0], kRestoreButton[1], kRestoreButton[2], kRestoreButton[3], kRestoreHoverFrame,
                    kRestoreHoverFrame + 1, g_KeyboardSprite);
    DrawButtonHover(kSaveButton[0], kSaveButton[1], kSaveButton[2], kSaveButton[3], kSaveHoverFrame,
                    kSaveHoverFrame + 1, g_KeyboardSprite);
    for (const KeyCell& c : Cells().cells) DrawKeyCell(game, c.x, c.y, c.key);
    g_KeyboardSprite.DrawAlpha(kKeyboardSheenX, kKeyboardSheenY, kKeyboardSheenFrame, kFacingRight, 100);
    if (!game.keyPicking) return;

    const int icon = KeyIconFrame(game.pickedAction);
    // Drawn after the cells so that the carried icon lies above them.
    if (icon >= 0) g_KeyboardSprite.Draw(MouseX() - 30, MouseY() - 32, icon + 2, kFacingRight);
    // a click on a bound key was taken by its cell; one on a free letter drops
    if (IsMouseClicked(kKeyboardLeft, kKeyboardTop, kKeyboardRight, kKeyboardBottom)) {
        if (const KeyCell* cell = KeyCellAt(MouseX(), MouseY())) AssignKeyBinding(game, cell->key);
    }
}

void DrawKeyCell(Game& game, int x, int y, uint8_t keyCode) {
    // A letter with no action draws nothing and tests no click, which leaves it free as a drop
    // target for DrawKeyConfig.
    const int slot = game.FindConfigurableSlot(keyCode);
    if (slot < 0) return;
    // The cell whose action is being carried stays blank until the action is dropped.
    if (game.keys[slot] != game.keyUnderEdit) {
        const int icon = KeyIconFrame(KeySlotLetter(slot));
        g_KeyboardSprite.Draw(x, y, icon, kFacingRight);
        if (IsMouseOver(x, y, x + kKeyCellWidth, y + kKeyCellHeight)) g_KeyboardSprite.Draw(x, y, icon + 1, kFacingRight);
    }
    // the cell takes the click even while an action is picked up
    if (IsMouseClicked(x, y, x + kKeyCellWidth, y + kKeyCellHeight) && !game.keyPicking) {
        PlaySound(kKeyClickSound);
        game.keyPicking = 1;
        // The action is remembered by its slot's own letter, not by the key bound to it. If the
        // slot of Z is bound to T, pickedAction becomes Z and keyUnderEdit T.
        game.pickedAction = KeySlotLetter(slot);
        game.keyUnderEdit = game.keys[slot];
    }
}

// The slot holds a single key, so the new key replaces the old one, whose letter becomes free.
// Picking ends even when the letter has no slot.
void AssignKeyBinding(Game& game, uint8_t keyCode) {
    const int slot = KeySlotForLetter(game.pickedAction);
    if (slot >= 0) game.keys[slot] = keyCode;
    game.keyPicking = 0;
    game.pickedAction = 255;
    game.keyUnderEdit = 255;
    PlaySound(kKeyDropSound);
}

