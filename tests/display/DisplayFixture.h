// An in-memory display with pages 1 and 2 at 800 x 600, page 1 locked.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "support/MessageBoxRecorder.h"
#include "core/GameState.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/TextTable.h"
#include "platform/MessageBox.h"

// At and CountColour read the page fetched last, through g_DrawPixels, while Snapshot reads the
// page it is given. At does no range check.
class PageTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            // the text table's own load report is not what these tests look at
            MessageBoxRecorder quiet;
            TextTable::GetInstance();
        }
        g_Rgb565 = 1;
        g_Windowed = 1;
        g_ZoomAmount = 0;
        // Mode 5 sets the 800 x 600 screen. It has to come before CreatePage, which makes nothing
        // without a display.
        OpenDisplayInMemory(5);
        CreatePage(1, 800, 600);
        CreatePage(2, 800, 600);
        FetchPagePointer(1);
    }
    void TearDown() override {
        ReleaseDisplay();
        g_Rgb565 = 1;
        g_Windowed = 1;
        g_ZoomAmount = 0;
        // A test that reaches the fatal path leaves the quit flag set, and the flag would carry
        // over into the next test.
        SetQuitFlag(false);
    }
    static uint16_t At(int x, int y) { return g_DrawPixels[y * 800 + x]; }
    static std::vector<uint16_t> Snapshot(int page = 1) {
        DrawPage* p = GetPage(page);
        return std::vector<uint16_t>(p->pixels.get(), p->pixels.get() + p->pixelCount);
    }
    static int CountColour(uint16_t c) {
        int n = 0;
        for (int i = 0; i < 800 * 600; ++i) n += g_DrawPixels[i] == c;
        return n;
    }
};
