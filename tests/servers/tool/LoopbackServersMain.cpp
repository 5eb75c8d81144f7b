// Runs the loopback servers with a happy road (the server list, a channel that
// has the account create its character, a game server that accepts the login
// and lets up to four clients into the main village, and the channel's UDP
// server) so the road can be watched in a window. Connection n is user n - 1;
// each client that comes in sees those already there, and they see it arrive.
// Prints the ports and every frame and datagram received (opcode and size
// only: bodies may hold cookies).
//
//   loopback_servers [--udp-faults drop=0.1,duplicate=0.05,reorder=0.05,delay=100,seed=7] [--quiz] [--marks FOLDER]
//                    [SERVER_LIST_PORT [CHANNEL_PORT [GAME_PORT]]]   (0: a free port)
//
// With --quiz the clients come in to the quiz zone (14) instead, may leave it,
// and are asked a question at once (type 51 sub 99, then sub 2 in phase 2).
// With --trade each client comes in to the main village with 5,000 money and
// a sword, and four seconds later a trade with "Partner" starts (type 74 sub 2), who
// offers items, a card and money and has accepted; the client's trade
// requests (type 71) are taken and left unanswered.
// With --items they come in at level 5 with 10,000 Tubo next to the item
// shop's NPC of the lower town, and the game server sells them the articles of
// the sample shops, buys them back and lets them wear them (an item keeper
// per connection).
//
// With --quests they come in at level 5 next to the quest giver Vavador, who
// offers a quest (type 80); the client's quest requests are answered: the
// start with the offer window's quest (81), the acceptance with its result
// (82), an event with the counters (85). The client turns quests on with
// "QuestMode = 1" in its Settings.ini.
//
// With --guilds each client comes in at level 20 with 3,000,000 Tubo and no
// guild, and a level-up brings up the game menu, whose guild row opens the
// guild window; the game server answers its pages (six guilds, members and
// join requests), the information page and a creation (guild 1100 + the
// connection, told to the others; with --marks the request's mark is kept in
// the folder for the mark server). The first comes in without a guild, the
// others as masters of guild 1001 + their index.
//
// In every mode a fighter's request for its beast form is answered to every
// client inside (type 31 sub 2).
//
// With --marks FOLDER a mark server on port 8080 (a free one when that is
// taken) serves the guild marks of
// the folder ("<id>.spr"), and each client comes in as a member of guild
// 1001 + its index (the client finds it with "GuildMarkHost = 127.0.0.1").
//
// The UDP server takes the ten ports from GAME_PORT + 10, so a client on this
// host binds its own UDP socket elsewhere (the bind-port override).
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>
#include <map>
#include <memory>
#include <optional>
#include <mutex>
#include <thread>

#include "servers/ChannelServer.h"
#include "servers/Characters.h"
#include "servers/GameServer.h"
#include "servers/Guilds.h"
#include "servers/Items.h"
#include "servers/MarkServer.h"
#include "servers/Quests.h"
#include "servers/Skills.h"
#include "servers/ServerListServer.h"
#include "servers/UdpServer.h"
#include "servers/Village.h"
#include "platform/TextCodec.h"

