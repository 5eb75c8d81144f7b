/*
 * Emits, steps and draws short-lived animated particles kept in one list. Emit rolls a starting
 * velocity and acceleration by kind and assigns one of the templates to the particle's own Ani, so
 * LoadTemplates has to come first for it to have frames. Update drops expired particles, then
 * animates, moves and fades the rest. Draw changes nothing and shows the state Update left.
 */
#include "effects/ParticleSystem.h"

#include <algorithm>
#include <string>

#include "core/GameData.h"
#include "effects/Dust.h"
#include "media/Sprite.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "world/MapClass.h"

namespace {

struct TemplateFile {
    const char* name;
    const char* archive;
};
constexpr TemplateFile kTemplates[kParticleTemplateCount] = {
    {"Particle_Sakura0.ani", "Ani0001.ark"},   {"Particle_Sakura1.ani", "Ani0001.ark"},
    {"Particle_Sakura2.ani", "Ani0001.ark"},   {"Particle_KangHyuk0.ani", "Ani0001.ark"},
    {"Particle_KangHyuk1.ani", "Ani0001.ark"}, {"Particle_KangHyuk2.ani", "Ani0001.ark"},
    {"Particle_Panda0.ani", "Ani0002.ark"},
};

constexpr int kScaledKind = 5;
constexpr uint8_t kFadeAfterUpdates = 10;
constexpr int kFadeStep = 2;
constexpr int kInvisible = 256;
constexpr float kMaxAy = 0.9f;

// rand() * n / 32768 in floating point
float R(float n) { return static_cast<float>(GameRand()) * n / 32768.0f; }
// The division truncates, so rolls of 0 to 32767 give 0 to n - 1: a roll of 20000 with n = 3 gives
// 1.
int RandomInt(int n) { return GameRand() * n / 32768; }

bool PlaysOnce(int kind) { return kind >= 3 && kind <= 6; }

}  // namespace

ParticleSystem& ParticleSystem::Instance() { return HeldOrMade<ParticleSystem>(GameData::kParticleSystem); }

void ParticleSystem::LoadTemplates() {
    for (int i = 0; i < kParticleTemplateCount; ++i) {
        const std::string path = std::string(".\\Data\\") + kTemplates[i].name;
        templates_[i].Load(path.c_str(), kTemplates[i].name, kParticleTemplateSlots, ".\\Data\\", kTemplates[i].archive);
    }
}

void ParticleSystem::Emit(int x, int y, int kind, int facing, int lifetimeMs) {
    auto p = std::make_unique<Particle>();
    p->x = static_cast<float>(x);
    p->y = static_cast<float>(y);
    p->kind = kind;
    p->startTime = timeGetTime();
    p->lifetime = lifetimeMs;
    // Facing 1 makes the horizontal speeds negative, and any other value leaves them positive.
    const float sign = facing == 1 ? -1.0f : 1.0f;
    int templ = -1;
    switch (kind) {
    case 0:
        templ = RandomInt(3);
        p->vx = sign * (1.5f + R(0.5f));
        p->vy = R(5) - R(5);
        p->ay = 0.05f + R(0.04f);
        break;
    case 1:
        templ = RandomInt(3);
        p->vx = sign * (1.0f + R(0.5f));
        p->vy = -R(0.3f);
        p->ax = sign * R(0.05f);
        p->ay = 0.01f + R(0.01f);
        break;
    case 2:
        templ = RandomInt(3);
        p->vx = sign * (0.5f + R(0.1f));
        p->vy = -R(5);
        p->ay = -(0.05f + R(0.04f));
        break;
    case 3:
    case 5:
        // Kinds 3 and 5 pick template 3 or 4 at random and differ only in that kind 5 is drawn
        // scaled.
        templ = 3 + RandomInt(2);
        p->vx = sign * 1.5f;
        break;
    case 4:
        templ = 5;
        p->vx = sign * 0.1f;
        break;
    case 6:
        templ = 6;
        break;
    default:
        break;
    }
    if (kind >= 3 && kind <= 5) p->facing = facing != 1 ? 2 : 1;
    if (kind == 6) p->facing = static_cast<uint8_t>(facing);
    if (templ >= 0) p->ani.Assign(templates_[templ]);
    particles_.push_back(std::move(p));
}

void ParticleSystem::Update() {
    const uint32_t now = timeGetTime();
    for (auto it = particles_.begin(); it != particles_.end();) {
        Particle& p = **it;
        // Unsigned subtraction keeps the elapsed time right when the 32-bit millisecond clock
        // wraps.
        if (now - p.startTime >= static_cast<uint32_t>(p.lifetime)) {
            it = particles_.erase(it);
            continue;
        }
        if (PlaysOnce(p.kind)) {
            // A finished animation cuts the lifetime to 1 ms, so the check above removes the
            // particle on a later update.
            if (p.ani.PlayOnce(0)) p.lifetime = 1;
        } else {
            p.ani.Play(0, true);
        }
        // Position moves by the old velocity before acceleration changes it, so the first step
        // uses exactly the speed Emit set.
        p.x += p.vx;
        p.y += p.vy;
        p.vx += p.ax;
        p.vy += p.ay;
        // The first ten updates leave the particle opaque; from the eleventh it gains 2 per
        // update, reaching 256 after 128 of them. Holding the counter at 10 keeps the 8-bit value
        // from wrapping and pausing the fade.
        if (p.frameCount++ > kFadeAfterUpdates - 1) {
            p.frameCount = kFadeAfterUpdates;
            p.transparency = std::min(p.transparency + kFadeStep, kInvisible);
        }
        if (p.ayStep != 0) p.ay = std::min(p.ay + p.ayStep, kMaxAy);
        ++it;
    }
}

void ParticleSystem::Draw(const Sprite& sheet, int viewX, int viewY) const {
    for (const auto& q : particles_) {
        const Particle& p = *q;
        const int x = static_cast<int>(p.x - static_cast<float>(viewX));
        const int y = static_cast<int>(p.y - static_cast<float>(viewY));
        if (p.kind == kScaledKind)
            p.ani.DrawScaledAlpha(x, y, p.facing, &sheet, 200, 200, p.transparency);
        else
            p.ani.DrawAlpha(x, y, p.facing, &sheet, p.transparency);
    }
}

void ParticleSystem::Draw() const {
    if (const Sprite* sheet = ParticleSheet()) Draw(*sheet, GetMapViewX(), GetMapViewY());
}
