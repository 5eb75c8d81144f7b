// One whole step of the zone play screen (update and draw) on the sample game's
// zone 0 with fifty fighters, after-effects, particles and an open chat panel
// full of lines. step_of_20ms is the step's median time over the 20 ms a step
// may take (goal: under 0.05, that is 1 ms); x_copy is the same over one page
// copy. Runs from the sample game folder (scripts/bench starts it there).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "PageCopyBench.h"
#include "app/frame/GameDataInit.h"
#include "app/frame/StartUp.h"
#include "app/zone/ZoneScreen.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "world/MapInfo.h"
#include "world/WorldInstall.h"
#include "effects/AfterEffectList.h"
#include "effects/ParticleSystem.h"
#include "media/Display.h"
#include "messages/ChatLog.h"
#include "messages/ChatMessage.h"
#include "platform/Files.h"
#include "player/CharacterAssetSet.h"
#include "player/User.h"
#include "ui/UiState.h"
#include "world/UserList.h"
#include "world/WorldRows.h"

namespace {

constexpr int kFighters = 50;

bool g_sceneReady = false;

// The program's own start-up on the sample folder, once per process.
bool MakeScene() {
    if (g_sceneReady) return true;
    if (!plat::FileExists("Data/ZoneInfo.dat")) return false;
    OpenDisplayInMemory(5);
    g_pGame = new Game();
    if (InitGameData() < 0) return false;
    CreateUiState();
    InitAllUsers();
    InitScreens();
    PrepareLocalFighter(0);
    ChangeLocalZone(0, 0);
    User* me = LocalUser();
    if (!me || GAME_SUN != kStateZone) return false;
    UserList* list = ZoneUserList(0);
    for (int row = 1; row < kFighters; ++row) {
        User& u = *UserRow(row);
        u.SetCharacterType(row % 6);
        u.zone = 0;
        u.x = static_cast<int16_t>(me->x - 400 + (row * 53) % 800);
        u.y = me->y;
        u.nickname = "Fighter" + std::to_string(row);
        u.accountId = "f" + std::to_string(row);
        SetupUserOnEnter(row, 1);
        list->AddUser(u.accountId.c_str(), u.nickname.c_str(), row);
    }
    for (int i = 0; i < 40; ++i)
        AddChatMessage(i % kFighters, "[Fighter] : a line of chat in the field log " + std::to_string(i), kChatNormal,
                       kChatTargetField);
    g_pGame->inputDisabled = 1;  // the chat line is open: the typed line and the tabs draw too
    g_sceneReady = true;
    return true;
}

void KeepEffectsAlive() {
    const User* me = LocalUser();
    AfterEffectList& effects = AfterEffectList::Instance();
    if (effects.Effects().size() < 10)
        for (int i = 0; i < 10; ++i) effects.Add(me->x - 200 + 40 * i, me->y - 50, i, true, false, 60000, 0);
    ParticleSystem& particles = ParticleSystem::Instance();
    if (particles.Particles().size() < 40)
        for (int i = 0; i < 40; ++i) particles.Emit(me->x - 300 + 15 * i, me->y - 80, i % 7, 1, 60000);
}

void BM_ZoneStepFiftyFighters(benchmark::State& state) {
    if (!MakeScene()) {
        state.SkipWithError("run from the sample game folder");
        return;
    }
    std::vector<double> times;
    pagecopy::RunAgainstCopy(state, [&] {
        KeepEffectsAlive();
        const auto t0 = std::chrono::steady_clock::now();
        UpdateZoneScreen();
        DrawZoneScreen();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    });
    if (times.empty()) return;
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    state.counters["step_of_20ms"] = times[times.size() / 2] / 20.0;
}
BENCHMARK(BM_ZoneStepFiftyFighters);

}  // namespace
