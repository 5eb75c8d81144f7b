// The game server's fishing and guild war, byte for byte: who hears what of a
// fishing state, what a catch brings, and when a player may go onto a war
// field; and the options that set those roads up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "servers/Fishing.h"
#include "servers/WarFront.h"
#include "servers/tool/LocalServers.h"

namespace {

using namespace wire;

TEST(FieldRoadsOptions, EachOptionSetsItsRoad) {
    std::string error;
    const auto o = ParseLocalServersOptions({"--fishing", "--tantaloose", "--war"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->fishing);
    EXPECT_TRUE(o->tantaloose);
    EXPECT_TRUE(o->war);
    const auto none = ParseLocalServersOptions({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->fishing || none->tantaloose || none->war);
}

TEST(FishingPond, TheRodIsShownToThePlaceEachAttemptLandsMoneyAndStoppingPutsItAway) {
    EXPECT_EQ(Hex(UserFishes(2, 3)), "46" "01" "0200" "03");
    EXPECT_EQ(Hex(MoneyCaught(10100, 100)), "46" "02" "00" "7427000000000000" "6400");
    ItemKeeper keeper(2, 5, 10000, {});
    FishingPond pond;
    const std::vector<int> place{1, 3};
    using Out = FishingPond::Out;
    struct Case {
        const char* what;
        const char* request;
        Out out;
    } cases[] = {
        {"stopping while not fishing tells nobody", "4200", {}},
        {"a start shows the rod to the whole place", "4203", {{1, UserFishes(2, 3)}, {3, UserFishes(2, 3)}}},
        {"again while fishing: a catch for the fisher alone", "4203", {{3, MoneyCaught(10100, 100)}}},
        {"another catch", "4203", {{3, MoneyCaught(10200, 100)}}},
        {"a request cut short", "42", {}},
        {"stopping puts the rod away for everyone", "4200", {{1, UserFishes(2, 0)}, {3, UserFishes(2, 0)}}},
    };
    for (const Case& c : cases) {
        const auto out = pond.Answer(3, 2, FromHex(c.request), place, &keeper);
        ASSERT_TRUE(out) << c.what;
        EXPECT_EQ(*out, c.out) << c.what;
    }
    EXPECT_EQ(keeper.Money(), 10200u);
    EXPECT_EQ(pond.Catches(), 2);
    EXPECT_FALSE(pond.Answer(3, 2, FromHex("4301"), place, &keeper)) << "another request";
    // a fisher whose connection closed starts afresh
    pond.Answer(3, 2, FromHex("4203"), place, &keeper);
    pond.Left(3);
    EXPECT_EQ(*pond.Answer(3, 2, FromHex("4203"), place, &keeper), (Out{{1, UserFishes(2, 3)}, {3, UserFishes(2, 3)}}));
}

TEST(WarFront, ItsFieldsOpenOnceTheWarBeginsOnTheSidesInTurn) {
    const WarTable table{1, 2, 3, 4, 5, 6, 7, 8};
    WarFront war(table);
    const Bytes toField5 = Padded(FromHex("6a01" "05000000"));
    const Bytes refused = FromHex("6f0a");
    EXPECT_EQ(war.Phase(), 1);
    EXPECT_TRUE(war.AtEntry().empty());
    EXPECT_EQ(*war.Answer(toField5), std::vector<Bytes>{refused}) << "before the war begins";

    EXPECT_EQ(Hex(*war.Advance()), "2d02" "01000000" "02000000" "03000000" "04000000" "05000000" "06000000"
                                   "07000000" "08000000");
    EXPECT_EQ(war.Phase(), 2);
    EXPECT_EQ(war.AtEntry(), std::vector<Bytes>{WarTableNow(table)});
    const Bytes flags = WarFlagsNeutral();
    ASSERT_EQ(flags.size(), 2u + 5 * 9 + 8);
    EXPECT_EQ(*war.Answer(toField5), (std::vector<Bytes>{FromHex("6f0900"), flags}));
    EXPECT_EQ(*war.Answer(Padded(FromHex("6a01" "07000000"))), (std::vector<Bytes>{FromHex("6f0901"), flags}));
    EXPECT_FALSE(war.Answer(Padded(FromHex("6a01" "03000000")))) << "the castle town is no field";
    EXPECT_FALSE(war.Answer(Padded(FromHex("6a01" "08000000"))));

    EXPECT_EQ(*war.Advance(), FromHex("2d03"));
    EXPECT_EQ(war.Phase(), 3);
    EXPECT_FALSE(war.Advance()) << "the battle runs on";
}

}  // namespace
