// The real program, headless, with quests on ("QuestMode = 1" in its
// settings), walks the online road into the village next to the quest giver
// Vavador. A click on the giver and on its panel's quest row asks for the
// quest the game server offers there; the offer window opens with it and its
// action button accepts it; the server's kill of an enemy by the player
// counts the quest's one objective, which goes back as an event; the server
// pays the quest with an item, experience and money, and the client closes
// the quest and asks for the quest state.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TwoClients.h"
#include "servers/ChannelServer.h"
#include "servers/GameServer.h"
#include "servers/Quests.h"
#include "servers/RawUdpClient.h"
#include "servers/ServerListServer.h"
#include "servers/UdpServer.h"
#include "servers/Village.h"
#include "support/GameProcess.h"

namespace {

using two_clients::Repeat;

constexpr int16_t kMainVillage = 0;
constexpr int16_t kUser = 0;
constexpr int kLevel = 5;
constexpr uint64_t kMoney = 10000;
// next to Vavador, who stands at (718, 2030) in the main village
constexpr int16_t kStandX = 600, kStandY = 2047;
constexpr uint32_t kQuest = 5000;
constexpr int32_t kRewardItem = 3001;  // the training glove of the sample items
constexpr uint64_t kRewardExp = 700, kRewardMoney = 10300;

struct Played {
    GameRun run;
    std::vector<std::string> gameFailures, udpFailures;
    size_t stepsDone = 0, steps = 0;
};

Played PlayOne(const std::string& script, std::vector<wire::GameStep> afterEntry) {
    wire::UdpServer udp;
    uint16_t port = 0;
    do port = wire::RawUdpClient().Port();  // bound and let go
    while (port >= udp.BasePort() && port < udp.BasePort() + wire::udp::kPorts);
    wire::MyInfo info;
    info.currency = kMoney;
    wire::GameStep enter = wire::GameStep::ExpectType(1);
    enter.later = [&udp, info] {
        wire::VillageUser me = wire::SampleUser(kUser, kStandX, kStandY, kMainVillage, 0);
        me.record.level = kLevel;
        udp.WaitFor([&] { return udp.Registration(kUser).has_value(); }, 3000);
        if (const auto at = udp.Registration(kUser)) me.record.lan.port = me.record.publicAddress.port = at->port;
        return wire::VillageEntry(me, info);
    };
    wire::GameServerConfig gameConfig;
    gameConfig.port = udp.ChannelPort();
    gameConfig.unscripted = {9, 39, 40, 87, 96, 100, 104, 105, 109, 117};
    std::vector<wire::GameStep> steps{
        wire::GameStep::ExpectType(0, {wire::LoginAccepted(kUser), wire::LoginEnterVillage()}), std::move(enter)};
    for (wire::GameStep& s : afterEntry) steps.push_back(std::move(s));
    gameConfig.script = std::move(steps);
    const size_t stepCount = gameConfig.script.size();
    wire::GameServer game(gameConfig);
    wire::ChannelConfig channelConfig;
    channelConfig.rows = {{0, "127.0.0.1", "Loopback 1", game.Port()}};
    wire::ChannelServer channel(channelConfig);
    wire::ServerListConfig listConfig;
    listConfig.rows = {{1, 1, "127.0.0.1", channel.Port(), 0, 100}};
    wire::ServerListServer serverList(listConfig);

    Played played;
    const std::string folder = LinkSampleGameFolder();
    EXPECT_FALSE(folder.empty());
    if (folder.empty()) return played;
    std::filesystem::remove(folder + "/Settings.ini");
    std::ofstream(folder + "/Settings.ini") << "ServerListAddress = 127.0.0.1\nServerListPort = " << serverList.Port()
                                             << "\nQuestMode = 1\n";
    played.run = RunGame(folder, "clock 20\nudpport " + std::to_string(port) + "\n" + two_clients::kRoad + script);
    std::filesystem::remove_all(folder);
    played.gameFailures = game.Failures();
    played.stepsDone = game.StepsDone();
    played.steps = stepCount;
    played.udpFailures = udp.Failures();
    return played;
}

std::string Click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 200\nclick " + std::to_string(x) + " " +
           std::to_string(y) + "\nwait 500\n";
}

