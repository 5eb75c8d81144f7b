// The game server's ranking page, arenas, tournament and war's end, byte for
// byte: the pages it ranks, the arenas' entries and battles, the bracket's
// byes and bouts, and the castles that fall when a war ends.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "servers/Arenas.h"
#include "servers/Rankings.h"
#include "servers/TournamentDesk.h"
#include "servers/WarFront.h"
#include "servers/tool/LocalServers.h"

namespace {

using namespace wire;

// A page's ranked rows: rank and first text, in order.
std::vector<std::pair<uint32_t, std::string>> Ranked(const Bytes& page) {
    Reader r(page);
    r.U8();
    const int8_t kind = r.I8();
    r.U32();
    std::vector<std::pair<uint32_t, std::string>> out;
    for (int i = 0; i < kRankingPageRows; ++i) {
        const uint32_t rank = r.U32();
        std::string first;
        if (kind == kGuildRankingKind) {
            // the guild, its members, the name beside it
            const std::string guild = r.Str16();
            const uint32_t members = r.U32();
            const std::string named = r.Str16();
            r.U32();
            r.U32();
            r.U32();
            first = guild + "/" + std::to_string(members) + "/" + named;
        } else {
            first = r.Str16();
            r.Str16();
            r.U64();
            r.U32();
            r.U32();
            r.U8();
        }
        if (rank != 0xFFFFFFFF) out.emplace_back(rank, first);
    }
    EXPECT_FALSE(r.failed());
    return out;
}

TEST(RankingDesk, PagesRankTheConnectedByScoreAndTheOwnRankFindsItsPage) {
    std::vector<RankedPlayer> players;
    for (int i = 0; i < 20; ++i)
        players.push_back({"p" + std::to_string(i), i < 3 ? "Keep" : i < 5 ? "Wood" : "", uint64_t(100 * i), 0, 0, 5,
                           i == 2});
    using Rows = std::vector<std::pair<uint32_t, std::string>>;
    // the best first; the second page from rank 18 holds the last three
    EXPECT_EQ(Ranked(RankingPage(3, 1, players))[0], (std::pair<uint32_t, std::string>{1, "p19"}));
    EXPECT_EQ(Ranked(RankingPage(3, 18, players)), (Rows{{18, "p2"}, {19, "p1"}, {20, "p0"}}));
    // the own rank of p1 (19th) is on the page from 18
    const auto own = AnswerRanking(Writer().U8(88).I8(3), players, "p1");
    ASSERT_TRUE(own);
    Reader r(*own);
    r.U8();
    r.I8();
    EXPECT_EQ(r.U32(), 18u);
    // guilds: Wood (300 + 400) before Keep (0 + 100 + 200), each with its
    // members and its master (Keep's p2, not its first member) or, with none
    // known, its first member
    EXPECT_EQ(Ranked(RankingPage(kGuildRankingKind, 1, players)), (Rows{{1, "Wood/2/p3"}, {2, "Keep/3/p2"}}));
    EXPECT_FALSE(AnswerRanking(Writer().U8(15).I8(3), players, "p1"));
}

// Closed for its night's upkeep, the ranking answers both page requests with
// kind -1 alone; other requests are not the ranking's.
TEST(RankingDesk, AClosedRankingAnswersEveryPageWithItsNoticeAlone) {
    for (const Bytes& ask : {Bytes(Writer().U8(14).I8(3).U32(18)), Bytes(Writer().U8(88).I8(4))}) {
        const auto closed = AnswerClosedRanking(ask);
        ASSERT_TRUE(closed);
        EXPECT_EQ(Hex(*closed), "16" "ff");
    }
    EXPECT_FALSE(AnswerClosedRanking(Writer().U8(15).I8(3)));
    EXPECT_FALSE(AnswerClosedRanking(Bytes{}));
}

TEST(ArenaRunDesk, EntriesTakeTheSidesInTurnAndABattleRunsItsPhasesToTheWayBack) {
    ArenaRun colosseum(ArenaRun::Kind::kColosseum, 27, 199);
    EXPECT_EQ(Hex(colosseum.Entry(0)), "6f" "04" "00" "00" "00" "00");
    EXPECT_EQ(Hex(colosseum.Entry(1)), "6f" "04" "01" "00" "00" "00");
    EXPECT_TRUE(colosseum.Begin());
    EXPECT_FALSE(colosseum.Begin());
    std::vector<std::string> steps;
    std::string result;
    const auto step = [&] {
        const ArenaRun::Step s = colosseum.Next({0, 1});
        for (const Bytes& m : s.messages) {
            steps.push_back(Hex(m).substr(0, 10));
            if (steps.back() == "7a02000400") result = Hex(m);
        }
        return s.last;
    };
    step();
    step();
    EXPECT_FALSE(colosseum.KnockOut(1)) << "before the battle runs";
    step();
    // user 1 (side B) knocks out twice and user 0 (side A) once, each heard on
    // the counters; a killer with no side counts nothing
    ASSERT_TRUE(colosseum.KnockOut(1));
    const auto second = colosseum.KnockOut(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(Hex(*second), "7a020b0002");
    const auto third = colosseum.KnockOut(0);
    ASSERT_TRUE(third);
    EXPECT_EQ(Hex(*third), "7a020b0102");
    EXPECT_FALSE(colosseum.KnockOut(7));
    while (!step()) {
    }
    // phase 0, 1, 2 (with the bosses, and two reward notices), the counters,
    // the last counters and phase 3, phase 4 (the result), phase 5
    EXPECT_EQ(steps, (std::vector<std::string>{"7a02000000", "7a02000100", "7a02000200", "7a020c", "7a020c",
                                               "7a020b0102", "7a020b0102", "7a02000300", "7a02000400",
                                               "7a02000500"}));
    // side B won; each row's knock-outs, their Tubo (100 each), the score and
    // the winners' bonus; the next row holds nobody
    EXPECT_EQ(result.substr(0, 72), "7a02000400" "01" "ffffffffffffffff" "00"
                                    "0000" "0100" "6400" "01" "00"
                                    "0100" "0200" "c800" "02" "01"
                                    "01" "ffff" "ffff");
    EXPECT_FALSE(colosseum.Running());
    EXPECT_FALSE(colosseum.KnockOut(1)) << "after the battle";

    ArenaRun sky(ArenaRun::Kind::kSky);
    EXPECT_EQ(Hex(sky.Entry(3)), "6f" "06" "00" "00" "00" "00" "ffffffffffffffffff");
    sky.Begin();
    sky.Next({3});
    sky.Next({3});  // the items take off
    const Bytes pick = Writer().U8(69).U8(4);
    EXPECT_FALSE(sky.PickUp(3, pick)) << "before the battle runs";
    sky.Next({3});
    const auto taken = sky.PickUp(3, pick);
    ASSERT_TRUE(taken);
    EXPECT_EQ(Hex(*taken), "7a" "01" "0d" "0300" "04" "04" "00");
    EXPECT_FALSE(sky.PickUp(3, pick)) << "gone";
    ASSERT_TRUE(sky.PickUp(3, Writer().U8(69).U8(5)));
    EXPECT_FALSE(sky.PickUp(3, Writer().U8(69).U8(6))) << "both slots full";
    // SPACE uses slot 0's item (kind 4): its effect on user 3; the slot is free again
    EXPECT_FALSE(sky.Use(3, Writer().U8(36).U8(2).U8(0).U8(5))) << "not the kind held there";
    EXPECT_FALSE(sky.Use(2, Writer().U8(36).U8(2).U8(0).U8(4))) << "not the user's";
    const auto used = sky.Use(3, Writer().U8(36).U8(2).U8(0).U8(4));
    ASSERT_TRUE(used);
    EXPECT_EQ(Hex(*used), "31" "0b" "0300" "04");
    EXPECT_FALSE(sky.Use(3, Writer().U8(36).U8(2).U8(0).U8(4))) << "used up";
    const auto again = sky.PickUp(3, Writer().U8(69).U8(6));
    ASSERT_TRUE(again);
    EXPECT_EQ(Hex(*again).substr(Hex(*again).size() - 2), "00") << "into the freed slot 0";
}

// Each reward request of a colosseum fighter while the battle runs fills its
// first free item slot with the next kind (118 code 2: user, 0, kind, slot);
// SPACE uses it as in the sky arena.
TEST(ArenaRunDesk, TheColosseumsRewardRequestsFillAFightersTwoItemSlots) {
    ArenaRun colosseum(ArenaRun::Kind::kColosseum, 27, 199);
    const Bytes ask = Padded(FromHex("6f02"));
    colosseum.Entry(2);
    colosseum.Begin();
    colosseum.Next({2});
    colosseum.Next({2});
    EXPECT_FALSE(colosseum.Reward(2, ask)) << "before the battle runs";
    colosseum.Next({2});  // the battle, with its two reward notices
    struct Case {
        const char* what;
        int16_t user;
        const char* request;
        const char* answer;  // empty: none
    } cases[] = {
        {"the first: kind 4 into slot 0", 2, "6f02", "76" "02" "0200" "00" "04" "00"},
        {"the second: kind 5 into slot 1", 2, "6f02", "76" "02" "0200" "00" "05" "01"},
        {"both slots full", 2, "6f02", ""},
        {"another fighter's first: the next kind", 3, "6f02", "76" "02" "0300" "00" "06" "00"},
        {"the sky arena's reward request is not the colosseum's", 3, "6f04", ""},
    };
    for (const Case& c : cases) {
        const auto answer = colosseum.Reward(c.user, Padded(FromHex(c.request)));
        EXPECT_EQ(answer ? Hex(*answer) : "", c.answer) << c.what;
    }
    const auto used = colosseum.Use(2, Writer().U8(36).U8(2).U8(1).U8(5));
    ASSERT_TRUE(used);
    EXPECT_EQ(Hex(*used), "31" "0b" "0200" "05");
    EXPECT_EQ(Hex(*colosseum.Reward(2, ask)), "76" "02" "0200" "00" "07" "01") << "into the freed slot 1";
    EXPECT_FALSE(ArenaRun(ArenaRun::Kind::kSky).Reward(2, ask)) << "the sky arena hands out no such item";
}

// One who comes into the colosseum while its battle runs gets both bosses
// after its entry: at their start (20, 21: u16 type) until the zone host
// reports where one stands, then there with its HP (22, 23: u16 type, i16 x,
// i16 y, u32 HP); a new battle starts them over.
TEST(ArenaRunDesk, AColosseumLateComerGetsTheBossesWhereTheyStandWithTheirHp) {
    ArenaRun colosseum(ArenaRun::Kind::kColosseum, 27, 199);
    const auto report = [](uint16_t slot, uint16_t tag, uint32_t hp) {
        return Bytes(Writer().U8(108).U16(slot).U16(tag).U16(900).U16(1400).U32(hp));
    };
    const auto bosses = [&] {
        std::vector<std::string> out;
        for (const Bytes& m : colosseum.Bosses()) out.push_back(Hex(m));
        return out;
    };
    using Hexes = std::vector<std::string>;
    colosseum.Begin();
    colosseum.Next({0});
    colosseum.Next({0});
    EXPECT_FALSE(colosseum.BossReport(report(1, 11, 5000))) << "before the battle runs";
    EXPECT_EQ(bosses(), Hexes{}) << "no boss before the battle";
    colosseum.Next({0});  // the battle, its bosses at their start
    EXPECT_EQ(bosses(), (Hexes{"7a02" "14" "1b00", "7a02" "15" "c700"}));
    struct Case {
        Bytes request;
        bool kept;
    } const cases[] = {
        {report(1, 11, 123456), true},
        {report(2, 11, 1), false},    // not a boss's slot
        {report(0, 7, 1), false},     // a monster's tag, not the boss's
        {Writer().U8(108).U16(0), false},  // cut short
        {Writer().U8(107).U16(0).U16(11).U16(1).U16(1).U32(1), false},
    };
    for (const Case& c : cases) EXPECT_EQ(colosseum.BossReport(c.request), c.kept) << Hex(c.request);
    EXPECT_EQ(bosses(), (Hexes{"7a02" "14" "1b00", "7a02" "17" "c700" "8403" "7805" "40e20100"}));
    while (!colosseum.Next({0}).last) {
    }
    EXPECT_EQ(bosses(), Hexes{}) << "after the battle";
    colosseum.Begin();
    for (int step = 0; step < 3; ++step) colosseum.Next({0});
    EXPECT_EQ(bosses(), (Hexes{"7a02" "14" "1b00", "7a02" "15" "c700"})) << "the next battle starts them over";
    ArenaRun sky(ArenaRun::Kind::kSky);
    sky.Begin();
    for (int step = 0; step < 3; ++step) sky.Next({0});
    EXPECT_FALSE(sky.BossReport(report(0, 11, 1)));
    EXPECT_EQ(sky.Bosses(), std::vector<Bytes>{}) << "the sky arena has no boss";
}

// The sky arena's battle stops with its end (99: running 0), so that its
// items stand still and no one takes one until the result.
TEST(ArenaRunDesk, TheSkyArenasEndStopsItsRunningFlag) {
    ArenaRun sky(ArenaRun::Kind::kSky);
    sky.Begin();
    std::vector<std::string> heard;
    for (bool last = false; !last;) {
        const ArenaRun::Step s = sky.Next({3});
        last = s.last;
        for (const Bytes& m : s.messages)
            if (m.size() >= 3 && m[2] != 0x0c) heard.push_back(Hex(m).substr(0, 10));
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"7a01000000", "7a01000100", "7a01000200", "7a010b0000", "7a010b0000",
                                               "7a01000300", "7a016300", "7a01000400", "7a01000500"}));
}

