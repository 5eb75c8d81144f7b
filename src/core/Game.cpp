/*
 * Answers whether the local player's directions and actions are held, and runs KI, screen shake,
 * zoom and the saved key bindings. The held tests go through BindingHeld, which checks the window,
 * then the typing flag, then the bound key or its controller counterpart. Shake and zoom are
 * timed: a Start method records the time, and the matching Update method must then be called
 * repeatedly to advance the effect. Zoom also writes g_ZoomAmount and shows the page through the
 * PresentZoomed hook. Bindings start from the defaults and may be overwritten from the key file.
 */
#include "core/Game.h"

#include <cstring>
#include <vector>

#include "core/Controller.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/CoreSeams.h"
#include "core/Input.h"
#include "core/Options.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/GameRandom.h"

// Entries match KeySlot by position, so a change of order there must be made here and in
// kSlotLetters too.
const uint8_t kDefaultKeyBindings[kKeySlotCount] = {
    37, 39, 38, 40,                              // arrows
    'Z', 'X', 'C', 'V',                          // actions
    'Q', 'U', 'I', 'R', 'O', 'L', 'K', 'M', 'P', 'G', 'W',
    'A', 'S', 'D', 'F',                          // alternate actions
};

namespace {
// The frame counter that every shake shares.
int g_ShakeFrames = 0;

// Shows the page enlarged around the centre by the amount.
void PresentZoom(int amount, int centreX, int centreY) {
    g_CoreSeams.PresentZoomed(amount, centreX, centreY);
}

// Until option presets are set, a default-constructed GameOptions decides.
bool AlternateKeysOn() {
    if (const GameOptions* options = GameData::Instance()->GetGameOptions()) return options->altActionKeys();
    static const GameOptions defaults;
    return defaults.altActionKeys();
}

// The order in which a key is looked up among the configurable slots.
constexpr int kLookupOrder[] = {kKeyZ, kKeyX, kKeyC, kKeyV, kKeyQ, kKeyU, kKeyI, kKeyR, kKeyO, kKeyL,
                                kKeyK, kKeyM, kKeyP, kKeyG, kKeyW, kKeyA, kKeyS, kKeyD, kKeyF};

constexpr uint8_t kSlotLetters[kKeySlotCount] = {
    0, 0, 0, 0, 'Z', 'X', 'C', 'V', 'Q', 'U', 'I', 'R', 'O', 'L', 'K', 'M', 'P', 'G', 'W', 'A', 'S', 'D', 'F',
};
}  // namespace

// The search skips the movement slots, whose letter is 0, so letter 0 gives -1 rather than an
// arrow slot.
int KeySlotForLetter(uint8_t letter) {
    for (int s = kFirstConfigurableSlot; s < kKeySlotCount; ++s)
        if (kSlotLetters[s] == letter) return s;
    return -1;
}

uint8_t KeySlotLetter(int slot) { return slot >= 0 && slot < kKeySlotCount ? kSlotLetters[slot] : 0; }

Game::Game() {
    std::memcpy(keys, kDefaultKeyBindings, sizeof keys);
}

Game::~Game() = default;

// --- KI

void Game::SetKi(int value) {
    // Only the upper end is clamped; a negative value stays. With a maximum of 100, adding 20 to
    // 90 stores 110 first and then 100.
    ki = value;
    if (g_CoreSeams.LocalMaxKi.Installed()) {
        const int maxKi = g_CoreSeams.LocalMaxKi();
        if (ki >= maxKi) ki = maxKi;
    }
}

void Game::AddKi(int delta) {
    // wraps like the 32-bit value it is instead of overflowing
    SetKi(static_cast<int>(static_cast<uint32_t>(ki) + static_cast<uint32_t>(delta)));
}

void Game::ResetHoldCounters() {
    hitLock = 0;
    downGuard = 0;
    hitLockCounter = 0;
    comboSteps = 0;
    downSteps = 0;
}

// --- key tests

bool Game::WindowTakesInput() { return ::WindowTakesInput(); }

bool Game::IsKeyDown(uint8_t vk) const {
    if (!WindowTakesInput()) return false;
    return IsPhysicalKeyDown(vk);
}

bool Game::WasKeyPressed(uint8_t vk) {
    const bool down = IsPhysicalKeyDown(vk);
    const bool pressed = down && !lastAsyncDown_[vk];
    // Recorded even when the window takes no input, so a press seen by such a call is used up and
    // not reported later. A second call during the same press also returns false.
    lastAsyncDown_[vk] = down ? 1 : 0;
    return pressed && WindowTakesInput();
}

bool Game::BindingHeld(int slot, bool (*pad)(), bool gatedByTyping) const {
    if (!WindowTakesInput()) return false;
    if (gatedByTyping && inputDisabled) return false;
    return IsPhysicalKeyDown(keys[slot]) || pad();
}