// The first probe from `from` on whose fields hold all the given values; the end when none.
size_t Find(const std::vector<std::string>& probes, size_t from, const std::map<std::string, std::string>& want) {
    for (size_t i = from; i < probes.size(); ++i) {
        const auto fields = ProbeFields(probes[i]);
        if (std::all_of(want.begin(), want.end(), [&](const auto& kv) {
                const auto it = fields.find(kv.first);
                return it != fields.end() && it->second == kv.second;
            }))
            return i;
    }
    return probes.size();
}

std::string Shown(const std::vector<std::string>& probes) {
    std::string s;
    for (const std::string& p : probes) s += "\n  " + p;
    return s;
}

// Where the script clicks, the view standing at (168, 1632).
constexpr int kNpcX = 550, kNpcY = 370;            // Vavador (feet at 550, 398)
constexpr int kPanelRowX = 400, kPanelRowY = 263;  // the panel's first row: the quest talk
constexpr int kActionX = 558, kActionY = 496;      // the offer window's action button

TEST(QuestEndToEnd, AQuestAcceptedAtItsGiverIsProgressedByAKillAndPaid) {
    wire::QuestRecord quest;
    quest.index = kQuest;
    quest.kind = 0;
    quest.chain = 7;
    quest.title = "First steps";
    quest.description = "Beat one enemy in the field.";
    quest.progressText = "Go on.";
    quest.objectives = "0:1";  // any kill
    quest.experience = 700;
    quest.money = 300;
    quest.rewardItem = kRewardItem;
    wire::ItemRecord glove;
    glove.index = kRewardItem;
    glove.count = 1;
    glove.character = 0xFF;

    std::array<uint8_t, 12> states{};
    std::array<uint32_t, 12> indexes{};
    states[0] = 1;  // Vavador offers the quest
    indexes[0] = kQuest;
    std::array<uint8_t, 12> afterwards{};

    std::vector<wire::GameStep> steps;
    steps.push_back(wire::GameStep::Push({wire::QuestGivers(states, indexes)}));
    steps.push_back(wire::GameStep::Expect(wire::QuestStartRequest(1, kQuest), {wire::QuestOffered(1, 0, quest)}));
    steps.push_back(wire::GameStep::Expect(wire::QuestCommandRequest(0, 0),
                                           {wire::QuestAcceptResult(1), wire::FieldKill(kUser, 0, 0, 0)}));
    steps.push_back(wire::GameStep::Expect(
        wire::QuestEventRequest(0), {wire::QuestCounters("1", ""),
                                     wire::QuestRewardWithItem(kRewardExp, kRewardMoney, 700, 300, 0, 0, glove)}));
    steps.push_back(wire::GameStep::Expect(wire::QuestProgressRequest(), {wire::QuestGivers(afterwards, indexes)}));

    const std::string script = Repeat("wait 300\nprobe\n", 3) + Click(kNpcX, kNpcY) + "probe\n" +
                               Click(kPanelRowX, kPanelRowY) + "wait 300\nprobe\n" + Click(kActionX, kActionY) +
                               Repeat("wait 300\nprobe\n", 4) + "close\n";
    const Played p = PlayOne(script, std::move(steps));
    const std::vector<std::string>& probes = p.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});
    EXPECT_EQ(p.udpFailures, std::vector<std::string>{});
    // the event went out only while the quest was tracked, the state request only once it was paid
    EXPECT_EQ(p.stepsDone, p.steps);

    using Want = std::map<std::string, std::string>;
    const std::vector<std::pair<const char*, Want>> road = {
        {"in the village where the clicks are aimed, no quest",
         {{"state", "7"}, {"x", std::to_string(kStandX)}, {"view", "168,1632"}, {"quest", "-"}}},
        {"the giver's panel", {{"state", "7"}, {"menu", "31"}}},
        {"the offer window", {{"state", "7"}, {"menu", "32"}, {"quest", "-"}}},
        {"the quest paid: the glove, the money and the experience, the quest closed",
         {{"state", "7"},
          {"quest", "-"},
          {"inv", "0:0:3001"},
          {"money", std::to_string(kRewardMoney)},
          {"exp", std::to_string(kRewardExp)}}},
    };
    size_t at = 0;
    for (const auto& [what, want] : road) {
        at = Find(probes, at, want);
        ASSERT_LT(at, probes.size()) << "never seen: " << what;
    }
}

}  // namespace
