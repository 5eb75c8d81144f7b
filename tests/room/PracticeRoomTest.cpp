// The battle room on the sample game folder with a fake clock: the arcade's
// practice room from its waiting room through the match and the banner back
// to the waiting room, the match rules against the recorded requests, and
// the loading hand-shake driven through its entry points.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <vector>

#include "app/arcade/BotInstall.h"
#include "app/social/ChatPanel.h"
#include "app/arcade/FrontEnd.h"
#include "app/kit/JpegPictures.h"
#include "support/app/GameReset.h"
#include "app/arena/KnockOutReports.h"
#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "app/frame/seams/FightSeamsInstall.h"
#include "core/CommandInput.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/InputLatches.h"
#include "enemies/Bot.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemySlots.h"
#include "items/ItemUseState.h"
#include "fight/CommonKeys.h"
#include "fight/HitMessages.h"
#include "fight/MapContact.h"
#include "fight/Projectiles.h"
#include "fight/moves/MoveSets.h"
#include "media/Ani.h"
#include "media/ArkArchive.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/TextDraw.h"
#include "sound/SoundFixture.h"
#include "support/SendRecorder.h"
#include "online/peer/PeerLink.h"
#include "player/CharacterAssetSet.h"
#include "player/FighterDispatch.h"
#include "player/FighterStates.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserOperations.h"
#include "support/ManualClock.h"
#include "support/MessageBoxRecorder.h"
#include "ui/MessageBox.h"
#include "ui/TextInput.h"
#include "ui/UiOverlays.h"
#include "ui/UiState.h"
#include "support/TempDir.h"
#include "world/MapClass.h"
#include "world/Room.h"
#include "world/RoomLobby.h"
#include "world/RoomMatchState.h"
#include "world/WorldInstall.h"
#include "messages/ChatLog.h"
#include "messages/ChatMessage.h"
#include "player/LevelTable.h"
#include "world/WorldRows.h"
#include "writers/SpriteWriter.h"
#include "writers/game/EnemyPlacementWriter.h"
#include "writers/game/EnemyTableWriter.h"
#include "zone/PracticeGame.h"

namespace {

constexpr int kLocal = 2;
constexpr int kStepMs = 20;

struct BattleRoom : ::testing::Test {
    InGameFolder game;
    ManualClock clock;
    SeamOverrides seams;

    void SetUp() override {
        ASSERT_TRUE(game.ok());
        StartFightingGame(seams);
        InstallBattleRoom();
        g_localUserIndex = kLocal;
        User& l = *LocalUser();
        l.accountId = "me";
        l.nickname = "me";
        l.characterType = 0;
        l.present = 1;
        SetUserCharacterType(kLocal, 0, 0);
        g_AppActive = 1;
        g_Minimized = 0;
        ResetCommonKeyLatches();
        CommandInput::Reset();
    }
    void TearDown() override {
        for (uint8_t& held : g_KeyHeld) held = 0;
        ClearMoveSets();
        ResetGameState();
    }

    // One step of the frame: the state's update, then its drawing.
    void Step() {
        if (ScreenHandler update = GetUpdateHandler(GAME_SUN)) update();
        if (ScreenHandler draw = GetDrawHandler(GAME_SUN)) draw();
        g_MouseClicked = 0;
        clock.Advance(kStepMs);
    }
    void Click(int x, int y) {
        clock.Advance(400);  // past the click gate
        g_MouseX = x;
        g_MouseY = y;
        g_MouseClicked = 1;
        Step();
    }
    void StepFor(uint32_t ms) {
        const uint32_t end = clock.now + ms;
        while (clock.now < end) Step();
    }
    static void KnockOut(int row) {
        User& u = *FighterRow(row);
        u.hp = 0;
        u.actionState = 15;
        u.hitReaction = 4;
    }
};

TEST_F(BattleRoom, PicksPlaceBotsOnTeamBAndTheEleventhReplacesBotZero) {
    g_KicksUsed = 3;  // spent in the room before: a new room starts with none
    StartBattleRoom();
    EXPECT_EQ(g_KicksUsed, 0);
    ASSERT_EQ(GAME_SUN, kStateWaitingRoom);
    EXPECT_EQ(g_RoomNumber, 0);
    EXPECT_EQ(g_RoomList[0].category, kCategoryPractice);
    EXPECT_EQ(GetBotManager().Count(), 1);
    Click(350, 370);  // one bot at a time; picks now place bots
    EXPECT_EQ(g_Room.botPlacing, 1);
    EXPECT_EQ(g_Room.practiceOption, 1);
    // grid cells: Cro (type 0) and Marshall (type 1)
    for (int pick = 0; pick < 10; ++pick) Click(pick % 2 ? 370 : 330, 120);
    EXPECT_EQ(GetBotManager().Count(), 10);
    EXPECT_EQ(g_Room.botCursor, 0);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(FighterRow(kFirstBotRow + k)->characterType, k % 2) << k;
    Click(370, 120);
    EXPECT_EQ(GetBotManager().Count(), 10);
    EXPECT_EQ(FighterRow(kFirstBotRow)->characterType, kFighterMarshall);
    EXPECT_EQ(g_Room.botCursor, 1);
    // a click on an empty team-B seat moves the cursor there and removes that bot
    for (int s = 1; s < kRoomTeamSeats; ++s) EXPECT_EQ(g_Room.seatOpen[s], 0);
    const SeatPlace seat13 = SeatPosition(13);
    Click(seat13.x + 10, seat13.y + 10);
    EXPECT_EQ(g_Room.botCursor, 3);
    EXPECT_EQ(GetBotManager().Count(), 9);
    EXPECT_EQ(g_Room.seatOpen[13], 1);
}

// The practice options and the bot levels read at rest, the mouse over none
// of them: each shows its label (a plain panel would be one colour).
TEST_F(BattleRoom, TheOptionsAndLevelsShowTheirNamesAtRest) {
    OpenDisplayInMemory();
    CreatePage(1, 800, 600);
    StartBattleRoom();
    g_MouseX = 250;
    g_MouseY = 560;
    Step();
    const struct {
        const char* name;
        int x, y, w, h;
    } buttons[] = {{"one by one", 316, 354, 83, 36}, {"all at once", 400, 354, 83, 36},
                   {"easy", 316, 488, 55, 28},       {"normal", 373, 488, 55, 28},
                   {"hard", 430, 488, 55, 28}};
    ASSERT_NE(g_DrawPixels, nullptr);
    const int stride = g_PagePitch / 2;
    for (const auto& b : buttons) {
        std::set<uint16_t> colours;
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x) colours.insert(g_DrawPixels[y * stride + x]);
        EXPECT_GE(colours.size(), 3u) << b.name;
    }
    ReleaseDisplay();
}