namespace {

std::atomic<bool> g_stop{false};
constexpr int kClients = 4;
constexpr int16_t kMainVillage = 0;
constexpr int16_t kQuizZone = 14;
constexpr int16_t kItemShopX = 5720, kLowerTownY = 2047;
constexpr int kItemsLevel = 5;
constexpr uint64_t kItemsMoney = 10000;
constexpr int kGuildsLevel = 20;
constexpr uint64_t kGuildsMoney = 3000000, kGuildPrice = 1000000;
constexpr uint64_t kGuildsExperience = 1000000000;
constexpr int16_t kVavadorStandX = 600;
constexpr std::array<uint8_t, 12> kGiverStates{1};  // Vavador offers a quest
constexpr std::array<uint32_t, 12> kGiverQuests{5000};

// The quest that Vavador offers: three kills and a talk with him, paid with a glove.
wire::QuestRecord SampleQuest() {
    wire::QuestRecord q;
    q.index = 5000;
    q.chain = 7;
    q.title = plat::Utf8ToCp949("첫 걸음");
    q.description = plat::Utf8ToCp949("필드의 몬스터를 쓰러뜨리세요.");
    q.progressText = plat::Utf8ToCp949("계속하세요.");
    q.objectives = "0:3,11:1";
    q.experience = 700;
    q.money = 300;
    q.rewardItem = 3001;
    return q;
}

// The articles of the sample item shop's equipment tab, with the prices,
// levels and least stats of the sample item table.
std::map<int32_t, wire::Goods> SampleShopGoods() {
    wire::Goods glove;  // the training glove
    glove.price = 3000;
    glove.level = 5;
    glove.equipType = 4;
    glove.record.index = 3001;
    glove.record.count = 1;
    glove.record.character = 0xFF;
    glove.record.life = 100;
    glove.record.punch = 10;
    glove.record.defence = 2;
    wire::Goods shoes;  // the training shoes
    shoes.price = 4000;
    shoes.level = 3;
    shoes.equipType = 5;
    shoes.record.index = 4110;
    shoes.record.count = 1;
    shoes.record.character = 0xFF;
    return {{3001, glove}, {4110, shoes}};
}

void Report(const char* name, const wire::LoopbackServer& s, size_t& frames, size_t& failures) {
    const auto log = s.Log();
    for (; frames < log.size(); ++frames)
        std::printf("[%s] connection %d: opcode %u, sequence %u, %zu body bytes\n", name, log[frames].connection,
                    log[frames].opcode, log[frames].sequence, log[frames].body.size());
    const auto fails = s.Failures();
    for (; failures < fails.size(); ++failures) std::printf("[%s] FAULT %s\n", name, fails[failures].c_str());
    std::fflush(stdout);
}

void ReportUdp(const wire::UdpServer& s, size_t& datagrams, size_t& failures) {
    static const char* const kFates[] = {"registered", "relayed", "not relayed", "kept", "unopened"};
    const auto log = s.Log();
    for (; datagrams < log.size(); ++datagrams) {
        const auto& d = log[datagrams];
        std::printf("[udp] port %u from %u: message %d, %zu body bytes, %s\n", s.BasePort() + d.group,
                    d.source.port, wire::udp::NumberOf(d.opcode), d.body.size(), kFates[static_cast<int>(d.fate)]);
    }
    const auto fails = s.Failures();
    for (; failures < fails.size(); ++failures) std::printf("[udp] FAULT %s\n", fails[failures].c_str());
    std::fflush(stdout);
}

// The users inside the village, filled in as their entries are answered (on
// the game server's thread) and read when the next one comes in.
struct Village {
    std::mutex mutex;
    std::vector<std::pair<int, wire::VillageUser>> inside;  // connection, user
};

wire::VillageUser UserOf(int16_t index, const wire::UdpServer& udp, int16_t zone) {
    wire::VillageUser u = wire::SampleUser(index, static_cast<int16_t>(300 + 150 * index), 400, zone, 0);
    // both addresses as the UDP server saw the client register: all on one host
    if (const auto at = udp.Registration(index)) u.record.lan.port = u.record.publicAddress.port = at->port;
    return u;
}

// Type 51: the leave permission (sub 99) and a question of kind 4 shown in phase 2.
std::vector<wire::Bytes> QuizQuestion() {
    wire::Writer q;
    q.U8(51).U8(2).I16(2).Str16(plat::Utf8ToCp949("다음 중 가장 큰 바다는 어디일까요?"));
    for (const char* answer : {"태평양", "대서양", "인도양", "북극해", "남극해"}) q.Str16(plat::Utf8ToCp949(answer));
    q.U8(4).U8(0);
    return {wire::Writer().U8(51).U8(99).U8(1), q};
}

// Type 74: the start, the partner's offers (two items, a card, money) and its
// acceptance.
std::vector<wire::Bytes> TradeShow(const std::string& nickname) {
    using wire::Writer;
    std::vector<wire::Bytes> m;
    m.push_back(Writer().U8(74).U8(2).Str16(nickname).Str16("Partner"));
    Writer glove, potions, card;
    glove.U8(74).U8(3).U8(0).U8(1).U16(0).U16(3);
    wire::PutItem(glove, {.index = 3001, .count = 1});
    potions.U8(74).U8(3).U8(1).U8(1).U16(0).U16(4);
    wire::PutItem(potions, {.index = 0, .count = 25});
    card.U8(74).U8(4).U8(3).U8(1).U16(2);
    wire::PutCard(card, {.kind = 1, .grade = 3, .character = 2, .letter = 'C', .name = "Card", .hand = 30});
    m.push_back(glove);
    m.push_back(potions);
    m.push_back(card);
    m.push_back(Writer().U8(74).U8(5).U8(1).U64(250000));
    m.push_back(Writer().U8(74).U8(8).U8(1));
    return m;
}


// The guild window's requests (--guilds): pages of six guilds, five members
// and three join requests, the information page, and a creation.
std::optional<std::vector<wire::Bytes>> GuildAnswer(wire::GameServer* server, const char* markFolder, int connection,
                                                    const wire::Bytes& request) {
    using namespace wire;
    Reader r(request);
    const uint8_t type = r.U8();
    const uint32_t from = r.U32();
    std::vector<Bytes> out;
    switch (type) {
    case 24:
        for (uint8_t row = 0; row < 6; ++row) {
            const uint32_t id = (from < 1 ? 1 : from) + row;
            out.push_back(GuildListRow(row, id, "Guild" + std::to_string(id), 10 + row, "master" + std::to_string(id)));
        }
        return out;
    case 51:
        return std::vector<Bytes>{GuildInformation("Guild" + std::to_string(from), "master", 1200, 5, 30, 3,
                                                   "Meet at the fountain", "Welcome! Practice every evening.")};
    case 31:
        for (int8_t row = 0; row < 5; ++row)
            out.push_back(GuildWindowRow(5, row, "member" + std::to_string(row), 100 + row, 5000 + row,
                                         1000 * (row + 1), row == 1 ? 2 : 1));
        return out;
    case 29:
        for (int8_t row = 0; row < 3; ++row)
            out.push_back(GuildWindowRow(1, row, "applicant" + std::to_string(row), 200 + row, 6000 + row, 500));
        return out;
    case 25: {
        const auto created = ReadGuildCreate(request);
        if (!created) return std::vector<Bytes>{Writer().U8(33).U8(0)};
        const uint32_t id = 1100u + static_cast<uint32_t>(connection);
        if (markFolder)
            std::ofstream(std::string(markFolder) + "/" + std::to_string(id) + ".spr", std::ios::binary)
                .write(reinterpret_cast<const char*>(created->markFile.data()),
                       static_cast<std::streamsize>(created->markFile.size()));
        for (int other = 1; other <= kClients; ++other)
            if (other != connection && server && server->StepsDoneOn(other) > 0)
                server->PushTo(other, {GuildCreatedBy(static_cast<int16_t>(connection - 1), id, created->name)});
        return std::vector<Bytes>{GuildCreated(id, created->name, kGuildsMoney - kGuildPrice)};
    }
    case 26: case 28: case 30: case 32: case 46: case 47: case 52: case 95:
        return out;
    default:
        return std::nullopt;
    }
}

}  // namespace

