// The key configuration screen (game state 34): a keyboard of three letter rows
// on which the player picks an action up from its key and drops it on a free
// letter. The bindings and the screen's state are the Game's; the screen is here.
#pragma once
#include <cstdint>

class Game;

struct KeyCell {
    uint8_t key;  // the letter's virtual-key code
    int x, y;     // top-left corner; the cell is kKeyCellWidth x kKeyCellHeight
};

inline constexpr int kKeyCellWidth = 52;
inline constexpr int kKeyCellHeight = 57;
inline constexpr int kKeyCellPitch = 51;
inline constexpr int kKeyCellCount = 26;
// Q W E R T Y U I O P from (84, 254); A .. L from (102, 311); Z .. M from (125, 368).
// Read by tests and the sample maker.
const KeyCell* KeyCells();

// The keyboard area: a click here that no bound cell took drops the picked action.
inline constexpr int kKeyboardLeft = 84, kKeyboardTop = 254, kKeyboardRight = 593, kKeyboardBottom = 424;
inline constexpr int kRestoreButton[4] = {626, 548, 689, 587};
inline constexpr int kSaveButton[4] = {708, 548, 771, 587};

// Frames of the screen's sheet besides the action icons; a button's pressed
// frame is the one after its hover frame.
enum KeyboardFrame : int {
    kKeyboardBackgroundFrame = 0,
    kKeyboardSheenFrame = 1,  // drawn half see-through over the keyboard
    kRestoreHoverFrame = 2,
    kSaveHoverFrame = 4,
};
inline constexpr int kKeyboardSheenX = 100, kKeyboardSheenY = 267;

inline constexpr int kKeyClickSound = 308;  // ".\Sound\KeyBoard_Click.wav"
inline constexpr int kKeyDropSound = 309;   // ".\Sound\KeyBoard_Drop.wav"

// The cell whose inside holds the point, or null.
const KeyCell* KeyCellAt(int x, int y);
// The icon frame of a configurable slot's letter (hover is +1, the icon under
// the mouse +2); -1 for another letter.
int KeyIconFrame(uint8_t letter);

// Opens the screen from the zone screen (when the field allows it), reading the saved bindings.
void OpenKeyConfig(Game& game);
// Restore defaults; save or Escape writes the bindings and goes back to the zone.
void UpdateKeyConfig(Game& game);
void DrawKeyConfig(Game& game);
// A bound cell's icon, and its click picking the action up.
void DrawKeyCell(Game& game, int x, int y, uint8_t keyCode);
// Drops the picked action on the key.
void AssignKeyBinding(Game& game, uint8_t keyCode);

// Fills state 34 of the screen table.
void RegisterKeyConfigScreen();
