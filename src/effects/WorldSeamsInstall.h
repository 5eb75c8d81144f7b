#pragma once

// The world's seams that the effects answer: the light overlay of the dark views.
void InstallWorldSeamsFromEffects();
