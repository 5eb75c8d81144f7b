/*
 * Forwards the common update's particle step to the one shared ParticleSystem list.
 */
#include "effects/Effects.h"

#include "core/Hooks.h"
#include "effects/AfterimageTrail.h"
#include "effects/Dust.h"
#include "effects/ParticleSystem.h"
#include "player/UserUpkeep.h"

void CommonParticleUpdate() {
    ParticleSystem::Instance().Update();
}

void InstallEffects() {
}
