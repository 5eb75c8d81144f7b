/*
 * Draws the records of the enemy missile list and owns the sprite sheets they need. Draw handles
 * the ordinary kinds, while the five DrawPass methods each pick out a few kinds that have to
 * appear at another depth of the screen. Map positions become screen positions by subtracting the
 * map view, and the sheet then follows from the kind or from the record's sprite index. The sheets
 * are created on first request and filled by LoadEnemyMissileSheets.
 */
#include "enemies/MissileDraw.h"

#include <memory>
#include <string>
#include <vector>

#include "enemies/EnemyMissiles.h"
#include "media/ArkArchive.h"
#include "media/Draw16.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "platform/Clock.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"

namespace {

std::unique_ptr<Sprite> g_missileSheets[kMissileSheetCount];
std::unique_ptr<Sprite> g_effectSheet;

// Optional sheets: a missing file leaves the sheet empty instead of ending the game.
void LoadIfPresent(Sprite& sheet, const MissileSheetFile& f) {
    // A sheet that already has frames is kept, so a repeated load reads only what is still empty.
    if (sheet.FrameCount() > 0) return;
    const std::string path = std::string(f.folder) + f.name;
    std::vector<uint8_t> bytes;
    if (LoadMemberOrFile(path.c_str(), f.name, f.folder, f.archive, bytes))
        sheet.LoadFromMemory(path.c_str(), f.name, bytes);
}

// The look-up runs once, at the first call, and its answer is kept from then on, a null one
// included. PilsalSheet works the same way.
const Sprite* PakSheet() {
    static const Sprite* const s = FindInterfaceSheet(".\\Data\\pak.spr");
    return s;
}
const Sprite* PilsalSheet() {
    static const Sprite* const s = FindInterfaceSheet(".\\Data\\pilsal.spr");
    return s;
}
const Sprite* NumberSheet() { return &InterfaceNumberSheet(); }

constexpr uint32_t kHalfSizeAgeMs = 600;
constexpr int kEnemyDigit0 = 22, kUserDigit0 = 32;
constexpr int kCriticalFrame = 42, kMissFrame = 43;

// The kinds that Draw leaves to the passes. This list and the kind tests in DrawPass1 to DrawPass5
// must agree: a kind listed only here would not appear at all, and one tested only in a pass would
// be drawn twice.
bool DrawnByPass(int k) {
    switch (k) {
    case 53: case 63: case 64: case 65: case 84: case 85: case 95: case 110:
    case 116: case 122: case 123: case 124: case kMissileLava:
        return true;
    default:
        return false;
    }
}

}  // namespace

// A valid index gives a sheet even before loading; it is then an empty one, created on the spot.
Sprite* EnemyMissileSheet(int index) {
    if (index < 0 || index >= kMissileSheetCount) return nullptr;
    if (!g_missileSheets[index]) g_missileSheets[index] = std::make_unique<Sprite>();
    return g_missileSheets[index].get();
}

Sprite& EnemyEffectSheet() {
    if (!g_effectSheet) g_effectSheet = std::make_unique<Sprite>();
    return *g_effectSheet;
}

void LoadEnemyMissileSheets() {
    for (const MissileSheetFile& f : kMissileSheetFiles) LoadIfPresent(*EnemyMissileSheet(f.index), f);
    LoadIfPresent(EnemyEffectSheet(), kEffectSheetFile);
}

// Releases the contents through Sprite's own Release. The Sprite objects stay in their slots, so
// pointers handed out by EnemyMissileSheet keep pointing at live objects.
void ReleaseEnemyMissileSheets() {
    for (auto& s : g_missileSheets)
        if (s) s->Release();
    if (g_effectSheet) g_effectSheet->Release();
}

// For the first 600 ms the number is full size, with digits 24 apart and the start moved left by
// 12 for each digit after the first: 250 starts at screenX - 24. The shift stops growing at 36,
// for four digits or more. After that the digits are half size, 12 apart, and start at screenX
// itself.
NumberDrawPlan PlanNumberDraw(const EnemyMissile& m, int screenX, int screenY, uint32_t now) {
    NumberDrawPlan p;
    p.digit0 = m.kind == kMissileUserNumber ? kUserDigit0 : kEnemyDigit0;
    p.y = screenY;
    if (now - m.startTime < kHalfSizeAgeMs) {
        const int v = m.value;
        const int shift = v < 10 ? 0 : v < 100 ? 12 : v < 1000 ? 24 : 36;
        p.x = screenX - shift;
        p.spacing = 24;
    } else {
        p.x = screenX;
        p.spacing = 12;
        p.halfSize = true;
    }
    return p;
}

