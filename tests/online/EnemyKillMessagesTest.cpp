// Game-server messages 65 (enemy kills), 64 (mission results), 113 (a boss
// comes in) and 114 (an enemy comes in, an enemy's drops), their bytes written
// by hand from the message tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemyFixture.h"
#include "enemies/MissionInstall.h"
#include "enemies/MissionResult.h"
#include "enemies/MissionState.h"
#include "enemies/SlowMotion.h"
#include "messages/ChatLog.h"
#include "net/Send.h"
#include "support/SendRecorder.h"
#include "online/place/RewardRequests.h"
#include "online/road/GameDispatcher.h"
#include "player/LevelTable.h"
#include "support/ManualClock.h"
#include "support/MissionReset.h"
#include "support/QuestProbe.h"
#include "world/ArenaBoards.h"
#include "support/WorldResets.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kKiller = 7;

class EnemyKillMessagesTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        if (LevelTable::Global().Count() == 0) LevelTable::Build(65);
        ResetMissionRun();
        ResetGameDispatchCounts();
        ClearAllChatLogs();
        GetChatLog(ChatLogId::kField).SetArea(0, 0, 800, 200, 15);  // wide: one line a message
        AddEnemy(kOrdinary, [](EnemyRecord&, EnemyBase& b) { b.HP = 700; });
        AddEnemy(kKing, [](EnemyRecord&, EnemyBase& b) { b.HP = 5000; });
        AddZone(kStage, [](ZoneRecord&, ZoneBase& b) {
            b.MISSIONZONE = 1;
            b.MISSION_TYPE = 4;
            b.GROUP_MISSION = 23;  // group 2, stage 3
            b.NAVI_WORLD = 4;
        });
        for (const int row : {0, kKiller}) {
            Row(row).accountId = "u" + std::to_string(row);
            Row(row).exp = 0;
            Row(row).level = 1;
        }
        Row(kKiller).present = 1;
        g_PartyList.AddUser("u0", "n", 0);
        g_PartyList.AddUser("u7", "n", kKiller);
    }
    void TearDown() override {
        ResetMissionRun();
        EnemyTest::TearDown();
    }

    static constexpr int kKing = 100;
    static constexpr int kStage = 502;
    static constexpr int kArcadeStage = 503;
    // a mission of type 1 (the arcade's)
    void AddArcadeStage() {
        AddZone(kArcadeStage, [](ZoneRecord&, ZoneBase& b) {
            b.MISSIONZONE = 1;
            b.MISSION_TYPE = 1;
            b.NAVI_WORLD = 4;
        });
    }

    static void Send(const Bytes& message) { DispatchGameMessage(message); }
    static uint32_t Refused() { return GetGameDispatchCounts().undecodable; }
    static std::vector<std::string> FieldLines() {
        std::vector<std::string> lines;
        const ChatLog& log = GetChatLog(ChatLogId::kField);
        for (int i = 0; i < log.LineCount(); ++i) lines.push_back(plat::Cp949ToUtf8(log.Line(i).text));
        return lines;
    }
    static Bytes Exp(int64_t exp) {
        Bytes b;
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(exp) >> (8 * i)));
        return b;
    }
    static Bytes Cat(std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    }
    static void ExpectAlive(const Enemy& e) {
        EXPECT_EQ(e.lifeState, kEnemyAlive);
        EXPECT_EQ(e.deathStarted, 0);
        EXPECT_GT(e.hp, 0);
    }
    // What both forms of the dying state set; the full form holds its fields too.
    static void ExpectDying(const Enemy& e, bool full) {
        EXPECT_EQ(e.lifeState, kEnemyDying);
        EXPECT_EQ(e.vy, 1);
        EXPECT_EQ(e.vyTick, 0);
        EXPECT_EQ(e.hp, 0);
        EXPECT_EQ(e.moveState, kMoveDying);
        EXPECT_EQ(e.deathStarted, 1);
        if (full) {
            EXPECT_EQ(e.busyTimer, 30000);
            EXPECT_EQ(e.sentMoveState, kMoveDying);
            EXPECT_EQ(e.stateAfterHitStop, kMoveDying);
        } else {
            EXPECT_EQ(e.busyTimer, 0);
            EXPECT_EQ(e.sentMoveState, 0);
            EXPECT_EQ(e.stateAfterHitStop, 0);
        }
    }
};

