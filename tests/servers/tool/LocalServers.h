// The loopback servers as one local set to play against: the server list, a
// channel, a game server that lets up to four clients into the main village
// and the channel's UDP server. Connection n is user n - 1; each client that
// comes in sees those already there, they see it arrive and leave (a closed
// connection leaves its room and party too: RoomFlow::Leave). The game
// server relays chat lines and notes, keeps parties (PartyDesk), referees
// trades, sells the sample shops' articles and buys them back, serves what
// the players hold (servers/Belongings.h), moves a user between the sample's
// places (the others of both zones see it go and come), uses up return
// scrolls, does Pago's item work, runs one battle room at a time from the
// room lobby through a match to its end, answers a fighter's beast form to
// everyone and starts a party leader's dungeon loading for its party, which
// then plays the arcade dungeon's stages together (each party, or a player
// in none, on its own); a request it does not serve gets a line in the log.
// The modes (--quiz, --quiz-room, --room-kind, --trade, --items, --quests, --guilds,
// --marks, --cash, --web-item, --gift, --market, --dungeon, --scene, --square,
// --fishing, --tantaloose, --field-monsters, --boss-halls, --goblin-den, --war, --war-guilds, --tournament, --rides) set the clients up
// for one screen each, as the usage text says.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "servers/Belongings.h"
#include "servers/Items.h"
#include "servers/UdpServer.h"
#include "servers/Village.h"

// --goblin-den: the den comes in as the boss halls' sixth (wire::BossHallZone).
inline constexpr int kGoblinDenHall = 6;

