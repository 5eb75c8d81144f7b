// The popup menus over the inventory for their tests: the local player in
// zone play (PlayFixture), an interface state, the menus registered, sheets
// with frames of a known size and colour, and a drawing page to look at.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Input.h"
#include "core/InputLatches.h"
#include "items/InventoryPanelState.h"
#include "items/PlayFixture.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "platform/WinTypes.h"
#include "support/ItemStateReset.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"

using Body = std::vector<uint8_t>;

class ItemMenuFixture : public PlayFixture {
protected:
    static constexpr uint16_t kButtonInk = 0x1000, kPanelInk = 0x2000, kBlank = 0;
    // An id that nothing in this binary registers: a plain menu to lay on top.
    static constexpr int kCoverMenu = 100;

    explicit ItemMenuFixture(const std::string& items) : PlayFixture(items) {}

    void SetUp() override {
        PlayFixture::SetUp();
        // texts the tests look for are shown as their keys
        std::u16string entries;
        for (const char* key : {"_TEXT_MSGBOX_INPUT_ONLY_NUMBER__", "_TEXT_MSGBOX_INPUT_MORETHEN_QUANTITY_1__",
                                "_TEXT_MSGBOX_CAN_NOT_USE__"}) {
            const std::u16string k(key, key + std::char_traits<char>::length(key));
            entries += u"<" + k + u">\t<" + k + u">\n";
        }
        TextTable::GetInstance()->ParseEntries(entries);
        CreateUiState();
        ResetInventoryPanelState();
        ResetInputState();
        ClearTextInput();
        RegisterMenu(kCoverMenu, nullptr, nullptr);
        // the dialog buttons are 80 x 28: their hit boxes are their hover frames
        for (int f = 0; f < 6; ++f) Frame(g_ButtonSprite, f, 80, 28, static_cast<uint16_t>(kButtonInk + f));
        Frame(g_InterfaceSprite, 2, 320, 240, kPanelInk + 2);
        Frame(g_InterfaceSprite, 48, 300, 340, kPanelInk + 48);
        Frame(WorldSheet(), 55, 300, 150, kPanelInk + 55);
        page_.assign(800 * 600, kBlank);
        savedPixels_ = g_DrawPixels;
        g_DrawPixels = page_.data();
        g_PagePitch = 1600;
        g_Rgb565 = 1;
    }
    void TearDown() override {
        g_DrawPixels = savedPixels_;
        g_ButtonSprite.Release();
        g_InterfaceSprite.Release();
        WorldSheet().Release();
        ResetPopupMenus();
        ResetInventoryPanelState();
        ResetItemUseState();
        ResetInputState();
        ClearTextInput();
        PlayFixture::TearDown();
    }

    static void Frame(Sprite& sheet, int frame, int w, int h, uint16_t colour) {
        const std::vector<uint16_t> px(static_cast<size_t>(w) * h, colour);
        sheet.SetFrame(frame, w, h, px.data());
    }

    // Points the panel's selection at (page, slot).
    static void Select(int page, int slot) {
        g_InventoryPanel.page = static_cast<int16_t>(page);
        g_InventoryPanel.selection = slot;
    }
    // Opens the menu now and lets the click gate and the menus' own guards pass.
    void Open(int id) {
        OpenMenu(id);
        clock.Advance(400);
    }

    // One step of the menus: input, then a fresh page drawn.
    void Step() {
        ProcessMenuInput();
        page_.assign(800 * 600, kBlank);
        DrawMenus();
        g_MouseClicked = 0;
    }
    void ClickAt(int x, int y) {
        g_MouseX = x;
        g_MouseY = y;
        g_MouseClicked = 1;
        Step();
        g_MouseX = g_MouseY = 0;
    }
    void PressEnter() {
        g_KeyPressed[VK_RETURN] = 1;
        Step();
    }

    // A fresh recorder (the old one leaves before the new one comes).
    void RecordAnew() {
        sent.reset();
        sent = std::make_unique<SendRecorder>();
    }
    std::vector<Body> Bodies() const {
        std::vector<Body> out;
        for (const SentRequest& r : Requests()) out.push_back(r.body);
        return out;
    }
    uint16_t At(int x, int y) const { return page_[static_cast<size_t>(y) * 800 + x]; }

    std::vector<uint16_t> page_;
    uint16_t* savedPixels_ = nullptr;
};
