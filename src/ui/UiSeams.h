// The calls the interface makes into higher layers; installed once at start-up
// (app/seams/UiSeamsInstall.cpp).
#pragma once
#include <cstdint>
#include <string>

#include "core/Hooks.h"

struct UiSeams {
    // the zone change of the fades and of box mode 6 (the world's ChangeLocalZone)
    Hook<void(int zone, int startPoint)> ChangeZone{"ChangeZone"};
    // the network actions of the message box and of the fades
    // box mode 2 (then ReconnectChannel); the quit countdown's mode 1 with
    // channelChange, which also forgets the place's music and empties the trade
    Hook<void(bool channelChange)> LeaveGameServer{"LeaveGameServer"};
    Hook<void()> BackToServerList{"BackToServerList"};      // box mode 3
    Hook<void()> SendWebItemRequest{"SendWebItemRequest"};  // box mode 4
    Hook<void()> SendItemOffer{"SendItemOffer"};            // box mode 5
    Hook<void()> SendEnterRequest{"SendEnterRequest"};
    Hook<void()> ReconnectChannel{"ReconnectChannel"};  // the channel server again (offline: the arcade menu)
    // What the overlays read of the local player and the place; empty slots
    // answer as for a player who is nowhere special.
    Hook<std::string()> LocalNickname{"LocalNickname"};
    Hook<bool()> LocalTransformed{"LocalTransformed"};      // turned into a monster
    Hook<bool()> LocalStandingStill{"LocalStandingStill"};  // IsLocalUserStandingStill (1)
    Hook<int()> LocalFreeSkillPoints{"LocalFreeSkillPoints"};
    Hook<int()> LocalMobileAniIndex{"LocalMobileAniIndex", [] { return -1; }};  // of the ridden mobile
    Hook<int()> MapViewX{"MapViewX"};
    Hook<int()> MapViewY{"MapViewY"};
    Hook<int()> ZoneMissionFlag{"ZoneMissionFlag"};  // the zone's mission-cleared flag, 0 outside missions
    // The older field routine's upkeep: the periodic UDP message (the address
    // notice) and the local user's level from its experience.
    Hook<void()> SendUdpKeepAlive{"SendUdpKeepAlive"};
    Hook<void()> RefreshLocalLevel{"RefreshLocalLevel"};
    // What the quick menu and the daily event offer open.
    Hook<void(int itemIndex)> OpenCashShopItem{"OpenCashShopItem"};  // the cash shop with the item selected
    Hook<void()> OpenSkillWindow{"OpenSkillWindow"};  // unless open: reset the inventory panel and the selection, open
    Hook<void()> OpenGuildWindow{"OpenGuildWindow"};  // ask for the guild or the guild list, open the guild screen
    Hook<void()> OpenRankingList{"OpenRankingList"};
    Hook<void()> OpenKeyConfig{"OpenKeyConfig"};  // the key configuration screen (app)
    Hook<void(int pressed, int mode)> QuestButton{"QuestButton"};  // the quest window's button
    // A quest giver's offer: whether a quest is tracked already, and the
    // start request for the offered quest (origin 1, the giver).
    Hook<bool()> QuestTracked{"QuestTracked"};
    Hook<void(uint32_t questId)> SendNpcQuestStart{"SendNpcQuestStart"};
};
extern UiSeams g_UiSeams;
