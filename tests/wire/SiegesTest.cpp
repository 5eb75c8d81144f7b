// The game server's siege: message 46 byte for byte, and which requests 41
// are hits (a first byte of 4 or more) and what they leave of a gate.
#include <gtest/gtest.h>

#include "servers/Sieges.h"

namespace {

using namespace wire;

TEST(Sieges, HitsLowerTheGateAndComeBackAsMessage46) {
    EXPECT_EQ(Hex(CastleHp(2, 12141)), "2e" "02" "6d2f");
    Sieges siege;
    const auto answer = siege.Serve(Padded(FromHex("29" "63" "02" "2800")));  // random 99, castle 2, power 40
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, std::vector<Bytes>{FromHex("2e" "02" "6d2f")});
    EXPECT_EQ(siege.Hp(2), 12141);
    EXPECT_EQ(siege.Hp(1), kSiegeGateHp);
    // a blow past the remaining points leaves the gate at 0
    siege.Serve(Padded(FromHex("29" "04" "02" "ffff")));
    EXPECT_EQ(siege.Hp(2), 0);
    EXPECT_EQ(siege.Hits(), 2);
    // with a least blow a weak one takes that much, a stronger one its power
    Sieges few(kSiegeGateHp, 5000);
    few.Serve(Padded(FromHex("29" "04" "00" "2800")));
    EXPECT_EQ(few.Hp(0), kSiegeGateHp - 5000);
    few.Serve(Padded(FromHex("29" "04" "00" "7017")));  // power 6000
    EXPECT_EQ(few.Hp(0), kSiegeGateHp - 11000);
    EXPECT_EQ(*few.Serve(Padded(FromHex("29" "04" "00" "0100"))), std::vector<Bytes>{CastleHp(0, 0)});
}

TEST(Sieges, TheWarsSubCodesAndStrangersAreNotHits) {
    Sieges siege;
    struct Case {
        const char* what;
        const char* hex;
        bool served;
    } cases[] = {
        {"war application", "2901", false},
        {"start capturing flag 2", "290202", false},
        {"give up flag 2", "290302", false},
        {"another type", "2a02", false},
        {"a hit cut short", "290402", false},
        {"a hit on castle 10: counted, nothing to tell", "29040a2800", true},
    };
    for (const Case& c : cases) {
        const auto answer = siege.Serve(Padded(FromHex(c.hex)));
        EXPECT_EQ(answer.has_value(), c.served) << c.what;
        if (answer) {
            EXPECT_TRUE(answer->empty()) << c.what;
        }
    }
    EXPECT_EQ(siege.Hits(), 1);
    for (int castle = 0; castle < kSiegeCastles; ++castle) EXPECT_EQ(siege.Hp(castle), kSiegeGateHp);
}

}  // namespace
