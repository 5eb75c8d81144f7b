// The ranking screen's place among the screens (game state 21).
#pragma once

void InstallRankingScreen();