// What the room's hint tells, step by step: an option lights the grid, each
// fighter clicked puts a bot on the next team-B seat from the first, a click
// on a team-B seat takes its bot away and the next fighter goes there; the
// start fights the bots placed.
TEST_F(BattleRoom, TheHintsStepsPlaceAndTakeAwayTheBots) {
    StartBattleRoom();
    const int cro = 330, marshall = 370, gridY = 120;
    Click(marshall, gridY);  // the grid is dimmed: no bot yet
    EXPECT_EQ(g_Room.botPlacing, 0);
    EXPECT_EQ(GetBotManager().Count(), 1);
    EXPECT_EQ(FighterRow(kFirstBotRow)->characterType, kFighterCro);
    Click(440, 370);  // 1: all at once
    EXPECT_EQ(g_Room.botPlacing, 1);
    EXPECT_EQ(g_Room.practiceOption, 0);
    Click(marshall, gridY);  // 2: the first team-B seat, then the next
    Click(marshall, gridY);
    Click(cro, gridY);
    EXPECT_EQ(GetBotManager().Count(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(FighterRow(kFirstBotRow + k)->characterType, k < 2 ? kFighterMarshall : kFighterCro) << k;
    const SeatPlace second = SeatPosition(11);  // 3: its bot goes, the next fighter comes there
    Click(second.x + 10, second.y + 10);
    EXPECT_EQ(GetBotManager().Count(), 2);
    EXPECT_EQ(GetBotManager().FindByRow(kFirstBotRow + 1), nullptr);
    Click(cro, gridY);
    EXPECT_EQ(GetBotManager().Count(), 3);
    EXPECT_EQ(FighterRow(kFirstBotRow + 1)->characterType, kFighterCro);
    Click(400, 410);  // start: all three at once
    ASSERT_EQ(GAME_SUN, kStateMatch);
    for (int k = 0; k < 3; ++k) {
        const Bot* bot = GetBotManager().FindByRow(kFirstBotRow + k);
        ASSERT_NE(bot, nullptr) << k;
        EXPECT_TRUE(bot->IsActive()) << k;
    }
}

TEST_F(BattleRoom, ThePracticeMatchEndsWithTheBannerAndReturnsToTheWaitingRoom) {
    g_ArcadeModeCleared[1] = 0;
    StartBattleRoom();
    Click(400, 410);  // start
    ASSERT_EQ(GAME_SUN, kStateMatch);
    EXPECT_EQ(g_MatchInPlay, 1);
    EXPECT_EQ(g_Room.secondsLeft, 180);
    EXPECT_EQ(LocalUser()->x, 100);
    EXPECT_EQ(FighterRow(kFirstBotRow)->x, (g_RoomMap.max_x - 1) * 32 - 100);
    StepFor(200);
    KnockOut(kFirstBotRow);
    Step();
    EXPECT_EQ(g_Room.botsDown, 1);
    EXPECT_EQ(g_ArcadeModeCleared[1], 1);
    const uint32_t down = g_Room.practiceEndTime;
    while (clock.now - down <= 2980) Step();
    EXPECT_EQ(GAME_SUN, kStateMatch);
    StepFor(40);
    ASSERT_EQ(GAME_SUN, kStateMatchEnd);
    EXPECT_EQ(g_WinningTeam, 'A');
    EXPECT_EQ(g_MatchOutcome, 1);
    EXPECT_EQ(g_Room.wins[0], 1);
    const uint32_t ended = g_MatchEndTime;
    while (clock.now - ended < 4980) Step();
    EXPECT_EQ(GAME_SUN, kStateMatchEnd);
    StepFor(40);
    ASSERT_EQ(GAME_SUN, kStateWaitingRoom);
    EXPECT_EQ(GetBotManager().Count(), 1);
    EXPECT_EQ(FighterRow(kFirstBotRow)->characterType, kFighterCro);
    EXPECT_EQ(g_Room.players[0], kLocal);
    EXPECT_EQ(g_Room.practiceOption, 1);
    // leaving the waiting room shows the arcade menu
    g_KeyPressed[VK_ESCAPE] = 1;
    Step();
    EXPECT_EQ(GAME_SUN, kStateArcadeMenu);
}

// The map the arrows show is the map the practice match is played on: the
// sample maps of the five choices differ in width where neighbours differ.
TEST_F(BattleRoom, ThePracticeMatchLoadsTheMapTheArrowsChose) {
    const int widths[] = {40, 56, 32, 30, 40};
    for (int variant = 0; variant < 5; ++variant) {
        SCOPED_TRACE(variant);
        StartBattleRoom();
        for (int i = 0; i < variant; ++i) Click(470, 325);  // the next-map arrow
        ASSERT_EQ(g_RoomList[0].variant, variant);
        Click(400, 410);  // start
        ASSERT_EQ(GAME_SUN, kStateMatch);
        EXPECT_EQ(g_RoomMap.max_x, widths[variant]);
        EXPECT_EQ(g_RoomList[0].variant, variant);
    }
}

TEST_F(BattleRoom, ALocalKnockOutHandsTheWinToTeamB) {
    StartBattleRoom();
    Click(400, 410);
    ASSERT_EQ(GAME_SUN, kStateMatch);
    KnockOut(kLocal);
    Step();
    EXPECT_EQ(g_Room.localDown, 1);
    StepFor(3100);
    ASSERT_EQ(GAME_SUN, kStateMatchEnd);
    EXPECT_EQ(g_WinningTeam, 'B');
    EXPECT_EQ(g_MatchOutcome, 2);
}

// The match rules on a hand-made room map, with every request recorded.
struct MatchRules : BattleRoom {
    SendRecorder sent;

    void SetUp() override {
        BattleRoom::SetUp();
        sent.SetGameServerConnected(true);
        SetGameServerLoggedIn(true);
        g_RoomNumber = 3;
        RoomListEntry& e = g_RoomList[3];
        e.InitForKind(2);  // team brawl, category 3
        e.playerCount = 2;
        g_Room.ResetSlots();
        g_Room.players[0] = kLocal;
        g_Room.players[10] = 5;
        g_Room.teams[10] = kTeamB;
        g_Room.ConfirmSlots();
        g_OwnSlot = 0;
        g_HostSlot = 0;
        FighterRow(5)->present = 1;
        FighterRow(5)->x = 900;
        g_RoomMap.SetSize(40, 30);
        g_MatchInPlay = 1;
        GAME_SUN = kStateMatch;
        User& l = *LocalUser();
        l.x = 300;
        l.y = 300;
    }
    void TearDown() override {
        SetGameServerLoggedIn(false);
        BattleRoom::TearDown();
    }
    static void FillMap(int code) {
        for (int c = 0; c < 42; ++c)
            for (int r = 0; r < 32; ++r) g_RoomMap.SetAttributeAt(c, r, code);
    }
    std::vector<std::vector<uint8_t>> Requests() const {
        std::vector<std::vector<uint8_t>> out;
        for (const SentRequest& r : sent.Requests()) out.push_back(r.body);
        return out;
    }
};

TEST_F(MatchRules, APitOfTheDropMapCostsTwoThousandHpOrKnocksDown) {
    g_MatchMapIndex = 6;  // DropMap: mode 1
    FillMap(9);
    User& l = *LocalUser();
    l.hp = 2500;  // above the plain maximum, as a category-8 start gives
    UpdateMatch(g_Room);
    EXPECT_EQ(l.hp, 500);
    EXPECT_EQ(l.x, 66);
    EXPECT_EQ(l.y, 117);
    EXPECT_EQ(l.visible, 0);

    l.x = 300;
    l.SetHp(1500, kLocal);
    UpdateMatch(g_Room);
    EXPECT_LE(l.hp, 0);
    EXPECT_EQ(l.x, 66);
    EXPECT_EQ(l.y, 117);
    EXPECT_EQ(l.actionState, kActHurt);
    EXPECT_EQ(l.hitReaction, kReactLying);
}

TEST_F(MatchRules, ATrapLeavesOneHpUnlessTheMapKeepsHpFull) {
    g_MatchMapIndex = 0;
    FillMap(20);
    User& l = *LocalUser();
    l.SetHp(3000, kLocal);
    UpdateMatch(g_Room);
    EXPECT_EQ(l.hp, 1);
    EXPECT_EQ(l.x, 66);
    EXPECT_EQ(l.y, 117);
    g_pGame->matchRules[0] = 1;
    UpdateMatch(g_Room);
    EXPECT_EQ(l.hp, l.GetMaxHp());
}

TEST_F(MatchRules, AGoalCellClaimsTheWinOnceAndWaits) {
    g_MatchMapIndex = 0;
    FillMap(8);
    Step();
    Step();
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], (std::vector<uint8_t>{16, 1, 0, 0}));
    EXPECT_EQ(GAME_SUN, kStateFade);
}

