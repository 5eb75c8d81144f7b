// One step of the users of a place: 400 present rows in one zone, all in the
// middle of an attack and all allowed to hurt the local player, so every row
// runs its upkeep, its fighter and the whole hit-test chain. The goal is well
// under 1 ms per step; page_copy_us is one 800 x 600 page copy on the same machine.
#include <benchmark/benchmark.h>

#include "PageCopyBench.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "fight/ActionStates.h"
#include "fight/AsciiMap.h"
#include "fight/MapContact.h"
#include "fight/UserUpdate.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/UserList.h"
#include "writers/SpriteWriter.h"

namespace {

constexpr int kZone = 1;  // the fight flag stays as the zone rules set it

void BM_UpdateUsers(benchmark::State& state) {
    BuildAsciiMap({
        "...........................",
        "...........................",
        "...........................",
        "###########################",
    });
    CreateUserRows();
    ResetSlideMemory();
    Game game;
    Game* savedGame = g_pGame;
    g_pGame = &game;
    g_localUserIndex = 0;
    g_FightEnabled = 1;
    AniRecord motion;
    motion.lastFrame = 3;
    motion.slots.assign(4, AniSlot{0, 0, 0, 0, 1});
    const std::vector<uint8_t> ani = BuildAniFile("Body.ani", 4, std::vector<AniRecord>(40, motion));
    UserList& list = g_ZoneUserLists[kZone];
    list.Clear();
    for (int row = 0; row < kPlaceUserCount; ++row) {
        User& u = *FighterRow(row);
        u.present = 1;
        u.visible = 1;
        u.hostile = 1;
        u.zone = kZone;
        u.mobileId = -1;
        u.bodyAni.LoadFromMemory("Body.ani", "Body.ani", 4, ani);
        u.characterType = 0;
        u.x = static_cast<int16_t>(40 + (row * 37) % 780);
        u.y = CellTop(3) - 1;
        u.hp = 100;
        u.bodyWidth = 10;
        u.bodyHeight = 50;
        u.facing = static_cast<uint8_t>(1 + row % 2);
        u.actionState = kActAction;
        u.actionId = 8;
        u.attackPower = 150;
        list.AddUser("u", "u", row);
    }
    for (auto _ : state) {
        UpdateUsers(list);
        for (int row = 1; row < kPlaceUserCount; ++row) {
            User& u = *FighterRow(row);
            u.actionState = kActAction;  // keep every one attacking
        }
        benchmark::ClobberMemory();
    }
    state.counters["page_copy_us"] = pagecopy::PageCopyNs() / 1000.0;
    list.Clear();
    g_pGame = savedGame;
}

BENCHMARK(BM_UpdateUsers)->Unit(benchmark::kMicrosecond);

}  // namespace
