// Wires monster change, the transformed moves, after effects, pet missiles,
// the pet companion and the pet and mobile animation loads into their slots.
#pragma once

void InstallMonsterChange();
