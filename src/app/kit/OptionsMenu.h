// Menu 3, the option sheet: music, sound effects, the refusal switches, the
// minimap, effects, the attack key scheme and the ten chat macros. Changes
// apply at once; OK or Enter (outside a macro edit) writes the options file.
#pragma once
#include "ui/ScreenRect.h"

inline constexpr int kOptionsPanelX = 20, kOptionsPanelY = 78;
inline constexpr int kOptionsMacroLimit = 26;

// The boxes of the sheet.
inline constexpr ScreenRect kMusicBoxes[4] = {{442, 133, 462, 153}, {483, 133, 503, 153}, {524, 133, 544, 153},
                                              {572, 133, 592, 153}};
constexpr ScreenRect OptionOnBox(int row) { return {448, 159 + 26 * (row - 2), 468, 179 + 26 * (row - 2)}; }
constexpr ScreenRect OptionOffBox(int row) { return {517, 159 + 26 * (row - 2), 537, 179 + 26 * (row - 2)}; }
constexpr ScreenRect MacroLineBox(int line) {
    return {108, 139 + 30 * (line - 1), 296, 162 + 30 * (line - 1)};
}

void ProcessOptionsMenu(int slot);
void DrawOptionsMenu(int slot);
void RegisterOptionsMenu();
