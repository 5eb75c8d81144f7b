// One real program, headless, on the online road into the main village of the
// loopback servers as user 0, standing where the test says: the runner the
// one-client end-to-end tests share, with the script helpers they use.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "servers/GameServer.h"
#include "servers/Items.h"
#include "servers/Village.h"
#include "support/GameProcess.h"

namespace one_client {

inline constexpr int16_t kUser = 0;
inline constexpr int16_t kMainVillage = 0;

struct Setup {
    int16_t x = 0, y = 0;
    int16_t zone = kMainVillage;
    // changes the user's record and its own record (money) before it enters
    std::function<void(wire::VillageUser& user)> dressUser;
    std::function<void(wire::MyInfo& info)> dressInfo;
    // messages the game server sends right after the place's entry
    std::vector<wire::Bytes> atEntry;
    // request types the game server takes at any time besides the usual ones
    std::vector<uint8_t> moreUnscripted;
    // lines added to the game folder's settings
    std::string settings;
    // readies the game folder (extra places, files) before the run
    std::function<void(const std::string& folder)> prepareFolder;
    // what the game server awaits after the place's entry
    std::vector<wire::GameStep> afterEntry;
    // another socket holds the client's UDP port all the while
    bool udpPortTaken = false;
    // the game server gives the user the addresses its login request reported
    // (as the message tables have it), not those its UDP registration came from
    bool addressesFromLogin = false;
    // answers requests outside the script at any time (GameServerConfig::serve);
    // the beast-form request is always answered
    std::function<std::optional<std::vector<wire::Bytes>>(const wire::Bytes& request)> serve;
};

struct Played {
    GameRun run;
    std::vector<std::string> gameFailures, udpFailures;
    size_t stepsDone = 0, steps = 0;  // of the game server's script
    // the UDP port the login request reported, and the one the registration came from
    uint16_t reportedUdpPort = 0, registeredUdpPort = 0;
};

// Runs the script after the road to the program's end.
Played Play(const std::string& script, Setup setup);

// The goods of the sample shops as a game server sells them, at the prices
// and levels of the sample item table; equipment comes with its least rolled stats.
std::map<int32_t, wire::Goods> SampleShopGoods();

// A mouse click that rests on its place first, as the screens look at where the mouse is.
std::string Click(int x, int y);
// Two clicks there within the game's double-click time.
std::string DoubleClick(int x, int y);
// The first probe from `from` on whose fields hold all the given values; the end when none.
size_t Find(const std::vector<std::string>& probes, size_t from, const std::map<std::string, std::string>& want);
// The probes one to a line, for failure messages.
std::string Shown(const std::vector<std::string>& probes);
// Each screen of the road seen in turn (what, the fields its probe holds);
// a test failure names the first one never seen.
void ExpectRoad(const std::vector<std::string>& probes,
                const std::vector<std::pair<const char*, std::map<std::string, std::string>>>& road);

}  // namespace one_client
