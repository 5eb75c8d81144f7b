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
    // item use during play: traps, the personal shop, rooms, peer messages, quick slots
    "LocalUserTrapped", "PersonalShopListed", "FindPersonalShopPosition", "ClearPersonalShopSlots",
    "SetPersonalShopExpiry", "CurrentRoomItemMatch", "SendUdpHp", "SendUdpGroupRecovery", "QuickSlotPosition",
    "SetQuickSlot",
    // the chat line: the lobby's user list
    "FindLobbyUserPage",
    // the action start: traps, enemy hit targets, bot grabs, the event zones' rules, projectiles, privilege
    "FighterTrapped", "ClearEnemyHitTargets", "ClearGrabCounter", "ZoneEventActive", "ZoneQuizPhase",
    "LocalProjectileAlive", "LocalUserPrivileged",
    // map contact: the room's member slots, the enemy grab of the invincibility table, the chords'
    // tutorial step and beast-form end, moving platforms
    // the common keys: the tutorial's pose lock, the snowball's season, guild war, particles and fight switch
    "TutorialPoseLocked", "SeasonEffectOn", "GuildWarPhase", "FallingParticlePhase", "FightingEnabled",
    "RoomSlotUser", "ShowDamageNumber", "LocalUserCaughtByEnemy", "TutorialStep", "BeastFormEndTime",
    "FindPlatformAt",
    // hits on the local player: the knock-out reports and the dust puffs
    "ReportLocalDeath", "ReportRoomDeath", "SpawnDustPuff",
    // the place's user lists: the king flag of a monster change
    "MonsterChangeIsKing",
    // entering a zone, the gates and the zone change
    "ClearMovingPlatforms", "ClearEnemyMissiles", "ClearEnemyDroppedItems", "SetupZoneMonsters", "ResetAllEnemies",
    "SpawnEnemy", "ApplyEnemyRecord", "ClearProjectiles", "EnterRoomLobby", "ScatterFallingParticles",
    "DrawEquipPreview", "ClearMissionScores", "StartSceneTimer",
    "StartTutorial", "StartAmbientSounds", "StopAmbientSounds", "SpawnRain", "EnterDungeonGate",
    // a user entering the place: fishing-rod and mobile animations, the guild-war
    // marker, and the place lists (the world's answer is not installed yet)
    "LoadUserFishingAnimations", "LoadUserMobileAnimations", "RefreshGuildWarMarker",
    "UpdateBoobyTraps",
    // the item queries and the buffs: the bank and the row operations still to come
    "BankHasItem", "SpawnProjectile", "StartHealEffect", "SpawnUserEffect",
    "IsMonsterChangeItem", "CanUseMonsterChangeItem",
    // the player rows' upkeep and stats: skill points, pet, particles, sparks, platforms, peer messages
    "UserSkillLevel", "UpdateUserPet", "UpdateAfterimageTrail", "AddAfterimage", "UpdateDustEffect",
    "UpdateHealSparkles", "SpawnHitSparkEffect", "SpawnSpecialFlashEffect", "SendUserHp",
    "SendCharacterSelect",
    "LocalTransformed", "LocalFreeSkillPoints", "LocalMobileAniIndex",
    "FieldBannerState", "ZoneMissionFlag", "OpenCashShopItem", "OpenSkillWindow",
    "OpenGuildWindow", "OpenRankingList",
    "WindowCreated", "SocketMessages", "BrowserDialogOpen",
    "TakeScreenshot", "UpdateEnemyMissiles", "UpdateProjectiles", "UpdateCashShopPanels",
    "UpdateParticles", "UpdateSceneTimer", "CheckTimedItems", "UpdateSlowMotion", "DrawCastleBanners",
    "DrawCashShopPanels", "DrawQuestNotice", "DrawSceneBlackout", "ReleaseEnemies",
    "ReleaseDungeonWorldMap", "ReleaseSlowMotion", "ReleaseMissionResult",
    "ReleaseRain", "ReleaseAmbientSounds", "ReleaseAmbientCreatures", "ReleaseGameServerSocket",
    "ReleaseNetwork", "ReleaseLightOverlay", "KeyConfigAllowed",
    "StartPracticeMap",
    "StartBattleRoom", "StartDungeon", "PrepareLocalFighter", "SetLocalFighterType", "LeaveGameServer",
    "BackToServerList", "SendWebItemRequest", "SendItemOffer", "GoToZone322", "SendEnterRequest",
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