namespace wire {

extern const char* const kLocalServersUsage;

struct LocalServersOptions {
    UdpFaults faults;
    bool quiz = false, trade = false, items = false, quests = false, guilds = false;
    bool quizRoom = false;  // the battle room is a quiz room, to which "Sunny" invites everyone
    // the battle room stands from the start, of this kind (0..21) and, when
    // given, this map choice; the first to join hosts it
    std::optional<uint8_t> roomKind, roomMap;
    std::optional<int> goals;  // the score that ends a ball game (none: the one the match shows)
    bool cash = false, webItem = false, gift = false, market = false;
    // into the Darkwood dungeons' entrance, on its portal, where parties form
    bool dungeon = false;
    // every account's level (none: the mode's)
    std::optional<int> level;
    bool scene = false;     // the crystal prison's scene plays a while after the entry
    bool square = false;    // an invitation into the monster-change square a while after the entry
    // --server-change ID: the server's own change (99 sub 6) of a player in the square into monster ID
    std::optional<int32_t> serverChange;
    // --season: the new-year event's word on entry (message 103), which sets the season flag
    bool season = false;
    // --ranking-closed: the ranking answers every page with its upkeep's notice (kind -1)
    bool rankingClosed = false;
    // into the fishing ground with a rod; into Tantaloose at level 5; a guild war that begins
    bool fishing = false, tantaloose = false, war = false;
    // --war-guilds (with war): each player masters a guild of its own and comes
    // into the castle town, whose board takes its guild's application; the
    // war begins warAfterApplicationMs after the first application, the applicants in its table
    bool warGuilds = false;
    // into Tantaloose among its monsters, which the server knocks out one by one, each dropping an item
    bool fieldMonsters = false;
    bool bossHalls = false;
    // --boss-hall N: the boss hall (1 to 5) the players come in at; --goblin-den
    // brings them into the den (zone 433) the same way, as its hall 6
    int bossHall = 1;
    // --field-monsters: the wait before the first knock-out and between two
    int fieldKillMs = 10000;
    // and how many it knocks out (all, unless a test wants fewer)
    size_t fieldKills = SIZE_MAX;
    // into the lower town's square with a vehicle of each family, the pets and their food
    bool rides = false;
    // card packs and boxes whose use the game server answers with each item reveal
    bool reveals = false;
    // what the result screen's reward box holds: 0 money, 1 experience, 2 a
    // card, 3 the plain prize, 4 to 6 an item; several in turn, each player's
    // picks from its own place in the list (player n's from the n-th)
    std::vector<int> rewardKinds{0};
    // the tournament open: the villages' button leads to its arena
    bool tournament = false;
    std::string markFolder;  // empty: no mark server
    // 0: a free port
    uint16_t listPort = 27700, channelPort = 27701, gamePort = 27702;
    bool help = false;
    // how long an entry waits for the client's UDP registration, whose
    // address the others link to
    int registrationWaitMs = 10000;
    // how much later than the users of its new place a player who changed
    // place hears who is there (a live server keeps no order between two
    // connections): those there may link to it before it takes them in
    int moverEntryLagMs = 0;
    // --war: how long it waits from the first entry before it begins (-1:
    // until BeginWar), how long its battle waits once it began, how long a
    // fighter crouches at a flag to take it (the client's gauge fills in about
    // 11.6 s), and how many blows break a field's gate (a kick's frames over the
    // gate report three or four blows: about eight kicks)
    int warBeginsMs = 3000, warBattleMs = 20000, flagCaptureMs = 12000, gateBlows = 28;
    // --war: how long the battle lasts until the war ends (-1: until EndWar),
    // and how long the castle town shows the new holders before the next
    // applications open
    int warEndMs = 120000, warApplicationsMs = 20000;
    // --war-guilds: how long the war waits from the first application before
    // it begins (-1: until BeginWar)
    int warAfterApplicationMs = 20000;
    // the colosseum's and the sky arena's battles: the wait between their
    // steps (welcome, start, end, result) and the battle's length
    int arenaStepMs = 5000, arenaBattleMs = 30000;
    // --tournament: how many gather in the arena before the draw, the wait
    // between the host's steps, and how long a bout lasts (-1: until EndBout):
    // the three minutes of the fight time its fighters see
    int tournamentPlayers = 2, tournamentStepMs = 4000, tournamentBoutMs = 180000;
    // how long the servers run on once the last client's connection closed
    // (after one came at all); -1: until stopped
    int stopWhenIdleMs = -1;
};

// What --rides puts into the first inventory page, place by place: the
// vehicles, the pets and a stack of pet food, then the vehicles of the other
// step routines.
std::vector<ItemRecord> RidesKit();
// What --rides puts into the second page: a pet for each shot row of the
// pets that act by themselves, and the young dragon.
std::vector<ItemRecord> RidesPetsKit();

// Whether the options' mode gives every account a character, so that the
// clients go straight from the channel login to the channel list (without a
// mode the first creates the guests' character).
bool StraightIn(const LocalServersOptions& o);

// The command line (without the program's name); nothing, with what is
// wrong in error, when it does not parse.
std::optional<LocalServersOptions> ParseLocalServersOptions(const std::vector<std::string>& args,
                                                            std::string& error);

// What the game server sells (by item index), what it does with what the
// players hold, and what --square puts into each player's inventory.
std::map<int32_t, Goods> LocalServersGoods();
Belongings::Catalogue LocalServersCatalogue();
void AddSquareGoods(MyInfo& info);

class GameServer;

class LocalServers {
public:
    explicit LocalServers(const LocalServersOptions& options);
    ~LocalServers();
    LocalServers(const LocalServers&) = delete;
    LocalServers& operator=(const LocalServers&) = delete;

    uint16_t ServerListPort() const;
    uint16_t ChannelPort() const;
    // The mark server's port (--marks); 0 without one.
    uint16_t MarkPort() const;
    UdpServer& Udp();
    GameServer& Game();
    // Where each server listens, and the settings a client needs.
    std::string Banner() const;
    // The lines logged since the last call: every frame and datagram received
    // (opcode and size only: bodies may hold cookies), the requests not
    // served and the faults found in what the clients sent.
    std::vector<std::string> NewLogLines();
    // The faults found so far in what the clients sent, of every server.
    std::vector<std::string> Failures() const;
    // --war with warBeginsMs -1: the war begins now, its battle warBattleMs later.
    void BeginWar();
    // --war with warEndMs -1: the war ends now, the next applications open
    // warApplicationsMs later.
    void EndWar();
    // --tournament with tournamentBoutMs -1: the running bout's time is up now.
    void EndBout();
    // --boss-halls: the game server sends the client of this connection into
    // boss hall n (1 to 5) by the dungeon entry (type 109 code 3), as a hall's
    // board would lead it on; there it meets its party's members, and the
    // hall's bosses come in a while after. Nothing for another n or a
    // connection not inside.
    void SendIntoBossHall(int connection, int hall);
    // With stopWhenIdleMs: true once a client came and no connection has been
    // open on any server for that long. Asked now and then (the clock runs
    // between the calls that see a connection).
    bool Deserted();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wire
