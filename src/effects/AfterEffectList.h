// Timed animations from "AfterEffectAni.ark" (shield, speed-up, explosions,
// mines, missiles), standing alone on the map or attached to a player row.
// Stepped and drawn by the zone play screen.
#pragma once
#include <cstdint>
#include <list>
#include <memory>

#include "media/Ani.h"

class Sprite;

struct AfterEffect {
    int32_t x = 0, y = 0;
    int32_t owner = -1;  // 0..400 attaches the effect to that row; else it stands alone
    Ani ani;
    uint8_t looping = 0;
    uint8_t followFacing = 0;
    uint8_t animation = 0;  // always 0
    uint32_t startTime = 0;  // ms
    int32_t duration = 0;    // ms
};

inline constexpr int kAfterEffectTemplateCount = 10;
inline constexpr int kMaxAttachedOwner = 400;

class AfterEffectList {
public:
    // The one list of the game, which the registry holds (made on first use).
    static AfterEffectList& Instance();

    void LoadTemplates();
    // Appends an effect made from template 0..9; returns it, or null (nothing
    // added) for another template index.
    AfterEffect* Add(int x, int y, int index, bool looping, bool followFacing, int durationMs, int owner);
    // Advances the effects in order; the walk ends at the first one that
    // ends, so at most one effect leaves per step.
    void Update();
    // On the shared screen sheet at the map view.
    void Draw() const;
    void Draw(const Sprite& sheet, int viewX, int viewY) const;
    void Clear() { effects_.clear(); }

    const std::list<std::unique_ptr<AfterEffect>>& Effects() const { return effects_; }
    Ani& Template(int index) { return templates_[static_cast<size_t>(index)]; }

private:
    std::list<std::unique_ptr<AfterEffect>> effects_;
    Ani templates_[kAfterEffectTemplateCount];
};
