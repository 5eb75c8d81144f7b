// The button of every screen and menu: up to three frames of a sprite sheet
// (normal, hovered, pressed), a hover state and a click test on the window
// procedure's mouse state. Every accepted button click shares the 300 ms click
// gate of the mouse rectangle tests (LastClickAcceptTime).
#pragma once
#include <cstdint>
#include <string>

class Sprite;

enum : int { kMouseHeld = 1, kMouseClick = 2 };

struct ImageButton {
    int32_t x = 0, y = 0;
    int32_t state = 1;      // 1 normal, 2 hovered
    int32_t hoverMark = 0;  // 1 while the mouse is over the button
    int32_t normalFrame = -1;
    int32_t hoverFrame = -1;   // its size is the hit box
    int32_t pressedFrame = -1;
    int32_t enabled = 1;       // anything but 1: not drawn, never hovered
    std::string text;          // label of a text button
    int32_t width = 0, height = 0;  // hit box of a button without frames

    void Init(int x, int y, int normalFrame, int hoverFrame, int pressedFrame, int width, int height);
    // Hover test (drawing the hover frame) and click test. Event kMouseClick asks
    // for a completed click, kMouseHeld whether the left button is held over it.
    bool CheckClick(int event, const Sprite& sheet);
    // Draws the button by its last state, then hover test, pressed frame, click test.
    bool Process(int event, const Sprite& sheet);

    // The hit box, right and bottom exclusive of the hover test's strict edges.
    void HitBox(const Sprite& sheet, int& right, int& bottom) const;

private:
    void HoverTest(const Sprite& sheet);
    bool ClickTest(int event);
};

// A text link: white while hovered, light blue otherwise; no click gate.
struct TextButton : ImageButton {
    void Init(int x, int y, const char* text);
    bool Process(int event);
};

// One sprite frame per character of the decimal value, spacing pixels apart;
// a minus sign uses the frame three before digit 0. Returns the characters drawn.
int DrawDigits(int x, int y, int spacing, int digit0, int64_t value, const Sprite& sheet, int transparency);
int DrawDigitsScaled(int x, int y, int spacing, int digit0, int64_t value, const Sprite& sheet, int transparency,
                     int percent);
// Each digit three pixels higher than the one before.
int DrawDigitsStepped(int x, int y, int spacing, int digit0, int64_t value, const Sprite& sheet, int transparency);
