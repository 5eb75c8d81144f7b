// The slow-downs of the whole game and the boss HP gauge: the staged slow
// motion of a mission clear (1, 5, then 25 steps a second before the normal
// 50) or of a king's death, the short one after a knock-out, and the gauge of
// the enemy the action update last reported, shown for 2 s.
#pragma once
#include <cstdint>

inline constexpr int kNormalFrameRate = 50;
inline constexpr uint32_t kBossGaugeShownMs = 1999;  // hidden once more than this has passed
inline constexpr int kGaugeLayers = 5;

class SlowMotion {
public:
    SlowMotion() = default;
    SlowMotion(const SlowMotion&) = delete;
    SlowMotion& operator=(const SlowMotion&) = delete;

    // A mission clear: stage ends 1, 3 and 10 s.
    void StartStaged();
    // A king's death outside the arcade dungeon: stage ends 1, 3 and 5 s.
    void StartStagedShort();
    // Every frame of the zone screen's draw while the stages run; the rate is
    // set on every call.
    void UpdateStaged();
    // The short slow motion after a knock-out.
    void Start();
    // Every frame of the main loop: the short slow motion's 3 s.
    void Update();
    void ShowBossGauge(int slot, int type, int level, int king, int hp, int hpMax);
    void DrawBossGauge();

    uint8_t gaugePending = 0;
    int8_t gaugeDelay = 0;
    uint32_t gaugeTime = 0;
    uint8_t gaugeVisible = 0;
    int32_t gaugeType = 0;
    int32_t gaugePercent = 0;
    uint8_t gaugeKing = 0;
    int16_t gaugeLevel = 0;
    int16_t gaugeBars = 0;
    uint8_t stagedOn = 0;
    uint32_t stagedStart = 0;
    uint8_t shortOn = 0;
    uint32_t shortStart = 0;
    uint32_t stageEnd1 = 0, stageEnd2 = 0, stageEnd3 = 0;
};

// Made by CreateMissionDevices at start-up; null before.
extern SlowMotion* g_SlowMotion;