// The sky arena floats nine of its twelve item kinds a battle, the next nine
// the next battle: every kind floats in the first two.
TEST(ArenaRunDesk, EveryItemKindFloatsWithinTwoSkyBattles) {
    ArenaRun sky(ArenaRun::Kind::kSky);
    std::set<int> floated;
    for (int battle = 0; battle < 2; ++battle) {
        ASSERT_TRUE(sky.Begin());
        for (bool last = false; !last;) {
            const ArenaRun::Step s = sky.Next({3});
            last = s.last;
            for (const Bytes& m : s.messages)
                if (m.size() == 12 && m[0] == 0x7a && m[1] == 1 && m[2] == 0x0c)
                    for (size_t k = 3; k < m.size(); ++k) floated.insert(m[k]);
        }
    }
    std::set<int> all;
    for (int kind = 0; kind < 12; ++kind) all.insert(kind);
    EXPECT_EQ(floated, all);
}

// One who comes while a bout runs gets the whole bracket (sub 6, state 4):
// the four stages' 30 entries, the stage, the pair's first entry and its fighters.
TEST(TournamentDeskFlow, TheWholeBracketIsThereOnlyWhileABoutRuns) {
    TournamentDesk desk([](int16_t, int16_t gain) { return std::pair<uint64_t, uint64_t>{5000u + gain, 70}; });
    EXPECT_FALSE(desk.WholeBracket()) << "no tournament";
    desk.Draw({{4, "acct4"}, {6, "acct6"}, {7, "acct7"}});
    desk.Next();
    EXPECT_FALSE(desk.WholeBracket()) << "before the bout starts";
    desk.StartBout();
    const auto whole = desk.WholeBracket();
    ASSERT_TRUE(whole);
    std::string stages = "0400" "0600" "0700";
    for (int i = 3; i < 30; ++i) stages += "ffff";
    EXPECT_EQ(Hex(*whole), "34" "06" "04" + stages + "00" "0000" "0400" "0600");
    desk.Report(4, Writer().U8(48).U8(1).Str16("acct6"));
    EXPECT_FALSE(desk.WholeBracket()) << "the bout is over";
}

