// The real program, headless, with a mark server in its settings: two members
// of two guilds stand in the village; each client draws both name tags, so it
// fetches both marks over HTTP. The one the server has is loaded and cached;
// the one it lacks fails for good and leaves that guild's default look.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TwoClients.h"
#include "servers/MarkServer.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

constexpr uint32_t kServedGuild = 1001, kMissingGuild = 1002;

std::string MarkFile() {
    std::string b;
    for (int i = 0; i < 225; ++i) {
        const uint16_t p = i % 2 ? 0xF800 : 0x07FF;  // red on transparent
        b.push_back(static_cast<char>(p & 0xFF));
        b.push_back(static_cast<char>(p >> 8));
    }
    b += std::string("\xE0\xFF\x00\x00", 4);  // yellow name, black outline
    return b;
}

TEST(GuildMarkEndToEnd, BothClientsFetchTheServedMarkAndGiveUpOnTheMissingOne) {
    TempGameDir served;
    served.Write(std::to_string(kServedGuild) + ".spr", MarkFile());
    wire::MarkServer marks(served.path());

    two_clients::Loopback net;
    two_clients::Setup setup;
    setup.dressUser = [](int index, wire::VillageUser& user) {
        user.record.guild = index == 0 ? kServedGuild : kMissingGuild;
        user.record.guildName = "Guild" + std::to_string(user.record.guild);
    };
    setup.prepareFolder = [&marks](const std::string& folder) {
        std::ofstream(folder + "/Settings.ini", std::ios::app)
            << "GuildMarkHost = 127.0.0.1\nGuildMarkPort = " << marks.Port() << "\n";
    };
    // each probes once both marks are settled: one loaded, one given up on
    for (std::string& after : setup.afterRoad)
        after = two_clients::Until("marks", std::to_string(kServedGuild)) +
                two_clients::Until("nomarks", std::to_string(kMissingGuild)) + "probe\nclose\n";
    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), 2u);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE("user" + std::to_string(side));
        EXPECT_EQ(runs[side].status, 0);
        ASSERT_FALSE(runs[side].probes.empty());
        const std::string& last = runs[side].probes.back();
        EXPECT_EQ(ProbeValue(last, "marks"), std::to_string(kServedGuild)) << last;
        EXPECT_EQ(ProbeValue(last, "nomarks"), std::to_string(kMissingGuild)) << last;
    }
    // each client asked once for each mark, as the game's agent
    int asked[2] = {};
    for (const wire::MarkRequest& r : marks.Requests()) {
        EXPECT_EQ(r.userAgent, "TB_HTTP");
        if (r.path == "/guildmark/1001.spr") ++asked[0];
        else if (r.path == "/guildmark/1002.spr") ++asked[1];
        else ADD_FAILURE() << r.path;
    }
    EXPECT_EQ(asked[0], 2);
    EXPECT_EQ(asked[1], 2);
}

}  // namespace
