// Two real programs, headless, in the main village trade money and an item
// face to face through the loopback game server, which referees the trade
// from the wire tables alone: it brings one's request to the other, starts
// the trade on both once it is agreed to in the request menu, mirrors each
// offer, acceptance and confirmation to both as the trade message, and once
// both have confirmed sends each its changed inventory slots, its final money
// and the completion. Both agree afterwards on what each holds.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TwoClients.h"
#include "servers/Trade.h"
#include "servers/Wire.h"
#include "support/GameProcess.h"

namespace {

using two_clients::kClients;
using wire::Bytes;
using wire::Writer;

constexpr uint8_t kTradeRequest = 71, kTradeMessage = 74;
constexpr std::array<uint64_t, kClients> kMoney{1000, 500};
constexpr uint64_t kOffered = 300;
constexpr int32_t kGlove = 3001;  // a tradeable glove of the sample items

// The game server's referee, with what each side holds in the first slot of
// its first page and its money, and the users the game server let in.
class Referee : public wire::TradeReferee {
public:
    explicit Referee(two_clients::Loopback& net, std::array<std::optional<wire::ItemRecord>, kClients> held = {})
        : wire::TradeReferee(HooksOf(net, held)) {}

private:
    static Hooks HooksOf(two_clients::Loopback& net, std::array<std::optional<wire::ItemRecord>, kClients> held) {
        Hooks hooks;
        hooks.pushTo = [&net](int connection, std::vector<Bytes> m) { net.game->PushTo(connection, std::move(m)); };
        hooks.nameOf = [&net](int connection) {
            std::lock_guard lock(net.mutex);
            for (const auto& [c, user] : net.inside)
                if (c == connection) return user.record.nickname;
            return std::string();
        };
        hooks.connectionOf = [&net](const std::string& nickname) {
            std::lock_guard lock(net.mutex);
            for (const auto& [c, user] : net.inside)
                if (user.record.nickname == nickname) return c;
            return 0;
        };
        hooks.holdings = [held](int connection) {
            Holdings h;
            h.money = kMoney[connection - 1];
            if (held[connection - 1]) h.items[{0, 0}] = *held[connection - 1];
            return h;
        };
        return hooks;
    }
};

// The probes a client took in the trade screen (state 25).
std::vector<std::string> InTrade(const GameRun& run) {
    std::vector<std::string> out;
    for (const std::string& probe : run.probes)
        if (ProbeValue(probe, "state") == "25") out.push_back(probe);
    return out;
}

// Both in the village with their money; every request of the trade is
// answered by the referee, whatever its order; once both stand, user1 hears
// that user0 asks for a trade.
two_clients::Setup RefereedSetup(two_clients::Loopback& net, Referee& referee) {
    two_clients::Setup setup;
    setup.zone = 0;
    setup.dressInfo = [](int index, wire::MyInfo& info) { info.currency = kMoney[index]; };
    for (int connection = 1; connection <= kClients; ++connection) {
        std::vector<wire::GameStep> steps;
        for (int i = 0; i < 12; ++i) {
            wire::GameStep step = wire::GameStep::ExpectType(kTradeRequest);
            step.answer = [&referee, connection](const Bytes& request) {
                return referee.Answer(connection, request).value_or(std::vector<Bytes>{});
            };
            steps.push_back(step);
        }
        setup.afterEntry[connection - 1] = steps;
    }
    // once user1 shows user0 beside it
    setup.onceInside = [&net] {
        if (net.WaitForProbeCount(1, 1)) net.game->PushTo(2, {Writer().U8(kTradeMessage).U8(1).Str16("user0")});
    };
    return setup;
}

// A click that rests on its place first.
std::string Click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 300\nclick " + std::to_string(x) + " " +
           std::to_string(y) + "\n";
}

