// Boss mode marks each team's boss member: a ring at its feet and its team's
// mark over its head; the other members stay unmarked. The match draws the
// quest panel first, under everything of the match.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/Options.h"
#include "core/GameState.h"
#include "items/Quest.h"
#include "items/QuestWindow.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "player/CharacterAssetSet.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "support/ManualClock.h"
#include "support/SeamOverride.h"
#include "support/TempDir.h"
#include "ui/UiOverlays.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/MapClass.h"
#include "world/Room.h"
#include "world/WorldRows.h"
#include "zone/PracticeGame.h"

namespace {

constexpr int kBossModeKind = 10;  // category 6, variant 5
constexpr int kBossModeMap = 5;
constexpr int kBossA = 3, kBossB = 4, kPlain = 5;
constexpr uint16_t kMarkA = 0x07E0, kMarkB = 0xF800;

struct BossModeDraw : ::testing::Test {
    InGameFolder game;
    ManualClock clock;
    SeamOverrides seams;

    void SetUp() override {
        ASSERT_TRUE(game.ok());
        StartFightingGame(seams);
        InstallBattleRoom();
        g_localUserIndex = kPlain;
        g_RoomNumber = 3;
        g_RoomList[3].InitForKind(kBossModeKind);
        g_RoomList[3].playerCount = 3;
        g_MatchMapIndex = kBossModeMap;
        Room& r = g_Room;
        r.ResetSlots();
        const int seats[][2] = {{0, kBossA}, {10, kBossB}, {1, kPlain}};
        int x = 100;
        for (const auto& [seat, row] : seats) {
            r.players[seat] = static_cast<int16_t>(row);
            r.teams[seat] = seat < kRoomTeamSeats ? kTeamA : kTeamB;
            User& u = *FighterRow(row);
            u.present = 1;
            u.hp = 1000;
            u.visible = 1;
            u.x = static_cast<int16_t>(x);
            u.y = 400;
            x += 200;
        }
        r.ConfirmSlots();
        r.bossMembers[0] = kBossA;
        r.bossMembers[1] = kBossB;
        g_OwnSlot = 1;
        GAME_SUN = kStateMatch;
        g_RoomMap.SetSize(40, 30);
        g_RoomMap.SetCamera(0, 0);
        CreatePage(1, 800, 600);
        const std::vector<uint16_t> a(16 * 16, kMarkA), b(16 * 16, kMarkB);
        g_RoomMarkSprite.SetFrame(86, 16, 16, a.data());
        g_RoomMarkSprite.SetFrame(87, 16, 16, b.data());
    }
    void TearDown() override {
        g_RoomMarkSprite.Release();
        ResetGameState();
    }
    static int MarkAbove(int row) {
        const User& u = *FighterRow(row);
        return ReadPixel(u.x - GetMapViewX() - 28 + 8, u.y - GetMapViewY() - 130 + 8);
    }
};

TEST_F(BossModeDraw, EachTeamsBossCarriesItsTeamsMarkAndNobodyElseDoes) {
    FetchPagePointer(1);
    ClearPage(1, 0);
    DrawMatch(g_Room);
    EXPECT_EQ(MarkAbove(kBossA), kMarkA);
    EXPECT_EQ(MarkAbove(kBossB), kMarkB);
    EXPECT_NE(MarkAbove(kPlain), kMarkA);
    EXPECT_NE(MarkAbove(kPlain), kMarkB);
}

// With the sample's own pictures the marker over the local player, a boss
// member, leaves its team's BOSS mark whole at every fighter's height and on
// every frame of the marker: each pixel of the mark shows as the mark has it.
TEST_F(BossModeDraw, TheSamplesMarkerLeavesTheLocalBossesMarkWholeAtEveryFightersHeight) {
    LoadRoomSheet();
    for (const InterfaceSheet& s : kInterfaceSheets)
        if (std::string(s.path) == ".\\Data\\Interface.spr") g_InterfaceSprite.Load(s.path, s.entry, s.folder, s.archive);
    const SpriteFrame* mark = g_RoomMarkSprite.GetFrame(86);
    ASSERT_TRUE(mark && mark->HasPixels());
    ASSERT_GT(g_InterfaceSprite.FrameCount(), kMarkerLastFrame);
    g_Room.bossMembers[0] = kPlain;  // the local player is team A's boss
    InitBodySizeTable();
    User& me = *FighterRow(kPlain);
    std::set<int> heights;
    FetchPagePointer(1);
    CreateUiState();  // it draws the marker
    for (int type = 0; type < kFighterTypeCount; ++type) {
        me.characterType = static_cast<uint8_t>(type);
        g_CharacterAssetSets[type].ApplyTo(kPlain);
        if (!heights.insert(me.bodyHeight).second) continue;
        // the marker steps a frame every fifth draw: all its frames
        for (int draw = 0; draw < 5 * (kMarkerLastFrame - kMarkerFirstFrame + 1); ++draw) {
            ClearPage(1, 0);
            DrawMatch(g_Room);
            const int left = me.x - GetMapViewX() - 28, top = me.y - GetMapViewY() - 130;
            int covered = 0;
            for (int y = 0; y < mark->height; ++y)
                for (int x = 0; x < mark->width; ++x) {
                    const uint16_t p = mark->pixels[size_t(y) * mark->width + x];
                    if (p != kSpriteKeyColor && ReadPixel(left + x, top + y) != p) ++covered;
                }
            ASSERT_EQ(covered, 0) << "body " << me.bodyHeight << ", draw " << draw;
        }
    }
    EXPECT_GT(heights.size(), 3u);
    DestroyUiState();
    g_InterfaceSprite.Release();
}

// The tracked quest's panel at the right edge (the interface sheet's frame
// 105 at (641, 193)) lies under a boss standing in front of it: its mark
// covers the panel.
TEST_F(BossModeDraw, TheQuestPanelLiesUnderTheMatch) {
    constexpr uint16_t kPanel = 0x001F;
    const std::vector<uint16_t> panel(60 * 40, kPanel);
    g_InterfaceSprite.SetFrame(105, 60, 40, panel.data());
    GameData::Instance()->SetGameOptions(MakeOwned<GameOptions>());
    (*GameData::Instance()->GetGameOptions())[GameOptions::kQuestMode] = 1;  // quests on
    Quest q;
    q.index = 1;
    q.ParseObjectives("1:1");
    g_QuestTracker.Abandon();
    ASSERT_EQ(g_QuestTracker.Accept(&q), 0);
    g_QuestWindow.panelUnfolded = 1;
    ASSERT_TRUE(g_pGame);
    g_pGame->hudVisible = 1;
    User& boss = *FighterRow(kBossB);
    boss.x = 678;  // its mark at (650, 200)-(665, 215), over the panel
    boss.y = 330;
    ClearPage(1, 0);
    DrawMatchScreen();
    EXPECT_EQ(ReadPixel(645, 196), kPanel);
    EXPECT_EQ(ReadPixel(658, 208), kMarkB);
    g_QuestTracker.Abandon();
    GameData::Instance()->SetGameOptions(nullptr);
    g_InterfaceSprite.Release();
}

}  // namespace
