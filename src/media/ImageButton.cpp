/*
 * Runs image and text buttons and draws numbers from sprite frames. A button keeps its hover state
 * between calls: Process draws by the state of the previous call, then updates it from the mouse,
 * and the click test relies on that fresh value. Image buttons share one click gate through
 * StampClickGate, so a click accepted on one also delays the others. The digit functions all go
 * through DrawDigitRun, which places the characters and leaves the drawing to a callable.
 */
#include "media/ImageButton.h"

#include <string>

#include "core/Input.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "platform/Clock.h"

namespace {

constexpr uint32_t kClickGateMs = 300;

void DrawFrame(const Sprite& sheet, int x, int y, int frame) {
    // A negative frame stands for a missing picture and draws nothing, so callers pass their
    // frames unchecked.
    if (frame >= 0) sheet.Draw(x, y, frame, kFacingRight);
}

// Open again from exactly 300 ms after the last accepted click.
bool GateOpen() { return timeGetTime() - LastClickAcceptTime() >= kClickGateMs; }

}  // namespace

void ImageButton::Init(int x_, int y_, int normal, int hover, int pressed, int w, int h) {
    x = x_;
    y = y_;
    normalFrame = normal;
    hoverFrame = hover;
    pressedFrame = pressed;
    width = w;
    height = h;
    state = 1;
    enabled = 1;
}

void ImageButton::HitBox(const Sprite& sheet, int& right, int& bottom) const {
    int w = width, h = height;
    // width and height count only when all three frames are -1.
    if (normalFrame != -1 || hoverFrame != -1 || pressedFrame != -1) {
        // the hover frame's size; a button without one takes its normal (or
        // pressed) frame's size rather than reading a slot that is not there
        const int frame = hoverFrame >= 0 ? hoverFrame : normalFrame >= 0 ? normalFrame : pressedFrame;
        w = sheet.GetWidth(frame);
        h = sheet.GetHeight(frame);
    }
    right = x + w;
    bottom = y + h;
}

void ImageButton::HoverTest(const Sprite& sheet) {
    if (enabled != 1) return;
    int right, bottom;
    HitBox(sheet, right, bottom);
    // Both edges are excluded: with x = 100 and a width of 20, the mouse counts from 101 to 119.
    if (x < MouseX() && MouseX() < right && y < MouseY() && MouseY() < bottom) {
        // Drawn here as well, so the highlight shows in the same frame in which the mouse arrives.
        DrawFrame(sheet, x, y, hoverFrame);
        hoverMark = 1;
        state = 2;
    } else {
        state = 1;
        hoverMark = 0;
    }
}

// Needs HoverTest to have run first, since it looks at state and not at the mouse position.
bool ImageButton::ClickTest(int event) {
    if (event == kMouseClick) {
        if (MouseClicked() && state == 2) {
            ConsumeMouseClick();  // consumed even when the gate refuses it
            if (!GateOpen()) return false;
            // Stamped only on acceptance, so refused clicks do not prolong the wait.
            StampClickGate();
            return true;
        }
        return false;
    }
    // Each accepted hold closes the gate again, so a button kept down repeats no faster than every
    // 300 ms.
    if (event == kMouseHeld && MouseDown() && state == 2 && GateOpen()) {
        StampClickGate();
        return true;
    }
    return false;
}

bool ImageButton::CheckClick(int event, const Sprite& sheet) {
    HoverTest(sheet);
    return ClickTest(event);
}

bool ImageButton::Process(int event, const Sprite& sheet) {
    if (enabled == 1) DrawFrame(sheet, x, y, state == 2 ? hoverFrame : normalFrame);
    HoverTest(sheet);
    // Comes after HoverTest, which would otherwise paint the hover frame over the pressed one.
    if (enabled == 1 && event == kMouseClick && MouseDown() && state == 2) DrawFrame(sheet, x, y, pressedFrame);
    return ClickTest(event);
}

void TextButton::Init(int x_, int y_, const char* label) {
    x = x_;
    y = y_;
    state = 1;
    enabled = 1;
    // A null label becomes empty text, because a std::string must not be assigned from null.
    text = label ? label : "";
}

bool TextButton::Process(int event) {
    if (enabled == 1) {
        DrawTextColorF(x, y, state == 2 ? 0xFFFFFF : 0xF0CAA6, "%s", text);
        // The hit box assumes 8 pixels per byte of text, so a 5-byte label is 40 wide; its height
        // is fixed at 20.
        const int right = x + 8 * static_cast<int>(text.size());
        state = (x < MouseX() && MouseX() < right && y < MouseY() && MouseY() < y + 20) ? 2 : 1;
    }
    if (event == kMouseClick && MouseClicked() && state == 2) {
        ConsumeMouseClick();
        return true;
    }
    return event == kMouseHeld && MouseDown() && state == 2;
}

namespace {

template <class DrawOne>
int DrawDigitRun(int x, int y, int spacing, int digit0, int64_t value, DrawOne draw, int rise) {
    const std::string s = std::to_string(value);
    for (size_t i = 0; i < s.size(); ++i) {
        // For -12 with spacing 10, the sign is drawn at x with frame digit0 - 3, the 1 at x + 10
        // and the 2 at x + 20.
        const int frame = digit0 + (s[i] - '0');  // '-' lands three before digit 0
        const int idx = static_cast<int>(i);
        draw(x + spacing * idx, y - rise * idx, frame);
    }
    // The sign counts too, and so do characters whose frame was skipped.
    return static_cast<int>(s.size());
}

// Plain or blended digits, each `rise` pixels above the one before.
int DrawDigitFrames(int x, int y, int spacing, int digit0, int64_t value, const Sprite& s, int transparency,
                    int rise) {
    return DrawDigitRun(
        x, y, spacing, digit0, value,
        [&](int px, int py, int frame) {
            // The minus sign's frame is negative when digit0 is below 3; it is left out but keeps
            // its space.
            if (frame < 0) return;
            if (transparency != 0) s.DrawAlpha(px, py, frame, kFacingRight, transparency);
            else s.Draw(px, py, frame, kFacingRight);
        },
        rise);
}

}  // namespace

int DrawDigits(int x, int y, int spacing, int digit0, int64_t value, const Sprite& sheet, int transparency) {
    return DrawDigitFrames(x, y, spacing, digit0, value, sheet, transparency, 0);
}

int DrawDigitsScaled(int x, int y, int spacing, int digit0, int64_t value, const Sprite& sheet, int transparency,
                     int percent) {
    const Sprite& s = sheet;
    return DrawDigitRun(
        x, y, spacing, digit0, value,
        [&](int px, int py, int frame) {
            if (frame < 0) return;
            if (transparency != 0) s.DrawScaledAlpha(px, py, frame, percent, percent, kFacingRight, transparency);
            else s.DrawScaled(px, py, frame, percent, percent, kFacingRight);
        },
        0);
}

int DrawDigitsStepped(int x, int y, int spacing, int digit0, int64_t value, const Sprite& sheet, int transparency) {
    // The third character, for example, sits 6 pixels above the first.
    return DrawDigitFrames(x, y, spacing, digit0, value, sheet, transparency, 3);
}