// The script lines of both sides, around what user0 puts up: user1, once it
// shows user0 beside it and has stood still for the second a request needs,
// hears the request and agrees in its request menu; user0 puts up (lines
// `offer`, shown on both as the probe's field=value) and accepts; user1
// accepts once it has seen the offer. Each waits for a flag only the other
// can change: user0 confirms once both have accepted, user1 once user0 has
// confirmed. user1 probes the completion, which empties the sides (the field
// shows `emptied`), and closes the trade on both with Escape; user0, which
// may take the completion and the close in one step, waits for the village.
// Both probe their holdings there.
std::array<std::string, kClients> TradeScripts(const std::string& offer, const std::string& field,
                                               const std::string& value, const std::string& emptied) {
    using two_clients::Until;
    const std::string probe = "probe\n";
    const std::string end = Until("state", "7") + probe + "close\n";
    return {Until("state", "25") + probe + offer + Until(field, value) + probe + Click(400, 167) +
                Until("flags", "1100") + Click(410, 394) + end,
            two_clients::Sees(0, 300, two_clients::kVillageStandY[0]) + "wait 1500\n" + probe + Until("menu", "29") +
                Click(379, 395) + Until(field, value) + probe + Click(400, 336) + Until("flags", "1110") +
                Click(410, 394) + Until(field, emptied) + probe + "key 27\n" + end};
}

void PrintProbesUnlessCompleted(const Referee& referee, const std::vector<GameRun>& runs) {
    if (referee.Completed()) return;
    for (int side = 0; side < kClients; ++side)
        for (const std::string& p : runs[side].probes) std::printf("user%d: %s\n", side, p.c_str());
}

TEST(TradeEndToEnd, TwoClientsTradeMoneyAndBothAgreeAfterwards) {
    two_clients::Loopback net;
    Referee referee(net);
    two_clients::Setup setup = RefereedSetup(net, referee);
    // user0 (side 0) types its offer into its money field
    setup.afterRoad = TradeScripts("click 280 165\nwait 300\ntext " + std::to_string(kOffered) +
                                       "\nwait 500\nkey 13\nwait 500\n",
                                   "offers", std::to_string(kOffered) + ",0", "0,0");
    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), static_cast<size_t>(kClients));
    PrintProbesUnlessCompleted(referee, runs);
    ASSERT_TRUE(referee.Completed());
    for (int side = 0; side < kClients; ++side) {
        SCOPED_TRACE("user" + std::to_string(side));
        const GameRun& run = runs[side];
        EXPECT_EQ(run.status, 0);
        const std::vector<std::string> trade = InTrade(run);
        ASSERT_GE(trade.size(), 2u);
        EXPECT_EQ(ProbeValue(trade.front(), "side"), std::to_string(side)) << trade.front();
        // the offer reached both sides as it was typed
        bool offerSeen = false;
        for (const std::string& p : trade) offerSeen |= ProbeValue(p, "offers") == std::to_string(kOffered) + ",0";
        EXPECT_TRUE(offerSeen);
        // the completion left each the money the other expects it to hold
        EXPECT_EQ(ProbeValue(run.probes.back(), "money"), std::to_string(referee.FinalMoney(side)))
            << run.probes.back();
    }
    // and emptied the sides, as the side that closed the screen saw
    const std::string closing = InTrade(runs[1]).back();
    EXPECT_EQ(ProbeValue(closing, "offers"), "0,0") << closing;
    EXPECT_EQ(referee.FinalMoney(0), kMoney[0] - kOffered);
    EXPECT_EQ(referee.FinalMoney(1), kMoney[1] + kOffered);
    // user1's Escape closed the trade on both: back in the village
    EXPECT_EQ(ProbeValue(runs[0].probes.back(), "state"), "7") << runs[0].probes.back();
    EXPECT_EQ(ProbeValue(runs[1].probes.back(), "state"), "7") << runs[1].probes.back();
}

