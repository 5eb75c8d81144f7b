#pragma once

// The player rows' seam that the status bar answers: the sparkles over a healed row.
void InstallPlayerSeamsFromHud();
