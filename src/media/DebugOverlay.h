// Frame counters and the debug overlay drawn over page 1 before it is shown.
#pragma once
#include <cstdint>


extern float g_DrawnFps;
extern int g_FramesLastSecond;
extern int g_DebugOverlayOn;
// The frame value the frame step keeps from UpdateFrameCounters.
extern int g_OverlayFrameValue;

// Once per drawn frame; returns the frames counted in the last whole second.
int UpdateFrameCounters();
void DrawDebugOverlay();
void DrawDebugInfo();

// Text in white with a black outline at (x, y); the text is CP949 and drawn as it
// is. By default the text drawing's outlined text and number; null restores that.
// The setters are the tests' injection point.
using DebugTextDrawer = void (*)(int x, int y, const char* textCp949);
using DebugNumberDrawer = void (*)(int x, int y, int value);
void SetDebugTextDrawer(DebugTextDrawer drawer);
void SetDebugNumberDrawer(DebugNumberDrawer drawer);

// The key tests behind Ctrl+F11: by default the game object's, and the window
// procedure's latches before it exists; null restores that (the tests'
// injection point).
using DebugKeyTest = bool (*)(int virtualKey);
void SetDebugKeyTests(DebugKeyTest isKeyDown, DebugKeyTest wasKeyPressed);

// What the overlay shows of the world (MediaSeams::DebugWorld); zeros until it is installed.
struct DebugWorldInfo {
    bool operatorView = false;  // the user-count line is shown
    int userCount = 0;
    int zone = 0;
    int savedZone = 0;
    int playerX = 0;
    int playerY = 0;
};
