/*
 * Keeps one set of drop handlers per game state and finds the grid cell under the mouse. A state
 * out of range is ignored on registering and reads as an empty set.
 */
#include "app/items/ScreenDrops.h"

#include "core/GameState.h"
#include "core/Input.h"
#include "items/ItemScreen.h"

namespace {
constexpr int kCell = 40;
// The extra place makes state kGameStateCount itself valid.
ScreenDrops g_drops[kGameStateCount + 1];
}  // namespace

void RegisterScreenDrops(int state, const ScreenDrops& drops) {
    if (state >= 0 && state <= kGameStateCount) g_drops[state] = drops;
}

const ScreenDrops& GetScreenDrops(int state) {
    static const ScreenDrops kNone;
    return state >= 0 && state <= kGameStateCount ? g_drops[state] : kNone;
}

int GridCellUnderMouse(const ItemGrid& grid, int count) {
    for (int i = 0; i < count; ++i) {
        int x, y;
        grid.Cell(i, x, y);
        if (IsMouseOver(x, y, x + kCell, y + kCell)) return i;
    }
    return -1;
}
