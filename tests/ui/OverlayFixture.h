// A drawing page in memory, the shared sheets filled with solid frames whose
// colour names sheet and frame, a fresh UiState and an empty menu stack.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/GameState.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextTable.h"
#include "support/ManualClock.h"
#include "support/MessageBoxRecorder.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiOverlays.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "support/CoreReset.h"

// Colour bases of the sheets; a frame's colour is base + frame.
inline constexpr uint16_t kInterfaceInk = 0x1000;
inline constexpr uint16_t kWorldInk = 0x2000;
inline constexpr uint16_t kPublicInk = 0x3000;
inline constexpr uint16_t kPictureInk = 0x4000;
inline constexpr uint16_t kBackground = 0x0000;

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            // the text table's own load report is not what these tests look at
            MessageBoxRecorder quiet;
            TextTable::GetInstance();
        }
        ResetCoreState();
        ResetPopupMenus();
        ResetUiOverlays();
        g_MessageBox = MessageBoxState{};
        page_.assign(800 * 600, kBackground);
        savedPixels_ = g_DrawPixels;
        g_DrawPixels = page_.data();
        g_PagePitch = 1600;
        g_Rgb565 = 1;
        for (int f = 0; f < 120; ++f) Solid(g_InterfaceSprite, kInterfaceInk, f, 10, 10);
        for (int f = 0; f < 200; ++f) Solid(WorldSheet(), kWorldInk, f, 10, 10);
        for (int f = 0; f < 3; ++f) Solid(PublicInterfaceSheet(), kPublicInk, f, 24, 24);
        CreateUiState();
        ui = g_pUiState;
    }
    void TearDown() override {
        DestroyUiState();
        g_InterfaceSprite.Release();
        WorldSheet().Release();
        PublicInterfaceSheet().Release();
        g_EventPictureSprite.Release();
        g_CornerPictureSprite.Release();
        g_DrawPixels = savedPixels_;
        ResetPopupMenus();
        ResetUiOverlays();
        ResetCoreState();
        g_MessageBox = MessageBoxState{};
    }

    static void Solid(Sprite& sheet, uint16_t base, int frame, int w, int h) {
        std::vector<uint16_t> px(static_cast<size_t>(w) * h, static_cast<uint16_t>(base + frame));
        sheet.SetFrame(frame, w, h, px.data());
    }
    static void Mouse(int x, int y, int down = 0, int clicked = 0) {
        g_MouseX = x;
        g_MouseY = y;
        g_MouseDown = down;
        g_MouseClicked = clicked;
    }
    // A click in the middle of a rectangle, past the 300 ms click gate.
    void ClickIn(int left, int top, int right, int bottom) {
        clock.Advance(1000);
        Mouse((left + right) / 2, (top + bottom) / 2, 0, 1);
    }
    void ClickIn(const ScreenRect& r) { ClickIn(r.left, r.top, r.right, r.bottom); }
    uint16_t At(int x, int y) const { return page_[static_cast<size_t>(y) * 800 + x]; }
    void ClearPage() { page_.assign(800 * 600, kBackground); }
    bool Untouched() const {
        for (uint16_t p : page_)
            if (p != kBackground) return false;
        return true;
    }

    ManualClock clock;
    UiState* ui = nullptr;
    std::vector<uint16_t> page_;
    uint16_t* savedPixels_ = nullptr;
};
