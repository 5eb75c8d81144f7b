// Two real programs, headless, in the main village: the game server tells
// user1 a chat line of user0 and a ticker line; user1 shows the line in the
// field's chat, a balloon over user0 and the ticker running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TwoClients.h"
#include "servers/Chat.h"
#include "support/GameProcess.h"

namespace {

using two_clients::Until;

bool HasProbe(const std::vector<std::string>& probes, const std::string& field, const std::string& value) {
    for (const std::string& p : probes)
        if (ProbeValue(p, field) == value) return true;
    return false;
}

TEST(ChatEndToEnd, AnotherUsersLineAndATickerLineReachTheVillage) {
    two_clients::Loopback net;
    two_clients::Setup setup;
    setup.zone = 0;
    // user0 stays until user1 has seen it all
    setup.afterRoad[0] = "probe\n" + two_clients::Heard("done") + "close\n";
    setup.afterRoad[1] = two_clients::Sees(0, 300, two_clients::kVillageStandY[0]) + "probe\n" +
                         Until("lastline", "[user0]_:_hello_village") + Until("balloons", "0:hello_village") +
                         "probe\n" + Until("ticker", "double_points_tonight") + "probe\nclose\n";
    setup.onceInside = [&net] {
        if (!net.WaitForProbeCount(1, 1)) return;
        net.game->PushTo(2, {wire::ChatLine(0, 0, 0, "acct0", "user0", "hello village"),
                             wire::TickerLine("GM", "double points tonight")});
        net.WaitForProbeCount(1, 3);
        net.Say(0, "done");
    };
    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(HasProbe(runs[1].probes, "balloons", "0:hello_village"));
    EXPECT_TRUE(HasProbe(runs[1].probes, "ticker", "double_points_tonight"));
}

}  // namespace
