// The game server's castle and guild-war messages (types 44, 45 and 46) over
// arbitrary bytes. The input is a start byte (bit 0: the local user stands in
// the castle town, else on war field 5; bit 1: it is in a room; bit 2: a war
// is on) and a run of messages, each a u16 length and the message (type byte
// first; the rest of the input when fewer remain); other types are skipped.
//
// Every message is dispatched; nothing may escape, the local index stays, no
// free row comes to life, the phase stays 0..3, the banner's state 0..6, the
// capture gauge within its bar and every castle's hit points at most its
// maximum.
#include <cstdint>

#include "OnlineMessages.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/ZoneId.h"
#include "player/CastleHolders.h"
#include "player/User.h"
#include "ui/UiState.h"
#include "world/Castles.h"
#include "world/GuildWar.h"
#include "world/MapInfo.h"
#include "world/UserList.h"
#include "support/WorldResets.h"

namespace {

constexpr int16_t kLocal = 3;
constexpr int32_t kGuild = 77;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    online_fuzz::SetUpOnce([] {
        CreateUiState();
        if (!g_pGame) g_pGame = new Game();
        if (!g_MapInfo) g_MapInfo = new MapInfo();
    });
    if (size == 0) return 0;
    ResetGuildWar();
    ResetCastleState();
    GuildWar::SetPhase(data[0] & 4 ? kWarBegun : kWarNone);
    g_localUserIndex = kLocal;
    User& me = GameData::Instance()->GetUsers()[kLocal];
    me.present = 1;
    me.guildId = kGuild;
    me.zone = static_cast<int16_t>(data[0] & 1 ? kCastleTownZone : 5);
    me.roomNumber = static_cast<int16_t>(data[0] & 2 ? 4 : -1);
    g_MapInfo->zone = me.zone;
    GAME_SUN = kStateZone;

    online_fuzz::DispatchRun(data, size, 1, [](uint8_t type) { return type >= 44 && type <= 46; }, [&] {
        GAME_SUN = kStateZone;  // a zone change waits for the server; the next message comes on the zone screen
        Check(g_localUserIndex == kLocal);
        Check(!GameData::Instance()->GetUsers()[5].present && !GameData::Instance()->GetUsers()[400].present);
        Check(g_GuildWarPhase >= 0 && g_GuildWarPhase <= 3);
        Check(g_CastleState.bannerState >= 0 && g_CastleState.bannerState <= 6);
        const GuildWar& war = GetGuildWar();
        Check(war.captureGauge >= 0 && war.captureGauge <= kWarGaugeMax);
        for (int c = 0; c < kCastleTableSize; ++c) Check(g_Castles.values[c] <= kCastleInfo[c].maxHp);
    });
    return 0;
}
