/*
 * Owns the sprite sheets shared by the game's screens and the small drawing and timing helpers
 * around them. A fixed table names the sheets; InterfaceSheetSprite turns a row number into its
 * sprite, and loading, releasing, the named accessors and the lookup by path go through it, so
 * they agree on one object per row. The cursor, single-mode and background sheets lie outside the
 * table and are handled separately. The cursor, the pulsing boxes and WaitTicks keep their state
 * between calls, so how often they are called matters.
 */
#include "ui/UiResources.h"

#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "core/GameState.h"
#include "core/Input.h"
#include "ui/MessageBoxState.h"
#include "ui/NoticeTicker.h"
#include "media/SoundFrontDoor.h"
#include "ui/UiState.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"

Sprite g_CursorSprite;
Sprite g_InterfaceSprite;
Sprite g_ButtonSprite;
Sprite g_ParticleSheet;
Sprite g_SingleModeSprite;
Sprite g_BackgroundSprite;
// Four independent pulses. Boxes drawn through the same entry share its counter and so advance it
// faster.
PulseColor g_PulseColors[4];

// The row constants below index this table by position, so inserting or moving a row means
// correcting them. Paths are also lookup keys: the spelling differs between rows, in letter case
// and in row 13's missing ".\" prefix, and FindInterfaceSheet matches it exactly.
const InterfaceSheet kInterfaceSheets[kInterfaceSheetCount] = {
    {".\\Data\\11\\RaizinJang.spr", "RaizinJang.spr", ".\\Data\\11\\", "Raizin.ark"},
    {".\\Data\\Interface.spr", "Interface.spr", ".\\data\\", "Sprite0005.ark"},
    {".\\Data\\0\\Cro.spr", "Cro.spr", ".\\Data\\0\\", "Cro.ark"},
    {".\\Data\\0\\CroEffect.spr", "CroEffect.spr", ".\\Data\\0\\", "Cro.ark"},
    {".\\Data\\1\\Marshall.spr", "Marshall.spr", ".\\Data\\1\\", "Marshall.ark"},
    {".\\Data\\1\\MarshallEffect.spr", "MarshallEffect.spr", ".\\Data\\1\\", "Marshall.ark"},
    {".\\Data\\2\\Caribbean.spr", "Caribbean.spr", ".\\Data\\2\\", "Caribbean.ark"},
    {".\\Data\\2\\CaribbeanEffect.spr", "CaribbeanEffect.spr", ".\\Data\\2\\", "Caribbean.ark"},
    {".\\Data\\3\\KangHyuk.spr", "KangHyuk.spr", ".\\Data\\3\\", "KangHyuk.ark"},
    {".\\Data\\3\\KangHyukEffect.spr", "KangHyukEffect.spr", ".\\Data\\3\\", "KangHyuk.ark"},
    {".\\Data\\4\\Chris.spr", "Chris.spr", ".\\Data\\4\\", "Chris.ark"},
    {".\\Data\\4\\ChrisEffect.spr", "ChrisEffect.spr", ".\\Data\\4\\", "Chris.ark"},
    {".\\Data\\5\\Hikaru.spr", "Hikaru.spr", ".\\Data\\5\\", "Hikaru.ark"},
    {"Data\\5\\HikaruEffect.spr", "HikaruEffect.spr", ".\\Data\\5\\", "Hikaru.ark"},
    {".\\Data\\2\\Caribbeanjang.spr", "Caribbeanjang.spr", ".\\Data\\2\\", "Caribbean.ark"},
    {".\\Data\\Robot.spr", "Robot.spr", "", ""},
    {".\\Data\\5\\HikaruJang.spr", "HikaruJang.spr", ".\\Data\\5\\", "Hikaru.ark"},
    {".\\Data\\0\\CroJang.spr", "CroJang.spr", ".\\Data\\0\\", "Cro.ark"},
    {".\\Data\\1\\Marshalljang.spr", "Marshalljang.spr", ".\\Data\\1\\", "Marshall.ark"},
    {".\\Data\\3\\KangHyukJang.spr", "KangHyukJang.spr", ".\\Data\\3\\", "KangHyuk.ark"},
    {".\\Data\\Tutorial.spr", "Tutorial.spr", ".\\Data\\", "Sprite0011.ark"},
    {".\\Data\\pak.spr", "pak.spr", ".\\data\\", "Sprite0005.ark"},
    {".\\Data\\pilsal.spr", "pilsal.spr", ".\\data\\", "Sprite0005.ark"},
    {".\\Data\\Bar.spr", "Bar.spr", ".\\data\\", "Sprite0005.ark"},
    {".\\data\\Number.spr", "Number.spr", ".\\data\\", "Sprite0005.ark"},
    {".\\Data\\Particle.spr", "Particle.spr", ".\\data\\", "Sprite0005.ark"},
    {".\\Data\\SlotKao.spr", "SlotKao.spr", ".\\data\\", "Sprite0005.ark"},
    {".\\Data\\PartyKao.spr", "PartyKao.spr", ".\\data\\", "Sprite0005.ark"},
    {".\\Data\\WorldMap.spr", "WorldMap.spr", ".\\Data\\", "Sprite0016.ark"},
    {".\\Data\\MonsterGauge.spr", "MonsterGauge.spr", ".\\Data\\", "Sprite0016.ark"},
    {".\\Data\\BossGageBar.spr", "BossGageBar.spr", ".\\data\\", "Sprite0006.ark"},
    {".\\Data\\BossFace.spr", "BossFace.spr", ".\\data\\", "Sprite0006.ark"},
    {".\\Data\\Button.spr", "Button.spr", ".\\data\\", "Sprite0006.ark"},
    {".\\Data\\World.spr", "World.spr", "", ""},
    {".\\Data\\Party.spr", "Party.spr", ".\\data\\", "Sprite0006.ark"},
    {".\\Data\\Navi.spr", "Navi.spr", ".\\data\\", "Sprite0006.ark"},
    {".\\Data\\PublicInterface.spr", "PublicInterface.spr", ".\\data\\", "Sprite0006.ark"},
};

