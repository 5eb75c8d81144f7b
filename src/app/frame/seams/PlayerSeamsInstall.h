#pragma once

// The player rows' seams that the app answers: the registry's options and item
// definitions and the current map's zone. Filled before the registry starts.
void InstallPlayerSeams();
