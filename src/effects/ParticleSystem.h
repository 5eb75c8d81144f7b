// Free-flying animated particles made from seven template animations: emitted
// by the move sets and the common fighter states, stepped by the frame's
// common updates and drawn by the map screens.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "media/Ani.h"

class Sprite;

struct Particle {
    float x = 0, y = 0;
    float vx = 0, vy = 0;
    float ax = 0, ay = 0;
    float ayStep = 0;
    int32_t transparency = 0;  // 0 opaque .. 256 invisible
    uint8_t frameCount = 0;    // capped at 10
    uint8_t facing = 1;
    uint32_t startTime = 0;    // ms
    int32_t lifetime = 0;      // ms
    int32_t kind = 0;
    Ani ani;
};

inline constexpr int kParticleTemplateCount = 7;
inline constexpr int kParticleTemplateSlots = 21;

class ParticleSystem {
public:
    // The one list of the game, which the registry holds (made on first use).
    static ParticleSystem& Instance();

    // Loads the seven templates from ".\Data\" (extracted from their archives).
    void LoadTemplates();
    // Appends one particle of a kind 0..6; a kind above 6 gets an empty animation.
    void Emit(int x, int y, int kind, int facing, int lifetimeMs);
    void Update();
    void Draw() const;
    void Draw(const Sprite& sheet, int viewX, int viewY) const;
    void Clear() { particles_.clear(); }

    const std::list<std::unique_ptr<Particle>>& Particles() const { return particles_; }
    Ani& Template(int index) { return templates_[static_cast<size_t>(index)]; }

private:
    std::list<std::unique_ptr<Particle>> particles_;
    Ani templates_[kParticleTemplateCount];
};