namespace {
constexpr int kInterfaceRow = 1;
constexpr int kBarRow = 23;
constexpr int kNumberRow = 24;
constexpr int kParticleRow = 25;
constexpr int kButtonRow = 32;
constexpr int kWorldRow = 33;
constexpr int kPartyRow = 34;
constexpr int kPublicInterfaceRow = 36;

// The other sheets of the table; the interface, button and particle sheets are
// the named globals.
std::unique_ptr<Sprite> g_otherSheets[kInterfaceSheetCount];


// Which of the two busy pictures is showing. The state survives the end of a busy spell, so the
// next one goes on from the last picture.
bool g_busyPhaseSecond = false;
bool g_busyClockStarted = false;
uint32_t g_busyFlipTime = 0;
}  // namespace

ImageButton& CloseButton() {
    // Built on the first call, so it does not depend on the order in which global objects are
    // constructed.
    static ImageButton button;
    return button;
}

// The index is not checked and must lie between 0 and kInterfaceSheetCount - 1. Three rows map to
// the named globals, so code using g_InterfaceSprite and code using row 1 see the same sheet. The
// others are created on first request, which may come before LoadInterfaceSprites; the reference
// then refers to the object that gets loaded later.
Sprite& InterfaceSheetSprite(int i) {
    if (i == kInterfaceRow) return g_InterfaceSprite;
    if (i == kButtonRow) return g_ButtonSprite;
    if (i == kParticleRow) return g_ParticleSheet;
    if (!g_otherSheets[i]) g_otherSheets[i] = std::make_unique<Sprite>();
    return *g_otherSheets[i];
}

Sprite& WorldSheet() { return InterfaceSheetSprite(kWorldRow); }
Sprite& PublicInterfaceSheet() { return InterfaceSheetSprite(kPublicInterfaceRow); }
Sprite& InterfaceBarSheet() { return InterfaceSheetSprite(kBarRow); }
Sprite& InterfaceNumberSheet() { return InterfaceSheetSprite(kNumberRow); }
Sprite& InterfaceParticleSheet() { return InterfaceSheetSprite(kParticleRow); }
Sprite& InterfacePartySheet() { return InterfaceSheetSprite(kPartyRow); }

Sprite* FindInterfaceSheet(const char* path) {
    if (!path) return nullptr;
    // A linear search with a string comparison per row. A match returns the row's object whether
    // or not its picture has been loaded yet.
    for (int i = 0; i < kInterfaceSheetCount; ++i)
        if (std::strcmp(kInterfaceSheets[i].path, path) == 0) return &InterfaceSheetSprite(i);
    return nullptr;
}

void LoadCursorSprite() { g_CursorSprite.Load(kCursorSheet.path, kCursorSheet.entry, kCursorSheet.folder, kCursorSheet.archive); }

void LoadInterfaceSprites() {
    for (int i = 0; i < kInterfaceSheetCount; ++i) {
        const InterfaceSheet& s = kInterfaceSheets[i];
        InterfaceSheetSprite(i).Load(s.path, s.entry, s.folder, s.archive);
    }
}

void ReleaseInterfaceSprites() {
    // This empties the sprites but does not destroy the objects, so references and pointers handed
    // out earlier still point at live objects and the sheets can be loaded again. The three
    // sprites after the loop are not in the table and need their own calls.
    for (int i = 0; i < kInterfaceSheetCount; ++i) InterfaceSheetSprite(i).Release();
    g_CursorSprite.Release();
    g_SingleModeSprite.Release();
    g_BackgroundSprite.Release();
}