int main(int argc, char** argv) try {
    using namespace wire;
    UdpFaults faults;
    std::vector<const char*> ports;
    bool quiz = false, trade = false, items = false, quests = false, guilds = false;
    const char* markFolder = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quiz") == 0) {
            quiz = true;
        } else if (std::strcmp(argv[i], "--trade") == 0) {
            trade = true;
        } else if (std::strcmp(argv[i], "--items") == 0) {
            items = true;
        } else if (std::strcmp(argv[i], "--quests") == 0) {
            quests = true;
        } else if (std::strcmp(argv[i], "--guilds") == 0) {
            guilds = true;
        } else if (std::strcmp(argv[i], "--marks") == 0 && i + 1 < argc) {
            markFolder = argv[++i];
        } else if (std::strcmp(argv[i], "--udp-faults") == 0 && i + 1 < argc) {
            const auto parsed = UdpFaults::Parse(argv[++i]);
            if (!parsed) throw std::runtime_error(std::string("bad --udp-faults: ") + argv[i]);
            faults = *parsed;
        } else {
            ports.push_back(argv[i]);
        }
    }
    auto portArg = [&](size_t i, uint16_t fallback) {
        return ports.size() > i ? static_cast<uint16_t>(std::strtoul(ports[i], nullptr, 10)) : fallback;
    };

    UdpServerConfig udpConfig;
    const uint16_t gamePort = portArg(2, 27702);
    udpConfig.basePort = gamePort == 0 ? 0 : static_cast<uint16_t>(gamePort + 10);
    udpConfig.faults = faults;
    UdpServer udpServer(udpConfig);

    Village village;
    MyInfo info;
    if (trade) {
        info.currency = 5000;
        info.pages[0][0] = {0, {.index = 3001, .count = 1}};
    }
    if (items) info.currency = kItemsMoney;
    if (guilds) info.currency = kGuildsMoney;
    std::vector<std::unique_ptr<ItemKeeper>> keepers;
    for (int16_t index = 0; index < kClients; ++index)
        keepers.push_back(std::make_unique<ItemKeeper>(index, kItemsLevel, kItemsMoney, SampleShopGoods()));
    GameServerConfig game;
    game.port = udpServer.ChannelPort();
    game.unscripted = {9, 39, 40, 87, 96, 100, 104, 105, 109, 117};
    if (trade) game.unscripted.push_back(71);
    std::atomic<GameServer*> gameServerPtr{nullptr};
    for (int connection = 1; connection <= kClients; ++connection) {
        const auto index = static_cast<int16_t>(connection - 1);
        GameStep enter = GameStep::ExpectType(1);
        enter.later = [&, connection, index] {
            VillageUser me = UserOf(index, udpServer, quiz ? kQuizZone : kMainVillage);
            if (items) {
                me.record.x = static_cast<int16_t>(kItemShopX - 120 + 40 * index);
                me.record.y = kLowerTownY;
                me.record.level = kItemsLevel;
            }
            if (guilds) {
                me.record.level = kGuildsLevel;
                me.record.experience = kGuildsExperience;
                // the later ones master a guild of their own
                if (index >= 1) {
                    me.record.guild = 1001u + static_cast<uint32_t>(index);
                    me.record.guildName = "Guild" + std::to_string(1001 + index);
                    me.record.guildPosition = 3;
                }
            }
            if (markFolder && !guilds) {
                me.record.guild = 1001u + static_cast<uint32_t>(index);
                me.record.guildName = "Guild" + std::to_string(1001 + index);
            }
            if (quests) {
                me.record.x = static_cast<int16_t>(kVavadorStandX + 40 * index);
                me.record.y = kLowerTownY;
                me.record.level = kItemsLevel;
            }
            std::lock_guard lock(village.mutex);
            std::vector<VillageUser> others;
            for (auto& [other, user] : village.inside) {
                others.push_back(user);
                gameServerPtr.load()->PushTo(other, UserArrives(me));
            }
            village.inside.emplace_back(connection, me);
            std::vector<Bytes> entry = VillageEntry(me, info, others);
            if (quests) entry.push_back(QuestGivers(kGiverStates, kGiverQuests));
            if (guilds) entry.push_back(LevelUp(index, 1, kGuildsExperience));
            if (quiz)
                for (Bytes& m : QuizQuestion()) entry.push_back(std::move(m));
            // the trade starts once the client stands in the village
            if (trade)
                std::thread([&gameServerPtr, connection, name = me.record.nickname] {
                    std::this_thread::sleep_for(std::chrono::seconds(4));
                    if (!g_stop) gameServerPtr.load()->PushTo(connection, TradeShow(name));
                }).detach();
            return entry;
        };
        game.connectionScripts.push_back(
            {GameStep::ExpectType(0, {LoginAccepted(index), LoginEnterVillage()}), std::move(enter)});
    }
    if (items)
        game.serve = [&keepers](int connection, const Bytes& request) -> std::optional<std::vector<Bytes>> {
            if (connection < 1 || connection > kClients || (request[0] != 33 && request[0] != 34 && request[0] != 35))
                return std::nullopt;
            return keepers[connection - 1]->Answer(request);
        };
    if (quests)
        game.serve = [](int, const Bytes& request) -> std::optional<std::vector<Bytes>> {
            switch (request[0]) {
            case 77: return std::vector<Bytes>{QuestOffered(1, 0, SampleQuest())};
            case 78: return std::vector<Bytes>{QuestAcceptResult(1)};
            case 79: return std::vector<Bytes>{QuestCounters("1,0", "")};
            case 76:
            case 80: return std::vector<Bytes>{};
            default: return std::nullopt;
            }
        };
    if (guilds)
        game.serve = [&gameServerPtr, markFolder](int connection, const Bytes& request)
            -> std::optional<std::vector<Bytes>> {
            return GuildAnswer(gameServerPtr.load(), markFolder, connection, request);
        };
    // in every mode the beast form's request is answered to everyone inside
    game.serve = [&gameServerPtr, &village, modeServe = std::move(game.serve)](
                     int connection, const Bytes& request) -> std::optional<std::vector<Bytes>> {
        std::vector<int> inside;
        {
            std::lock_guard lock(village.mutex);
            for (const auto& [c, user] : village.inside) inside.push_back(c);
        }
        if (auto beast = ServeBeastForm(gameServerPtr.load(), connection, request, inside)) return beast;
        return modeServe ? modeServe(connection, request) : std::nullopt;
    };
    GameServer gameServer(game);
    gameServerPtr = &gameServer;

    ChannelConfig channel;
    channel.port = portArg(1, 27701);
    // no character yet: the road goes through the creation screen (the quiz goes straight in)
    channel.loginResult = quiz || trade || items || quests || guilds ? 0 : 2;
    channel.rows = {{0, "127.0.0.1", "Loopback 1", gameServer.Port()}};
    ChannelServer channelServer(channel);

    ServerListConfig list;
    list.port = portArg(0, 27700);
    list.rows = {{1, 1, "127.0.0.1", channelServer.Port(), 0, 100}};
    ServerListServer listServer(list);

    std::printf("server list 127.0.0.1:%u, channel 127.0.0.1:%u, game server 127.0.0.1:%u, "
                "UDP server 127.0.0.1:%u..%u\n",
                listServer.Port(), channelServer.Port(), gameServer.Port(), udpServer.BasePort(),
                udpServer.BasePort() + udp::kPorts - 1);
    std::printf("in Settings.ini: ServerListAddress = 127.0.0.1 and ServerListPort = %u, and a UDP bind port "
                "outside %u..%u; Ctrl+C ends\n",
                listServer.Port(), udpServer.BasePort(), udpServer.BasePort() + udp::kPorts - 1);
    std::unique_ptr<MarkServer> markServer;
    if (markFolder) {
        try {
            markServer = std::make_unique<MarkServer>(markFolder, 8080);
        } catch (const std::exception&) {
            markServer = std::make_unique<MarkServer>(markFolder, 0);
        }
        std::printf("mark server %s serving %s (GuildMarkHost = 127.0.0.1, GuildMarkPort = %u)\n",
                    markServer->BaseUrl().c_str(), markFolder, markServer->Port());
    }
    std::fflush(stdout);
    std::signal(SIGINT, [](int) { g_stop = true; });
    std::signal(SIGTERM, [](int) { g_stop = true; });
    size_t seen[4][2] = {};
    while (!g_stop) {
        Report("server list", listServer, seen[0][0], seen[0][1]);
        Report("channel", channelServer, seen[1][0], seen[1][1]);
        Report("game", gameServer, seen[2][0], seen[2][1]);
        ReportUdp(udpServer, seen[3][0], seen[3][1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "loopback_servers: %s\n", e.what());
    return 1;
}
