// One step of the enemy loop with all 50 slots live and drawn while the local
// player fights them: the player's attack box reaches 600 px ahead of it as it
// goes from enemy to enemy, every slot's attack box reaches the player, and
// the zone host decides. Slots that
// die are placed again after the step so all 50 stay in play.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "PageCopyBench.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "support/CoreReset.h"
#include "core/GameState.h"
#include "enemies/EnemiesSeams.h"
#include "fight/FightSeams.h"
#include "effects/Dust.h"
#include "effects/Effects.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyLoop.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemySlots.h"
#include "fight/Damage.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "platform/TextCodec.h"
#include "player/User.h"
#include "world/MapClass.h"
#include "world/UserList.h"
#include "world/WorldInstall.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"
#include "writers/game/EnemyTableWriter.h"
#include "writers/game/ZoneTableWriter.h"
#include "writers/SpriteWriter.h"
#include "support/WorldResets.h"

namespace {

using pagecopy::RunAgainstCopy;

constexpr int kZone = 500;
constexpr int kType = 30;
constexpr int kSheet = 1;
constexpr int kFeetY = 639;
constexpr int kFrames = 6;

// The game time that the clock function returns. Step moves it on by 20, so timers in the fight
// depend on the number of steps and not on how fast the machine runs. It lives outside Scene
// because the clock function captures nothing, and it is not set back when a new Scene is built.
uint32_t g_now = 5000;

// Builds the fight in the game's global state. The globals are lent pointers to the zones, enemies
// and game members, so a Scene must outlive every use of them and only one may exist at a time.
struct Scene {
    ZoneTable zones;
    EnemyTable enemies;
    Game game;
    std::vector<uint8_t> aniBytes;
    int step = 0;

    Scene() {
        plat::SetClock([] { return g_now; });
        OpenDisplayInMemory(5);
        CreatePage(1, 800, 600);
        FetchPagePointer(1);
        CreateUiFonts();  // the name plates
        InstallEffects();  // the enemies' dust
        g_FightSeams.SpawnDustPuff.Install([](DustEffect& d, int x, int y, int facing) { d.Spawn(x, y, facing); });
        g_EnemiesSeams.DrawEnemyDust.Install([](DustEffect& d) { DrawDust(d); });
        // The resets come before the user row, zone and enemy data are filled in below, so they
        // cannot wipe what this scene sets up.
        ResetCoreState();
        CreateUserRows();
        ResetWorldState();
        g_pGame = &game;
        GAME_SUN = kStateZone;
        g_localUserIndex = 0;
        User& me = GameData::Instance()->GetUsers()[0];
        me.present = 1;
        me.zone = kZone;
        me.level = 20;
        me.partyRole = 1;
        me.visible = 1;
        me.bodyWidth = 20;
        me.bodyHeight = 60;
        me.attackPower = 300;
        me.actionId = 13;  // the special reaches every enemy in its box
        me.bodyCollision.SetBox(0, CollisionBox{0, 0, -80, 600, 0, 1});

        ZoneRecord zone;
        zone.GetBase()->INDEX = kZone;
        zone.GetBase()->MISSIONZONE = 1;
        zone.GetBase()->NAVI_WORLD = 4;
        // The record is written out as table text and parsed back, so the table is filled by its
        // own parser. The enemy record below takes the same way.
        std::string block;
        AppendZoneBlock(zone, block);
        zones.ParseText(block);
        LendZoneTable(&zones);

        EnemyRecord r;
        r.BOSSNAME = plat::Utf8ToCp949("숲 고블린");
        r.base.INDEX = kType;
        r.base.SPRITE_INDEX = kSheet;
        r.base.BOSS_KX = 20;
        r.base.BOSS_KY = 64;
        r.base.HP = 100000;
        r.base.LEVEL = 20;
        r.base.WALKSPEED = 2;
        r.base.DASHSPEED = 4;
        r.base.JUMP = 10;
        r.base.JUMPSPEED = 3;
        r.base.DAMAGE_TYPE = 2;
        r.base.ENABLE_NEAR_ATTACK = true;
        r.base.ATTACK[0].ENABLE = true;
        r.base.ATTACK[0].RANGE_X2 = 80;
        std::string text;
        EnemyTableText({r}, text);
        enemies.ParseText(text);
        LendEnemyTable(&enemies);

        g_FieldMap.SetSize(100, 30);
        for (int c = 0; c < kMapGridSize; ++c) g_FieldMap.SetAttributeAt(c, 22, 1);
        g_FieldMap.origin_x = 0;
        g_FieldMap.origin_y = 200;

        std::vector<uint16_t> px(size_t(64 * 80));
        // Every fifth pixel is the key colour, which leaves opaque runs of at most four. A row is
        // 64 pixels and 64 % 5 is 4, so the holes move one column to the right with each row:
        // column 0 in row 0, column 1 in row 1.
        for (size_t i = 0; i < px.size(); ++i) px[i] = i % 5 ? 0x7BEF : kSpriteKeyColor;
        for (int f = 0; f < kFrames; ++f) g_BossSprites[kSheet].SetFrame(f, 64, 80, px.data());
        AniRecord seq;
        seq.lastFrame = kFrames - 1;
        for (int f = 0; f < kFrames; ++f) seq.slots.push_back(AniSlot{f, 32, 32, 80, 2});
        // The bytes stay in the scene because Place loads them again for every enemy it puts back.
        // The 24 equal sequences match the 24 that Place gives boxes to.
        aniBytes = BuildAniFile("E.ani", 21, std::vector<AniRecord>(24, seq));

        CreateEnemySlots();
        // A fixed seed gives each Scene the same start of the random sequence. The slots must
        // exist before Place, which dereferences g_Enemies[n].
        GameSrand(7);
        for (int n = 0; n < kEnemySlots; ++n) Place(n);
    }
    ~Scene() {
        // The slots go first, while the tables are still lent. The lent pointers are then set to
        // null because the members behind them are destroyed as soon as this body ends.
        ReleaseEnemySlots();
        LendEnemyTable(nullptr);
        LendZoneTable(nullptr);
        g_pGame = nullptr;
        ClearHooks();
        DeleteUiFonts();
        ReleaseDisplay();
        plat::SetClock(nullptr);
    }

