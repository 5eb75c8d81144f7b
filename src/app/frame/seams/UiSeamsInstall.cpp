/*
 * Gives the interface its view of the local player and map, and passes its requests on to the
 * windows, the quest code and the servers. The answers that read the player's row share LocalRow
 * and fall back to an empty or neutral value when there is no such row. The server seams check
 * OnlineRoadConfigured on each call, which decides between the online path and the arcade one.
 */
#include "app/frame/seams/UiSeamsInstall.h"

#include <string>

#include "app/shops/CashShop.h"
#include "app/social/GuildWindow.h"
#include "app/kit/KeyConfig.h"
#include "app/arcade/SkillWindow.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "items/ItemAniTables.h"
#include "items/Quest.h"
#include "items/QuestRequests.h"
#include "items/QuestWindow.h"
#include "net/SessionRequests.h"
#include "online/peer/PeerLink.h"
#include "online/road/LoginState.h"
#include "online/road/OnlineRoad.h"
#include "player/User.h"
#include "player/UserUpkeep.h"
#include "ui/UiSeams.h"
#include "world/MapClass.h"
#include "world/Mission.h"
#include "world/RankingList.h"
#include "world/RoomRequests.h"
#include "world/UserList.h"
#include "world/MapInfo.h"
#include "world/WorldInstall.h"

namespace {
// Finds the local player's row, or nullptr when the users array is missing or g_localUserIndex is
// not a valid index. Both are checked on every call, so callers test the pointer and do not keep
// it.
User* LocalRow() {
    User* users = GameData::Instance()->GetUsers();
    return users && IsValidUserIndex(g_localUserIndex) ? &users[g_localUserIndex] : nullptr;
}
}  // namespace

void InstallUiSeams() {
    g_UiSeams.ChangeZone.Install(&ChangeLocalZone);
    g_UiSeams.OpenCashShopItem.Install(&OpenCashShopOnItem);
    g_UiSeams.LocalNickname.Install([]() -> std::string {
        const User* local = LocalRow();
        // The string is returned by value, so the interface holds its own text and no reference
        // into the player's row.
        return local ? local->nickname : std::string();
    });
    g_UiSeams.LocalTransformed.Install([] {
        const User* local = LocalRow();
        return local && local->monsterChange.IsActive();
    });
    g_UiSeams.LocalMobileAniIndex.Install([] {
        const User* local = LocalRow();
        // Gives -1 both without a local player and when mobileId is negative, so the lookup is
        // made with ids from 0 upwards only.
        return local && local->mobileId >= 0 ? GetMobileAniIndex(local->mobileId) : -1;
    });
    g_UiSeams.LocalStandingStill.Install([] { return IsLocalUserStandingStill(true); });
    g_UiSeams.LocalFreeSkillPoints.Install([] {
        const User* local = LocalRow();
        // Without a local player the answer is 0, the same as for a player with no points left.
        return local ? local->skills.GetFreePoints() : 0;
    });
    g_UiSeams.MapViewX.Install(&GetMapViewX);
    // the village entry after the fade, and the queries of box modes 4 and 5
    g_UiSeams.SendEnterRequest.Install([] { SendEnterRequest(); });
    g_UiSeams.SendWebItemRequest.Install([] { SendWebCashItemQuery(); });
    g_UiSeams.SendItemOffer.Install([] { SendGiftQuery(); });
    g_UiSeams.MapViewY.Install(&GetMapViewY);
    g_UiSeams.QuestTracked.Install([] { return g_QuestTracker.IsActive(); });
    // The quest code takes a signed id, so the value is converted here: 12 stays 12, but an id
    // above 2147483647 would arrive negative.
    g_UiSeams.SendNpcQuestStart.Install([](uint32_t quest) { SendQuestStart(kQuestFromNpc, static_cast<int32_t>(quest)); });
    g_UiSeams.ZoneMissionFlag.Install([] { return static_cast<int>(g_MissionCleared); });
    // The arcade edition has no servers: leaving one does nothing, and the
    // channel change ends on the arcade menu, where the player goes on.
    g_UiSeams.LeaveGameServer.Install([](bool channelChange) {
        if (OnlineRoadConfigured()) LeaveGameServer(channelChange);
    });
    g_UiSeams.BackToServerList.Install([] {
        if (OnlineRoadConfigured()) BackToServerList();
    });
    // One of the two branches runs on every call: the online path reconnects, and without
    // configured servers the single mode loading starts in its place.
    g_UiSeams.ReconnectChannel.Install([] {
        if (OnlineRoadConfigured()) ReconnectChannel();
        else StartSingleModeLoading();
    });
    g_UiSeams.OpenSkillWindow.Install(&OpenSkillWindowFromMenu);
    g_UiSeams.OpenGuildWindow.Install(&EnterGuildWindow);
    g_UiSeams.OpenRankingList.Install([] { g_RankingList.Open(); });
    g_UiSeams.OpenKeyConfig.Install([] {
        // OpenKeyConfig needs the game object itself, so the request is dropped while g_pGame is
        // null.
        if (g_pGame) OpenKeyConfig(*g_pGame);
    });
    g_UiSeams.QuestButton.Install([](int pressed, int mode) { g_QuestWindow.HandleQuestButton(pressed, mode); });
    g_UiSeams.SendUdpKeepAlive.Install(&RefreshPeerAddresses);
    g_UiSeams.RefreshLocalLevel.Install([] {
        // The level is recomputed in the player's own row; without a row the call does nothing.
        if (User* local = LocalRow()) local->RecomputeLevel();
    });
}
