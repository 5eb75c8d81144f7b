// Game-server messages about the enemy slots of a dungeon: 105, which placed
// enemies are alive when the zone is entered.
#pragma once

class PayloadReader;

void HandleDungeonEnemyStates(PayloadReader& in);