    // Serves both the first filling and the return of a dead enemy, so it sets up everything the
    // slot needs: spawn row, record, animation and boxes. Slots start 60 px apart, from x = 100
    // for slot 0 to 100 + 49 * 60 = 3040 for slot 49.
    void Place(int n) {
        g_EnemySpawns[n] = EnemySpawn{kType, 100 + n * 60, kFeetY, 0, 0};
        Enemy& e = *g_Enemies[n];
        e.Spawn(n, 0, -1);
        e.ApplyRecord(n);
        e.ani.LoadFromMemory("E.ani", "E.ani", 21, aniBytes);
        for (int s = 0; s < 24; ++s)
            for (int f = 0; f < kFrames; ++f) e.collision.SetBox(s, CollisionBox{f, 0, -60, 70, 0, 1});
    }

    // The target changes every eight steps: steps 0 to 7 go to slot 0, step 8 moves to slot 1, and
    // after 8 * 50 = 400 steps the round begins again.
    void Step() {
        User& me = GameData::Instance()->GetUsers()[0];
        // the player goes after the enemies wherever they wander
        const Enemy& target = *g_Enemies[step++ / 8 % kEnemySlots];
        me.x = static_cast<int16_t>(target.x + 30);
        me.y = target.y;
        me.facing = 2;
        // These fields are written again before every update, so the damage and hit stop of one
        // step do not carry over and the player is in the same attacking state each time.
        me.hp = 1000;
        me.actionState = 14;
        me.hitStopTaken = 0;
        game.hitLock = 0;
        UpdateEnemies();
        DrawEnemies();
        // The time moves only after the drawing, so the update and the drawing of one step see the
        // same clock.
        g_now += 20;
        // This scan and the placing it leads to run inside the measured call, so they count
        // towards x_copy.
        for (int n = 0; n < kEnemySlots; ++n)
            if (!g_Enemies[n]->live || g_Enemies[n]->lifeState != kEnemyAlive) Place(n);
    }
};

void BM_EnemiesStep50(benchmark::State& state) {
    Scene scene;
    int64_t steps = 0, hits = 0;
    int before[kEnemySlots];
    RunAgainstCopy(state, [&] {
        for (int n = 0; n < kEnemySlots; ++n) before[n] = g_Enemies[n]->hp;
        scene.Step();
        // Each slot adds at most 1 per step, however many hits it took, so hits_per_step cannot
        // exceed 50. Both loops over the slots are part of the measured call.
        for (int n = 0; n < kEnemySlots; ++n) hits += g_Enemies[n]->hp < before[n];
        ++steps;
    });
    // how often the player's attacks landed, so the fight is seen to be on
    if (steps) state.counters["hits_per_step"] = double(hits) / double(steps);
}
BENCHMARK(BM_EnemiesStep50);

}  // namespace
