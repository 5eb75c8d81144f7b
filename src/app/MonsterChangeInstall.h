// Wires the monster change's local test and party leave, the after effects
// and the pet missiles into their slots.
#pragma once

void InstallMonsterChange();
