// What a hit or a death starts on an enemy slot: the spark, the hit stop and
// the start of the death.
#pragma once

// A spark of kind k + 132 at a random point of the body.
void SpawnEnemyHitSpark(int n, int k);
// Freezes slot n for the hit stop that user's hit causes.
void StartEnemyHitStop(int n, int user);
// Starts the death of slot n once: a king with a zoom, any other enemy
// knocked into the air first. The killer is not used.
void BeginEnemyDeath(int killer, int n);
