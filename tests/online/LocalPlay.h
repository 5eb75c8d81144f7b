// Real programs, headless, against the local servers that `scripts/run
// --online` starts (the same code), in the mode the options name: each client
// a game folder and a UDP port of its own, started one after the other so
// that client n is the game server's connection n + 1 and user n. Without a
// mode the first creates the guests' character on its way in; in a mode all
// go straight in.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "servers/LoopbackServer.h"
#include "servers/tool/LocalServers.h"
#include "support/GameProcess.h"

namespace local_play {

// The title's START, the listed server; no character yet: the fighter whose
// card holds (x, y), a nickname, its question and the comic; then the first
// channel, and a second in the village.
std::string CreationRoad(int x, int y, const std::string& nickname);

struct Played {
    std::vector<GameRun> runs;  // in client order
    std::vector<wire::Received> heard;  // every request the game server received
};

// Runs each script after the client's road to its end; beside runs next to
// the clients once all are started. Before client n (n > 0) starts, before
// may wait on the ones started (a client that comes in later). Timeouts of
// the scripts and the servers' faults are test failures. Ports and folders
// are free ones.
Played Play(wire::LocalServersOptions options, const std::vector<std::string>& scripts,
            const std::function<void(wire::LocalServers&, std::vector<RunningGame*>&)>& beside = {},
            const std::function<void(size_t client, std::vector<RunningGame*>&)>& before = {});

struct LocalRun {
    GameRun run;
    std::vector<wire::Bytes> heard;     // the game server's requests, as opened (zero pad included)
    std::vector<std::string> failures;  // of the servers
};
// The servers with these options and one program that takes the road in and
// then plays the script.
LocalRun PlayLocal(wire::LocalServersOptions options, const std::string& script);
// The run went to its end on its plan, the servers found nothing wrong.
void ExpectClean(const LocalRun& r);
// The requests of one type, in the order heard.
std::vector<wire::Bytes> OfType(const std::vector<wire::Bytes>& heard, uint8_t type);

// The game server's word to client n to go on (its script's Heard(word)): a
// whisper from nobody in the place.
void Say(wire::LocalServers& servers, int client, const char* word);
// Says "bye" to the clients in this order, each once the one before has
// ended: a leaver's notice would otherwise land on a client's last line
// before the word was seen there.
void ByeInTurn(wire::LocalServers& servers, const std::vector<RunningGame*>& clients, const std::vector<int>& order);

// The bodies (zero pad included) of the requests of this type that client n sent.
std::vector<wire::Bytes> Heard(const Played& played, int client, uint8_t type);
// Whether a probe of the run holds field=value.
bool Saw(const GameRun& run, const std::string& field, const std::string& value);
// The run's probes, one to a line, for failure messages.
std::string Shown(const GameRun& run);

// Two scripts written side by side, each holding at times until the other has
// probed what its script has so far: the game server says a word to the
// waiting one (its script's two_clients::Heard), in order, once the other's
// probes reach their count.
struct Duet {
    struct Cue {
        int client;      // whose probes it waits on
        size_t count;    // how many
        int connection;  // the waiting one's, which the word goes to
        std::string word;
    };
    std::array<std::string, 2> scripts;
    std::array<size_t, 2> probes{};
    std::array<int, 2> connections{1, 2};  // a channel change takes a new one
    std::vector<Cue> cues;

    void Lines(int client, const std::string& lines) { scripts[static_cast<size_t>(client)] += lines; }
    // The index of the probe added.
    size_t Probe(int client);
    // `waiting` holds until `client` has probed what its script has so far
    // (nothing when it already holds for just that).
    void Await(int waiting, int client);
    // Says the words as their probes come (beside the clients).
    void Play(wire::LocalServers& servers, std::vector<RunningGame*>& clients) const;
};

// A probe of client `watcher` that should show client `mover` (its user row)
// standing where probe `at` of `mover` shows it.
struct Seen {
    std::string what;
    int watcher;
    size_t probe;
    int mover;
    size_t at;
};

// Holds an arrow key down until the player's x has reached x, then lets go
// and lets it stand half a second.
std::string WalkTo(int x, bool right);
// Up held on a gate.
inline constexpr const char* kUp = "keydown 38\nwait 300\nkeyup 38\n";
// Once b has probed what it has so far, client a walks to ax and stops, and b
// sees it there; then b walks to bx and stops, and a sees it there before b
// goes on.
void EachSeesTheOtherMove(Duet& d, std::vector<Seen>& seen, const std::string& what, int a, int ax, bool aRight,
                          int b, int bx, bool bRight);
// Once each stands where its last probe shows it, having seen the other
// there, both stand still for kStillMs; then each still sees the other there,
// and neither goes on before the other has looked.
inline constexpr int kStillMs = 20000;
void BothStandStill(Duet& d, std::vector<Seen>& seen, const std::string& what);
// Each watcher's probe shows its mover in its place, where the mover's own probe shows it.
void ExpectSeen(const std::vector<GameRun>& runs, const std::vector<Seen>& seen);
// Where a probe shows the local player, as "x,y".
std::string Spot(const std::string& probe);

}  // namespace local_play
