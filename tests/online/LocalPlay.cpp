/*
 * Runs real game processes against loopback servers and gathers what they printed and what the
 * game server heard. PlayLocal drives one client, Play one client per script, started in turn so
 * that client i holds the game server's connection i + 1; Say, ByeInTurn and Heard rely on that
 * numbering. For two clients that must take turns, a Duet is filled first: its scripts and cues
 * grow together, and Duet::Play later sends the cues while the games run. The Seen records made
 * along the way pair a watcher's probe with a mover's, and ExpectSeen compares them once the runs
 * are over.
 */
#include "LocalPlay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "TwoClients.h"
#include "servers/GameServer.h"
#include "servers/PortLease.h"
#include "servers/Village.h"

namespace local_play {

namespace {
// The servers' mark server, when they run one, in the player's settings.
std::string MarkSettings(const wire::LocalServers& servers) {
    if (servers.MarkPort() == 0) return "";
    return "GuildMarkHost = 127.0.0.1\nGuildMarkPort = " + std::to_string(servers.MarkPort()) + "\n";
}
}  // namespace

using two_clients::Until;

// Builds the script that makes a character first: x and y are where the card is clicked, so
// CreationRoad(60, 45, ...) clicks at "60 45". Each step of the creation moves the pointer and
// waits before it clicks. Key 13 (Enter) confirms, and key 27 (Escape) is pressed once state 40
// shows, before the channel is picked.
std::string CreationRoad(int x, int y, const std::string& nickname) {
    const std::string card = std::to_string(x) + " " + std::to_string(y);
    return "wait 500\n"
           "click 270 520\n" + two_clients::PickTheServer() + Until("state", "6") +
           "move " + card + "\nwait 200\nclick " + card + "\nwait 500\n"
           "move 730 575\nwait 200\nclick 730 575\nwait 500\n"
           "text " + nickname + "\nwait 300\n"
           "move 330 368\nwait 200\nclick 330 368\nwait 500\n"
           "keydown 13\nwait 100\nkeyup 13\n" + Until("state", "40") +
           "keydown 27\nwait 100\nkeyup 27\n" + two_clients::PickTheChannel() + Until("state", "7") + "wait 1000\n";
}

LocalRun PlayLocal(wire::LocalServersOptions options, const std::string& script) {
    // Whatever ports the caller set are dropped; the list port really in use is read back from the
    // servers for the game's settings.
    options.listPort = options.channelPort = options.gamePort = 0;
    wire::LocalServers servers(options);
    const wire::PortLease port(1);
    const std::string folder = two_clients::OnlineGameFolder(servers.ServerListPort(), MarkSettings(servers));
    if (folder.empty()) {
        ADD_FAILURE() << "no game folder";
        return {};
    }
    LocalRun out;
    {
        // The inner block destroys the game before its folder is removed.
        RunningGame game(folder, "udpport " + std::to_string(port.First()) + "\n" + two_clients::kRoad + script);
        out.run = game.Finish();
    }
    std::filesystem::remove_all(folder);
    for (const wire::Received& r : servers.Game().Log()) out.heard.push_back(r.body);
    out.failures = servers.Failures();
    return out;
}

void ExpectClean(const LocalRun& r) {
    EXPECT_EQ(r.run.status, 0);
    EXPECT_EQ(r.run.timeouts, std::vector<std::string>{});
    EXPECT_EQ(r.failures, std::vector<std::string>{});
}

// The type is a body's first byte, so empty bodies are passed over before it is read. The order of
// arrival is kept.
std::vector<wire::Bytes> OfType(const std::vector<wire::Bytes>& heard, uint8_t type) {
    std::vector<wire::Bytes> out;
    for (const wire::Bytes& b : heard)
        if (!b.empty() && b[0] == type) out.push_back(b);
    return out;
}

// `before` is called ahead of each client but the first, with those already running; `beside` is
// called once, when all have been started. A missing folder ends the whole play early, with no
// runs in the result.
Played Play(wire::LocalServersOptions options, const std::vector<std::string>& scripts,
            const std::function<void(wire::LocalServers&, std::vector<RunningGame*>&)>& beside,
            const std::function<void(size_t client, std::vector<RunningGame*>&)>& before) {
    options.listPort = options.channelPort = options.gamePort = 0;
    const bool mode = wire::StraightIn(options);
    wire::LocalServers servers(options);
    const wire::PortLease ports(static_cast<int>(scripts.size()));
    std::vector<std::string> folders;
    std::vector<std::unique_ptr<RunningGame>> clients;
    std::vector<RunningGame*> running;
    Played played;
    for (size_t i = 0; i < scripts.size(); ++i) {
        folders.push_back(two_clients::OnlineGameFolder(servers.ServerListPort(), MarkSettings(servers)));
        EXPECT_FALSE(folders.back().empty());
        if (folders.back().empty()) return played;
        // the one before has the game server's connection: this one is the next
        if (i > 0 && !servers.Game().WaitFor([&] { return servers.Game().Accepted() >= static_cast<int>(i); },
                                             two_clients::kEventTimeoutMs))
            ADD_FAILURE() << "client " << i - 1 << " never reached the game server";
        if (i > 0 && before) before(i, running);
        // Without the straight way in, the first client alone goes through the character creation:
        // of three scripts, 0 takes CreationRoad and 1 and 2 take kRoad.
        const std::string road = mode || i > 0 ? two_clients::kRoad : CreationRoad(60, 45, "brawler");
        clients.push_back(std::make_unique<RunningGame>(
            folders.back(), "udpport " + std::to_string(ports.First() + static_cast<int>(i)) + "\n" + road + scripts[i]));
        running.push_back(clients.back().get());
    }
    {
        // The watch lasts for this block, so it covers `beside` and is gone before the clients are
        // finished below.
        StopAllOnTimeout watch(running);
        if (beside) beside(servers, running);
    }
    for (const auto& client : clients) played.runs.push_back(client->Finish());
    for (const std::string& folder : folders) std::filesystem::remove_all(folder);
    for (size_t i = 0; i < played.runs.size(); ++i) {
        EXPECT_EQ(played.runs[i].status, 0) << "user" << i;
        EXPECT_EQ(played.runs[i].timeouts, std::vector<std::string>{}) << "user" << i << ":\n" << Shown(played.runs[i]);
    }
    EXPECT_EQ(servers.Failures(), std::vector<std::string>{});
    played.heard = servers.Game().Log();
    return played;
}

// Clients count from 0 and connections from 1: client 0 is spoken to on connection 1.
void Say(wire::LocalServers& servers, int client, const char* word) {
    servers.Game().PushTo(client + 1, {wire::Whisper(-1, "loopback", word)});
}

void ByeInTurn(wire::LocalServers& servers, const std::vector<RunningGame*>& clients, const std::vector<int>& order) {
    for (int client : order) {
        Say(servers, client, "bye");
        // holds until the game has ended (or the bound passed)
        clients[static_cast<size_t>(client)]->WaitForProbes([](const std::vector<std::string>&) { return false; },
                                                             two_clients::kEventTimeoutMs);
    }
}

std::vector<wire::Bytes> Heard(const Played& played, int client, uint8_t type) {
    std::vector<wire::Bytes> out;
    for (const wire::Received& r : played.heard)
        if (r.connection == client + 1 && !r.body.empty() && r.body[0] == type) out.push_back(r.body);
    return out;
}

bool Saw(const GameRun& run, const std::string& field, const std::string& value) {
    for (const std::string& p : run.probes)
        if (ProbeValue(p, field) == value) return true;
    return false;
}

std::string Shown(const GameRun& run) {
    std::string s;
    for (const std::string& p : run.probes) s += "  " + p + "\n";
    return s;
}

// Returns the index the new probe will have in the client's run: with two probes so far it returns
// 2 and the count becomes 3. A probe written straight into the script through Lines would shift
// every later index.
size_t Duet::Probe(int client) {
    Lines(client, "probe\n");
    return probes[static_cast<size_t>(client)]++;
}

// Makes `waiting` hold until `client` has made all the probes scripted for it so far. Only the
// newest cue to that connection is looked at: if it already stands for the same client and count,
// nothing is added.
void Duet::Await(int waiting, int client) {
    // a second word at once would hide the first from the waiting one's script
    for (auto it = cues.rbegin(); it != cues.rend(); ++it)
        if (it->connection == connections[static_cast<size_t>(waiting)]) {
            if (it->client == client && it->count == probes[static_cast<size_t>(client)]) return;
            break;
        }
    // Numbered by its place in the list, so no two cues share a word.
    const std::string word = "cue" + std::to_string(cues.size());
    cues.push_back({client, probes[static_cast<size_t>(client)], connections[static_cast<size_t>(waiting)], word});
    Lines(waiting, two_clients::Heard(word));
}

// Sends the cues in the order they were recorded, each once its client has printed enough probes.
// If one wait runs out, the remaining cues are not sent.
void Duet::Play(wire::LocalServers& servers, std::vector<RunningGame*>& clients) const {
    for (const Cue& cue : cues) {
        const size_t count = cue.count;
        if (!clients[static_cast<size_t>(cue.client)]->WaitForProbes(
                [count](const std::vector<std::string>& p) { return p.size() >= count; },
                3 * two_clients::kEventTimeoutMs))
            return;
        servers.Game().PushTo(cue.connection, {wire::Whisper(-1, "loopback", cue.word)});
    }
}

// The key is held until x reaches or passes the target, so the player may stop beyond it; checks
// should use the probe taken after the stop, not the target.
std::string WalkTo(int x, bool right) {
    const std::string key = right ? "39" : "37";
    return "keydown " + key + "\n" + (right ? two_clients::UntilAtLeast("x", x) : two_clients::UntilAtMost("x", x)) +
           "keyup " + key + "\nwait 500\n";
}

// First a walks and b looks, then the other way round. The mover probes where it stopped before
// the watcher is cued, and the watcher waits a second more before its own probe.
void EachSeesTheOtherMove(Duet& d, std::vector<Seen>& seen, const std::string& what, int a, int ax, bool aRight,
                          int b, int bx, bool bRight) {
    d.Await(a, b);
    d.Lines(a, WalkTo(ax, aRight));
    const size_t aStops = d.Probe(a);
    d.Await(b, a);
    d.Lines(b, "wait 1000\n");
    seen.push_back({what + ": " + (aRight ? "right" : "left"), b, d.Probe(b), a, aStops});
    d.Lines(b, WalkTo(bx, bRight));
    const size_t bStops = d.Probe(b);
    d.Await(a, b);
    d.Lines(a, "wait 1000\n");
    seen.push_back({what + ": " + (bRight ? "right" : "left"), a, d.Probe(a), b, bStops});
    // b stays until a has seen it
    d.Await(b, a);
}

// Both clients need at least one probe already, as the last index is the count less one and would
// wrap at 0. Each is then compared with where the other stood before the wait: with counts 3 and
// 4, those are probes 2 and 3.
void BothStandStill(Duet& d, std::vector<Seen>& seen, const std::string& what) {
    // each starts once it has seen the other (its last probe); no word is
    // needed, and a line said into the chat meanwhile could hide one
    const size_t stood0 = d.probes[0] - 1, stood1 = d.probes[1] - 1;
    const std::string still = "wait " + std::to_string(kStillMs) + "\n";
    d.Lines(0, still);
    d.Lines(1, still);
    seen.push_back({what + ": both stood still", 0, d.Probe(0), 1, stood1});
    seen.push_back({what + ": both stood still", 1, d.Probe(1), 0, stood0});
    // Neither script goes on until the other client has taken its probe.
    d.Await(0, 1);
    d.Await(1, 0);
}

std::string Spot(const std::string& probe) { return ProbeValue(probe, "x") + "," + ProbeValue(probe, "y"); }

void ExpectSeen(const std::vector<GameRun>& runs, const std::vector<Seen>& seen) {
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.what);
        // Runs that ended early have fewer probes than scripted, so each index is checked before
        // use and the remaining records are still compared.
        if (static_cast<size_t>(s.watcher) >= runs.size() || static_cast<size_t>(s.mover) >= runs.size() ||
            s.probe >= runs[static_cast<size_t>(s.watcher)].probes.size() ||
            s.at >= runs[static_cast<size_t>(s.mover)].probes.size()) {
            ADD_FAILURE() << "a probe is missing";
            continue;
        }
        const std::string& watched = runs[static_cast<size_t>(s.watcher)].probes[s.probe];
        const std::string& stood = runs[static_cast<size_t>(s.mover)].probes[s.at];
        EXPECT_EQ(ProbeValue(watched, "zone"), ProbeValue(stood, "zone"));
        // The watcher's "peer" field holds the mover's number and place: mover 1 standing at 300,
        // 400 must read "1,300,400".
        EXPECT_EQ(ProbeValue(watched, "peer"), std::to_string(s.mover) + "," + Spot(stood)) << watched;
    }
}

}  // namespace local_play
