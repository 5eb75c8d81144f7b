// Real programs, headless, against the local servers that `scripts/run
// --online` starts (the same code), in the mode the options name: each client
// a game folder and a UDP port of its own, started one after the other so
// that client n is the game server's connection n + 1 and user n. Without a
// mode the first creates the guests' character on its way in; in a mode all
// go straight in.
#pragma once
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

}  // namespace local_play
