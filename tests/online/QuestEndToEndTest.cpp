// The real program, headless, with quests on ("QuestMode = 1" in its
// settings), walks the online road into the village next to the quest giver
// Vavador. A click on the giver and on its panel's quest row asks for the
// quest the game server offers there; the offer window opens with it and its
// action button accepts it; the server's kill of an enemy by the player
// counts the quest's one objective, which goes back as an event; the server
// pays the quest with an item, experience and money, and the client closes
// the quest and asks for the quest state.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "OneClient.h"
#include "TwoClients.h"
#include "servers/GameServer.h"
#include "servers/Quests.h"
#include "servers/Village.h"
#include "support/GameProcess.h"

namespace {

using one_client::Click;
using one_client::Find;
using one_client::Played;
using one_client::Shown;
using one_client::kUser;
using two_clients::Repeat;

constexpr int kLevel = 5;
constexpr uint64_t kMoney = 10000;
// next to Vavador, who stands at (718, 2030) in the main village
constexpr int16_t kStandX = 600, kStandY = 2047;
constexpr uint32_t kQuest = 5000;
constexpr int32_t kRewardItem = 3001;  // the training glove of the sample items
constexpr uint64_t kRewardExp = 700, kRewardMoney = 10300;

Played PlayOne(const std::string& script, std::vector<wire::GameStep> afterEntry) {
    one_client::Setup setup;
    setup.x = kStandX;
    setup.y = kStandY;
    setup.dressUser = [](wire::VillageUser& me) { me.record.level = kLevel; };
    setup.dressInfo = [](wire::MyInfo& info) { info.currency = kMoney; };
    setup.settings = "QuestMode = 1\n";
    setup.afterEntry = std::move(afterEntry);
    return one_client::Play(script, std::move(setup));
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
                               Click(kPanelRowX, kPanelRowY) + two_clients::Until("menu", "32") + "probe\n" +
                               Click(kActionX, kActionY) + two_clients::Until("money", std::to_string(kRewardMoney)) +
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
