#pragma once

// The player rows' seams that the world answers: the map under a point, mission
// zones and the place lists a user enters.
void InstallPlayerSeamsFromWorld();