TEST(TournamentDeskFlow, ALoneEntrantGoesOnAtOnceAPairFightsAndTheLoserNamesTheWinner) {
    TournamentDesk desk([](int16_t, int16_t gain) { return std::pair<uint64_t, uint64_t>{5000u + gain, 70}; });
    // the host speaks by state: the welcome (0), the start (1), then the
    // match list (2) shows the bracket; the bouts run in state 4
    ASSERT_EQ(desk.Welcome().messages.size(), 1u);
    EXPECT_EQ(Hex(desk.Welcome().messages[0]), "34" "32" "00");
    const auto draw = desk.Draw({{4, "acct4"}, {6, "acct6"}, {7, "acct7"}});
    ASSERT_EQ(draw.messages.size(), 2u);
    EXPECT_EQ(Hex(draw.messages[0]), "34" "32" "01");
    EXPECT_EQ(Hex(draw.messages[1]).substr(0, 18), "3402020400" "06000700");
    // the first pair fights: its intro
    auto next = desk.Next();
    EXPECT_EQ(next.then, TournamentDesk::Then::kWaitIntro);
    EXPECT_EQ(Hex(next.messages.back()), "34" "03" "04" "00" "0000" "0400" "0600");
    const auto start = desk.StartBout();
    EXPECT_EQ(start.then, TournamentDesk::Then::kWaitBout);
    ASSERT_EQ(start.messages.size(), 1u);
    EXPECT_EQ(Hex(start.messages[0]), "34" "05" "04" "0400" "0600");
    const int bout = desk.Bout();
    const auto timeUp = desk.TimeUp(bout);
    ASSERT_EQ(timeUp.messages.size(), 1u);
    EXPECT_EQ(Hex(timeUp.messages[0]), "34" "07" "04");
    // only a fighter of the bout reports; the loser names the winner
    EXPECT_FALSE(desk.Report(7, Writer().U8(48).U8(1).Str16("acct6")));
    const auto result = desk.Report(4, Writer().U8(48).U8(1).Str16("acct6"));
    ASSERT_TRUE(result);
    EXPECT_EQ(Hex(result->messages[0]), "34" "04" "04" "00" "0000" "0600" "7017000000000000" "e803");
    EXPECT_TRUE(desk.TimeUp(bout).messages.empty()) << "the bout ended meanwhile";
    // 7 has no opponent: it goes on at once, then stage 1 pairs 6 and 7
    next = desk.Next();
    EXPECT_EQ(next.then, TournamentDesk::Then::kWaitIntro);
    ASSERT_EQ(next.messages.size(), 2u);
    EXPECT_EQ(Hex(next.messages[0]).substr(0, 14), "34040400" "010007");
    EXPECT_EQ(Hex(next.messages[1]), "34" "03" "04" "01" "0000" "0600" "0700");
    // 6 leaves during the bout: 7 goes on, and wins once the stages are empty
    desk.StartBout();
    const auto left = desk.Left(6);
    ASSERT_TRUE(left);
    EXPECT_EQ(Hex(left->messages[0]), "34" "08" "0600");
    const auto end = desk.Next();
    EXPECT_EQ(end.then, TournamentDesk::Then::kOver);
    ASSERT_GE(end.messages.size(), 1u);
    EXPECT_EQ(Hex(end.messages.back()), "35" "0700" "8813000000000000" "4600000000000000")
        << "the winner is named; the close comes once its card has been up";
    EXPECT_EQ(Hex(TournamentDesk::Close()), "36");
    EXPECT_FALSE(desk.Running());
}

