// Two real programs, headless, in the village of the loopback servers: A plays
// SarbUp01 (fighter type 22, which both option presets keep off, so the
// scripts switch it on). A guild mate's group potion (peer message 20 through
// the relay) gives A the KI of a special; A's special asks the game server for
// the beast form, and the server's answer (type 31 sub 2) turns it on on both
// screens. Once the form-change latch has let go, A's skill 5 asks for the
// normal form back, and the answer turns it off on both.
#include <gtest/gtest.h>

#include <string>

#include "OneClient.h"
#include "TwoClients.h"
#include "core/FighterType.h"
#include "servers/Wire.h"

namespace {

using one_client::Find;
using one_client::Shown;

constexpr int kA = 0, kB = 1;
constexpr int kKiForTheSpecial = 130;  // 200 or more would make the special the full-KI one
constexpr int kSpecialKi = 120;        // what the special costs; skill 5 gives 10
constexpr uint16_t kPeerHealRequest = 20;

// Z with V: the special; X with V: skill 5 (chord keys, as the sample's options
// have them). The keys are held until the move has started: the game decides
// a chord 50 ms of the clock after its first press, whatever the steps.
std::string Chord(int key, int withKey, const std::string& started) {
    const std::string a = std::to_string(key), b = std::to_string(withKey);
    return "keydown " + a + "\nkeydown " + b + "\n" + started + "probe\nkeyup " + a + "\nkeyup " + b + "\n";
}

TEST(BeastFormEndToEnd, ASpecialTakesSarbUpIntoTheBeastFormAndSkillFiveBackOnBothScreens) {
    using two_clients::Sees;
    using two_clients::Until;
    using two_clients::UntilAtLeast;
    using two_clients::UntilAtMost;
    // the fighter type's switch byte, for both programs
    const std::string typeOn = "option " + std::to_string(13 + kFighterSarbUp01) + " 1\n";
    two_clients::Setup setup;
    const auto seesTheOther = [&setup](int other) {
        return Sees(other, setup.x[other], two_clients::kVillageStandY[other]) + "probe\n";
    };
    // the form-change latch holds 5 s after a request
    setup.afterRoad[kA] = typeOn + seesTheOther(kB) + Until("ki", std::to_string(kKiForTheSpecial)) + "probe\n" +
                          Chord(90, 86, UntilAtMost("ki", kKiForTheSpecial - kSpecialKi)) + Until("beast", "1") +
                          "probe\nwait 5500\n" + Chord(88, 86, UntilAtLeast("ki", kKiForTheSpecial - kSpecialKi + 10)) +
                          Until("beast", "0") + "probe\nclose\n";
    setup.afterRoad[kB] =
        typeOn + seesTheOther(kA) + Until("peerbeast", "1") + "probe\n" + Until("peerbeast", "0") + "probe\nclose\n";
    setup.dressUser = [](int index, wire::VillageUser& user) {
        if (index == kA) user.record.character = kFighterSarbUp01;
    };
    two_clients::Loopback net;
    setup.onceInside = [&net] {
        // once each shows the other: a group KI potion of a guild mate (kind
        // 1, no HP, the KI)
        if (net.WaitForProbeCount(kA, 1) && net.WaitForProbeCount(kB, 1))
            net.udp.Push(kA, kPeerHealRequest, wire::Writer().I16(kA).I8(1).I32(0).I32(kKiForTheSpecial));
    };
    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), 2u);
    const GameRun& a = runs[kA];
    const GameRun& b = runs[kB];
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(b.status, 0);
    SCOPED_TRACE("A:" + Shown(a.probes) + "\nB:" + Shown(b.probes));

    // A: the potion's KI came; the special took 120 of it and its answer
    // brought the form; skill 5 gave 10 back and its answer took the form away
    // (the answers end the moves at once, so the KI tells that they ran)
    const size_t ready = Find(a.probes, 0, {{"zone", "0"}, {"ki", std::to_string(kKiForTheSpecial)}, {"beast", "0"}});
    ASSERT_LT(ready, a.probes.size()) << "the potion's KI never came";
    const size_t beast = Find(a.probes, ready, {{"ki", "10"}, {"beast", "1"}});
    ASSERT_LT(beast, a.probes.size()) << "the special's answer never brought the beast form";
    EXPECT_LT(Find(a.probes, beast, {{"ki", "20"}, {"beast", "0"}}), a.probes.size())
        << "skill 5's answer never ended the beast form";

    // B: A's row took the form and gave it back, from the server's message alone
    const size_t bBeast = Find(b.probes, 0, {{"peerbeast", "1"}});
    ASSERT_LT(bBeast, b.probes.size()) << "B never saw A in the beast form";
    EXPECT_LT(Find(b.probes, bBeast, {{"peerbeast", "0"}}), b.probes.size()) << "B never saw A leave it";
}

}  // namespace
