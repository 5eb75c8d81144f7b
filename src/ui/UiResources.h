// Common interface resources made once at start-up: the shared sprite sheets,
// the cursor, the front-end sheet, and the services around them.
#pragma once
#include <cstdint>

class Sprite;
struct ImageButton;

extern Sprite g_CursorSprite;
extern Sprite g_InterfaceSprite;
extern Sprite g_ButtonSprite;
extern Sprite g_ParticleSheet;  // ".\Data\Particle.spr": dust and particles
extern Sprite g_SingleModeSprite;
extern Sprite g_BackgroundSprite;

// One shared interface sheet as start-up loads it.
struct InterfaceSheet {
    const char* path;
    const char* entry;
    const char* folder;   // empty: the file is read where it lies
    const char* archive;
};
inline constexpr int kInterfaceSheetCount = 37;
extern const InterfaceSheet kInterfaceSheets[kInterfaceSheetCount];
// The loaded sheet of row i of kInterfaceSheets. A row's object is made once
// and lives as long as the program, so a caller may keep the reference.
Sprite& InterfaceSheetSprite(int i);
// The loaded sheet of a path of kInterfaceSheets (exact text), or null. Per-frame
// callers look it up once and keep the pointer.
Sprite* FindInterfaceSheet(const char* path);
inline constexpr int kGaugeFrame = 5;  // the gauge over a fighter or an enemy, in Bar.spr
// The world sheet (".\Data\World.spr") and the public interface sheet.
Sprite& WorldSheet();
Sprite& PublicInterfaceSheet();
// The table's sheets drawn for every fighter, enemy or particle of a frame,
// resolved once: ".\Data\Bar.spr", ".\data\Number.spr", ".\Data\Particle.spr",
// ".\Data\Party.spr".
Sprite& InterfaceBarSheet();
Sprite& InterfaceNumberSheet();
Sprite& InterfaceParticleSheet();
Sprite& InterfacePartySheet();

inline constexpr InterfaceSheet kCursorSheet = {".\\Data\\cursor.spr", "cursor.spr", ".\\data\\", "Sprite0005.ark"};
inline constexpr InterfaceSheet kSingleModeSheet = {".\\data\\SingleMode.spr", "SingleMode.spr", ".\\data\\",
                                                    "SingleMode.ark"};

void LoadCursorSprite();
void LoadInterfaceSprites();
void ReleaseInterfaceSprites();

// The shared close button, placed at start-up: frames 32, 33 and 34 (normal,
// hover, pressed) of the button sheet.
ImageButton& CloseButton();
inline constexpr int kCloseButtonX = 754, kCloseButtonY = 10;
inline constexpr int kCloseButtonFrame = 32;

void DrawMouseCursor();
// The hover highlight of a button: the hover frame while the mouse is strictly
// inside, the pressed frame over it while the left button is down.
void DrawButtonHover(int left, int top, int right, int bottom, int hoverFrame, int pressedFrame, const Sprite& sheet);
void DrawButtonHoverMirrored(int left, int top, int right, int bottom, int hoverFrame, int pressedFrame,
                             const Sprite& sheet);

void LoadBackgroundSprite(const char* file, const char* folder, const char* archive);
void DrawBackgroundSprite();

struct PulseColor {
    bool rising = true;
    int red = 0, green = 0, blue = 0;
    int level = 0;
    uint8_t stepCounter = 0;
    void DrawBox(int left, int top, int right, int bottom, int period, int step, bool redOn, bool greenOn, bool blueOn);
};
extern PulseColor g_PulseColors[4];

// Draws nothing: a stand-in that some screens call where a picture would go.
void DrawPlaceholder(const void* object, int x, int y, int value);
// Spins until 2 x ticks milliseconds have passed since it last returned.
void WaitTicks(int ticks);