TEST(WarFrontEnd, EachFieldsWinnerTakesItsCastleAndTheNextApplicationsOpen) {
    WarFront war({11, 12, 21, 22, 31, 32, 41, 42});
    war.Advance();
    war.Advance();
    const std::vector<Bytes> end = war.End();
    // four castles fall (type 44), then the war is over with the holders
    ASSERT_EQ(end.size(), 5u);
    EXPECT_EQ(Hex(end[0]), "2c" "00" "0b000000" + Hex(Writer().Str16("Guild11")));
    EXPECT_EQ(Hex(end[4]).substr(0, 4), "2d00");
    EXPECT_EQ(war.Phase(), 0);
    EXPECT_EQ(war.Holders(), (std::array<uint32_t, 4>{11, 21, 31, 41}));
    // a second end with the same winners fells no castle
    EXPECT_EQ(war.End().size(), 1u);
    const std::vector<Bytes> open = war.OpenApplications();
    ASSERT_EQ(open.size(), 5u);
    EXPECT_EQ(Hex(open[0]), "2d01");
    EXPECT_EQ(war.Phase(), 1);
    EXPECT_EQ(war.AtEntry().size(), 4u) << "the applications, for whoever comes now";
    std::string error;
    const auto o = ParseLocalServersOptions({"--tournament"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->tournament);
}

}  // namespace
