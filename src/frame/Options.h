// The options file and its presets.
#pragma once

void LoadOptions();