// The race's runner runs by itself with no arrow held, and stays running
// from step to step; Space makes it jump.
TEST_F(MatchRules, OnTheRaceMapTheRunnerRunsWithoutItsArrowAndSpaceJumps) {
    g_RoomList[3].InitForKind(12);  // category 6, the race
    g_RoomList[3].playerCount = 2;
    g_MatchMapIndex = 1;
    g_ModeCountdown = 300;  // as the loading sets it
    FillMap(0);
    // a floor whose top the feet stand on
    User& l = *LocalUser();
    constexpr int kFloorRow = 9;
    l.y = kFloorRow * 32 - 1;
    for (int c = 0; c < 42; ++c) g_RoomMap.SetAttributeAt(c, kFloorRow + 2, 1);
    g_Room.firstCharacters[g_OwnSlot] = static_cast<uint8_t>(l.characterType);
    seams.Put(g_PlayerSeams.FighterTypeEnabled, [](int) { return true; });
    l.facing = kFacingRight;
    Step();
    const int x = l.x;
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_EQ(l.actionState, kActRunRight);
    }
    EXPECT_GT(l.x, x + 20);
    g_KeyPressed[VK_SPACE] = 1;
    Step();
    EXPECT_EQ(l.actionState, kActJump);
    // elsewhere a run still ends when its arrow is let go
    EXPECT_FALSE(g_RunWithoutKeys);
}

TEST_F(MatchRules, FewerThanTwoPlayersClaimsTheWinForTheOwnTeam) {
    g_RoomList[3].playerCount = 1;
    UpdateMatch(g_Room);
    EXPECT_EQ(Requests(), (std::vector<std::vector<uint8_t>>{{16, 2, 'A'}}));
    EXPECT_EQ(GAME_SUN, kStateFade);
}

TEST_F(MatchRules, OfflineAnUnansweredClaimFallsBackToThePracticeRoom) {
    SetGameServerLoggedIn(false);
    g_RoomList[3].playerCount = 1;
    UpdateMatch(g_Room);
    ASSERT_EQ(GAME_SUN, kStateFade);
    clock.Advance(kRoomReplyTimeoutMs - 1);
    UpdateRoomReplyWait();
    EXPECT_EQ(GAME_SUN, kStateFade);
    clock.Advance(1);
    UpdateRoomReplyWait();
    EXPECT_EQ(GAME_SUN, kStateWaitingRoom);
    EXPECT_EQ(g_RoomNumber, 0);
    EXPECT_EQ(GetBotManager().Count(), 1);
}

TEST_F(MatchRules, OnlineAnUnansweredClaimBringsTheMatchBack) {
    g_RoomList[3].playerCount = 1;
    UpdateMatch(g_Room);
    ASSERT_EQ(GAME_SUN, kStateFade);
    clock.Advance(kRoomReplyTimeoutMs);
    UpdateRoomReplyWait();
    EXPECT_EQ(GAME_SUN, kStateMatch);
    EXPECT_EQ(g_RoomNumber, 3);
}

// The waiting room of an online room: the local host in seat 0, a member in
// seat 10 that is ready.
struct WaitingRules : MatchRules {
    static constexpr uint8_t kF5 = 0x74;

    void SetUp() override {
        MatchRules::SetUp();
        EnterWaitingRoomAsGuest(kLocal, 3);  // the waiting room's sheet: its buttons' sizes
        GAME_SUN = kStateWaitingRoom;
        g_MatchInPlay = 0;
        g_Room.ready[10] = 1;
        g_MessageBox = MessageBoxState{};
        GetSystemMessageList().Clear();
    }
    size_t SentOfType(uint8_t type) const {
        size_t n = 0;
        for (const auto& r : Requests()) n += !r.empty() && r[0] == type;
        return n;
    }
    std::vector<uint8_t> LastOfType(uint8_t type) const {
        std::vector<uint8_t> last;
        for (const auto& r : Requests())
            if (!r.empty() && r[0] == type) last = r;
        return last;
    }
    // A click inside a button laid out at (x, y).
    void ClickButton(int x, int y) { Click(x + 4, y + 4); }
};

