/*
 * Reads the first controller that opens and turns its state into axis values of -1000..1000 and
 * eight button values. Create opens the device and sets ready; after that each Poll refreshes x, y
 * and buttons. The virtual joystick functions attach a software device to SDL, which Create can
 * open like a real one. Both start SDL's joystick subsystem through the same helper.
 */
#include "platform/Joystick.h"

#include <SDL.h>

Joystick g_Joystick;

namespace {
constexpr int kAxisRange = 1000;
constexpr int kDeadZone = kAxisRange / 10;
bool g_joystickUp = false;
int g_virtualIndex = -1;
SDL_Joystick* g_virtualHandle = nullptr;

bool StartJoystickSystem() {
    if (g_joystickUp) return true;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    g_joystickUp = true;
    return true;
}
}  // namespace

namespace plat {

int ScaleJoystickAxis(int raw) {
    const int64_t full = 32767;
    // Clamping -32768 to -32767 makes both ends reach exactly 1000.
    int64_t v = raw < -full ? -full : (raw > full ? full : raw);
    const int64_t magnitude = (v < 0 ? -v : v) * kAxisRange;  // in thousandths of full
    if (magnitude <= kDeadZone * full) return 0;
    // The range past the dead zone is stretched to start at 0, so there is no jump at its edge.
    // Raw 16384 gives (16384000 - 3276700) * 1000 / 29490300 = 444. The product passes 32 bits,
    // hence int64_t.
    const int64_t out = (magnitude - kDeadZone * full) * kAxisRange / ((kAxisRange - kDeadZone) * full);
    return static_cast<int>(v < 0 ? -out : out);
}

bool AttachVirtualJoystick() {
    if (!StartJoystickSystem()) return false;
    if (g_virtualIndex >= 0) return true;
    // Two axes, eight buttons and no hats, matching what Poll reads.
    g_virtualIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 8, 0);
    if (g_virtualIndex < 0) return false;
    g_virtualHandle = SDL_JoystickOpen(g_virtualIndex);
    return g_virtualHandle != nullptr;
}

void DetachVirtualJoystick() {
    if (g_virtualIndex < 0) return;
    if (g_virtualHandle) SDL_JoystickClose(g_virtualHandle);
    g_virtualHandle = nullptr;
    SDL_JoystickDetachVirtual(g_virtualIndex);
    g_virtualIndex = -1;
    SDL_JoystickUpdate();
}

void SetVirtualJoystickAxis(int axis, int16_t value) {
    if (g_virtualHandle) SDL_JoystickSetVirtualAxis(g_virtualHandle, axis, value);
}

void SetVirtualJoystickButton(int button, bool down) {
    if (g_virtualHandle) SDL_JoystickSetVirtualButton(g_virtualHandle, button, down ? 1 : 0);
}

}  // namespace plat

Joystick::~Joystick() { Release(); }

void Joystick::Release() {
    // The global g_Joystick may be destroyed after SDL has shut down; the handle must not be
    // closed then.
    if (device && SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickClose(device);
    device = nullptr;
    ready = 0;
}

int Joystick::Create() {
    Release();
    if (!StartJoystickSystem()) return 0;
    SDL_JoystickUpdate();
    const int count = SDL_NumJoysticks();
    if (count < 0) return 0;
    // the first device that opens is the controller
    for (int i = 0; i < count && !device; ++i) device = SDL_JoystickOpen(i);
    // Having no controller counts as success, but ready stays 0 and Poll does nothing.
    if (!device) return 1;
    // the game reads an X and a Y axis
    if (SDL_JoystickNumAxes(device) < 2) {
        SDL_JoystickClose(device);
        device = nullptr;
        return 0;
    }
    x = y = 0;
    for (int32_t& b : buttons) b = 0;
    ready = 1;
    return 1;
}

void Joystick::Poll() {
    if (!ready || !device) return;
    SDL_JoystickUpdate();
    // The handle and ready are kept, so later polls keep giving zeros until Create runs again.
    if (!SDL_JoystickGetAttached(device)) {
        // an unplugged controller must not leave a direction or button held
        x = y = 0;
        for (int32_t& b : buttons) b = 0;
        return;
    }
    x = plat::ScaleJoystickAxis(SDL_JoystickGetAxis(device, 0));
    y = plat::ScaleJoystickAxis(SDL_JoystickGetAxis(device, 1));
    const int n = SDL_JoystickNumButtons(device);
    // Buttons the device does not have read as 0.
    for (int i = 0; i < 8; ++i) buttons[i] = (i < n && SDL_JoystickGetButton(device, i)) ? 128 : 0;
}
