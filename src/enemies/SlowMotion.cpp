/*
 * Slows the game by lowering its frame rate for a stretch of clock time, and draws one enemy's HP
 * gauge. The staged and the short slow-down both set the rate; Update drops the short one while
 * the staged one runs. Each has to be called until its time is over, because that last call
 * restores the normal rate. ShowBossGauge stores a snapshot that DrawBossGauge shows until it is
 * too old.
 */
#include "enemies/SlowMotion.h"

#include <algorithm>

#include "core/GameState.h"
#include "core/ZoneId.h"
#include "enemies/EnemiesSeams.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemySlots.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "platform/Clock.h"
#include "ui/UiResources.h"
#include "world/MapInfo.h"

SlowMotion* g_SlowMotion = nullptr;

namespace {

constexpr uint32_t kShortMs = 3000;
constexpr int kShortRate = 40;
constexpr int kShortRateInMatch = 35;
constexpr int kGaugeBackgroundAlpha = 110;

// A sheet without frames counts as missing.
const Sprite* Loaded(const Sprite* s) { return s && s->FrameCount() > 0 ? s : nullptr; }

// Where the king layout and the ordinary one put their pieces.
struct GaugeLayout {
    // These five are frame numbers in the gauge sheet.
    int background, full, firstLayer, firstSqueezed, frame;
    int barY, frameX, frameY, textX, textY;
};
constexpr GaugeLayout kKingLayout{8, 13, 8, 9, 7, 11, -6, -3, 49, 18};
constexpr GaugeLayout kOrdinaryLayout{1, 6, 1, 2, 0, 21, 3, 3, 44, 5};

}  // namespace

void SlowMotion::StartStaged() {
    stagedOn = 1;
    stagedStart = timeGetTime();
    // The ends are milliseconds since stagedStart, not lengths: the second stage lasts 2 s, the
    // third 7 s.
    stageEnd1 = 1000;
    stageEnd2 = 3000;
    stageEnd3 = 10000;
}

void SlowMotion::StartStagedShort() {
    StartStaged();
    // Must follow StartStaged, which sets all three ends.
    stageEnd3 = 5000;
}

void SlowMotion::UpdateStaged() {
    if (!stagedOn) return;
    const uint32_t t = timeGetTime() - stagedStart;
    if (t <= stageEnd1) {
        g_EnemiesSeams.SetFrameRate(1);
    } else if (t <= stageEnd2) {
        g_EnemiesSeams.SetFrameRate(5);
    } else if (t <= stageEnd3) {
        g_EnemiesSeams.SetFrameRate(25);
    } else {
        stagedOn = 0;
        g_EnemiesSeams.SetFrameRate(kNormalFrameRate);
    }
}

void SlowMotion::Start() {
    shortOn = 1;
    shortStart = timeGetTime();
}

void SlowMotion::Update() {
    if (stagedOn) shortOn = 0;
    if (!shortOn) return;
    if (timeGetTime() - shortStart <= kShortMs) {
        g_EnemiesSeams.SetFrameRate(GAME_SUN == kStateMatch ? kShortRateInMatch : kShortRate);
    } else {
        shortOn = 0;
        g_EnemiesSeams.SetFrameRate(kNormalFrameRate);
    }
}

void SlowMotion::ShowBossGauge(int, int type, int level, int king, int hp, int hpMax) {
    gaugeType = type;
    const int shown = std::max(hp, 0);
    // HP is split into five layers. With hpMax 1000 and hp 750, per is 200, gaugeBars 3 and
    // gaugePercent 75. The minimum of 1 prevents a division by zero when hpMax is below 5.
    const int per = std::max(hpMax / kGaugeLayers, 1);
    gaugeBars = static_cast<int16_t>(shown / per);
    gaugePercent = static_cast<int32_t>((shown - per * static_cast<double>(gaugeBars)) / per * 100.0);
    gaugeTime = timeGetTime();
    gaugeVisible = 1;
    gaugePending = 0;
    gaugeKing = static_cast<uint8_t>(king);
    gaugeLevel = static_cast<int16_t>(level);
}

void SlowMotion::DrawBossGauge() {
    if (!gaugeVisible || (g_MapInfo && g_MapInfo->zone == kTeamBattleZone)) return;
    const EnemyRecord* r = FindEnemyRecord(gaugeType);
    if (!r) return;
    // Looked up once, on the first draw that gets here, and kept; the frame count is checked on
    // every draw.
    static const Sprite* const g_BossFaceSheet = FindInterfaceSheet(".\\Data\\BossFace.spr");
    static const Sprite* const g_MonsterGaugeSheet = FindInterfaceSheet(".\\Data\\MonsterGauge.spr");
    const Sprite* faces = Loaded(g_BossFaceSheet);
    const Sprite* bars = Loaded(g_MonsterGaugeSheet);
    if (faces) faces->Draw(6, 6, r->base.FACE_INDEX, 1);
    const GaugeLayout& g = gaugeKing ? kKingLayout : kOrdinaryLayout;
    if (bars) {
        bars->DrawAlpha(41, g.barY - 1, g.background, 1, kGaugeBackgroundAlpha);
        // Three bars at 75 percent in the ordinary layout draw frame 4 whole and frame 5 at 75
        // percent width over it.
        if (gaugeBars >= kGaugeLayers) {
            bars->Draw(41, g.barY, g.full, 1);
        } else {
            if (gaugeBars >= 1) bars->Draw(41, g.barY, g.firstLayer + gaugeBars, 1);
            // the partly filled layer shrinks over the full one below it, from its left edge
            bars->DrawStretched(41, g.barY, g.firstSqueezed + gaugeBars, gaugePercent, 100);
        }
        bars->Draw(g.frameX, g.frameY, g.frame, 1);
    }
    DrawTextF(g.textX, g.textY, "Lv %1% %2%", gaugeLevel, r->BOSSNAME);
    // Checked after drawing, so the gauge is still drawn in the frame that finds it expired.
    if (timeGetTime() - gaugeTime > kBossGaugeShownMs) gaugeVisible = 0;
}
