// The effect systems' start-up and hook answers. What the screens call:
//   every step   AfterEffectList::Instance().Update()   (zone play update)
//                ParticleSystem::Instance().Update()    (common update, CommonParticleUpdate)
//                UpdateDust / UpdateAfterimages          (a row's upkeep, through the player seams)
//   every frame  ParticleSystem::Instance().Draw()      (map screens)
//                AfterEffectList::Instance().Draw()     (zone play draw)
//                DrawDust (effects/Dust.h), DrawAfterimages (effects/AfterimageTrail.h)
//   dark screens ApplyLightMap, ResetLightSquare, AddLightCircle (effects/LightOverlay.h)
#pragma once

// Fills the frame loop's slots that the effects answer: the common particle
// update and the light overlay's release. The fighting engine's dust spawn and
// particle emit slots are filled by the application, which sees both.
void InstallEffects();
// The particles' part of the common update.
void CommonParticleUpdate();
