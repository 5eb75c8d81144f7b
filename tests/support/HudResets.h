// The user panels' globals as at start, for tests that reuse them.
#pragma once
#include "hud/UserPanels.h"

inline void ResetUserPanels() {
    g_SelectedUserIndex = -1;
    g_LobbyPreviewMode = 1;
    g_LobbyPlacePage = g_ZoneMenuPlacePage = 0;
    g_PartyMenuId = -1;
    g_OtherUserCard = UserInfoCard{};
}
