// Two real programs, headless, in the village with a mark server in their
// settings: user0 opens the guild window from the game menu, paints a cell
// of the mark, names the guild and creates it; the loopback game server,
// working from the wire tables alone, keeps the mark file the request
// carried for the mark server, answers user0 and tells user1, whose client
// then shows user0 in the guild and fetches the new mark over HTTP.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "TwoClients.h"
#include "servers/Guilds.h"
#include "servers/MarkServer.h"
#include "servers/Skills.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

using two_clients::kClients;
using wire::Bytes;

constexpr uint8_t kGuildList = 24, kGuildCreate = 25, kGuildInfo = 51;
constexpr uint32_t kNewGuild = 77;
constexpr uint64_t kMoneyLeft = 2000000;
constexpr uint64_t kExperience = 1000000000;  // far past level 10
constexpr int kPaintedCell = 1 * 15 + 2;  // row 1, column 2

std::string Click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 200\nclick " + std::to_string(x) + " " +
           std::to_string(y) + "\nwait 800\n";
}

TEST(GuildEndToEnd, AGuildCreatedByOneClientShowsWithItsMarkOnTheOther) {
    TempGameDir served;
    wire::MarkServer marks(served.path());
    two_clients::Loopback net;
    std::mutex mutex;
    std::optional<wire::GuildCreateRequest> created;

    two_clients::Setup setup;
    setup.dressUser = [](int index, wire::VillageUser& user) {
        if (index != 0) return;
        user.record.level = 20;
        user.record.experience = kExperience;
    };
    setup.dressInfo = [](int index, wire::MyInfo& info) {
        if (index == 0) info.currency = 3000000;
    };
    setup.prepareFolder = [&marks](const std::string& folder) {
        std::ofstream(folder + "/Settings.ini", std::ios::app)
            << "GuildMarkHost = 127.0.0.1\nGuildMarkPort = " << marks.Port() << "\n";
    };
    wire::GameStep list = wire::GameStep::ExpectType(kGuildList, {wire::GuildListRow(0, 5, "Hawks", 3, "boss")});
    wire::GameStep create = wire::GameStep::ExpectType(kGuildCreate);
    create.answer = [&](const Bytes& request) -> std::vector<Bytes> {
        const auto read = wire::ReadGuildCreate(request);
        if (!read) return {wire::Writer().U8(33).U8(0)};
        {
            std::lock_guard lock(mutex);
            created = read;
        }
        served.Write(std::to_string(kNewGuild) + ".spr",
                     std::string(read->markFile.begin(), read->markFile.end()));
        net.game->PushTo(2, {wire::GuildCreatedBy(0, kNewGuild, read->name)});
        return {wire::GuildCreated(kNewGuild, read->name, kMoneyLeft)};
    };
    wire::GameStep info = wire::GameStep::ExpectType(
        kGuildInfo, {wire::GuildInformation("Owls", "user0", 1, 1, 30, 0, "hello", "welcome")});
    // a level-up brings up the game menu, whose guild row opens the window
    setup.afterEntry[0] = {wire::GameStep::Push({wire::LevelUp(0, 1, kExperience)}), list, create, info};

    using two_clients::Until;
    // the level-up's game menu, its guild row (the window asks for the list),
    // the create tab, a held button over the editor's cell, the name and the
    // create button, answered with Enter; the menu's rows answer only a
    // player who has stood still for a second since entering
    setup.afterRoad[0] = Until("menu", "55") + "probe\nwait 1100\n" + Click(748, 436) + Until("list", "1") + "probe\n" +
                         Click(160, 40) + "ldown 90 130\nwait 400\nlup 90 130\nwait 300\ntext Owls\nwait 300\n" +
                         Click(430, 574) + "key 13\n" + Until("guild", std::to_string(kNewGuild)) +
                         Until("section", "5") + "probe\nclose\n";
    // user1 shows user0 in the new guild, with its mark
    setup.afterRoad[1] = "probe\n" + Until("guildrows", "0:" + std::to_string(kNewGuild)) +
                         Until("marks", std::to_string(kNewGuild)) + "probe\nclose\n";
    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), static_cast<size_t>(kClients));
    const auto dump = [&] {
        for (int side = 0; side < kClients; ++side)
            for (const std::string& p : runs[side].probes) std::printf("user%d: %s\n", side, p.c_str());
    };
    for (int side = 0; side < kClients; ++side) {
        EXPECT_EQ(runs[side].status, 0);
        if (runs[side].probes.empty()) {
            ADD_FAILURE() << "user" << side << " probed nothing";
            return;
        }
    }
    const std::vector<std::string>& p0 = runs[0].probes;
    ASSERT_GE(p0.size(), 3u);
    EXPECT_EQ(ProbeValue(p0[1], "state"), "19") << p0[1];
    EXPECT_EQ(ProbeValue(p0[1], "list"), "1") << p0[1];
    EXPECT_EQ(ProbeValue(p0.back(), "guild"), std::to_string(kNewGuild)) << p0.back();
    EXPECT_EQ(ProbeValue(p0.back(), "rank"), "3") << p0.back();
    EXPECT_EQ(ProbeValue(p0.back(), "section"), "5") << p0.back();
    EXPECT_EQ(ProbeValue(p0.back(), "money"), std::to_string(kMoneyLeft)) << p0.back();
    {
        std::lock_guard lock(mutex);
        ASSERT_TRUE(created.has_value());
        EXPECT_EQ(created->name, "Owls");
        // the untouched cells stay black; the painted one took the first picker's red
        const uint16_t painted = static_cast<uint16_t>(created->markFile[2 * kPaintedCell] |
                                                       created->markFile[2 * kPaintedCell + 1] << 8);
        EXPECT_EQ(painted, 0xF800);
        EXPECT_EQ(created->markFile[0], 0);
    }
    const std::string& last = runs[1].probes.back();
    if (ProbeValue(last, "marks") != std::to_string(kNewGuild)) dump();
    EXPECT_EQ(ProbeValue(last, "guildrows"), "0:" + std::to_string(kNewGuild)) << last;
    EXPECT_EQ(ProbeValue(last, "marks"), std::to_string(kNewGuild)) << last;
    bool fetched = false;
    for (const wire::MarkRequest& r : marks.Requests()) fetched |= r.path == "/guildmark/77.spr";
    EXPECT_TRUE(fetched);
}

}  // namespace
