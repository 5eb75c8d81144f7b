/*
 * Runs one client process against loopback game and UDP servers and gathers what each side saw.
 * Play scripts the login and the entry, fills the user's record with network addresses learnt
 * while the client runs, then appends the caller's own steps. Results are collected only after the
 * client has ended and the game server has seen its connections close. The remaining functions
 * build sample shop goods, write mouse input for scripts and search the run's probes in order.
 */
#include "OneClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "TwoClients.h"
#include "make_sample/ItemPlan.h"
#include "make_sample/ShopPlan.h"
#include "servers/Characters.h"
#include "servers/PortLease.h"
#include "servers/RawUdpClient.h"
#include "servers/UdpServer.h"

namespace one_client {

// Merges the sample items with the shop plan's goods, keyed by item index, so the later shop-plan
// entry wins when both have the same index. Items without a shop tab and items with a cash price
// are left out.
std::map<int32_t, wire::Goods> SampleShopGoods() {
    std::vector<ItemInfo> all = item_plan::Items();
    for (const ItemInfo& g : shop_plan::Goods()) all.push_back(g);
    std::map<int32_t, wire::Goods> goods;
    for (const ItemInfo& info : all) {
        const ItemBase& b = info.Base();
        if (b.shopTab == 0 || b.cashPrice > 0) continue;
        wire::Goods g;
        g.price = static_cast<uint64_t>(b.price);
        g.level = b.requestLevel;
        g.equipType = b.equipType;
        g.record.index = b.index;
        g.record.count = 1;
        // a top is sold to every fighter: worn, it belongs to the one wearing it
        g.record.character = b.dressType ? 0xFF : static_cast<uint8_t>(b.character);
        g.record.life = static_cast<uint16_t>(b.maxLife);
        g.record.punch = static_cast<uint16_t>(b.statMin[kStatPunch]);
        g.record.kick = static_cast<uint16_t>(b.statMin[kStatKick]);
        g.record.defence = static_cast<uint16_t>(b.statMin[kStatDefence]);
        g.record.hp = static_cast<uint16_t>(b.statMin[kStatHp]);
        g.record.mp = static_cast<uint16_t>(b.statMin[kStatMp]);
        goods[b.index] = g;
    }
    return goods;
}


// The order of declarations matters: the server callbacks hold references to udp and reported, so
// both are declared before the game server and outlive it.
Played Play(const std::string& script, Setup setup) {
    wire::UdpServer udp;
    const wire::PortLease port;  // the client's UDP port
    std::optional<wire::RawUdpClient> holder;
    // Takes the very port the client is told to use and keeps it until Play returns, so the client
    // finds it occupied for the whole run.
    if (setup.udpPortTaken) holder.emplace(port.First());
    wire::MyInfo info;
    if (setup.dressInfo) setup.dressInfo(info);
    std::optional<wire::ReportedAddress> reported;  // the server thread's
    wire::GameStep login =
        wire::GameStep::ExpectType(0, {wire::LoginAccepted(kUser), wire::LoginEnterVillage()});
    // Only records the address found in the login request and adds no reply of its own; the entry
    // step below and the final results read it.
    login.answer = [&reported](const wire::Bytes& request) {
        reported = wire::LoginRequestAddress(request);
        return std::vector<wire::Bytes>{};
    };
    wire::GameStep enter = wire::GameStep::ExpectType(1);
    // The entry is built when the step runs, not when the script is written, because the client's
    // ports are not known before that.
    enter.later = [&udp, &reported, fromLogin = setup.addressesFromLogin, info, x = setup.x, y = setup.y,
                   zone = setup.zone, dress = setup.dressUser, atEntry = setup.atEntry] {
        wire::VillageUser me = wire::SampleUser(kUser, x, y, zone, 0);
        if (dress) dress(me);
        // The wait is bounded: if no registration arrives in time, the entry still goes out, with
        // the ports the record already had unless the login address is used.
        udp.WaitFor([&] { return udp.Registration(kUser).has_value(); }, two_clients::kEventTimeoutMs);
        // The reported address replaces the LAN address and both ports. Otherwise only the ports
        // come from the registration, and the record keeps its other addresses. Either way this
        // runs after dressUser, so ports set there are overwritten.
        if (fromLogin && reported) {
            std::copy(std::begin(reported->ip), std::end(reported->ip), me.record.lan.ip);
            me.record.lan.port = me.record.publicAddress.port = reported->port;
        } else if (const auto at = udp.Registration(kUser)) {
            me.record.lan.port = me.record.publicAddress.port = at->port;
        }
        std::vector<wire::Bytes> replies = wire::VillageEntry(me, info);
        replies.insert(replies.end(), atEntry.begin(), atEntry.end());
        return replies;
    };
    wire::GameServerConfig gameConfig;
    gameConfig.port = udp.ChannelPort();
    gameConfig.unscripted = two_clients::PlaceUnscripted(setup.moreUnscripted);
    // The beast-form request is tried first, so a test's serve callback never receives it. Without
    // a callback, all other requests get nullopt.
    gameConfig.serve = [serve = setup.serve](int, const wire::Bytes& request) {
        if (const auto beast = wire::AnswerBeastForm(kUser, request)) return std::optional(std::vector<wire::Bytes>{*beast});
        return serve ? serve(request) : std::nullopt;
    };
    std::vector<wire::GameStep> steps{std::move(login), std::move(enter)};
    // setup is Play's own copy, so its steps can be moved out without touching the caller's.
    for (wire::GameStep& s : setup.afterEntry) steps.push_back(std::move(s));
    gameConfig.script = std::move(steps);
    // Counts login and entry as well: a test with three steps of its own is complete when
    // stepsDone reaches 5.
    const size_t stepCount = gameConfig.script.size();
    wire::GameServer game(gameConfig);
    const two_clients::RoadServers road(game.Port());

    Played played;
    played.run = two_clients::RunOnline(
        road.serverList.Port(), "clock 20\nudpport " + std::to_string(port.First()) + "\n" + two_clients::kRoad + script,
        setup.prepareFolder, setup.settings);
    // the game server has read what the client sent to its end
    game.WaitFor([&] { return game.PeerCloses() >= game.Accepted(); }, two_clients::kEventTimeoutMs);
    played.gameFailures = game.Failures();
    played.stepsDone = game.StepsDone();
    played.steps = stepCount;
    played.udpFailures = udp.Failures();
    if (reported) played.reportedUdpPort = reported->port;
    if (const auto at = udp.Registration(kUser)) played.registeredUdpPort = at->port;
    return played;
}

std::string Click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 200\nclick " + std::to_string(x) + " " +
           std::to_string(y) + "\nwait 500\n";
}

std::string DoubleClick(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 200\nclick " + std::to_string(x) + " " +
           std::to_string(y) + "\nwait 1\nclick " + std::to_string(x) + " " + std::to_string(y) + "\nwait 600\n";
}

// A field missing from a probe counts as a mismatch. Empty want matches the probe at from itself,
// if there is one.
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

// The search resumes at the probe that matched, not after it, so two neighbouring entries may be
// met by the same probe. It stops at the first entry not found, as the position is then past the
// end and later entries would fail too.
void ExpectRoad(const std::vector<std::string>& probes,
                const std::vector<std::pair<const char*, std::map<std::string, std::string>>>& road) {
    size_t at = 0;
    for (const auto& [what, want] : road) {
        at = Find(probes, at, want);
        if (at == probes.size()) {
            ADD_FAILURE() << "never seen: " << what;
            return;
        }
    }
}

}  // namespace one_client