void DrawMouseCursor() {
    // The cursor is hidden during a fade, except while the message box is in its leave-game-server
    // mode.
    if (GAME_SUN == kStateFade && g_MessageBox.mode != kMessageBoxLeaveGameServer) return;
    if (g_BusyCursor == 0) {
        g_CursorSprite.Draw(MouseX(), MouseY(), MouseDown() ? 1 : 0, kFacingRight);
        return;
    }
    // 0 is the normal cursor and 1 the busy one; with any other value no cursor is drawn.
    if (g_BusyCursor != 1) return;
    uint32_t now = timeGetTime();
    // The first busy draw only starts the clock. After that the picture flips once at least 150 ms
    // have passed, and at most once per call, so a long pause causes one flip and not several.
    if (!g_busyClockStarted) {
        g_busyClockStarted = true;
        g_busyFlipTime = now;
    } else if (now - g_busyFlipTime >= 150) {
        g_busyFlipTime = now;
        g_busyPhaseSecond = !g_busyPhaseSecond;
    }
    // The two pictures have different offsets from the mouse: at (100, 100) frame 7 is drawn at
    // (74, 75) and frame 8 at (56, 83).
    if (!g_busyPhaseSecond)
        g_CursorSprite.Draw(MouseX() - 26, MouseY() - 25, 7, kFacingRight);
    else
        g_CursorSprite.Draw(MouseX() - 44, MouseY() - 17, 8, kFacingRight);
}

// Nothing is drawn while the mouse is outside, so the button's resting look must already be part
// of the picture beneath.
void DrawButtonHover(int left, int top, int right, int bottom, int hoverFrame, int pressedFrame, const Sprite& sheet) {
    if (!IsMouseOver(left, top, right, bottom)) return;
    sheet.Draw(left, top, hoverFrame, kFacingRight);
    if (MouseDown()) sheet.Draw(left, top, pressedFrame, kFacingRight);
}

// Only the picture is mirrored; the hit area and the drawing position are the same as in
// DrawButtonHover.
void DrawButtonHoverMirrored(int left, int top, int right, int bottom, int hoverFrame, int pressedFrame,
                             const Sprite& sheet) {
    if (!IsMouseOver(left, top, right, bottom)) return;
    sheet.Draw(left, top, hoverFrame, kFacingLeft);
    if (MouseDown()) sheet.Draw(left, top, pressedFrame, kFacingLeft);
}

void LoadBackgroundSprite(const char* file, const char* folder, const char* archive) {
    // The file name must not be null, as it is appended to a std::string: "A.spr" becomes
    // ".\Data\A.spr".
    std::string path = std::string(".\\Data\\") + file;
    // There is one background at a time, so the previous sheet is let go before the next is
    // loaded.
    g_BackgroundSprite.Release();
    // the sheet reader takes the member from the archive itself, in memory
    if (archive && *archive)
        g_BackgroundSprite.Load(path.c_str(), file, folder, archive);
    else
        g_BackgroundSprite.Load(path.c_str(), file, "", "");
}

void DrawBackgroundSprite() { g_BackgroundSprite.Draw(0, 0, 0, kFacingRight); }

// Advances the colour when it is due, then fills the box on every call. The level follows the same
// steps as the channels and alone decides when to turn round, so a channel that is switched off
// keeps its value without disturbing the rhythm. The step must be positive or the level never
// reaches an end.
void PulseColor::DrawBox(int left, int top, int right, int bottom, int period, int step, bool redOn, bool greenOn,
                         bool blueOn) {
    // The old count is compared, so a period of 3 steps on every fourth call and 0 on each call.
    // The counter has 8 bits, so the period must not exceed 255.
    if (stepCounter++ >= period) {
        stepCounter = 0;
        if (rising) {
            if (redOn) red = std::min(255, red + step);
            if (greenOn) green = std::min(255, green + step);
            if (blueOn) blue = std::min(255, blue + step);
            level += step;
            // With a step of 50 the level goes 50, 100, up to 250, then 300, which is cut to 255
            // and turns the pulse downwards; the sixth falling step gives -45, is cut to 0 and
            // turns it up again.
            if (level > 254) {
                level = 255;
                rising = false;
            }
        } else {
            if (redOn) red = std::max(0, red - step);
            if (greenOn) green = std::max(0, green - step);
            if (blueOn) blue = std::max(0, blue - step);
            level -= step;
            if (level < 1) {
                level = 0;
                rising = true;
            }
        }
    }
    FillBoxHalfBlend(left, top, right, bottom, MakeColor16(red, green, blue));
}

void DrawPlaceholder(const void*, int, int, int) {}

namespace {
uint32_t g_WaitTicksReturn;  // the clock when WaitTicks last returned
}  // namespace

// The wait runs from the previous return, so work done between two calls counts towards it. With 8
// ticks the target is 16 ms: after 10 ms of work it spins for about 6, and after 20 ms it returns
// at once. Zero or negative ticks do not wait but still restart the measurement.
void WaitTicks(int ticks) {
    const uint32_t wait = ticks > 0 ? 2u * static_cast<uint32_t>(ticks) : 0u;
    while (timeGetTime() - g_WaitTicksReturn < wait) {
    }
    g_WaitTicksReturn = timeGetTime();
}
