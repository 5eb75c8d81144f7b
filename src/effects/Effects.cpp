#include "effects/Effects.h"

#include "core/Hooks.h"
#include "effects/AfterEffectList.h"
#include "effects/AfterimageTrail.h"
#include "effects/Dust.h"
#include "effects/ParticleSystem.h"
#include "effects/PeerEffects.h"
#include "player/UserUpkeep.h"

void CommonParticleUpdate() {
    ApplyPeerEffects();
    ParticleSystem::Instance().Update();
}

void InstallEffects() {
}

void CreateEffects() {
    ParticleSystem::Instance().LoadTemplates();
    AfterEffectList::Instance().LoadTemplates();
}

void ResetEffects() {
    ParticleSystem::Instance().Clear();
    AfterEffectList::Instance().Clear();
    ClearPeerEffects();
}