bool Game::IsLeftHeld() const { return BindingHeld(kKeyLeft, &IsPadLeft, true); }
bool Game::IsRightHeld() const { return BindingHeld(kKeyRight, &IsPadRight, true); }
bool Game::IsUpHeld() const { return BindingHeld(kKeyUp, &IsPadUp, true); }
bool Game::IsDownHeld() const { return BindingHeld(kKeyDown, &IsPadDown, true); }
bool Game::IsUpHeldAlt() const { return BindingHeld(kKeyUp, &IsPadUp, false); }
bool Game::IsDownHeldAlt() const { return BindingHeld(kKeyDown, &IsPadDown, false); }
bool Game::IsAction1Held() const { return BindingHeld(kKeyZ, &IsPadButton3, true); }
bool Game::IsAction2Held() const { return BindingHeld(kKeyX, &IsPadButton0, true); }
bool Game::IsAction3Held() const { return BindingHeld(kKeyC, &IsPadButton2, true); }
bool Game::IsAction4Held() const { return BindingHeld(kKeyV, &IsPadButton1, true); }
bool Game::IsAltAction1Held() const { return AlternateKeysOn() && BindingHeld(kKeyA, &IsPadButton4, true); }
bool Game::IsAltAction2Held() const { return AlternateKeysOn() && BindingHeld(kKeyS, &IsPadButton5, true); }
bool Game::IsAltAction3Held() const { return AlternateKeysOn() && BindingHeld(kKeyD, &IsPadButton6, true); }
bool Game::IsAltAction4Held() const { return AlternateKeysOn() && BindingHeld(kKeyF, &IsPadButton7, true); }

bool Game::IsUiIdle() const {
    if (inputDisabled || userSearch) return false;
    return g_CoreSeams.MenusIdle();
}

// --- shake

void Game::StartScreenShake(int durationMs, int amplitude, int intervalFrames) {
    shakeOn = 1;
    shakeStart = timeGetTime();
    shakeDuration = static_cast<uint32_t>(durationMs);
    shakeAmplitude = amplitude;
    shakeInterval = intervalFrames;
    shakeX = 0;
    shakeY = 0;
}

void Game::UpdateScreenShake() {
    if (!shakeOn) return;
    // Unsigned subtraction stays right when the millisecond clock wraps: from 0xFFFFFFF0 to 0x10
    // is 32 ms.
    if (timeGetTime() - shakeStart >= shakeDuration) {
        shakeOn = 0;
        return;
    }
    // The counter carries over from one shake to the next. With an interval of 2, calls that read
    // 0, 1 and 2 keep the old offsets and the one that reads 3 draws new ones, so they change on
    // every fourth call.
    const int before = g_ShakeFrames++;
    if (before <= shakeInterval) return;
    g_ShakeFrames = 0;
    // The difference of two draws can fall on either side of zero. With amplitude 10, draws of
    // 16384 and 8192 give 5 - 2 = 3; the 64-bit product keeps a large amplitude from overflowing.
    auto draw = [this] {
        const int64_t a = shakeAmplitude;
        const int64_t first = GameRand() * a / 32768;
        const int64_t second = GameRand() * a / 32768;
        return static_cast<int32_t>(first - second);
    };
    shakeX = draw();
    shakeY = draw();
}

void Game::StopScreenShake() {
    shakeOn = 0;
    shakeStart = 0;
    shakeDuration = 0;
    shakeX = 0;
    shakeY = 0;
    shakeAmplitude = 0;
    shakeInterval = 0;
}

// --- zoom

void Game::StartZoom(int centreX, int centreY, int zoom, int holdMs) {
    zoomOn = 1;
    zoomX = centreX;
    zoomY = centreY;
    zoomAmount = zoom;
    zoomPhaseStart = timeGetTime();
    zoomHold = static_cast<uint32_t>(holdMs);
}

void Game::UpdateZoom() {
    if (!zoomOn) return;
    // The phase start is not moved on, so once the hold has passed each call takes off 3: 10, 7,
    // 4, 1, then 0, because -2 is raised to 0.
    if (timeGetTime() - zoomPhaseStart < zoomHold) return;
    zoomAmount -= 3;
    if (zoomAmount < 0) zoomAmount = 0;
    g_ZoomAmount = zoomAmount;
    if (zoomAmount == 0) {
        // one last present at amount 0 gives the whole page back
        PresentZoom(0, zoomX, zoomY);
        zoomOn = 0;
    }
}

void Game::ApplyZoom() {
    if (!zoomOn) return;
    PresentZoom(zoomAmount, zoomX, zoomY);
}

// --- key bindings

int Game::FindConfigurableSlot(uint8_t keyCode) const {
    // When two slots share a key, the first in lookup order wins; the arrow slots are not
    // searched.
    for (int slot : kLookupOrder)
        if (keys[slot] == keyCode) return slot;
    return -1;
}

void Game::RestoreDefaultKeyBindings() {
    std::memcpy(keys + kFirstConfigurableSlot, kDefaultKeyBindings + kFirstConfigurableSlot, kKeyFileSize);
}

void Game::SaveKeyBindings() {
    // a failed write keeps the old file and says nothing
    plat::WriteFileAtomic(kKeyFilePath, keys + kFirstConfigurableSlot, kKeyFileSize);
}

bool Game::ReadKeyBindings() {
    std::vector<uint8_t> data;
    if (!plat::ReadWholeFile(kKeyFilePath, data)) return false;
    // A longer file is cut to 19 bytes so the copy cannot run past keys. An empty file copies
    // nothing yet counts as read, so LoadKeyBindings does not rewrite it.
    const size_t n = data.size() < static_cast<size_t>(kKeyFileSize) ? data.size() : kKeyFileSize;
    if (n > 0) std::memcpy(keys + kFirstConfigurableSlot, data.data(), n);
    return true;
}

void Game::LoadKeyBindings() {
    if (!ReadKeyBindings()) SaveKeyBindings();
}