// Width of the filled part, 0 to 40 pixels, rounded down: 250 of 1000 HP gives 10, and 1 of 1000
// gives 0. The early returns also keep a zero maxHp out of the division.
int HpBarWidth(int hp, int maxHp) {
    if (maxHp <= 0 || hp <= 0) return 0;
    if (hp >= maxHp) return 40;
    return static_cast<int>(static_cast<float>(hp) / static_cast<float>(maxHp) * 40.0f);
}

void EnemyMissile::DrawHpBar(int sx, int sy) const {
    const int w = HpBarWidth(hp, maxHp);
    FillBox(sx - 20, sy, sx - 20 + w, sy + 4, MakeColor16(255, 0, 0));
    // The frame lies one pixel outside the 40 pixel fill, so it still shows when the bar is empty.
    DrawBox(sx - 21, sy - 1, sx + 21, sy + 5, MakeColor16(0, 0, 0));
}

namespace {
int ScreenX(const EnemyMissile& m) { return m.GetX() - GetMapViewX(); }
int ScreenY(const EnemyMissile& m) { return m.GetY() - GetMapViewY(); }
void DrawFromMissileSheet(const EnemyMissile& m, int sx, int sy) {
    m.ani.Draw(sx, sy, m.facing, EnemyMissileSheet(m.spriteIndex));
}
}  // namespace

int EnemyMissile::DrawPass1() {
    if (kind == kMissileLava) DrawFromMissileSheet(*this, ScreenX(*this), ScreenY(*this));
    return 0;
}

int EnemyMissile::DrawPass2() {
    switch (kind) {
    case 63: case 64: case 65: case 84: case 85: case 95: case 110: case 122:
        DrawFromMissileSheet(*this, ScreenX(*this), ScreenY(*this));
        break;
    default:
        break;
    }
    return 0;
}

int EnemyMissile::DrawPass3() {
    if (kind != 123) return 0;
    const int sx = ScreenX(*this), sy = ScreenY(*this);
    DrawFromMissileSheet(*this, sx, sy);
    // The bar shows only while the animation stands at frame 7.
    if (ani.GetFrame() == 7) DrawHpBar(sx, sy - 245);
    return 0;
}

int EnemyMissile::DrawPass4() {
    if (kind != 53) return 0;
    const int sx = ScreenX(*this), sy = ScreenY(*this);
    DrawFromMissileSheet(*this, sx, sy);
    if (state == 1) DrawHpBar(sx, sy - 105);
    return 0;
}

int EnemyMissile::DrawPass5() {
    if (kind == 116 || kind == 124) DrawFromMissileSheet(*this, ScreenX(*this), ScreenY(*this));
    return 0;
}

int EnemyMissile::Draw() {
    // This test also keeps the lava out of the effect range below, which contains its kind.
    if (DrawnByPass(kind)) return 0;
    const int sx = ScreenX(*this), sy = ScreenY(*this);
    if (kind >= kMissileHitSparkFirst && kind <= kMissileHitSparkLast) {
        ani.Draw(sx, sy, kFacingRight, PakSheet());
    } else if (kind == kMissileSpecialFlash) {
        ani.Draw(sx, sy, kFacingRight, PilsalSheet());
    } else if (kind >= kMissileEffectFirst && kind <= kMissileEffectLast) {
        ani.Draw(sx, sy, kFacingRight, &EnemyEffectSheet());
    } else if (kind == kMissileEnemyNumber || kind == kMissileUserNumber) {
        const Sprite* sheet = NumberSheet();
        if (!sheet) return 0;
        const NumberDrawPlan p = PlanNumberDraw(*this, sx, sy, timeGetTime());
        if (p.halfSize)
            DrawDigitsScaled(p.x, p.y, p.spacing, p.digit0, value, *sheet, alpha, 50);
        else
            DrawDigits(p.x, p.y, p.spacing, p.digit0, value, *sheet, alpha);
    } else if (kind == kMissileCriticalText || kind == kMissileMissText) {
        if (const Sprite* sheet = NumberSheet())
            sheet->Draw(sx - (kind == kMissileCriticalText ? 81 : 59), sy,
                        kind == kMissileCriticalText ? kCriticalFrame : kMissFrame, kFacingRight);
    } else if (kind == 35) {
        // Nothing is drawn during frame 0 of this kind.
        if (ani.GetFrame() > 0) DrawFromMissileSheet(*this, sx, sy);
    } else if (kind == 118 || kind == 119) {
        // These two kinds hold screen positions already, so the map view is not subtracted.
        DrawFromMissileSheet(*this, GetX(), GetY());
    } else {
        DrawFromMissileSheet(*this, sx, sy);
    }
    // HP bars go on after the missile's picture so that they lie over it, and only in the states
    // named here.
    if (kind == 115 && state == 0) DrawHpBar(sx, sy - 200);
    if (kind == 75 && (state == 1 || state == 2)) DrawHpBar(sx, sy - 90);
    return 0;
}
