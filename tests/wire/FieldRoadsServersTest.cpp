// The game server's fishing and guild war, byte for byte: who hears what of a
// fishing state, what a catch brings, when a player may go onto a war field
// and how its flags are taken; and the options that set those roads up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "servers/Fishing.h"
#include "servers/WarFront.h"
#include "servers/tool/LocalServers.h"

namespace {

using namespace wire;

// Parsing gives an optional, so each result is asserted before it is read; the error text goes
// into the failure message.
TEST(FieldRoadsOptions, EachOptionSetsItsRoad) {
    std::string error;
    const auto o = ParseLocalServersOptions({"--fishing", "--tantaloose", "--war"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->fishing);
    EXPECT_TRUE(o->tantaloose);
    EXPECT_TRUE(o->war);
    // --war alone leaves warGuilds off, while --war-guilds below switches both on, so the guild
    // option needs no second flag beside it.
    EXPECT_FALSE(o->warGuilds);
    const auto guilds = ParseLocalServersOptions({"--war-guilds"}, error);
    ASSERT_TRUE(guilds) << error;
    EXPECT_TRUE(guilds->war && guilds->warGuilds) << "the players' guilds go to a war";
    const auto none = ParseLocalServersOptions({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->fishing || none->tantaloose || none->war || none->warGuilds);
}

// One pond and one keeper serve all cases in order, so each row depends on the state left by those
// before it: the same request 4203 starts fishing in the second row and brings a catch in the
// third. Moving a row changes what the later ones must answer.
TEST(FishingPond, TheRodIsShownToThePlaceEachAttemptLandsMoneyAndStoppingPutsItAway) {
    // Type 0x46, sub 1, the user as a little-endian u16, then the fishing state: 3 shows the rod
    // and 0 puts it away.
    EXPECT_EQ(Hex(UserFishes(2, 3)), "46" "01" "0200" "03");
    // The u64 is the new total, 10100 = 0x2774 and so 7427 on the wire; the u16 after it is the
    // catch itself, 100 = 0x64.
    EXPECT_EQ(Hex(MoneyCaught(10100, 100)), "46" "02" "00" "7427000000000000" "6400");
    ItemKeeper keeper(2, 5, 10000, {});
    FishingPond pond;
    // The connections that hear a start or a stop. The fisher, connection 3, is among them and so
    // hears of its own rod too.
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
        // An empty list is a fishing request that nobody is told about; no value at all means the
        // request is not the pond's, as with 4301 below.
        ASSERT_TRUE(out) << c.what;
        EXPECT_EQ(*out, c.out) << c.what;
    }
    // 10000 at the start plus two catches of 100; the start, the stops and the cut request brought
    // nothing.
    EXPECT_EQ(keeper.Money(), 10200u);
    EXPECT_EQ(pond.Catches(), 2);
    EXPECT_FALSE(pond.Answer(3, 2, FromHex("4301"), place, &keeper)) << "another request";
    // a fisher whose connection closed starts afresh
    pond.Answer(3, 2, FromHex("4203"), place, &keeper);
    // Without this call the next 4203 would count as another attempt of a user still fishing and
    // bring a catch instead of showing the rod.
    pond.Left(3);
    EXPECT_EQ(*pond.Answer(3, 2, FromHex("4203"), place, &keeper), (Out{{1, UserFishes(2, 3)}, {3, UserFishes(2, 3)}}));
}

// The calls follow the war's phases: 1 before it begins, 2 with the fields open, 3 in battle. The
// same request for field 5 is refused in phase 1 and granted in phase 2, so each Advance has to
// stay between the checks it separates.
TEST(WarFront, ItsFieldsOpenOnceTheWarBeginsOnTheSidesInTurn) {
    const WarTable table{1, 2, 3, 4, 5, 6, 7, 8};
    WarFront war(table);
    const Bytes toField5 = Padded(FromHex("6a01" "05000000"));
    const Bytes refused = FromHex("6f0a");
    EXPECT_EQ(war.Phase(), 1);
    EXPECT_TRUE(war.AtEntry().empty());
    EXPECT_EQ(*war.Answer(1, 0, toField5), std::vector<Bytes>{refused}) << "before the war begins";

    // The table travels as eight little-endian u32 in its own order, two guilds to a field with
    // side 0 first.
    EXPECT_EQ(Hex(*war.Advance()), "2d02" "01000000" "02000000" "03000000" "04000000" "05000000" "06000000"
                                   "07000000" "08000000");
    EXPECT_EQ(war.Phase(), 2);
    EXPECT_EQ(war.AtEntry(), std::vector<Bytes>{WarTableNow(table)});
    const Bytes flags = WarFlagsNeutral();
    // Type and sub, five flags of nine bytes (u32 owner, u8 state, u32 capturer) and two u32
    // scores: 2 + 45 + 8 = 55.
    ASSERT_EQ(flags.size(), 2u + 5 * 9 + 8);
    EXPECT_EQ(*war.Answer(1, 0, toField5), (std::vector<Bytes>{FromHex("6f0900"), flags}));
    // The turn is not counted per field: this is the first entry to field 7, yet it gets side 1
    // because the entry to field 5 took side 0.
    EXPECT_EQ(*war.Answer(1, 0, Padded(FromHex("6a01" "07000000"))), (std::vector<Bytes>{FromHex("6f0901"), flags}));
    // The war fields are numbered 4 to 7, so 3 and 8 just outside them get no value at all, unlike
    // a field that is still shut, which is answered with 6f0a.
    EXPECT_FALSE(war.Answer(1, 0, Padded(FromHex("6a01" "03000000")))) << "the castle town is no field";
    EXPECT_FALSE(war.Answer(1, 0, Padded(FromHex("6a01" "08000000"))));

    EXPECT_EQ(*war.Advance(), FromHex("2d03"));
    EXPECT_EQ(war.Phase(), 3);
    EXPECT_FALSE(war.Advance()) << "the battle runs on";
}

// All rows apply to one war and build on each other: guild 77 must be accepted before its second
// try can give 2dfe, and guild 91 gets order number 2 only because 77 already holds 1.
TEST(WarFront, AMasterOrSubMasterAppliesOnceForItsGuildAndTheApplicantsTakeTheTableInTurn) {
    WarFront war({1, 2, 3, 4, 5, 6, 7, 8});
    const Bytes apply = Padded(FromHex("2901"));
    struct Case {
        const char* what;
        // 0 stands for no guild; the first row shows that even the master's rank 3 does not help
        // then.
        uint32_t guild;
        const char* name;
        uint8_t rank;
        const char* answer;
        bool everyone;
    } cases[] = {
        {"no guild", 0, "", 3, "2dff", false},
        {"a plain member", 77, "Keep", 1, "2dff", false},
        {"the master: the board's entry, its number the order", 77, "Keep", 3,
         "2d04" "4d000000" "0400" "4b656570" "01000000", true},
        {"a second time for the guild, by its sub-master", 77, "Keep", 2, "2dfe", false},
        {"another guild's sub-master", 91, "Rivals", 2, "2d04" "5b000000" "0600" "526976616c73" "02000000", true},
    };
    for (const Case& c : cases) {
        const auto applied = war.Apply(apply, c.guild, c.name, c.rank);
        ASSERT_TRUE(applied) << c.what;
        EXPECT_EQ(Hex(applied->message), c.answer) << c.what;
        // Only an accepted entry is meant for everyone; the refusals 2dff and 2dfe leave this
        // unset.
        EXPECT_EQ(applied->everyone, c.everyone) << c.what;
    }
    EXPECT_FALSE(war.Apply(Padded(FromHex("290200")), 77, "Keep", 3)) << "a flag's request";
    EXPECT_EQ(war.Applicants(), 2);
    EXPECT_EQ(war.AtEntry().size(), 2u) << "whoever comes in hears the board";
    // the applicants fight field 0; the other fields keep their guilds
    EXPECT_EQ(Hex(*war.Advance()), "2d02" "4d000000" "5b000000" "03000000" "04000000" "05000000" "06000000"
                                   "07000000" "08000000");
    const auto late = war.Apply(apply, 55, "Late", 3);
    // A value with an empty message sets a late application apart from a request Apply does not
    // take, which gives no value.
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->message.empty()) << "no answer once the war began";
    // each onto field 0 on its guild's side, whoever came first
    EXPECT_EQ((*war.Answer(2, 1, Padded(FromHex("6a01" "04000000")), 91))[0], FromHex("6f0901"));
    EXPECT_EQ((*war.Answer(1, 0, Padded(FromHex("6a01" "04000000")), 77))[0], FromHex("6f0900"));
    EXPECT_EQ((*war.Answer(3, 2, Padded(FromHex("6a01" "04000000")), 0))[0], FromHex("6f0900")) << "one of no side";
}

// One flag as the wire shows it. The defaults make the neutral flag, with 0xFFFFFFFF for no owner
// and no capturer. The owner is a guild number from the table, the capturer a user number and not
// a connection.
struct FlagNow {
    uint32_t owner = 0xFFFFFFFF;
    // 0 is idle, 1 a capture under way, 2 taken.
    uint8_t state = 0;
    uint32_t capturer = 0xFFFFFFFF;
};

// Type 45 sub 6: flag 0 as given, the other four neutral, and the scores.
Bytes FlagsWith(FlagNow first, uint32_t score0 = 0, uint32_t score1 = 0) {
    // Written out field by field rather than taken from WarFront, so a wrong layout in the
    // server's message cannot match itself.
    Writer w;
    w.U8(45).U8(6).U32(first.owner).U8(first.state).U32(first.capturer);
    for (int k = 1; k < 5; ++k) w.U32(0xFFFFFFFF).U8(0).U32(0xFFFFFFFF);
    return w.U32(score0).U32(score1);
}

// Connections 1 (user 0, side 0) and 2 (user 1, side 1) on field 1, 3 (user 2) on field 2.
void OnTheFields(WarFront& war) {
    // The war has to begin first: without this Advance each entry below would be refused and
    // nobody would stand on a field.
    war.Advance();
    // The order of these entries decides the sides: connection 1 comes first and gets side 0,
    // connection 2 gets side 1.
    war.Answer(1, 0, Padded(FromHex("6a01" "05000000")));
    war.Answer(2, 1, Padded(FromHex("6a01" "05000000")));
    war.Answer(3, 2, Padded(FromHex("6a01" "06000000")));
}
// Eight different guilds, so an owner tells both field and side: field 1 has the third and fourth
// entries, guild 3 on side 0 and guild 4 on side 1.
const WarTable kTable{1, 2, 3, 4, 5, 6, 7, 8};

using Out = WarFront::Out;
// Connection 3 stands on field 2 and is left out on purpose: news of a flag goes only to those on
// the same field.
Out ToBoth(const Bytes& m) { return {{1, m}, {2, m}}; }

TEST(WarFront, AFlagKeptCrouchedAtIsTakenForTheCapturersSide) {
    WarFront war(kTable);
    OnTheFields(war);
    // Flag fills this in when a capture begins. Handing it to Captured completes the capture, so
    // the test decides the moment itself.
    std::optional<WarFront::Capture> begun;
    // 290200 is type 0x29, sub 2 to begin a capture, flag 0; sub 3 gives it up.
    EXPECT_EQ(*war.Flag(1, Padded(FromHex("290200")), begun), ToBoth(FlagsWith({0xFFFFFFFF, 1, 0})));
    ASSERT_TRUE(begun);
    // someone else at it changes nothing, but is answered
    std::optional<WarFront::Capture> none;
    EXPECT_EQ(*war.Flag(2, Padded(FromHex("290200")), none), ToBoth(FlagsWith({0xFFFFFFFF, 1, 0})));
    // Giving up by someone other than the capturer leaves user 0's capture running.
    EXPECT_EQ(*war.Flag(2, Padded(FromHex("290300")), none), ToBoth(FlagsWith({0xFFFFFFFF, 1, 0})));
    EXPECT_FALSE(none);
    // field 1's side-0 guild (3) takes it, 10 points; the flag is idle afterwards
    EXPECT_EQ(war.Captured(*begun), ToBoth(FlagsWith({3, 2, 0}, 10)));
    EXPECT_EQ(war.Captured(*begun), Out{}) << "told once";
    // side 1 takes it back; side 1 again brings no points
    for (int again = 0; again < 2; ++again) {
        std::optional<WarFront::Capture> back;
        war.Flag(2, Padded(FromHex("290200")), back);
        ASSERT_TRUE(back);
        // Owner 4 is side 1's guild and capturer 1 is user 1. The first round lifts side 1 to 10
        // points; in the second the flag is already its own, so the score stays at 10 though the
        // message still goes out.
        EXPECT_EQ(war.Captured(*back), ToBoth(FlagsWith({4, 2, 1}, 10, 10)));
    }
    EXPECT_FALSE(war.Flag(1, Padded(FromHex("2904" "00" "1000")), none)) << "a siege hit is another request";
    EXPECT_FALSE(war.Flag(1, Padded(FromHex("6a01" "05000000")), none));
}

TEST(WarFront, AGivenUpOrLeftCaptureTakesNothing) {
    WarFront war(kTable);
    OnTheFields(war);
    std::optional<WarFront::Capture> first, second;
    war.Flag(1, Padded(FromHex("290200")), first);
    EXPECT_EQ(*war.Flag(1, Padded(FromHex("290300")), first), ToBoth(FlagsWith({})));
    // The variable still holds its value after the capture was given up, so Captured itself has to
    // know that this one has ended.
    EXPECT_EQ(war.Captured(*first), Out{});
    war.Flag(1, Padded(FromHex("290200")), second);
    // gone: the one left on the field hears the flag idle again
    EXPECT_EQ(war.Left(1), (Out{{2, FlagsWith({})}}));
    // Leaving ends a capture just as giving up does, so a completion that comes later takes
    // nothing.
    EXPECT_EQ(war.Captured(*second), Out{});
    EXPECT_EQ(war.Left(1), Out{});
    // one on no field is not answered
    EXPECT_EQ(*war.Flag(1, Padded(FromHex("290200")), first), Out{});
}

}  // namespace
