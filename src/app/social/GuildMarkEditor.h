// The mark editor of the guild window's creation section and its three
// colour pickers, and the creation, leave and join-list dialogs (menus 42,
// 43, 49). The editor and the pickers react while they are drawn.
#pragma once

inline constexpr int kMarkEditorCell = 6;
inline constexpr int kPaletteColumns = 6, kPaletteRows = 17, kPaletteStep = 18, kPaletteTop = 226;
inline constexpr int kGuildMinLevel = 10;
inline constexpr long long kGuildPrice = 1000000;

// Edit 0: the plain 15 x 15 preview; edit 1: the editor, 6 x 6 cells, the
// left button paints the cell under the mouse, the right one clears it.
void DrawMarkEditor(int x, int y, int edit);
// Draws each picker's cross and reads the page's pixel at its point into
// the paint, name and outline colour; a held left button over a palette
// cell moves that picker to the mouse.
void DrawColourPickers();
// The palette cell of picker p (0..2) that holds the point, or false.
bool PaletteCellAt(int picker, int x, int y);

void UpdateGuildCreateDialog(int slot);
void DrawGuildCreateDialog(int slot);
void UpdateGuildLeaveDialog(int slot);
void DrawGuildLeaveDialog(int slot);
void UpdateJoinListClearDialog(int slot);
void DrawJoinListClearDialog(int slot);

void RegisterGuildMenus();