TEST_F(EnemyKillMessagesTest, AFieldKillEndsTheEnemyAndRaisesTheLocalKillersExperience) {
    Row(0).zone = kFieldZone;
    Enemy& e = Spawned(3, kOrdinary);
    const int64_t exp = GetExpForLevel(12);
    // sub 2: user 0, experience, gain 25, slot 3
    Send(Cat({{65, 2, 0, 0}, Exp(exp), {25, 0, 3, 0}}));
    EXPECT_EQ(Row(0).exp, exp);
    EXPECT_EQ(Row(0).level, 12);
    ExpectDying(e, true);
    EXPECT_EQ(FieldLines(), std::vector<std::string>{"경험치 25 이 상승했습니다"});
}

TEST_F(EnemyKillMessagesTest, AFieldKillElsewhereOrWithoutGainChangesLess) {
    const int64_t exp = GetExpForLevel(12);
    // in a mission zone only the killer's experience changes: the enemy lives on here
    Enemy& e = Spawned(3, kOrdinary);
    Send(Cat({{65, 2, 7, 0}, Exp(exp), {25, 0, 3, 0}}));
    EXPECT_EQ(Row(kKiller).exp, exp);
    EXPECT_EQ(Row(kKiller).level, 1);
    ExpectAlive(e);
    // a gain of 0 (or below as a signed value) neither levels nor tells
    Row(0).zone = kFieldZone;
    Send(Cat({{65, 2, 0, 0}, Exp(exp), {0xFF, 0xFF, 3, 0}}));
    EXPECT_EQ(Row(0).exp, exp);
    EXPECT_EQ(Row(0).level, 1);
    ExpectDying(e, true);
    EXPECT_TRUE(FieldLines().empty());
    // slot 50 and a user past the table
    Send(Cat({{65, 2, 0, 0}, Exp(1), {25, 0, 50, 0}}));
    EXPECT_EQ(Row(0).exp, 1);
    Send(Cat({{65, 2, 0x9B, 0x01}, Exp(1), {25, 0, 3, 0}}));  // user 411
    EXPECT_EQ(Refused(), 1u);
}

TEST_F(EnemyKillMessagesTest, AMissionKillReadsDropEntriesOfOneAndElevenBytes) {
    Enemy& e = Spawned(4, kOrdinary);
    Enemy& other = Spawned(5, kOrdinary);
    g_MissionScores[kKiller].exp = 100;
    // sub 3: user 7, experience 900, gain 40, slot 4; drop 0 absent (1 byte),
    // drop 1 at (300, 500) item 12 speed (3, -6) (11 bytes), drop 2 absent
    Send(Cat({{65, 3, 7, 0},
              Exp(900),
              {40, 0, 4, 0},
              {0},
              {1, 0x2C, 0x01, 0xF4, 0x01, 12, 0, 3, 0, 0xFA, 0xFF},
              {0}}));
    EXPECT_EQ(Refused(), 0u);
    EXPECT_EQ(Row(kKiller).exp, 900);
    EXPECT_EQ(g_MissionScores[kKiller].exp, 140u);
    ExpectDying(e, false);
    ExpectAlive(other);
    EXPECT_EQ(e.dropActive[0], 0);
    EXPECT_EQ(e.dropActive[2], 0);
    EXPECT_EQ(e.dropActive[1], 1);
    EXPECT_EQ(e.dropX[1], 300);
    EXPECT_EQ(e.dropY[1], 460) << "40 px above the given point";
    EXPECT_EQ(e.dropItem[1], 12);
    EXPECT_EQ(e.dropVx[1], 3);
    EXPECT_EQ(e.dropVy[1], -6);
    EXPECT_TRUE(FieldLines().empty()) << "another user's gain";
    // the local killer hears "experience 40 raised"
    Spawned(6, kOrdinary);
    Send(Cat({{65, 3, 0, 0}, Exp(GetExpForLevel(3)), {40, 0, 6, 0, 0, 0, 0}}));
    EXPECT_EQ(Row(0).level, 3);
    EXPECT_EQ(FieldLines(), std::vector<std::string>{"경험치 40이 상승했습니다"});
}

