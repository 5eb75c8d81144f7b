// The game controller on SDL's joystick interface: the first attached
// controller, opened once, its X and Y axes scaled to -1000..1000 with a dead
// zone of a tenth of the range, and buttons 0..7 reading 0 (up) or 128 (down).
#pragma once
#include <cstdint>

struct _SDL_Joystick;

class Joystick {
public:
    Joystick() = default;
    ~Joystick();
    Joystick(const Joystick&) = delete;
    Joystick& operator=(const Joystick&) = delete;

    // 1 on success or when no controller is attached (ready stays 0); 0 when
    // the controller system cannot start or the controller cannot be opened.
    int Create();
    // Reads the axes and buttons. A detached device reads as released.
    void Poll();
    void Release();

    _SDL_Joystick* device = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t buttons[8] = {};
    int32_t ready = 0;
};

// The process-wide controller.
extern Joystick g_Joystick;

namespace plat {
// An SDL axis reading (-32768..32767) as -1000..1000; readings within a tenth
// of the range of the centre read 0, the rest is spread over the full range.
int ScaleJoystickAxis(int raw);

// Tests: a virtual controller with two axes and eight buttons. Attach before
// Create; values set here are seen at the next Poll.
bool AttachVirtualJoystick();
void DetachVirtualJoystick();
void SetVirtualJoystickAxis(int axis, int16_t value);
void SetVirtualJoystickButton(int button, bool down);
}  // namespace plat