TEST_F(WaitingRules, TheHostsStartGoesOutOnlyWhenTheRoomMayStart) {
    struct Case {
        const char* name;
        int kind, count;
        bool memberReady, sameHalf;
        bool sent, notReadyLine, teamBox;
    };
    const Case cases[] = {
        {"everybody ready, a member each side", 2, 2, true, false, true, false, false},
        {"a member not ready", 2, 2, false, false, false, true, false},
        {"alone in the room", 2, 1, true, false, false, false, false},
        {"both on one half", 2, 2, true, true, false, false, true},
        {"quiz, uneven teams", 17, 2, true, true, true, false, false},
        {"battle quiz, uneven teams", 19, 2, true, true, false, false, true},
        {"survival quiz, uneven teams", 20, 2, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomListEntry& e = g_RoomList[3];
        e.InitForKind(c.kind);
        e.playerCount = static_cast<int8_t>(c.count);
        g_Room.ResetSlots();
        g_Room.players[0] = kLocal;
        const int member = c.sameHalf ? 1 : 10;
        g_Room.players[member] = 5;
        g_Room.teams[member] = c.sameHalf ? kTeamA : kTeamB;
        g_Room.ready[member] = c.memberReady ? 1 : 0;
        g_Room.requestPending = 0;
        g_MessageBox = MessageBoxState{};
        GetSystemMessageList().Clear();
        GAME_SUN = kStateWaitingRoom;
        const size_t before = SentOfType(6);
        g_KeyPressed[kF5] = 1;
        Step();
        EXPECT_EQ(SentOfType(6), before + (c.sent ? 1 : 0));
        EXPECT_EQ(GetSystemMessageList().Count(), c.notReadyLine ? 1u : 0u);
        EXPECT_EQ(g_MessageBox.open, c.teamBox);
        if (c.sent) {
            // the team letters of all 20 seats as stored, empty seats included
            const std::vector<uint8_t> start = LastOfType(6);
            ASSERT_EQ(start.size(), 23u);
            EXPECT_EQ(start[1], kTeamA);
            EXPECT_EQ(start[1 + member], g_Room.teams[member]);
        }
    }
}

TEST_F(WaitingRules, TheKindButtonsWalkTheirCycleAtMostOnceASecond) {
    struct Case {
        int kind, delta, sent;  // sent -1: nothing goes out
    };
    const Case cases[] = {
        {2, +1, 8}, {3, -1, 18}, {18, +1, 3},    // the main cycle wraps both ways
        {17, -1, 20}, {20, +1, 17}, {19, +1, 20}, // the quiz rooms keep to theirs
        {7, +1, -1},                             // the guild room's kind stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " by " << c.delta);
        RoomListEntry& e = g_RoomList[3];
        e.InitForKind(c.kind);
        e.playerCount = 2;
        clock.Advance(1000);
        const size_t before = SentOfType(20);
        if (c.delta > 0) ClickButton(463, 355);
        else ClickButton(317, 355);
        ASSERT_EQ(SentOfType(20), before + (c.sent >= 0 ? 1 : 0));
        if (c.sent >= 0) {
            EXPECT_EQ(LastOfType(20), (std::vector<uint8_t>{20, uint8_t(c.sent), uint8_t(e.itemUse)}));
        }
    }
    // a second click within the second sends nothing; one after it does
    g_RoomList[3].InitForKind(2);
    clock.Advance(1000);
    const size_t before = SentOfType(20);
    ClickButton(463, 355);
    ClickButton(463, 355);
    EXPECT_EQ(SentOfType(20), before + 1);
    clock.Advance(1000);
    ClickButton(463, 355);
    EXPECT_EQ(SentOfType(20), before + 2);
}

TEST_F(WaitingRules, InTheTagRoomPicksSetTheFirstThenTheSecondCharacterInTurn) {
    g_RoomList[3].InitForKind(18);
    User& l = *LocalUser();
    for (Card& c : l.characters) c.Reset();
    l.characters[0].SetKind(0);
    l.characters[0].SetCharacter(0);
    l.characters[1].SetKind(0);
    l.characters[1].SetCharacter(1);
    g_TagPickPhase = 1;
    sent.SetPeerLinkOpen(true);
    // the grid's first cells: type 0 at (317..356, 111..149), type 1 at (359..398)
    Click(330, 130);
    Click(370, 130);
    Click(370, 130);
    std::vector<std::vector<uint8_t>> picks;
    for (const auto& r : Requests())
        if (!r.empty() && r[0] == 10) picks.push_back(r);
    // u16 own seat, which character, the type
    EXPECT_EQ(picks, (std::vector<std::vector<uint8_t>>{{10, 0, 0, 1, 0}, {10, 0, 0, 2, 1}, {10, 0, 0, 1, 1}}));
    EXPECT_EQ(g_Room.firstCharacters[0], 1);
    EXPECT_EQ(g_Room.secondCharacters[0], 1);
    EXPECT_EQ(g_TagPickPhase, 2);
    // every pick tells the other seat the base stats: target, sender, the five stats
    std::vector<std::vector<uint8_t>> stats;
    for (const SentPeerMessage& m : sent.PeerMessages())
        if (m.opcode == 37) {
            EXPECT_EQ(m.userIndex, 5);
            stats.push_back(m.body);
        }
    ASSERT_EQ(stats.size(), 3u);
    const User& now = *LocalUser();
    const auto lo = [](int v) { return uint8_t(v & 0xFF); };
    const auto hi = [](int v) { return uint8_t((v >> 8) & 0xFF); };
    EXPECT_EQ(stats.back(), (std::vector<uint8_t>{5, 0, kLocal, 0, lo(now.baseHp), hi(now.baseHp), lo(now.baseKi),
                                                  hi(now.baseKi), lo(now.basePunch), hi(now.basePunch),
                                                  lo(now.baseKick), hi(now.baseKick), lo(now.baseDefence),
                                                  hi(now.baseDefence)}));
}

// The room's password under its title shows one star per character, as the
// creation menu shows it.
TEST_F(WaitingRules, ThePasswordShowsAsStars) {
    ASSERT_TRUE(CreateUiFonts());
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    g_MouseX = 790;
    g_MouseY = 5;
    auto field = [] {
        std::vector<uint16_t> out;
        for (int y = 50; y < 72; ++y)
            for (int x = 370; x < 470; ++x) out.push_back(ReadPixel(x, y));
        return out;
    };
    auto drawn = [&field](const char* text) {
        ClearPage(1, 0);
        DrawTextF(377, 53, "%s", text);
        return field();
    };
    const std::vector<uint16_t> stars = drawn("****"), clear = drawn("ab12");
    ASSERT_NE(stars, clear);
    g_RoomList[3].password = "ab12";
    ClearPage(1, 0);
    DrawWaitingRoom(g_Room);
    EXPECT_EQ(field(), stars);
}

// The kind, map and ready clicks that the room acts on click through the wave
// player; a kind click that changes nothing stays silent.
TEST_F(WaitingRules, TheKindMapAndReadyClicksSound) {
    TempGameDir sounds;  // the click's wave file; the room's sheets are loaded already
    sounds.Write("Sound/select.wav", RampWave(4000));
    plat::HoldAudioDevice(true);
    InitEffectSound(nullptr);
    ASSERT_EQ(g_SoundAvailable, 1);
    g_SoundOn = 1;
    struct Case {
        const char* name;
        int kind, hostSlot, x, y;
        bool sounds;
    };
    const Case cases[] = {{"next kind", 2, 0, 463, 355, true},
                          {"the guild room's kind stays", 7, 0, 463, 355, false},
                          {"next map", 2, 0, 465, 320, true},
                          {"ready", 2, 10, 316, 392, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_RoomList[3].InitForKind(c.kind);
        g_RoomList[3].playerCount = 2;
        g_HostSlot = static_cast<uint8_t>(c.hostSlot);
        g_Room.ready[0] = 0;
        g_Room.ready[10] = 0;
        g_Room.requestPending = 0;
        clock.Advance(1000);
        plat::StopInterfaceSound();
        ClickButton(c.x, c.y);
        EXPECT_EQ(plat::IsInterfaceSoundPlaying(), c.sounds);
    }
    plat::StopInterfaceSound();
    ReleaseEffectSound();
    g_SoundAvailable = 0;
    plat::HoldAudioDevice(false);
}

TEST_F(WaitingRules, TheHostKicksThreeTimesAndTogglesEmptySeatsButNotItsOwn) {
    // seat 10's kick button is at (507 + 118, 48 + 1) .. (507 + 134, 48 + 48)
    g_KicksUsed = 0;
    FighterRow(5)->serial = 0x0102030405060708ULL;
    for (int i = 0; i < 4; ++i) Click(630, 70);
    EXPECT_EQ(SentOfType(21), 3u);
    EXPECT_EQ(LastOfType(21), (std::vector<uint8_t>{21, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_TRUE(g_MessageBox.open);  // the fourth shows the limit
    g_MessageBox = MessageBoxState{};
    // the empty seat 11 (645, 48) closes and opens again; the own seat 0 (18, 48) stays
    Click(700, 100);
    EXPECT_EQ(g_Room.seatOpen[11], 0);
    Click(700, 100);
    EXPECT_EQ(g_Room.seatOpen[11], 1);
    Click(60, 100);
    EXPECT_EQ(g_Room.seatOpen[0], 1);
    std::vector<std::vector<uint8_t>> toggles;
    for (const auto& r : Requests())
        if (!r.empty() && r[0] == 99) toggles.push_back(r);
    EXPECT_EQ(toggles, (std::vector<std::vector<uint8_t>>{{99, 11, 0}, {99, 11, 1}}));
}

TEST_F(MatchRules, LyingDownTheCountSendsRequestEightOnThe202ndStep) {
    g_RoomList[3].InitForKind(3);  // one fighter a team at a time
    g_RoomList[3].playerCount = 2;
    g_MatchMapIndex = 1;
    User& l = *LocalUser();
    for (int step = 1; step <= 202; ++step) {
        l.hp = 0;
        UpdateMatch(g_Room);
        const size_t expected = step < 202 ? 0u : 1u;
        ASSERT_EQ(Requests().size(), expected) << step;
    }
    EXPECT_EQ(Requests()[0], (std::vector<uint8_t>{8}));
    EXPECT_EQ(g_MatchInPlay, 0);
}

// The missile and typing maps have no other end: an emptied fighter leaves
// the round with request 8, once (missile: on the 202nd step down, whatever
// its pose; typing: it goes down, then more than 150 steps on), and watches
// from there.
TEST_F(MatchRules, AFighterEmptiedOnTheMissileOrTypingMapLeavesTheRoundOnce) {
    const struct {
        const char* what;
        int map;
        int reportStep;
    } cases[] = {{"missile", 3, 202}, {"typing", 4, 154}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_RoomList[3].InitForKind(15);  // category 6
        g_RoomList[3].playerCount = 2;
        g_MatchMapIndex = static_cast<int16_t>(c.map);
        g_Room.ClearWordRain();
        g_MatchInPlay = 1;
        g_DownFrames = 0;
        const size_t before = Requests().size();
        User& l = *LocalUser();
        for (int step = 1; step <= c.reportStep + 20; ++step) {
            l.hp = 0;
            l.hitReaction = 0;  // standing in its last hit pose
            UpdateMatch(g_Room);
            ASSERT_EQ(Requests().size() - before, step < c.reportStep ? 0u : 1u) << step;
        }
        EXPECT_EQ(Requests().back(), (std::vector<uint8_t>{8}));
        EXPECT_EQ(g_MatchInPlay, 0);
    }
    // with HP left nothing is reported
    g_MatchInPlay = 1;
    g_DownFrames = 0;
    g_Room.ClearWordRain();
    const size_t before = Requests().size();
    LocalUser()->hp = 100;
    for (int step = 0; step < 300; ++step) UpdateMatch(g_Room);
    EXPECT_EQ(Requests().size(), before);
    EXPECT_EQ(g_MatchInPlay, 1);
}

TEST_F(MatchRules, SpaceInTheTagRoomSwapsToTheOtherCharacterAndTellsTheRoom) {
    sent.SetPeerLinkOpen(true);
    g_RoomList[3].InitForKind(18);  // category 1: two characters each
    g_RoomList[3].playerCount = 2;
    // the two characters the loading took from the seat
    g_pGame->roomCharacters[0] = 0;
    g_pGame->roomCharacters[1] = 1;
    User& l = *LocalUser();
    l.tagSlot = 1;
    l.hp = 900;
    g_pGame->fullHp[1] = 1200;
    l.actionState = 4;
    l.savedActionState = 4;
    g_KeyPressed[VK_SPACE] = 1;
    DrawMatch(g_Room);
    EXPECT_EQ(g_KeyPressed[VK_SPACE], 0);  // consumed without a swap
    EXPECT_EQ(l.tagSlot, 1);
    EXPECT_TRUE(sent.PeerMessages().empty());
    l.actionState = 0;
    const int y = l.y;
    g_KeyPressed[VK_SPACE] = 1;
    DrawMatch(g_Room);
    EXPECT_EQ(l.tagSlot, 2);
    EXPECT_EQ(l.characterType, kFighterMarshall);
    EXPECT_EQ(g_Room.firstCharacters[0], 1);
    EXPECT_EQ(l.hp, 1200);
    EXPECT_EQ(g_pGame->fullHp[0], 900);
    EXPECT_EQ(l.y, y - 40);
    // the other member hears the new fighter: peer message 16 with its type and HP
    const auto messages = sent.PeerMessages();
    ASSERT_EQ(messages.size(), 1u);
    const SentPeerMessage& m = messages[0];
    EXPECT_EQ(m.opcode, 16);
    EXPECT_EQ(m.userIndex, 5);
    ASSERT_GE(m.body.size(), 14u);
    // u16 target, u8 seat, i16 user, i16 x, i16 y, u8 type, u32 HP
    EXPECT_EQ(m.body[0] | m.body[1] << 8, 5);
    EXPECT_EQ(m.body[9], 1);
    EXPECT_EQ(m.body[10] | m.body[11] << 8 | m.body[12] << 16 | m.body[13] << 24, 1200);
}

TEST_F(MatchRules, TheMissileMapFliesAtMostTwentyObjectsAndAnnouncesEachOnce) {
    sent.SetPeerLinkOpen(true);
    g_RoomList[3].InitForKind(15);  // category 6, the missile map
    g_RoomList[3].playerCount = 2;
    g_MatchMapIndex = 3;
    g_ThrowingStars.Clear();
    g_Room.starInterval = 0;
    for (int i = 0; i < 25; ++i) {
        g_ThrowingStars.HostStep();
        clock.Advance(1);
    }
    int active = 0;
    for (const FallingObject& o : g_ThrowingStars.records) active += o.active;
    EXPECT_EQ(active, 20);
    const auto messages = sent.PeerMessages();
    EXPECT_EQ(messages.size(), 20u);
    for (const SentPeerMessage& m : messages) EXPECT_EQ(m.userIndex, 5);
}

// The host's missile clock counts up once a second and tells the other seat.
TEST_F(MatchRules, TheMissileHostCountsItsClockUpEachSecondAndSendsIt) {
    sent.SetPeerLinkOpen(true);
    g_RoomList[3].InitForKind(15);
    g_MatchMapIndex = 3;
    g_ThrowingStars.Clear();
    g_ModeCountdown = 0;
    g_Room.lastSecondTick = clock.now;
    clock.Advance(999);
    g_ThrowingStars.MissileModeStep();
    EXPECT_EQ(g_ModeCountdown, 0);
    clock.Advance(1);
    g_ThrowingStars.MissileModeStep();
    EXPECT_EQ(g_ModeCountdown, 1);
    std::vector<std::vector<uint8_t>> clocks;
    for (const SentPeerMessage& m : sent.PeerMessages())
        if (m.opcode == 23) clocks.push_back(m.body);
    // u16 target, the seconds
    EXPECT_EQ(clocks, (std::vector<std::vector<uint8_t>>{{5, 0, 1, 0}}));
    // a member's clock is the host's word alone
    g_HostSlot = 10;
    clock.Advance(1000);
    g_ThrowingStars.MissileModeStep();
    EXPECT_EQ(g_ModeCountdown, 1);
}

// A new word goes to every other seat as a relayable copy (a seat without a
// direct path still sees it), announcing the line it took and its height.
TEST_F(MatchRules, ANewWordIsAnnouncedToTheOtherSeatsThroughTheRelayToo) {
    sent.SetPeerLinkOpen(true);
    g_Room.ClearWordRain();
    g_Room.words[10][0].active = 1;
    g_Room.SpawnWord(10);
    const TypingWordLine& line = g_Room.words[10][1];
    ASSERT_TRUE(line.active);
    const auto messages = sent.PeerMessages();
    ASSERT_EQ(messages.size(), 1u);
    const SentPeerMessage& m = messages[0];
    EXPECT_EQ(m.opcode, 35);
    EXPECT_EQ(m.userIndex, 5);
    EXPECT_FALSE(m.direct);
    const auto u16 = [&](int at) { return m.body[at] | m.body[at + 1] << 8; };
    EXPECT_EQ(u16(0), 5);
    EXPECT_EQ(u16(2), 10);
    EXPECT_EQ(u16(6), 1);
    EXPECT_EQ(static_cast<int16_t>(u16(8)), line.y);
    g_Room.ClearWordRain();
}

// Enter in the typing map frees every own line showing exactly the typed word
// and tells the other seats which went; other words and seats stay.
TEST_F(MatchRules, EnterHandsInTheTypedWordAndTellsTheOtherSeats) {
    sent.SetPeerLinkOpen(true);
    g_RoomList[3].InitForKind(15);  // category 6
    g_MatchMapIndex = 4;            // the typing map
    g_Room.ClearWordRain();
    const auto put = [](int seat, int line, const char* text) {
        TypingWordLine& w = g_Room.words[seat][line];
        w.active = 1;
        w.x = 500;
        std::snprintf(w.text, sizeof w.text, "%s", text);
    };
    put(0, 2, "School");
    put(0, 5, "School");
    put(0, 7, "Schoo");
    put(10, 1, "School");
    SetTypedText("School");
    g_KeyPressed[VK_RETURN] = 1;
    g_Room.UpdateWordRain();
    EXPECT_EQ(g_Room.words[0][2].active, 0);
    EXPECT_EQ(g_Room.words[0][5].active, 0);
    EXPECT_EQ(g_Room.words[0][7].active, 1);
    EXPECT_EQ(g_Room.words[10][1].active, 1);
    EXPECT_STREQ(TypedText(), "");
    std::vector<std::vector<uint8_t>> cleared;
    for (const SentPeerMessage& m : sent.PeerMessages()) {
        EXPECT_EQ(m.opcode, 36);
        EXPECT_EQ(m.userIndex, 5);
        cleared.push_back(m.body);
    }
    // u16 target, u16 seat, u16 line
    EXPECT_EQ(cleared, (std::vector<std::vector<uint8_t>>{{5, 0, 0, 0, 2, 0}, {5, 0, 0, 0, 5, 0}}));
    g_Room.ClearWordRain();
}

// The player's box reaches the body's half width to each side of x: an object
// beside the body hurts (and knocks down), one just past the half width does not.
TEST_F(MatchRules, FallingObjectsMeetTheBodyOverItsHalfWidth) {
    User& l = *LocalUser();
    l.bodyWidth = 30;
    l.bodyHeight = 60;
    l.hp = 1000;
    l.jumping = 0;
    l.visible = 1;
    const struct {
        int x;
        bool hurts;
    } cases[] = {
        {300 + 29, true},        // inside the right half width
        {300 - 30 - 19, true},   // the object's right edge just inside the left half width
        {300 + 30, false},       // at the right edge
        {300 - 30 - 20, false},  // ends at the left edge
    };
    // every hit is announced to the other seat
    sent.SetPeerLinkOpen(true);
    const auto beingHits = [this] {
        const auto messages = sent.PeerMessages();
        return std::count_if(messages.begin(), messages.end(),
                             [](const SentPeerMessage& m) { return m.opcode == kPeerBeingHit; });
    };
    for (const auto& c : cases) {
        g_ThrowingStars.Clear();
        g_ThrowingStars.records[0] = FallingObject{static_cast<int16_t>(c.x), static_cast<int16_t>(l.y - 30), 0, 0, 0, 0, 1};
        l.hp = 1000;
        g_pGame->comboSteps = 77;
        const auto before = beingHits();
        g_ThrowingStars.SharedStep();
        EXPECT_EQ(l.hp < 1000, c.hurts) << c.x;
        EXPECT_EQ(beingHits() > before, c.hurts) << c.x;
        // a hit knocks down: the hold count since the last knock-down starts again
        EXPECT_EQ(g_pGame->comboSteps, c.hurts ? 0 : 77) << c.x;
    }
}

// The missile map spares a fighter whose state last sent to the others is
// the forward dash; the state a hit stop saved does not count.
TEST_F(MatchRules, MissilesSpareTheForwardDashTheOthersLastHeardOf) {
    g_RoomList[3].InitForKind(15);  // category 6, the missile map
    g_MatchMapIndex = 3;
    g_HostSlot = 10;                // a member: no clock, only the flight and the contact
    User& l = *LocalUser();
    l.bodyWidth = 30;
    l.bodyHeight = 60;
    l.jumping = 0;
    l.visible = 1;
    const struct {
        uint8_t sent, saved;
        bool hurts;
    } cases[] = {
        {kActDashForward, 0, false},
        {0, kActDashForward, true},
        {0, 0, true},
    };
    for (const auto& c : cases) {
        g_ThrowingStars.Clear();
        g_ThrowingStars.records[0] = FallingObject{static_cast<int16_t>(l.x), static_cast<int16_t>(l.y - 30), 0, 0, 0, 0, 1};
        l.hp = 1000;
        l.previousActionState = c.sent;
        l.savedActionState = c.saved;
        g_ThrowingStars.MissileModeStep();
        EXPECT_EQ(l.hp < 1000, c.hurts) << int(c.sent) << "/" << int(c.saved);
    }
}

// Both ways into the waiting room put the player in a room and close the
// daily event offer; another popup stays where it is.
TEST_F(BattleRoom, EnteringTheWaitingRoomMarksTheRoomAndClosesTheDailyOffer) {
    CreateUiState();
    for (const bool guest : {false, true})
        for (const int popup : {int{kPopupDailyEvent}, int{kPopupNickname}}) {
            g_RoomLobby.place = kPlaceLobby;
            g_pUiState->infoPopupKind = static_cast<int8_t>(popup);
            g_pUiState->infoPopupOpen = 1;
            if (guest) EnterWaitingRoomAsGuest(kLocal, 0);
            else EnterWaitingRoom(kPracticeRoomKind, 1, kLocal, 0, 0);
            EXPECT_EQ(g_RoomLobby.place, kPlaceRoom) << guest;
            EXPECT_EQ(g_RoomLobby.previousPlace, kPlaceLobby) << guest;
            EXPECT_EQ(g_pUiState->infoPopupOpen, popup == kPopupDailyEvent ? 0 : 1) << guest << " " << popup;
        }
}

TEST_F(MatchRules, LoadingWalksItsPhasesWithTheGapBeforeRequest93) {
    g_RoomNumber = 0;
    g_RoomList[0].InitForKind(kPracticeRoomKind);
    g_MatchMapIndex = 0;
    g_LoadingPhase = 0;
    GAME_SUN = kStateMatchLoading;
    RunMatchLoadingScreen();
    EXPECT_EQ(g_LoadingPhase, -10);
    const uint32_t loadedAt = g_pGame->matchLoadTime;
    clock.Advance(100);
    RunMatchLoadingScreen();  // waits for the peer addresses; nothing loads again
    EXPECT_EQ(g_pGame->matchLoadTime, loadedAt);
    g_LoadingPhase = -2;
    g_RoomPeerConnect = 1;
    RunMatchLoadingScreen();
    EXPECT_EQ(g_LoadingPhase, -2);
    g_RoomPeerConnect = 0;
    RunMatchLoadingScreen();
    EXPECT_EQ(g_LoadingPhase, -3);
    clock.Advance(2999);
    RunMatchLoadingScreen();
    EXPECT_EQ(g_LoadingPhase, -3);
    clock.Advance(1);
    RunMatchLoadingScreen();
    EXPECT_EQ(g_LoadingPhase, -4);
    EXPECT_EQ(Requests(), (std::vector<std::vector<uint8_t>>{{7}, {65}, {93}}));
}

TEST_F(MatchRules, LoadingEmptiesTheFieldWaitingRoomAndBattleLogsOnly) {
    for (int id = 0; id < kChatLogCount; ++id) GetChatLog(static_cast<ChatLogId>(id)).AddLine("hi", -1, 0, 0);
    g_RoomNumber = 0;
    g_RoomList[0].InitForKind(kPracticeRoomKind);
    LoadMatchResources(0);
    for (int id = 0; id < kChatLogCount; ++id) {
        const bool emptied = id <= static_cast<int>(ChatLogId::kRoomMatch);
        EXPECT_EQ(GetChatLog(static_cast<ChatLogId>(id)).LineCount(), emptied ? 0 : 1) << id;
    }
    ClearAllChatLogs();
}

TEST_F(MatchRules, LoadingResetsWhatEveryMatchStartsFrom) {
    g_RoomNumber = 0;
    g_RoomList[0].InitForKind(kPracticeRoomKind);
    g_Ball.lastSender = 7;
    for (uint8_t& flag : MatchSlotAvailable) flag = 0;
    g_Room.entryHeight = 0;
    g_Room.firstCharacters[0] = 3;
    g_Room.secondCharacters[0] = 5;
    LoadMatchResources(0);
    EXPECT_EQ(g_Ball.lastSender, -1);
    for (const uint8_t flag : MatchSlotAvailable) EXPECT_EQ(flag, 1);  // every page's items may be used again
    EXPECT_EQ(g_Room.entryHeight, 390);
    EXPECT_EQ(g_pGame->roomCharacters[0], 3);
    EXPECT_EQ(g_pGame->roomCharacters[1], 5);
}

// The monster modes (category 7, or a monster-hunt map) place the enemies of
// the room placement file (the sample's, in "ZoneData.ark"); other rooms
// leave the enemy slots alone.
TEST_F(MatchRules, MonsterRoomsPlaceTheEnemiesOfTheRoomPlacementFile) {
    std::vector<uint8_t> file;
    ASSERT_TRUE(LoadMemberOrFile(kRoomPlacementPath, kRoomPlacementName, kDataFolder, kZoneDataArchive, file));
    std::array<EnemySpawn, kPlacementSpawnCount> spawns;
    for (EnemySpawn& spawn : spawns) spawn.type = -1;
    ASSERT_EQ(ParseEnemySpawnFile(file, kRoomPlacementName, spawns), PlacementRead::kRead);
    const auto first = std::find_if(spawns.begin(), spawns.end(), [](const EnemySpawn& e) { return e.type != -1; });
    const auto empty = std::find_if(spawns.begin(), spawns.end(), [](const EnemySpawn& e) { return e.type == -1; });
    ASSERT_NE(first, spawns.end());
    ASSERT_NE(empty, spawns.end());
    const EnemySpawn expected = *first;
    const int placedSlot = static_cast<int>(first - spawns.begin()), straySlot = static_cast<int>(empty - spawns.begin());

    std::vector<EnemyRecord> records;
    std::set<int> types;
    for (const EnemySpawn& spawn : spawns)
        if (spawn.type != -1 && types.insert(spawn.type).second) {
            EnemyRecord record;
            record.base.INDEX = spawn.type;
            record.base.SPRITE_INDEX = 1;
            records.push_back(record);
        }
    std::string text;
    ASSERT_TRUE(EnemyTableText(records, text));
    EnemyTable table;
    table.ParseText(text, true);
    LendEnemyTable(&table);
    CreateEnemySlots();
    MessageBoxRecorder boxes;  // the monster maps' tiles are not in the sample
    const struct {
        int category, map;
        bool places;
    } cases[] = {{kCategoryMonsters, 0, true}, {kCategoryModes, 2, true}, {kCategoryPractice, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        g_RoomList[3].category = static_cast<int8_t>(c.category);
        Enemy& stray = *EnemySlot(straySlot);
        stray.lifeState = kEnemyAlive;
        EnemySlot(placedSlot)->lifeState = kEnemyFree;
        LoadMatchResources(c.map);
        EXPECT_EQ(stray.lifeState, c.places ? kEnemyFree : kEnemyAlive);
        const Enemy& placed = *EnemySlot(placedSlot);
        EXPECT_EQ(placed.lifeState, c.places ? kEnemyAlive : kEnemyFree);
        if (c.places) {
            EXPECT_EQ(placed.type, expected.type);
            EXPECT_EQ(placed.x, expected.x);
            EXPECT_EQ(placed.y, expected.y);
        }
    }
}

TEST_F(BattleRoom, TheBannerLeavesTheLobbysQuizFilterAndMarksTheArcadesReturn) {
    StartBattleRoom();
    g_LobbyQuizFlag = 1;
    g_ArcadeReturnPending = 0;
    g_MatchEnded = 1;
    g_MatchEndTime = clock.now;
    GAME_SUN = kStateMatchEnd;
    clock.Advance(kBannerMs - 1);
    UpdateMatchEndScreen();
    EXPECT_EQ(g_LobbyQuizFlag, 1);
    clock.Advance(1);
    UpdateMatchEndScreen();
    EXPECT_EQ(GAME_SUN, kStateWaitingRoom);
    EXPECT_EQ(g_LobbyQuizFlag, 0);
    EXPECT_EQ(g_ArcadeReturnPending, 1);
}

TEST_F(BattleRoom, MatchStatsKeepTheNextLevelsThreshold) {
    if (LevelTable::Global().Count() == 0) LevelTable::Build(65);
    User& me = *LocalUser();
    for (const int level : {5, 64, 65}) {
        SCOPED_TRACE(level);
        me.level = static_cast<int8_t>(level);
        me.resultExpNext = -1;
        ResetMatchStats(kLocal);
        EXPECT_EQ(me.resultExpNext, GetExpForLevel(level == 65 ? 65 : level + 1));
    }
}

// The practice arena of variant 1 has three spectators standing on its map;
// the other variants have none.
TEST_F(MatchRules, ThePracticeArenaOfVariantOneDrawsItsSpectators) {
    g_RoomList[3].InitForKind(kPracticeRoomKind);
    for (int i = 0; i < 3; ++i) {
        const std::vector<uint16_t> pixels(size_t(8) * 8, static_cast<uint16_t>(0x1111 * (i + 1)));
        g_RoomMarkSprite.SetFrame(200 + i, 8, 8, pixels.data());
        AniRecord still;
        still.slots.push_back(AniSlot{200 + i, 0, 0, 0, 5});
        ASSERT_TRUE(g_SpectatorAnis[i].LoadFromMemory("Npc.ani", "Npc.ani", 21, BuildAniFile("Npc.ani", 21, {still})));
    }
    CreatePage(1, 800, 600);
    g_RoomMap.SetSize(50, 30);
    const int points[3][2] = {{94, 694}, {1013, 673}, {1318, 568}};
    bool inSight[3] = {};
    for (int variant : {0, 1})
        for (const auto& [cameraX, cameraY] : {std::pair{0, 400}, std::pair{700, 300}}) {  // each spectator in sight once
            SCOPED_TRACE(variant);
            g_RoomList[3].variant = static_cast<int8_t>(variant);
            g_RoomMap.SetCamera(cameraX, cameraY);
            for (Ani& a : g_SpectatorAnis) a.Reset();
            FetchPagePointer(1);
            ClearPage(1, 0);
            DrawMatch(g_Room);
            for (int i = 0; i < 3; ++i) {
                const int x = points[i][0] - GetMapViewX() + 2, y = points[i][1] - GetMapViewY() + 2;
                if (x < 0 || x >= 800 || y < 0 || y >= 600) continue;
                inSight[i] = true;
                EXPECT_EQ(ReadPixel(x, y) == g_RoomMarkSprite.GetFrame(200 + i)->pixels[0], variant == 1) << i;
            }
            for (const Ani& a : g_SpectatorAnis) EXPECT_EQ(a.Tick(), variant == 1 ? 1 : 0);  // stepped as drawn
        }
    EXPECT_TRUE(inSight[0] && inSight[1] && inSight[2]);
    for (Ani& a : g_SpectatorAnis) a.Clear();
    g_RoomMarkSprite.Release();
}

// Every 401 drawn steps one empty line of the current chat tab's type moves the battle log on.
TEST_F(MatchRules, AnEmptyLineJoinsTheBattleLogEvery401Steps) {
    ClearAllChatLogs();
    g_ChatTab = kChatParty;
    const ChatLog& battle = GetChatLog(ChatLogId::kRoomMatch);
    auto drawsUntilALine = [&] {
        const int before = battle.LineCount();
        for (int n = 1; n <= 500; ++n) {
            DrawMatchScreen();
            if (battle.LineCount() != before) return n;
        }
        return -1;
    };
    ASSERT_GT(drawsUntilALine(), 0);
    EXPECT_EQ(drawsUntilALine(), 401);
    EXPECT_EQ(drawsUntilALine(), 401);
    const ChatLine& line = battle.Line(battle.LineCount() - 1);
    EXPECT_EQ(line.text, "");
    EXPECT_EQ(line.colour, 0x7AE8F6u);  // the party's colour
    EXPECT_EQ(GetChatLog(ChatLogId::kParty).LineCount(), 3);
    g_ChatTab = 0;
    ClearAllChatLogs();
}

// With the chat line open the match shows the current tab's button; holding
// the button opens the tab list, and letting go over a row picks its tab.
// With TB_SHOT_DIR set the open list is left there as a screenshot.
TEST_F(MatchRules, TheOpenChatLineShowsTheTabListOfTheMatch) {
    g_ChatTab = 0;
    g_ChatTabListOpen = 0;
    g_MouseX = 20;
    g_MouseY = 470;
    g_MouseDown = 1;
    g_pGame->inputDisabled = 0;
    DrawMatchScreen();
    EXPECT_EQ(g_ChatTabListOpen, 0) << "no chat line, no tab controls";
    g_pGame->inputDisabled = 1;
    DrawMatchScreen();
    EXPECT_EQ(g_ChatTabListOpen, 1);
    DrawMatchScreen();
    if (const char* dir = std::getenv("TB_SHOT_DIR")) {
        setenv("XDG_DESKTOP_DIR", dir, 1);
        clock.Advance(100000);  // past the screenshot's own interval
        SaveScreenshot();
    }
    g_MouseY = 350;
    g_MouseDown = 0;
    DrawMatchScreen();
    EXPECT_EQ(g_ChatTabListOpen, 0);
    EXPECT_EQ(g_ChatTab, 5);
    g_ChatTab = 0;
    g_pGame->inputDisabled = 0;
}

}  // namespace
