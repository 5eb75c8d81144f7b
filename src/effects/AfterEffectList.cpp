/*
 * Runs timed animations made from a fixed set of templates. LoadTemplates has to run before Add,
 * which gives each new effect its animation from a template and stamps its start time. Update then
 * steps the effects and removes one that has ended, and Draw places them by the map view, alone or
 * relative to their owner's row.
 */
#include "effects/AfterEffectList.h"

#include <string>

#include "core/GameData.h"
#include "media/Sprite.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"

namespace {

struct TemplateFile {
    const char* name;
    int slots;
};
// The position here is the index that Add takes, so moving an entry changes what its callers get.
constexpr TemplateFile kTemplates[kAfterEffectTemplateCount] = {
    {"Shield.ani", 21},       {"SpeedUp.ani", 21},     {"HackExplosion.ani", 30}, {"IceExplosion.ani", 21},
    {"IceSpider.ani", 21},    {"MineExplosion.ani", 21}, {"ATeamMine.ani", 21},   {"BTeamMine.ani", 21},
    {"TurexMissile.ani", 21}, {"TurexMissileBomb.ani", 21},
};

// Null means unattached: Draw then takes the effect's x and y as a map position instead of an
// offset.
const User* OwnerRow(int owner) {
    if (owner < 0 || owner > kMaxAttachedOwner) return nullptr;
    User* users = GameData::Instance()->GetUsers();
    return users ? &users[owner] : nullptr;
}

}  // namespace

AfterEffectList& AfterEffectList::Instance() { return HeldOrMade<AfterEffectList>(GameData::kAfterEffectList); }

void AfterEffectList::LoadTemplates() {
    for (int i = 0; i < kAfterEffectTemplateCount; ++i) {
        const std::string path = std::string(".\\Data\\") + kTemplates[i].name;
        templates_[i].Load(path.c_str(), kTemplates[i].name, kTemplates[i].slots, ".\\Data\\", "AfterEffectAni.ark");
    }
}

AfterEffect* AfterEffectList::Add(int x, int y, int index, bool looping, bool followFacing, int durationMs,
                                  int owner) {
    if (index < 0 || index >= kAfterEffectTemplateCount) return nullptr;
    auto e = std::make_unique<AfterEffect>();
    e->x = x;
    e->y = y;
    e->owner = owner;
    e->ani.Assign(templates_[index]);
    e->looping = looping;
    e->followFacing = followFacing;
    e->startTime = timeGetTime();
    e->duration = durationMs;
    e->ani.Reset();
    effects_.push_back(std::move(e));
    // The list keeps ownership. The pointer survives further Adds, but not the effect's removal by
    // Update or Clear.
    return effects_.back().get();
}

void AfterEffectList::Update() {
    const uint32_t now = timeGetTime();
    for (auto it = effects_.begin(); it != effects_.end(); ++it) {
        AfterEffect& e = **it;
        bool ended;
        if (e.looping) {
            e.ani.Play(e.animation, true);
            // Looping effects end by the clock alone: a duration of 500 ends at the first step
            // past 500 ms. A duration of -1 converts to 4294967295, which no difference exceeds,
            // so the effect stays until Clear.
            ended = now - e.startTime > static_cast<uint32_t>(e.duration);
        } else {
            // an effect without frames would never report its end
            ended = e.ani.PlayOnce(e.animation) || !e.ani.GetMotion(e.animation);
        }
        if (ended) {
            effects_.erase(it);
            // The erase invalidates the iterator, so the walk must stop here; the effects behind
            // are not stepped this time.
            return;
        }
    }
}

void AfterEffectList::Draw(const Sprite& sheet, int viewX, int viewY) const {
    for (const auto& q : effects_) {
        const AfterEffect& e = *q;
        const User* owner = OwnerRow(e.owner);
        if (!owner) {
            e.ani.Draw(e.x - viewX, e.y - viewY, kFacingRight, &sheet);
        } else if (e.followFacing && owner->facing == kFacingRight) {
            // The x offset is mirrored with the facing: for an owner at 100 and an offset of 20,
            // this draws at 80 and the branch below at 120, less the view.
            e.ani.Draw(owner->x - e.x - viewX, owner->y + e.y - viewY, kFacingRight, &sheet);
        } else {
            e.ani.Draw(owner->x + e.x - viewX, owner->y + e.y - viewY, e.followFacing ? kFacingLeft : kFacingRight,
                       &sheet);
        }
    }
}

void AfterEffectList::Draw() const { Draw(g_SingleModeSprite, GetMapViewX(), GetMapViewY()); }
