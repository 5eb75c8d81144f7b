// A rectangle of the 800 x 600 screen as the mouse tests and the button
// highlights take it (left, top, right, bottom), so a screen and the sample
// maker that paints its sheet can share one definition of a button.
#pragma once
#include "core/Input.h"
#include "ui/UiResources.h"

struct ScreenRect {
    int left, top, right, bottom;
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
};

inline bool IsMouseOver(const ScreenRect& r) { return IsMouseOver(r.left, r.top, r.right, r.bottom); }
inline bool IsMouseClicked(const ScreenRect& r) { return IsMouseClicked(r.left, r.top, r.right, r.bottom); }
inline void DrawButtonHover(const ScreenRect& r, int hoverFrame, int pressedFrame, const Sprite& sheet) {
    DrawButtonHover(r.left, r.top, r.right, r.bottom, hoverFrame, pressedFrame, sheet);
}
