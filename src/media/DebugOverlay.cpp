/*
 * Measures the frame rate over windows of at least a second and draws diagnostic lines near the
 * bottom right corner of page 1. UpdateFrameCounters leaves its results in globals, and
 * DrawDebugInfo prints the rate from there. DrawDebugOverlay draws while the switch is on, then
 * tests the keys that flip it. Drawing and key tests go through function pointers that start with
 * defaults, so no setter has to run first.
 */
#include "media/DebugOverlay.h"

#include <cstdio>

#include "core/GameState.h"
#include "core/Game.h"
#include "core/Input.h"
#include "media/Display.h"
#include "media/MediaSeams.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "platform/SystemInfo.h"
#include "platform/WinTypes.h"

float g_DrawnFps;
int g_FramesLastSecond;
int g_DebugOverlayOn;
int g_OverlayFrameValue;

namespace {

uint32_t g_FpsCount;
uint32_t g_FpsStart;
int g_SecondCount;
uint32_t g_SecondStart;

// The game object's key tests; before it exists, the window procedure's latches.
bool GameKeyDown(int vk) {
    // Without this check the cast to uint8_t would wrap, and 256 + 0x41 would test key 0x41.
    if (vk < 0 || vk >= 256) return false;
    return g_pGame ? g_pGame->IsKeyDown(static_cast<uint8_t>(vk)) : KeyLatchedDown(static_cast<uint8_t>(vk));
}
bool GameKeyPressed(int vk) {
    if (vk < 0 || vk >= 256) return false;
    if (g_pGame) return g_pGame->WasKeyPressed(static_cast<uint8_t>(vk));
    if (!KeyPressed(static_cast<uint8_t>(vk))) return false;
    // The latched press is used up here so that one press does not toggle twice.
    ConsumeKeyPress(static_cast<uint8_t>(vk));
    return true;
}

void OutlinedWhite(int x, int y, const char* text) { DrawTextOutlined(x, y, text, 0xFFFFFF, 0x000000); }
void NumberWhite(int x, int y, int value) { DrawNumberOutlined(x, y, value, 0xFFFFFF); }

DebugTextDrawer g_TextDrawer = &OutlinedWhite;
DebugNumberDrawer g_NumberDrawer = &NumberWhite;
DebugKeyTest g_IsKeyDown = &GameKeyDown;
DebugKeyTest g_WasKeyPressed = &GameKeyPressed;

void Line(int x, int y, const char* text) { g_TextDrawer(x, y, text); }

}  // namespace

void SetDebugTextDrawer(DebugTextDrawer drawer) { g_TextDrawer = drawer ? drawer : &OutlinedWhite; }
void SetDebugNumberDrawer(DebugNumberDrawer drawer) { g_NumberDrawer = drawer ? drawer : &NumberWhite; }
void SetDebugKeyTests(DebugKeyTest isKeyDown, DebugKeyTest wasKeyPressed) {
    g_IsKeyDown = isKeyDown ? isKeyDown : &GameKeyDown;
    g_WasKeyPressed = wasKeyPressed ? wasKeyPressed : &GameKeyPressed;
}

int UpdateFrameCounters() {
    uint32_t now = timeGetTime();
    ++g_FpsCount;
    // Unsigned subtraction keeps the elapsed time right when the 32-bit clock wraps. 61 frames in
    // 1,016 ms give 61 * 1000.0 / 1016 = 60.04, so a late window does not inflate the rate.
    if (now - g_FpsStart >= 1000) {
        g_DrawnFps = static_cast<float>(g_FpsCount * 1000.0 / (now - g_FpsStart));
        g_FpsCount = 0;
        g_FpsStart = now;
    }
    now = timeGetTime();
    ++g_SecondCount;
    if (now - g_SecondStart >= 1000) {
        // This is the raw count, not scaled to the window's real length as the rate above is.
        g_FramesLastSecond = g_SecondCount;
        g_SecondCount = 0;
        g_SecondStart = timeGetTime();
    }
    return g_FramesLastSecond;
}

void DrawDebugInfo() {
    const int W = g_ScreenWidth, H = g_ScreenHeight;
    DebugWorldInfo world;
    g_MediaSeams.DebugWorld(world);
    char buf[320];
    if (world.operatorView) {
        std::snprintf(buf, sizeof buf, "%s : %d", TextTable::GetInstance()->GetText("_TEXT_USER_NUMBER__", "유저수"),
                      world.userCount);
        Line(W - 100, H - 220, buf);
    }
    // Positions count back from the screen size: at 800 x 600 this line starts at (650, 340).
    std::snprintf(buf, sizeof buf, "Zone = %d", world.zone);
    Line(W - 150, H - 260, buf);
    std::snprintf(buf, sizeof buf, "Save_Zone = %d", world.savedZone);
    Line(W - 150, H - 240, buf);
    std::snprintf(buf, sizeof buf, "SUN = %d, SAVE_SUN = %d", GAME_SUN, SAVE_SUN);
    Line(W - 150, H - 220, buf);
    std::snprintf(buf, sizeof buf, "px : %d, py : %d", world.playerX, world.playerY);
    Line(W - 150, H - 200, buf);
    std::snprintf(buf, sizeof buf, "%d, %d", MouseX(), MouseY());
    Line(W - 100, H - 180, buf);
    std::snprintf(buf, sizeof buf, "FPS : %.2f", static_cast<double>(g_DrawnFps));
    Line(W - 100, H - 160, buf);
    Line(W - 100, H - 120, "FRAME :");
    g_NumberDrawer(W - 40, H - 120, g_OverlayFrameValue);
}

void DrawDebugOverlay() {
    if (g_DebugOverlayOn) {
        uint64_t total = 0, available = 0;
        plat::GetPhysicalMemory(total, available);
        const int usedMb = static_cast<int>((total - available) >> 20), totalMb = static_cast<int>(total >> 20);
        // Another page may have been locked last, so the shared drawing globals are pointed at
        // page 1 before anything is drawn.
        FetchPagePointer(1);
        DrawDebugInfo();
        Line(g_ScreenWidth - 102, g_ScreenHeight - 137, g_WindowsVersion);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%d / %d", usedMb, totalMb);
        Line(g_ScreenWidth - 102, g_ScreenHeight - 100, buf);
    }
    // Tested after the drawing, so a toggle shows from the next call. While Ctrl is up the F11
    // test is not made, and a latched press stays unused.
    if (g_IsKeyDown(VK_CONTROL) && g_WasKeyPressed(VK_F11)) g_DebugOverlayOn = !g_DebugOverlayOn;
}