// user0 picks the glove off its first inventory cell and drops it on its
// first trade cell; both accept and confirm; the glove moves to user1's first
// inventory cell and leaves user0's, on both screens as the server said.
TEST(TradeEndToEnd, AnItemPutUpByOneSideEndsInTheOthersInventory) {
    two_clients::Loopback net;
    wire::ItemRecord glove;
    glove.index = kGlove;
    glove.count = 1;
    glove.character = 0xFF;
    Referee referee(net, {glove, std::nullopt});
    two_clients::Setup setup = RefereedSetup(net, referee);
    setup.dressInfo = [glove](int index, wire::MyInfo& info) {
        info.currency = kMoney[index];
        if (index == 0) info.pages[0][0] = wire::SlotEntry{0, glove};
    };
    // user0 picks the glove off its first inventory cell and drops it on its first trade cell
    setup.afterRoad = TradeScripts(Click(543, 105) + "wait 500\n" + Click(245, 120) + "wait 800\n", "goods",
                                   "0:0:" + std::to_string(kGlove), "-");
    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), static_cast<size_t>(kClients));
    PrintProbesUnlessCompleted(referee, runs);
    ASSERT_TRUE(referee.Completed());
    const std::string gloveAt00 = "0:0:" + std::to_string(kGlove);
    for (int side = 0; side < kClients; ++side) {
        SCOPED_TRACE("user" + std::to_string(side));
        const GameRun& run = runs[side];
        EXPECT_EQ(run.status, 0);
        ASSERT_GE(InTrade(run).size(), 2u);
        // the money stayed where it was, the glove went across
        EXPECT_EQ(ProbeValue(run.probes.back(), "money"), std::to_string(kMoney[side])) << run.probes.back();
        EXPECT_EQ(ProbeValue(run.probes.back(), "inv"), side == 0 ? "-" : gloveAt00) << run.probes.back();
    }
    // before the trade the glove was user0's, and both saw it put up in side 0's first cell
    EXPECT_EQ(ProbeValue(InTrade(runs[0]).front(), "inv"), gloveAt00);
    EXPECT_EQ(ProbeValue(InTrade(runs[1]).front(), "inv"), "-");
    const std::string offered = "0:0:" + std::to_string(kGlove);
    for (int side = 0; side < kClients; ++side) {
        bool seen = false;
        for (const std::string& p : InTrade(runs[side])) seen |= ProbeValue(p, "goods") == offered;
        EXPECT_TRUE(seen) << "user" << side;
    }
}

// A line typed into one side's trade chat goes to the game server as a chat
// request, which brings it to the other as the other user's line: user0 says
// hello, user1 answers once it shows the line, and user0's Escape ends the
// trade on both once the answer shows (so user1's own echo may not be probed).
TEST(TradeEndToEnd, LinesTypedInTheTradeChatShowOnBothSides) {
    using two_clients::Until;
    two_clients::Loopback net;
    Referee referee(net);
    two_clients::Setup setup = RefereedSetup(net, referee);
    const std::string hello = "[user0]_:_hello_trade", answer = "[user1]_:_hi_there";
    const std::string say = "wait 300\nkey 13\n";
    setup.afterRoad = {Until("state", "25") + "wait 500\ntext hello trade\n" + say + Until("tradeline", hello) +
                           "probe\n" + Until("tradeline", answer) + "probe\nkey 27\n" + Until("state", "7") +
                           "close\n",
                       two_clients::Sees(0, 300, two_clients::kVillageStandY[0]) + "wait 1500\n" + "probe\n" +
                           Until("menu", "29") + Click(379, 395) + Until("state", "25") + Until("tradeline", hello) +
                           "probe\ntext hi there\n" + say + Until("state", "7") + "close\n"};
    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), static_cast<size_t>(kClients));
    for (int side = 0; side < kClients; ++side) {
        std::vector<std::string> lines;
        for (const std::string& p : runs[side].probes)
            if (ProbeValue(p, "state") == "25") lines.push_back(ProbeValue(p, "tradeline"));
        const std::vector<std::string> expected =
            side == 0 ? std::vector<std::string>{hello, answer} : std::vector<std::string>{hello};
        EXPECT_EQ(lines, expected) << "user" << side;
    }
}

}  // namespace
