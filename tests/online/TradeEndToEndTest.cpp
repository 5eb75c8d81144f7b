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
constexpr int kCells = 5;

uint64_t U64(wire::Reader& r) {
    const uint64_t low = r.U32();
    return low | static_cast<uint64_t>(r.U32()) << 32;
}

// The server's side of the trade: what each side offered and pressed.
class Referee {
public:
    // held: what each side holds in the first slot of its first page
    explicit Referee(two_clients::Loopback& net, std::array<std::optional<wire::ItemRecord>, kClients> held = {})
        : net_(net), held_(std::move(held)) {}

    // The answer to one request of a connection (1 or 2, side connection - 1);
    // what the other must hear goes to it through the game server.
    std::vector<Bytes> Answer(int connection, const Bytes& request) {
        std::lock_guard lock(mutex_);
        wire::Reader r(request);
        if (r.U8() != kTradeRequest) return {};
        const uint8_t sub = r.U8();
        std::vector<Bytes> both;
        if (sub == 2) {
            // the asked player agrees: the trade starts on both, the asker side 0
            const std::string asker = r.Str16();
            if (connection != 2 || asker != "user0") return {};
            both.push_back(Writer().U8(kTradeMessage).U8(2).Str16("user0").Str16("user1"));
        } else if (sub == 3) {
            // cell, page, slot, side: only what that side holds, in its own slot
            const uint8_t cell = r.U8(), page = r.U8(), slot = r.U8(), side = r.U8();
            if (side != connection - 1 || cell >= kCells || page != 0 || slot != 0 || !held_[side]) return {};
            offeredItem_[side] = cell;
            accepted_ = confirmed_ = {};
            Writer w;
            w.U8(kTradeMessage).U8(3).U8(cell).U8(side).U16(page).U16(slot);
            wire::PutItem(w, *held_[side]);
            both.push_back(w);
        } else if (sub == 5) {
            const uint64_t amount = U64(r);
            const uint8_t side = r.U8();
            if (side != connection - 1) return {};
            offer_[side] = amount;
            accepted_ = confirmed_ = {};
            both.push_back(Writer().U8(kTradeMessage).U8(5).U8(side).U64(amount));
        } else if (sub == 8 || sub == 9) {
            const uint8_t side = r.U8();
            if (side != connection - 1) return {};
            (sub == 8 ? accepted_ : confirmed_)[side] = true;
            both.push_back(Writer().U8(kTradeMessage).U8(sub == 8 ? 8 : 21).U8(side));
        } else if (sub == 7) {
            both.push_back(Writer().U8(kTradeMessage).U8(7));
        }
        std::array<std::vector<Bytes>, kClients> to{both, both};
        if (sub == 9 && confirmed_[0] && confirmed_[1]) {
            std::array<std::optional<wire::ItemRecord>, kClients> after = held_;
            std::array<bool, kClients> changed{};
            for (int side = 0; side < kClients; ++side)
                if (offeredItem_[side] >= 0) {
                    after[1 - side] = held_[side];
                    if (offeredItem_[1 - side] < 0) after[side].reset();
                    changed = {true, true};
                }
            for (int side = 0; side < kClients; ++side) {
                if (changed[side]) {
                    // the first slot of the first page changes hands
                    Writer w;
                    w.U8(kTradeMessage).U8(9).U16(0).U16(0);
                    wire::PutItem(w, after[side].value_or(wire::ItemRecord{}));
                    to[side].push_back(w);
                }
                finalMoney_[side] = kMoney[side] - offer_[side] + offer_[1 - side];
                to[side].push_back(Writer().U8(kTradeMessage).U8(11).U64(finalMoney_[side]));
                to[side].push_back(Writer().U8(kTradeMessage).U8(12));
            }
            completed_ = true;
        }
        net_.game->PushTo(3 - connection, to[2 - connection]);
        return to[connection - 1];
    }
    bool Completed() const { return completed_; }
    uint64_t FinalMoney(int side) const { return finalMoney_[side]; }

private:
    two_clients::Loopback& net_;
    std::mutex mutex_;
    std::array<uint64_t, kClients> offer_{}, finalMoney_{};
    std::array<bool, kClients> accepted_{}, confirmed_{};
    std::array<std::optional<wire::ItemRecord>, kClients> held_;
    std::array<int, kClients> offeredItem_{-1, -1};
    bool completed_ = false;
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
            step.answer = [&referee, connection](const Bytes& request) { return referee.Answer(connection, request); };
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
