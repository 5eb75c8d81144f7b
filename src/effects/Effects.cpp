#include "effects/Effects.h"

#include "core/Hooks.h"
#include "effects/AfterEffectList.h"
#include "effects/AfterimageTrail.h"
#include "effects/Dust.h"
#include "effects/ParticleSystem.h"
#include "player/UserUpkeep.h"

void CommonParticleUpdate() {
    ParticleSystem::Instance().Update();
}

void InstallEffects() {
}

void CreateEffects() {
    ParticleSystem::Instance().LoadTemplates();
    AfterEffectList::Instance().LoadTemplates();
}
