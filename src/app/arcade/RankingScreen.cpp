/*
 * Hands the ranking state's update and draw to the shared g_RankingList.
 */
#include "app/arcade/RankingScreen.h"

#include "core/GameState.h"
#include "world/RankingList.h"

void InstallRankingScreen() {
    RegisterScreen(kStateRanking, [] { g_RankingList.Update(); }, [] { g_RankingList.Draw(); });
}
