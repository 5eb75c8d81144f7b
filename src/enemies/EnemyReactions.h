// What a hit or a death starts on an enemy slot: the spark, the hit stop and
// the start of the death.
#pragma once

// A spark of kind k + 132 at a random point of the body.
void SpawnEnemyHitSpark(int n, int k);
