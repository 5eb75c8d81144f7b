// Thirty item icons of an inventory page (each grade's glow among them, a few
// cash frames) and the tooltip of an equipment item with four options, drawn
// on one page beside a plain copy of a whole page measured in the same run:
// x_copy is a frame's median time over a page copy's. The whole inventory
// panel (its background, tabs, money lines, card box and a page of 30 items
// with the tooltip of the cell under the mouse) is measured the same way, in
// the item screens' layout and in the field window's.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "PageCopyBench.h"
#include "app/items/InventoryPanel.h"
#include "core/GameState.h"
#include "core/InputLatches.h"
#include "items/InventoryPanelState.h"
#include "items/Item.h"
#include "items/ItemInfo.h"
#include "items/ItemPictures.h"
#include "items/ItemTables.h"
#include "items/ItemTooltip.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "player/User.h"
#include "ui/UiResources.h"

namespace {

constexpr int kIcons = 30;

uint16_t Rgb565(int r, int g, int b) { return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); }

// A round picture of 32 x 32 with a see-through surround, like an item's.
std::vector<uint16_t> Picture(int shade) {
    std::vector<uint16_t> px(32 * 32, kSpriteKeyColor);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x - 16) * (x - 16) + (y - 16) * (y - 16) < 196) px[size_t(y) * 32 + x] = Rgb565(shade, 80 + y, 60 + x);
    return px;
}

struct Scene {
    ItemInfoTable table;
    Item tooltipItem;

    Scene() {
        OpenDisplayInMemory(5);
        CreatePage(1, 800, 600);
        FetchPagePointer(1);
        CreateUiFonts();
        std::string text;
        for (int i = 0; i < kIcons; ++i)
            text += "*ITEM_INFO\n{\n*INDEX " + std::to_string(1000 + i) + "\n*TYPE " + std::to_string(i % 11) +
                    "\n*EQUIP_TYPE 4\n*PRICE 3000\n*CASH_PRICE " + std::to_string(i % 7 == 0 ? 100 : 0) +
                    "\n*NAME \"Glove\"\n}\n";
        table.ReadText(text);
        LendItemTable(&table);
        for (int f = 0; f < kIcons; ++f) {
            const std::vector<uint16_t> px = Picture(40 + 6 * f);
            ItemPictureSheet().SetFrame(f, 32, 32, px.data());
        }
        const std::vector<uint16_t> icon(14 * 14, Rgb565(200, 60, 60));
        for (int f = 20; f <= 24; ++f) WorldSheet().SetFrame(f, 14, 14, icon.data());
        tooltipItem.Bind(1003);
        tooltipItem.SetCount(1);
        for (auto [id, value] : {std::pair{6, 2}, {22, 5}, {4, 3}, {37, 7}}) tooltipItem.AddOption(id, value);
    }
    ~Scene() {
        LendItemTable(nullptr);
        ReleaseItemPictures();
        DeleteUiFonts();
        ReleaseDisplay();
    }

    void DrawAll() {
        for (int i = 0; i < kIcons; ++i)
            DrawItemIcon(523 + 42 * (i % 6), 85 + 41 * (i / 6), i, 3, i % 11, 1000 + i);
        DrawTooltipLayout(LayOutItemTooltip(tooltipItem, 560, 180, 10));
    }
};

void BM_DrawThirtyItemIconsAndATooltip(benchmark::State& state) {
    Scene scene;
    pagecopy::RunAgainstCopy(state, [&] { scene.DrawAll(); });
}
BENCHMARK(BM_DrawThirtyItemIconsAndATooltip);

// The scene above with the local player's row holding the 30 items on page 0,
// the panel's backgrounds in the world sheet and the mouse over cell 8.
struct PanelScene : Scene {
    PanelScene() {
        CreateUserRows();
        g_localUserIndex = 0;
        User& me = *GameData::Instance()->GetUsers();
        me.inventoryPages = 5;
        me.level = 10;
        for (int i = 0; i < kIcons; ++i) {
            me.inventory[0][i].Reset();
            me.inventory[0][i].Bind(1000 + i);
            me.inventory[0][i].SetCount(1 + i % 3);
        }
        const std::vector<uint16_t> right(size_t(299) * 600, Rgb565(34, 40, 64));
        const std::vector<uint16_t> left(size_t(305) * 598, Rgb565(34, 40, 64));
        for (int f : {8, 9}) WorldSheet().SetFrame(f, 299, 600, right.data());
        WorldSheet().SetFrame(10, 305, 598, left.data());
        g_MouseX = 523 + 42 * 2 + 20;
        g_MouseY = 85 + 41 + 20;
        g_InventoryPanel = InventoryPanelState();
    }
    ~PanelScene() {
        for (auto& page : GameData::Instance()->GetUsers()->inventory)
            for (Item& it : page) it.Reset();
        WorldSheet().Release();
    }
};

void BM_DrawInventoryPanelWithThirtyItemsAndATooltip(benchmark::State& state) {
    PanelScene scene;
    const int layout = static_cast<int>(state.range(0));
    GAME_SUN = layout == kPanelFieldLayout ? kStateZone : kStateItemShop;
    pagecopy::RunAgainstCopy(state, [&] { DrawInventoryPanel(layout); });
}
BENCHMARK(BM_DrawInventoryPanelWithThirtyItemsAndATooltip)->Arg(kPanelItemScreenLayout)->Arg(kPanelFieldLayout);

}  // namespace
