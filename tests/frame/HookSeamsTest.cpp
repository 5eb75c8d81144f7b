#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

// The hook slots that the full program still leaves empty after start-up: the
// seams waiting for subsystems that have not landed. A subsystem that lands
// fills its slots and takes them off this list; a new empty slot shows up here.
const std::vector<std::string> kWaitingSeams = {
    "SendInventorySort", "SendBattleMode", "SendStatsToZone", "GuildWarSideOf", "PersonalShopListed",
    "FindPersonalShopPosition", "ClearPersonalShopSlots", "SetPersonalShopExpiry", "SendUdpGroupRecovery",
    "LocalRoundState", "QuizState", "MatchChatMode", "SaveReturnPosition", "SendCharacterCreate", "CountLocalLeave",
    "ClearBankLoaded", "SendPartyLeave", "EffectMarkSheet", "ItemIconSheet", "HitEnemyWithSkillObjects",
    "EnemyMissileHitEnemy", "IsZoneHostPeer", "RequestMissionReward", "DrawUserFishing", "DrawGuildWarTeamMark",
    "DrawGuildMark", "MobileSheet", "DrawMinimapNpcs", "SetZoneNoGame", "SendInviteUser", "PetSheet",
    "SendUdpAfterEffectClash", "SendUdpMotionSync", "SendUdpMotionSyncValue", "SendUdpEffectNotice",
    "SendUdpEffectSync", "ZoneQuizPhase", "LocalUserPrivileged", "SeasonEffectOn", "GuildWarPhase", "FightingEnabled",
    "GetUpWithoutServer", "UpdateUserFishing", "UpdateMobileKind", "EnterRoomLobby", "StartSceneTimer", "BankHasItem",
    "SendUserHp", "SendCharacterSelect", "UserSkillLevel", "RefreshGuildWarMarker", "MobileSoundAllowedHere",
    "DrawItemIcon", "DrawItemInfoPanel", "SetInventorySelection", "LocalFreeSkillPoints", "LocalMobileAniIndex",
    "FieldBannerState", "ZoneMissionFlag", "OpenCashShopItem", "OpenSkillWindow", "OpenGuildWindow", "OpenRankingList",
    "WindowCreated", "SocketMessages", "BrowserDialogOpen", "TakeScreenshot", "UpdateCashShopPanels",
    "UpdateSceneTimer", "DrawCastleBanners", "DrawCashShopPanels", "DrawQuestNotice", "DrawSceneBlackout",
    "ReleaseDungeonWorldMap", "ReleaseGameServerSocket", "ReleaseNetwork", "KeyConfigAllowed", "SetLocalFighterType",
    "LeaveGameServer", "BackToServerList", "SendWebItemRequest", "SendItemOffer", "GoToZone322", "SendEnterRequest",
    "ReconnectChannel",
};

TEST(HookSeams, TheFullProgramLeavesOnlyTheKnownSeamsEmpty) {
    TempGameDir dir;
    const std::string list = dir.path() + "/empty_hooks.txt";
    setenv("TB_EMPTY_HOOKS", list.c_str(), 1);
    const GameRun run = RunSampleGame("wait 100\nclose\n");
    unsetenv("TB_EMPTY_HOOKS");
    ASSERT_EQ(run.status, 0);
    std::ifstream in(list);
    std::vector<std::string> empty;
    for (std::string line; std::getline(in, line);) empty.push_back(line);
    EXPECT_EQ(empty, kWaitingSeams);
}

}  // namespace