TEST_F(EnemyKillMessagesTest, AMissionKillOutsideThePartyOrCutShortChangesOnlyWhatItMay) {
    Enemy& e = Spawned(4, kOrdinary);
    e.dropActive[1] = 1;
    // a killer outside the party: the experience, nothing else, and no drop bytes are read
    Row(30).accountId = "stranger";
    Send(Cat({{65, 3, 30, 0}, Exp(500), {40, 0, 4, 0}}));
    EXPECT_EQ(Refused(), 0u);
    EXPECT_EQ(Row(30).exp, 500);
    EXPECT_EQ(g_MissionScores[30].exp, 0u);
    ExpectAlive(e);
    // a drop entry cut short: refused whole
    Send(Cat({{65, 3, 7, 0}, Exp(900), {40, 0, 4, 0}, {0, 1, 0x2C, 0x01}}));
    EXPECT_EQ(Refused(), 1u);
    EXPECT_EQ(Row(kKiller).exp, 0);
    ExpectAlive(e);
    EXPECT_EQ(e.dropActive[1], 1);
}

TEST_F(EnemyKillMessagesTest, AKingTakesEveryOtherLiveEnemyButKingsWithIt) {
    Row(0).zone = kStage;
    Enemy& king = Spawned(0, kKing, 600, 639, true);
    Enemy& second = Spawned(1, kKing, 700, 639, true);
    Enemy& a = Spawned(2, kOrdinary);
    Enemy& b = Spawned(9, kOrdinary);
    Send(Cat({{65, 3, 7, 0}, Exp(900), {40, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(Refused(), 0u);
    ExpectDying(king, false);
    ExpectDying(a, false);
    ExpectDying(b, false);
    ExpectAlive(second);
    EXPECT_EQ(g_KilledKingType, kKing);
    EXPECT_EQ(g_SlowMotion->stagedOn, 1);
    EXPECT_EQ(g_SlowMotion->stageEnd3, 5000u) << "the short staged slow motion outside mission type 1";
    EXPECT_EQ(g_Enemies[3]->lifeState, kEnemyFree) << "an empty slot stays empty";
}

TEST_F(EnemyKillMessagesTest, AKingOfMissionTypeOneOnlyZooms) {
    AddArcadeStage();
    Row(0).zone = kArcadeStage;
    Spawned(0, kKing, 600, 639, true);
    Enemy& a = Spawned(2, kOrdinary);
    Send(Cat({{65, 3, 7, 0}, Exp(900), {40, 0, 0, 0, 0, 0, 0}}));
    ExpectDying(a, false);
    EXPECT_EQ(g_KilledKingType, kKing);
    EXPECT_EQ(g_SlowMotion->stagedOn, 0);
}

// The reward request of a mission of type 1 names the enemy the last kill
// message ended (not -1), whichever kind of kill it was.
TEST_F(EnemyKillMessagesTest, TheMissionRewardRequestNamesTheLastKilledEnemy) {
    AddArcadeStage();
    Row(0).zone = kArcadeStage;
    g_LastKilledEnemyNumber = -1;
    Spawned(4, kOrdinary);
    Send(Cat({{65, 3, 7, 0}, Exp(900), {40, 0, 4, 0, 0, 0, 0}}));
    EXPECT_EQ(g_LastKilledEnemyNumber, kOrdinary);
    Spawned(3, kKing);
    Send({65, 5, 3, 0});
    EXPECT_EQ(g_LastKilledEnemyNumber, kKing);

    SendRecorder sent;
    ManualClock clock;
    SetGameServerLoggedIn(true);
    RewardRequests().Clear();
    RequestReward(0, 0);
    clock.Advance(1000);
    RewardRequests().UpdateFirst();
    SetGameServerLoggedIn(false);
    ASSERT_EQ(sent.Requests().size(), 1u);
    EXPECT_EQ(sent.Requests()[0].body, (Bytes{111, 5, kKing, 0, 0, 0}));
    RewardRequests().Clear();
    g_LastKilledEnemyNumber = -1;
}

TEST_F(EnemyKillMessagesTest, KillCountsAndTheTeamBoss) {
    // sub 4: user 7, slot 2, count 9; user 400 is ignored
    Send({65, 4, 7, 0, 2, 0, 9, 0});
    EXPECT_EQ(g_MissionScores[kKiller].koCount, 9);
    Send({65, 4, 0x90, 0x01, 2, 0, 5, 0});
    EXPECT_EQ(Refused(), 0u);
    // sub 5: slot 3 dies in full; slot 50 is ignored; other subs do nothing
    Enemy& e = Spawned(3, kOrdinary);
    Send({65, 5, 50, 0});
    ExpectAlive(e);
    Send({65, 5, 3, 0});
    ExpectDying(e, true);
    Send({65, 9, 3, 0});
    Send({65, 4, 7, 0});
    EXPECT_EQ(Refused(), 1u);
}

// In the two-team zone a boss's death shows on the board: side A's (slot 0)
// as state 45, the other's as 44, for three seconds; elsewhere nothing.
TEST_F(EnemyKillMessagesTest, ATeamBossDeathShowsOnTheBoardInItsZone) {
    struct Case {
        int zone, slot, picture;
    };
    for (const Case c : {Case{kTeamBattleZone, 0, 45}, Case{kTeamBattleZone, 1, 44}, Case{kFieldZone, 0, kNoBoardItem}}) {
        SCOPED_TRACE(testing::Message() << c.zone << " slot " << c.slot);
        ResetArenaBoards();
        Row(0).zone = static_cast<int16_t>(c.zone);
        Spawned(c.slot, kOrdinary);
        Send({65, 5, static_cast<uint8_t>(c.slot), 0});
        EXPECT_EQ(g_TeamBattleBoard.timedPicture, c.picture);
        if (c.picture != kNoBoardItem) {
            EXPECT_EQ(g_TeamBattleBoard.timedDuration, 3000u);
        }
    }
    ResetArenaBoards();
}

// The local player's field kill reports event 0 and its type's event; a
// party member's counted kill in a mission only the type's.
TEST_F(EnemyKillMessagesTest, KillsReportTheirQuestEvents) {
    AddEnemy(199, [](EnemyRecord&, EnemyBase& b) { b.HP = 700; });
    AddEnemy(18, [](EnemyRecord&, EnemyBase& b) { b.HP = 700; });
    AddZone(kStage + 10, [](ZoneRecord&, ZoneBase& b) { b.FIELD_MOP_ZONE = -1; });
    const struct {
        const char* name;
        int zone, slot, type;
        Bytes message;
        std::vector<int> events;
    } cases[] = {
        {"local field kill", kFieldZone, 3, 199, Cat({{65, 2, 0, 0}, Exp(5), {0, 0, 3, 0}}), {0, 1}},
        {"a type without an event", kFieldZone, 3, kOrdinary, Cat({{65, 2, 0, 0}, Exp(5), {0, 0, 3, 0}}), {0}},
        {"another's field kill", kFieldZone, 3, 199, Cat({{65, 2, 7, 0}, Exp(5), {0, 0, 3, 0}}), {}},
        {"a mission zone", kStage, 3, 199, Cat({{65, 2, 0, 0}, Exp(5), {0, 0, 3, 0}}), {}},
        {"a party member's count", kStage + 10, 4, 18, {65, 4, 7, 0, 4, 0, 1, 0}, {53}},
        {"a count outside the party", kStage + 10, 4, 18, {65, 4, 9, 0, 4, 0, 1, 0}, {}},
    };
    SendRecorder sent;
    QuestProbe quests(sent);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = quests.Events().size();
        Row(0).zone = static_cast<int16_t>(c.zone);
        Spawned(c.slot, c.type);
        Send(c.message);
        const std::vector<int> all = quests.Events();
        EXPECT_EQ(std::vector<int>(all.begin() + static_cast<long>(before), all.end()), c.events);
    }
}

TEST_F(EnemyKillMessagesTest, AClearShowsTheBoardWithItsRewardsAndMarksTheStage) {
    Row(0).zone = kStage;
    Row(0).exp = 10;
    g_MissionScores[0].exp = 100;
    g_MissionScores[0].money = 3;
    GAME_SUN = kStateTraining;
    const int64_t exp = GetExpForLevel(8);
    // result 1: user 0, experience, money 77, clear exp 0, time bonus 0, clear Tubo 5, bonus Tubo 2
    Send(Cat({{64, 1, 0, 0}, Exp(exp), Exp(77), {0, 0, 0, 0, 5, 0, 2, 0}}));
    EXPECT_EQ(Refused(), 0u);
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_EQ(Row(0).exp, exp);
    EXPECT_EQ(Row(0).level, 8);
    EXPECT_EQ(Row(0).money, 77);
    EXPECT_EQ(g_MissionScores[0].exp, 100u);
    EXPECT_EQ(g_MissionScores[0].money, 10);
    EXPECT_EQ(g_MissionBoardOn, 1);
    EXPECT_EQ(g_MissionFailed, 0);
    EXPECT_EQ(g_MissionResultBoard->showing, 1);
    EXPECT_EQ(g_SlowMotion->stagedOn, 1);
    EXPECT_EQ(Row(0).dungeonStages[2][3], 1);
    EXPECT_EQ(FieldLines(), std::vector<std::string>{"클리어 투보 5 을 획득했습니다"});
    // every line, in order, for a killer with all three
    ClearAllChatLogs();
    GetChatLog(ChatLogId::kField).SetArea(0, 0, 800, 200, 15);
    Send(Cat({{64, 1, 0, 0}, Exp(exp), Exp(77), {30, 0, 20, 0, 5, 0, 0, 0}}));
    EXPECT_EQ(g_MissionScores[0].timeBonus, 20);
    EXPECT_EQ(FieldLines(), (std::vector<std::string>{"클리어 경험치 30 상승했습니다", "클리어 투보 5 을 획득했습니다",
                                                      "타임 어택 보너스 경험치 20 상승했습니다"}));
}

TEST_F(EnemyKillMessagesTest, FailureOtherZonesAndBadUsers) {
    // outside a mission zone nothing changes
    Row(0).zone = kFieldZone;
    Send(Cat({{64, 1, 0, 0}, Exp(999), Exp(77), {30, 0, 20, 0, 5, 0, 0, 0}}));
    Send({64, 0});
    EXPECT_EQ(Row(0).exp, 0);
    EXPECT_EQ(g_MissionBoardOn, 0);
    // a negative user stamps the end and goes back to the zone, nothing more
    Row(0).zone = kStage;
    GAME_SUN = kStateTraining;
    Send({64, 1, 0xFF, 0xFF});
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_EQ(g_MissionBoardOn, 0);
    // user 411 is refused
    Send(Cat({{64, 1, 0x9B, 0x01}, Exp(999), Exp(77), {30, 0, 20, 0, 5, 0, 0, 0}}));
    EXPECT_EQ(Refused(), 1u);
    EXPECT_EQ(g_MissionBoardOn, 0);
    // result 0: the failure panel
    Row(0).exp = GetExpForLevel(5);
    Send({64, 0});
    EXPECT_EQ(Row(0).level, 5);
    EXPECT_EQ(g_MissionBoardOn, 1);
    EXPECT_EQ(g_MissionFailed, 1);
    EXPECT_EQ(g_MissionResultBoard->showing, 0);
    EXPECT_EQ(g_MissionResultBoard->phase, 256);
}

TEST_F(EnemyKillMessagesTest, ABossComesIntoAPlacedSlotWithItsTag) {
    g_EnemySpawns[6] = EnemySpawn{kKing, 640, 639, 0, 1};
    g_EnemySpawns[7] = EnemySpawn{-1, 0, 0, 0, 0};
    testing::internal::CaptureStderr();
    Send({113, 44, 0, 6, 0, 9, 9});  // tag 44, slot 6
    Send({113, 45, 0, 7, 0, 9, 9});  // slot 7 is not placed
    Send({113, 45, 0, 50, 0, 9, 9});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("보스 생성 : 100, 6"), std::string::npos) << log;
    const Enemy& boss = *g_Enemies[6];
    EXPECT_EQ(boss.lifeState, kEnemyAlive);
    EXPECT_EQ(boss.type, kKing);
    EXPECT_EQ(boss.x, 640);
    EXPECT_EQ(boss.hp, Spawned(8, kKing, 0, 639, true).hp) << "the record's HP";
    EXPECT_EQ(boss.reportTag, 44);
    EXPECT_EQ(g_Enemies[7]->lifeState, kEnemyFree);
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(EnemyKillMessagesTest, AnEnemyComesInAtItsPlaceInTheRightZoneOnly) {
    g_EnemySpawns[2] = EnemySpawn{kOrdinary, 300, 639, 0, 0};
    // sub 1: tag 9, slot 2, flag, x 420, y 600, HP, zone 500 (the local one)
    const auto comesIn = [](uint8_t flag, uint8_t hpLow, uint8_t hpHigh, uint8_t zoneLow) {
        return Bytes{114, 1, 9, 0, 2, 0, flag, 0xA4, 0x01, 0x58, 0x02, hpLow, hpHigh, 0, 0, zoneLow, 0x01};
    };
    Send(comesIn(0, 0x4F, 0x07, 0xF4));  // spawn flag 0
    Send(comesIn(1, 0x4F, 0x07, 0xF5));  // zone 501: left meanwhile
    EXPECT_EQ(g_Enemies[2]->lifeState, kEnemyFree);
    const int recordHp = Spawned(8, kOrdinary).hp;
    Send(comesIn(1, 0x4F, 0x07, 0xF4));  // HP 1871 keeps the record's
    Enemy& e = *g_Enemies[2];
    EXPECT_EQ(e.lifeState, kEnemyAlive);
    EXPECT_EQ(e.reportTag, 9);
    EXPECT_EQ(e.x, 420);
    EXPECT_EQ(e.y, 600);
    EXPECT_EQ(e.hp, recordHp);
    EXPECT_EQ(e.hpMax, recordHp);
    Send(comesIn(1, 0x2C, 0x01, 0xF4));  // HP 300
    EXPECT_EQ(e.hp, 300);
    EXPECT_EQ(e.hpMax, 300);
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(EnemyKillMessagesTest, AnEnemysDropsAreSetOrClearedWhole) {
    Enemy& e = Spawned(3, kOrdinary);
    // sub 2: slot 3; item slot 1 at (200, 330) item 15; the others absent
    Send({114, 2, 3, 0, 0, 1, 0xC8, 0, 0x4A, 0x01, 15, 0, 0});
    EXPECT_EQ(e.dropActive[0], 0);
    EXPECT_EQ(e.dropActive[1], 1);
    EXPECT_EQ(e.dropX[1], 200);
    EXPECT_EQ(e.dropY[1], 330);
    EXPECT_EQ(e.dropItem[1], 15);
    EXPECT_EQ(e.dropActive[2], 0);
    // all three absent: 5 bytes after the sub, every flag cleared
    Send({114, 2, 3, 0, 0, 0, 0});
    EXPECT_EQ(e.dropActive[1], 0);
    // a present flag of 7 is stored as 1
    Send({114, 2, 3, 0, 7, 1, 0, 2, 0, 3, 0, 0, 0});
    EXPECT_EQ(e.dropActive[0], 1);
    EXPECT_EQ(Refused(), 0u);
    // slot 50 is read and ignored; a cut entry is refused
    Send({114, 2, 50, 0, 0, 0, 0});
    Send({114, 2, 3, 0, 0, 1, 0xC8});
    EXPECT_EQ(Refused(), 1u);
    EXPECT_EQ(e.dropActive[0], 1);
}

}  // namespace
