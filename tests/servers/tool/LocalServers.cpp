#include "servers/tool/LocalServers.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <utility>

#include "platform/TextCodec.h"
#include "servers/Accounts.h"
#include "servers/Arenas.h"
#include "servers/Belongings.h"
#include "servers/CashDesk.h"
#include "servers/ChannelServer.h"
#include "servers/Characters.h"
#include "servers/Chat.h"
#include "servers/FieldMonsters.h"
#include "servers/Fishing.h"
#include "servers/GameServer.h"
#include "servers/GuildInvitations.h"
#include "servers/Guilds.h"
#include "servers/Items.h"
#include "servers/MarkServer.h"
#include "servers/Market.h"
#include "servers/Parties.h"
#include "servers/PortLease.h"
#include "servers/Quests.h"
#include "servers/Reveals.h"
#include "servers/Rewards.h"
#include "servers/Rankings.h"
#include "servers/Rooms.h"
#include "servers/Scenes.h"
#include "servers/Sieges.h"
#include "servers/ServerListServer.h"
#include "servers/Skills.h"
#include "servers/Towns.h"
#include "servers/TournamentDesk.h"
#include "servers/Trade.h"
#include "servers/RawUdpClient.h"
#include "servers/TradePartner.h"
#include "servers/Village.h"
#include "servers/Zones.h"
#include "servers/ZoneMoves.h"
#include "servers/WarFront.h"
#include "servers/tool/EntryPoints.h"

namespace wire {

const char* const kLocalServersUsage =
    "usage: loopback_servers [--udp-faults drop=0.1,duplicate=0.05,reorder=0.05,delay=100,seed=7]\n"
    "                        [--quiz | --quiz-room | --trade | --items | --quests | --guilds |\n"
    "                         --cash | --web-item | --gift | --market | --dungeon |\n"
    "                         --scene | --square | --fishing | --tantaloose |\n"
    "                         --field-monsters | --boss-halls | --goblin-den | --war | --war-guilds |\n"
    "                         --tournament | --rides | --reveals]\n"
    "                        [--room-kind KIND [--room-map MAP]] [--goals N] [--reward-kind K[,K...]]\n"
    "                        [--server-change ID] [--season] [--ranking-closed]\n"
    "                        [--marks FOLDER] [--stop-when-idle SECONDS]\n"
    "                        [SERVER_LIST_PORT [CHANNEL_PORT [GAME_PORT]]]\n"
    "\n"
    "The server list, a channel, a game server and the channel's UDP server on\n"
    "127.0.0.1 (ports 27700, 27701, 27702 and GAME_PORT + 10 .. + 19; 0: a free port),\n"
    "for up to four clients, each with a UDP bind port of its own outside those.\n"
    "By default a client creates its character and comes into the main village at\n"
    "level 5 with 10,000 Tubo and a training glove; the game server relays chat\n"
    "lines and notes, keeps parties (invitations, join requests, kick votes),\n"
    "referees trades, sells the sample shops' articles and buys them back, serves\n"
    "what they hold (card sets put into the card box, Miu's card mixes, a buff, a\n"
    "revival, a shout, a divided stack, a pet), takes a client through the world\n"
    "map to the second and third villages (527, 528) and back, uses up return\n"
    "scrolls, does Pago's item mix, enchant and unbind of the Dark Wood glove, and\n"
    "tells the others when a client leaves (its room closes when it hosted it). It\n"
    "lets a client change zone into the sample's places (the others of both zones\n"
    "hear of it) by whatever way the client asks for them, and a party leader's\n"
    "choice of a dungeon stage starts the loading of the whole party, whose\n"
    "members then play the arcade dungeon's stages together, each party on its\n"
    "own (the first in the user table decides for the enemies). The\n"
    "village's wide gate where the first two clients come in leads to the lobby,\n"
    "where the game server runs one battle room at a time: the host picks its kind\n"
    "and map, and the match loads that kind's map and plays to its end (a goal\n"
    "claimed, a team out, the ball games' score); it tells every fighter's attack\n"
    "powers when a match loads, and a match goes on when its host quits (the next\n"
    "member hosts it). The game server answers the ranking\n"
    "page with the clients connected, and runs a battle in the colosseum (zone 23)\n"
    "and the sky arena (zone 22, whose items a fighter takes and uses there), whose\n"
    "gates stand in the lower town, whenever a client stands there.\n"
    "\n"
    "  --udp-faults LIST  drop, duplicate, reorder or delay (ms) what the UDP server\n"
    "                     sends; the players' peer datagrams then all go through it\n"
    "                     (each record names a port nobody listens on)\n"
    "  --quiz             the clients come into the quiz zone and are asked a question\n"
    "  --quiz-room        the battle room is a quiz room: three seconds after a client\n"
    "                     comes into the village \"Sunny\" invites it there (the first\n"
    "                     to accept hosts it); each question the host's pacing asks for\n"
    "                     reaches every member a second later, a right answer scores on\n"
    "                     every screen, and the end makes the team with more of them win\n"
    "  --room-kind KIND   the battle room stands from the start, of room kind KIND\n"
    "                     (0..21, those no creation button makes too), listed in the\n"
    "                     lobby (a quiz kind: Sunny invites each client there, as with\n"
    "                     --quiz-room); the first to join it hosts it\n"
    "  --room-map MAP     with --room-kind: the room's map choice (the typing game is\n"
    "                     map 4 of a kind of arena category 6, such as 13)\n"
    "  --goals N          a ball game ends at N goals or points (by default at the\n"
    "                     score the match shows: 5 in soccer, 10 in volleyball)\n"
    "  --trade            with 5,000 Tubo and a training glove; four seconds after the\n"
    "                     entry \"Partner\" comes beside the client and asks it for a\n"
    "                     trade (and agrees to its requests): it offers items, a card\n"
    "                     and money, is ready, and confirms once the client confirmed\n"
    "  --items            at level 5 beside the item shop's NPC of the lower town\n"
    "  --quests           at level 5 beside the quest giver Vavador, who offers a quest\n"
    "                     (the client needs \"QuestMode = 1\" in its Settings.ini)\n"
    "  --guilds           at level 20 with 3,000,000 Tubo; a level-up to 21 opens the\n"
    "                     game menu, whose guild row opens the guild window; the clients\n"
    "                     but the first master a guild and may invite the first\n"
    "  --cash             500 cash, beside Rara, whose magic shop sells a nickname\n"
    "                     card for 300 cash: bought, it asks to be used (which opens\n"
    "                     the nickname change); a second one is short of cash; a\n"
    "                     record reset card for 100 cash asks to be used too\n"
    "  --web-item         a cash item bought on the web (a broom) is offered at the\n"
    "                     entry; OK delivers it\n"
    "  --gift             a gift (five power scrolls) is offered at the entry; OK\n"
    "                     delivers it\n"
    "  --market           into the market (zone 11) beside a free stall spot, with a\n"
    "                     shop permit and a glove; the merchant's stall is open, and\n"
    "                     the merchant buys the first listing of a stall a while\n"
    "                     after it opens\n"
    "  --dungeon          into the Darkwood dungeons' entrance (zone 95), where parties\n"
    "                     form, on the portal into the dungeon world map (Up); the first\n"
    "                     Darkwood stage and every normal Silver Mountain stage cleared\n"
    "  --scene            three seconds after the entry the crystal prison's scene\n"
    "                     plays; its end or Escape takes the client back\n"
    "  --season           the season's event is on (message 103): its snow falls\n"
    "                     where a zone lets it, and the raw A key throws snowballs\n"
    "  --ranking-closed   the ranking is closed for its night's upkeep: every page\n"
    "                     asked for is answered with its notice (the 4-to-7 box)\n"
    "  --server-change ID with --square: three seconds after a player comes into\n"
    "                     the square the server changes it into monster ID (24 the\n"
    "                     slime, 27 the golem, 58 the goblin lancer, 47 the den's\n"
    "                     leaper, 48 its raider) on every screen\n"
    "                     there, and back as it leaves\n"
    "  --square           three seconds after the entry an invitation into the\n"
    "                     monster-change square (324), whose gate leads back;\n"
    "                     with monster-change items (a slime, the golem, a cash\n"
    "                     slime, the goblin lancer), whose buff the servers end\n"
    "                     after two minutes, and a stack of each throwing item\n"
    "  --fishing          into the fishing ground (zone 323) beside Gangtaegong, with\n"
    "                     a bamboo rod; fishing shows the rod to everyone, and each\n"
    "                     catch attempt lands 100 Tubo\n"
    "  --tantaloose       at level 5 into Tantaloose (zone 428, level 20 and up) on\n"
    "                     the gate to its summit, which asks level 30 (the next\n"
    "                     players a step apart left of it)\n"
    "  --boss-halls       at level 30 into the first boss hall (zone 595), a party\n"
    "                     of one; each hall's bosses come in as a player enters it\n"
    "  --boss-hall N      the same, into boss hall N (1 to 5: zones 595, 605, 508,\n"
    "                     246, 247)\n"
    "  --goblin-den       the same way into the goblin den (zone 433), whose band of\n"
    "                     goblins comes in as a player enters it; beaten, it opens\n"
    "                     the den's gate home\n"
    "  --field-monsters   at level 5 into Tantaloose (zone 428), a field of monsters\n"
    "                     (their dots on the minimap): a slime, a goblin and their\n"
    "                     king, the goblin chief, come in and the first client leads\n"
    "                     a party the next ones join; every ten seconds the server\n"
    "                     counts one of them knocked out by the first, the king last\n"
    "                     (the game slows down and the others fall with him), and each\n"
    "                     drops an item on the party's screens that a client picks\n"
    "                     up crouching over it (gone then for the others)\n"
    "  --war              a guild war of guilds the clients are not in: it takes\n"
    "                     applications, begins three seconds after the first entry\n"
    "                     and opens its battle twenty seconds later; while it runs a\n"
    "                     client may ask for any of its four fields, where a flag\n"
    "                     crouched at for twelve seconds is taken for the client's side\n"
    "                     and 28 blows (about eight kicks) break the castle's gate for\n"
    "                     everyone there;\n"
    "                     two minutes into the battle the war ends: each field's winner\n"
    "                     takes its castle, and twenty seconds later the next war's\n"
    "                     applications open\n"
    "  --war-guilds       --war, and each client masters a guild of its own\n"
    "                     (\"Guild1001\", \"Guild1002\", ...) and comes into the castle\n"
    "                     town, where the board takes its guild's application (a\n"
    "                     second one, or one below sub-master, is refused); the war\n"
    "                     begins twenty seconds after the first application with the\n"
    "                     applicants two to a field in the order they applied, which\n"
    "                     moves them onto their fields, and its end shows each the\n"
    "                     victory or the defeat banner\n"
    "  --tournament       the tournament is open: the villages' button takes a client\n"
    "                     to its arena (zone 1), where two are welcomed, draw a\n"
    "                     bracket and fight its bouts (a versus intro, the bout);\n"
    "                     the time-up's loser names the winner, who goes on; the\n"
    "                     last one wins (its card), and six seconds later the arena\n"
    "                     closes, each sent home to a spot of its own; one who comes\n"
    "                     while a bout runs gets the whole bracket (sub 6)\n"
    "  --rides            into the lower town's square with a vehicle of each family\n"
    "                     and of each step routine (ridden from the inventory, seen\n"
    "                     ridden by everyone), the growth pets (a tiger to grow, a\n"
    "                     dragon about to be grown, a grown gold tiger), a pet that\n"
    "                     shoots while its owner rides, a pet that follows and a\n"
    "                     stack of pet food; the second page holds a pet for each\n"
    "                     shot row of the acting pets and a young dragon (level 1)\n"
    "  --reveals          the first inventory page holds three of each card pack and\n"
    "                     box whose use the game server answers with an item reveal:\n"
    "                     the random card pack (279: five cards), the single card\n"
    "                     pack (943: one), the mix card pack (5001: ten cards), the\n"
    "                     magic box (358: a card grade, 3), the gift boxes (282, the\n"
    "                     item shop's prize box: a KI potion, and 360: an item; each\n"
    "                     given into a free place) and the third box (20024:\n"
    "                     2,000,000, paid); the magic box's grade is shown, not given\n"
    "  --reward-kind K[,K...]\n"
    "                     the result screen's reward box holds kind K: 0 money (the\n"
    "                     default), 1 experience, 2 a card for the card box, 3 the\n"
    "                     plain prize, 4 the training glove, 5 a life potion, 6 a small\n"
    "                     HP potion (the items put into the inventory); a list gives its\n"
    "                     kinds in turn, the n-th player's picks from the n-th kind on\n"
    "  --marks FOLDER     a mark server on port 8080 (or a free one) serves the guild\n"
    "                     marks of FOLDER (\"<id>.spr\"; \"GuildMarkHost = 127.0.0.1\");\n"
    "                     scripts/run serves the sample's GuildMarks folder\n"
    "  --stop-when-idle SECONDS\n"
    "                     stop once no client has been connected for SECONDS, counted\n"
    "                     from the last connection's close (after the first came)\n"
    "  --help             this text\n"
    "\n"
    "Each frame and datagram received is logged (opcode and size only), and every\n"
    "request the game server does not serve. Ctrl+C ends (a signal's end exits with\n"
    "128 + its number, a stop when idle with 0).\n";

std::optional<LocalServersOptions> ParseLocalServersOptions(const std::vector<std::string>& args,
                                                            std::string& error) {
    LocalServersOptions o;
    std::vector<uint16_t> ports;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--quiz") {
            o.quiz = true;
        } else if (a == "--quiz-room") {
            o.quizRoom = true;
        } else if (a == "--trade") {
            o.trade = true;
        } else if (a == "--items") {
            o.items = true;
        } else if (a == "--quests") {
            o.quests = true;
        } else if (a == "--guilds") {
            o.guilds = true;
        } else if (a == "--cash") {
            o.cash = true;
        } else if (a == "--web-item") {
            o.webItem = true;
        } else if (a == "--gift") {
            o.gift = true;
        } else if (a == "--market") {
            o.market = true;
        } else if (a == "--dungeon") {
            o.dungeon = true;
        } else if (a == "--scene") {
            o.scene = true;
        } else if (a == "--square") {
            o.square = true;
        } else if (a == "--fishing") {
            o.fishing = true;
        } else if (a == "--tantaloose") {
            o.tantaloose = true;
        } else if (a == "--field-monsters") {
            o.fieldMonsters = true;
        } else if (a == "--boss-halls") {
            o.bossHalls = true;
        } else if (a == "--goblin-den") {
            o.bossHalls = true;
            o.bossHall = kGoblinDenHall;
        } else if (a == "--war") {
            o.war = true;
        } else if (a == "--war-guilds") {
            o.war = o.warGuilds = true;
        } else if (a == "--rides") {
            o.rides = true;
        } else if (a == "--reveals") {
            o.reveals = true;
        } else if (a == "--tournament") {
            o.tournament = true;
        } else if ((a == "--marks" || a == "--udp-faults" || a == "--stop-when-idle" || a == "--room-kind" ||
                    a == "--room-map" || a == "--goals" || a == "--reward-kind" || a == "--boss-hall" ||
                    a == "--server-change") &&
                   i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        } else if (a == "--stop-when-idle") {
            char* end = nullptr;
            const std::string& v = args[++i];
            const unsigned long seconds = std::strtoul(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || seconds > 86400) {
                error = "bad --stop-when-idle: " + v;
                return std::nullopt;
            }
            o.stopWhenIdleMs = static_cast<int>(seconds * 1000);
        } else if (a == "--season") {
            o.season = true;
        } else if (a == "--ranking-closed") {
            o.rankingClosed = true;
        } else if (a == "--server-change") {
            // a monster of the sample's monster-change table
            const std::string& v = args[++i];
            if (v != "24" && v != "27" && v != "58" && v != "47" && v != "48") {
                error = "bad --server-change: " + v;
                return std::nullopt;
            }
            o.square = true;
            o.serverChange = std::stoi(v);
        } else if (a == "--reward-kind") {
            o.rewardKinds.clear();
            const std::string& v = args[++i];
            for (size_t from = 0; from <= v.size();) {
                const size_t comma = std::min(v.find(',', from), v.size());
                const std::string k = v.substr(from, comma - from);
                char* end = nullptr;
                const unsigned long n = std::strtoul(k.c_str(), &end, 10);
                if (k.empty() || *end != '\0' || n > 6) {
                    error = "bad --reward-kind: " + v;
                    return std::nullopt;
                }
                o.rewardKinds.push_back(static_cast<int>(n));
                from = comma + 1;
            }
        } else if (a == "--room-kind" || a == "--room-map" || a == "--goals" || a == "--boss-hall") {
            // the room kinds, the largest map choice, a score, the halls
            const unsigned long most = a == "--room-kind"  ? 21
                                       : a == "--room-map" ? 12
                                       : a == "--goals"    ? 99
                                                           : 5;
            char* end = nullptr;
            const std::string& v = args[++i];
            const unsigned long n = std::strtoul(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || n > most || ((a == "--goals" || a == "--boss-hall") && n == 0)) {
                error = "bad " + a + ": " + v;
                return std::nullopt;
            }
            if (a == "--room-kind") o.roomKind = static_cast<uint8_t>(n);
            else if (a == "--room-map") o.roomMap = static_cast<uint8_t>(n);
            else if (a == "--goals") o.goals = static_cast<int>(n);
            else {
                o.bossHalls = true;
                o.bossHall = static_cast<int>(n);
            }
        } else if (a == "--marks") {
            o.markFolder = args[++i];
        } else if (a == "--udp-faults") {
            const auto parsed = UdpFaults::Parse(args[++i]);
            if (!parsed) {
                error = "bad --udp-faults: " + args[i];
                return std::nullopt;
            }
            o.faults = *parsed;
        } else {
            char* end = nullptr;
            const unsigned long port = std::strtoul(a.c_str(), &end, 10);
            if (a.empty() || *end != '\0' || port > 65535 || ports.size() == 3) {
                error = "not an option or a port: " + a;
                return std::nullopt;
            }
            ports.push_back(static_cast<uint16_t>(port));
        }
    }
    if (o.roomMap && !o.roomKind) {
        error = "--room-map needs --room-kind";
        return std::nullopt;
    }
    if (ports.size() > 0) o.listPort = ports[0];
    if (ports.size() > 1) o.channelPort = ports[1];
    if (ports.size() > 2) o.gamePort = ports[2];
    return o;
}

namespace {

constexpr int kClients = 4;
// a player who leaves and comes back takes a new connection: enough for a session
constexpr int kConnections = 64;
constexpr int16_t kMainVillage = 0;
constexpr int16_t kBattleRoom = 1;  // the number of the one battle room
constexpr int16_t kQuizZone = 14;
constexpr uint8_t kQuizCategory = 9;  // the quiz rooms' arena category
constexpr int16_t kDarkwoodEntrance = 95;
constexpr int16_t kIrasiaVillage = 527, kCliffVillage = 528;
// The places of the sample game folder a zone change may lead into (the
// tutorial, zone 15, is played offline), the arcade dungeon's stages among
// them, where each party (a player without one alone) plays on its own, and
// the dungeon stages of its dungeon world map, which only a party's loading
// enters.
const std::set<int16_t> kPlaces{0,   1,   3,   4,   5,   6,   7,   14,  22,  23,  95,  96,  321, 323, 324, 325, 326, 327,
                                428, 429, 430, 431, 432, kIrasiaVillage, kCliffVillage, 671,
                                595, 605, 508, 246, 247, 433};
// the arcade dungeon's stages, the boss halls after them and the goblin den
const std::set<int16_t> kArcadeDungeon{429, 430, 431, 432, 595, 605, 508, 246, 247, 433};
// --boss-halls: where a hall's players stand as they come in, and the word
// of a hall's living bosses, sent a while after a move into it so that it
// finds the player in the hall
constexpr int16_t kBossHallX = 96, kBossHallY = 639;
// the den's players come in right of its gate home
constexpr int16_t kGoblinDenX = 160;
int16_t HallEntryX(int zone) { return zone == BossHallZone(kGoblinDenHall) ? kGoblinDenX : kBossHallX; }
constexpr int kBossHallEntryMs = 2500;
Bytes BossHallEnemies(int zone) {
    std::array<uint8_t, kEnemySlots> alive{};
    for (int n = 0; n < BossHallSlots(zone) && n < kEnemySlots; ++n) alive[size_t(n)] = 1;
    return DungeonEnemyStates(alive);
}
const std::set<int> kStages{19,  29,  39,  50,  60,  70,  8,   80,  91,  328, 336, 341, 351,
                            346, 357, 363, 370, 377, 382, 387, 397, 392, 403, 409, 416};
// --dungeon: the cleared stages (70 flags, group by group, ten stages each):
// the Darkwood's first, and every normal Silver Mountain stage, which opens the hard page
constexpr int kStagesPerGroup = 10, kDarkwoodGroup = 1, kSilverGroup = 4, kSilverNormalStages = 8;
using namespace local_entries;
// level 5: the lobby's quick join takes graded rooms from level 2, and the sample shops' articles
constexpr int kItemsLevel = 5;
constexpr uint64_t kItemsMoney = 10000;
constexpr int kGuildsLevel = 20;
// the game shows the mission clock to a player below level 10
constexpr int kBossHallLevel = 30;
// a cleared boss hall's reward (request 111, answered by 118)
constexpr uint8_t kRewardRequest = 111, kRewardReply = 118;
constexpr uint32_t kHallRewardExperience = 1000;
constexpr uint64_t kGuildsMoney = 3000000, kGuildPrice = 1000000;
constexpr uint32_t kStartingCash = 500;
constexpr int32_t kNicknameCard = 304;
constexpr uint32_t kNicknameCardCash = 300;
constexpr int32_t kRecordResetCard = 20196;  // a cash article that asks before it is used
constexpr uint32_t kRecordResetCash = 100;
constexpr int32_t kBroom = 9, kPowerScroll = 2101, kShopPermit = 1014;
constexpr uint64_t kBroomDays = 7;
constexpr int16_t kFishingGround = 323, kTantaloose = 428;
constexpr int32_t kBambooRod = 1918;
constexpr int32_t kLifePotion = 193;
// enough for the hall bosses' longest timers
constexpr uint32_t kHallLifePotions = 99;
// --rides: a vehicle of each family (an inertial flyer, a ground runner, a
// bomber, a legged mount, a board, the Helly and the Turex craft), the growth
// pets of both lines, a pet that acts and shoots, one that only follows, and
// the food that grows a pet by its experience
const std::vector<int32_t> kMobiles{9, 10, 1500, 5110, 5126, 5142, 8314};
// and a vehicle for each other step routine: mobile kinds 2, 4, 7, 9, 10, 16,
// 18, 20, 21, 25, 26 and 27
const std::vector<int32_t> kMoreMobiles{25, 27, 30, 1501, 1502, 5117, 5128, 5143, 5149, 8320, 8326, 8327};
constexpr int32_t kTigerPet = 2005, kDragonPet = 2000, kGrownTigerPet = 2009, kActingPet = 5118, kFollowingPet = 6;
// the pets that act by themselves, one for each shot row (pet kinds 11, 12,
// 14, 15, 18 and 31), and the young dragon, given at level 1
const std::vector<int32_t> kMoreActingPets{1507, 5104, 5127, 5136, 5155, 8333};
constexpr int32_t kYoungDragonPet = 2001;
constexpr int32_t kPetFood = 2102;
constexpr uint64_t kPetFoodExperience = 100000;
constexpr uint32_t kPetFoodStack = 20;
// the dragon given a level short of grade 4; the grown tiger grown
constexpr uint64_t kDragonExperience = 830000, kGrownTigerExperience = 925479;
// --war: the four fields' guilds, none of them a client's
constexpr WarTable kWarGuilds{2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008};
constexpr int16_t kFirstWarField = 4;  // castle z's field is zone 4 + z
constexpr int16_t kCastleTownZone = 3;  // --war-guilds: where the board takes the applications
constexpr uint8_t kWarFieldEntry = 9;  // type 111's code that lets a fighter onto a field
constexpr uint8_t kZoneChangeRequest = 106;
// the colosseum's bosses: the sample's golem and its charging giant
constexpr uint16_t kColosseumBossA = 27, kColosseumBossB = 199;
constexpr int kArenaResultMs = 5000;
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
    shoes.record.index = 3631;
    shoes.record.count = 1;
    shoes.record.character = 0xFF;
    std::map<int32_t, wire::Goods> goods{{3001, glove}, {3631, shoes}};
    // the clothes shop's pieces, the travel scrolls and Pago's glove and
    // materials: price, level, equipment slot (0: none) and the record sold
    // (the tops, one for each fighter, are sold to every fighter: worn, a top
    // belongs to the fighter that wears it)
    const struct {
        int32_t index;
        uint64_t price;
        int level, equipType;
        uint16_t punch, defence;
        const char* options;
    } more[] = {
        {3601, 3000, 1, 11, 0, 6, ""}, {3602, 3000, 1, 11, 0, 6, ""}, {3603, 3000, 1, 11, 0, 6, ""},
        {3604, 3000, 1, 11, 0, 6, ""}, {3605, 3000, 1, 11, 0, 6, ""}, {3606, 3000, 1, 11, 0, 6, ""},
        {3611, 2500, 1, 12, 0, 0, ""}, {3621, 2000, 1, 5, 0, 0, ""},  {8292, 1000, 0, 0, 0, 0, ""},
        {270, 500, 0, 0, 0, 0, ""},    {wire::kDarkWoodGlove, 1800, 5, 4, 8, 0, "19:3"},
        {8209, 800, 0, 0, 0, 0, ""},   {8197, 800, 0, 0, 0, 0, ""},   {8529, 1200, 0, 0, 0, 0, ""},
    };
    for (const auto& m : more) {
        wire::Goods g;
        g.price = m.price;
        g.level = m.level;
        g.equipType = m.equipType;
        g.record.index = m.index;
        g.record.count = 1;
        g.record.character = 0xFF;
        g.record.life = m.equipType ? 100 : 0;
        g.record.punch = m.punch;
        g.record.defence = m.defence;
        g.record.options = m.options;
        goods[m.index] = g;
    }
    return goods;
}

// The Tubo articles that open screens once held, at the prices of the sample
// item table, each bought as the stack the shop lists.
std::map<int32_t, wire::Goods> HeldGoods() {
    const struct {
        int32_t index;
        uint64_t price;
        uint32_t count;
        int equipType;
        uint8_t character;
        uint16_t hp;
    } held[] = {
        {kLifePotion, 2000, 10, 0, 0xFF, 0},  // life potions
        {2101, 1500, 1, 0, 0xFF, 0},     // the power scroll, a buff
        {4101, 300, 5, 0, 0xFF, 0},      // small HP potions, a stack to divide
        {2005, 3000, 1, 7, 0xFF, 50},    // the gold tiger, a growth pet
        {1013, 500, 1, 0, 0xFF, 0},      // the guide book
        {1634, 300, 1, 0, 0xFF, 0},      // the shout horn
        {11061, 500, 1, 0, 1, 0},        // the Marshall conversion stone
        {20047, 1000, 1, 0, 0, 0},       // the Cro new-skill book
        {kPetFood, 500, 1, 0, 0xFF, 0},  // pet food, on the PET tab
    };
    std::map<int32_t, wire::Goods> goods;
    for (const auto& h : held) {
        wire::Goods g;
        g.price = h.price;
        g.equipType = h.equipType;
        g.record.index = h.index;
        g.record.count = h.count;
        g.record.character = h.character;
        g.record.hp = h.hp;
        goods[h.index] = g;
    }
    // the pets --rides gives: worn, not sold
    std::vector<int32_t> given{kDragonPet, kGrownTigerPet, kActingPet, kFollowingPet, kYoungDragonPet};
    given.insert(given.end(), kMoreActingPets.begin(), kMoreActingPets.end());
    for (int32_t pet : given) {
        wire::Goods g;
        g.equipType = 7;
        g.sold = false;
        g.record.index = pet;
        g.record.count = 1;
        g.record.character = 0xFF;
        goods[pet] = g;
    }
    return goods;
}

wire::CardRecord SampleCard(int8_t grade, uint8_t letter) {
    wire::CardRecord c;
    c.kind = 0;
    c.grade = grade;
    c.character = 0;  // Cro
    c.letter = letter;
    c.name = plat::Utf8ToCp949("크로");
    const int16_t up = grade >= 4 ? 20 : 0;
    c.hand = c.foot = static_cast<int16_t>(10 + up);
    c.defence = static_cast<int16_t>(10 + up);
    c.hp = static_cast<int16_t>(100 + 10 * up);
    c.mp = static_cast<int16_t>(50 + 5 * up);
    return c;
}

// The fighters' goods: the throws (items 11 to 20 but 14), the counter item
// (14), the prize box (282) and the random find (31) on the item shop's
// EVENT tab; the fishing shop's potions (0 to 5); the conversion
// stones into Caribbean, KangHyuk, Chris and Hikaru and the new-skill books 1
// to 4 of the six playable fighters on the magic shops' BOOK tab
// (book k of fighter f is 20047 + 4 f + k - 1; Cro's first is a held good);
// the monster-change items of the square (1700 a slime, 1701 the golem,
// 5115 a cash slime, 1702 the goblin lancer), which --square gives, with the
// buffs they give (10, 11 and 12, two minutes each).
constexpr int32_t kThrowItems[] = {11, 12, 13, 15, 16, 17, 18, 19, 20};
constexpr int32_t kCounterItem = 14, kPrizeBox = 282, kRandomFind = 31, kHpPotion = 0, kKiPotion = 2;
// the fishing shop's other recovery potions: the party HP and KI potions, the
// HP-and-KI potion and its party form
constexpr int32_t kPartyHpPotion = 1, kPartyKiPotion = 3, kBothPotion = 4, kPartyBothPotion = 5;
constexpr uint64_t kFighterGoodsPrice = 200, kStonePrice = 500, kBookPrice = 1000, kPotionPrice = 500;
constexpr int32_t kStones[][2] = {{11062, 2}, {11063, 3}, {11064, 4}, {11065, 5}};  // stone, fighter
constexpr int32_t kFirstBook = 20047;
constexpr int kPlayableFighters = 6, kBaseNewSkills = 4;
constexpr int32_t kSlimeChange = 1700, kGolemChange = 1701, kLancerChange = 1702, kCashSlimeChange = 5115;
constexpr uint32_t kSlimeBuff = 10, kGolemBuff = 11, kLancerBuff = 12;
constexpr int kChangeSeconds = 120;

std::map<int32_t, wire::Goods> FighterGoods() {
    std::map<int32_t, wire::Goods> goods;
    auto add = [&goods](int32_t index, uint64_t price, uint32_t count, uint8_t character) {
        wire::Goods g;
        g.price = price;
        g.record.index = index;
        g.record.count = count;
        g.record.character = character;
        goods[index] = g;
    };
    for (int32_t item : kThrowItems) add(item, kFighterGoodsPrice, 10, 0xFF);
    for (int32_t item : {kCounterItem, kPrizeBox, kRandomFind}) add(item, kFighterGoodsPrice, 5, 0xFF);
    // the fishing shop's potions, bought ten at a time
    for (int32_t item : {kHpPotion, kPartyHpPotion, kKiPotion, kPartyKiPotion, kBothPotion, kPartyBothPotion})
        add(item, kPotionPrice, 10, 0xFF);
    for (const auto& [stone, fighter] : kStones) add(stone, kStonePrice, 1, static_cast<uint8_t>(fighter));
    for (int f = 0; f < kPlayableFighters; ++f)
        for (int k = 1; k <= kBaseNewSkills; ++k)
            if (kFirstBook + kBaseNewSkills * f + k - 1 != kFirstBook)
                add(kFirstBook + kBaseNewSkills * f + k - 1, kBookPrice, 1, static_cast<uint8_t>(f));
    return goods;
}

void AddFighterGoods(wire::Belongings::Catalogue& c) {
    c.usedUp.insert(std::begin(kThrowItems), std::end(kThrowItems));
    c.usedUp.insert(kCounterItem);
    wire::ItemRecord prize;
    prize.index = kKiPotion;
    prize.count = 1;
    prize.character = 0xFF;
    c.prizes[kPrizeBox] = prize;
    for (const auto& [stone, fighter] : kStones) c.conversionStones[stone] = 3;  // cards up to special
    for (int f = 0; f < kPlayableFighters; ++f)
        for (int k = 1; k <= kBaseNewSkills; ++k) c.newSkillBooks[kFirstBook + kBaseNewSkills * f + k - 1] = k;
    c.buffs[kSlimeChange] = c.buffs[kCashSlimeChange] = kSlimeBuff;
    c.buffs[kGolemChange] = kGolemBuff;
    c.buffs[kLancerChange] = kLancerBuff;
    c.buffSeconds[kSlimeBuff] = c.buffSeconds[kGolemBuff] = c.buffSeconds[kLancerBuff] = kChangeSeconds;
}

// What --square puts in the inventory: the monster-change items after the
// training glove, then a stack of each throw, then the lancer's item.
void SquareGoods(wire::MyInfo& info) {
    std::vector<wire::ItemRecord> held;
    auto hold = [&held](int32_t item, uint32_t count) {
        wire::ItemRecord r;
        r.index = item;
        r.count = count;
        r.character = 0xFF;
        held.push_back(r);
    };
    hold(kSlimeChange, 3);
    hold(kGolemChange, 1);
    hold(kCashSlimeChange, 1);
    const auto goods = FighterGoods();
    for (int32_t item : kThrowItems) held.push_back(goods.at(item).record);
    hold(kLancerChange, 1);
    uint8_t place = 1;
    for (const wire::ItemRecord& r : held) {
        info.pages[0][place] = {place, r};
        ++place;
    }
}

// What the servers do with the held articles: the card sets of the item
// shop's SPECIAL tab, the buff, revival and potions, the shout horn, the
// record reset card, the pet, and Miu's stone and book.
wire::Belongings::Catalogue SampleBelongings() {
    wire::Belongings::Catalogue c;
    c.cardSets[1389] = {900, {SampleCard(0, 'A'), SampleCard(0, 'B'), SampleCard(0, 'C')}};
    c.cardSets[1390] = {3000, {SampleCard(4, 'U'), SampleCard(4, 'V'), SampleCard(4, 'W')}};
    c.buffs[2101] = 1;
    c.lifePotions = {kLifePotion};
    c.potions = {0, 1, 2, 3, 4, 5, 4101, 4102, 4103, 4104, 4105, 4106, 4107, 4108, 4109};
    c.horns = {1634};
    c.recordResets = {20196};
    c.pets = {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009};
    c.conversionStones[11061] = 3;  // a stone for cards up to special
    c.newSkillBooks[20047] = 1;
    c.mobiles.insert(kMobiles.begin(), kMobiles.end());
    c.mobiles.insert(kMoreMobiles.begin(), kMoreMobiles.end());
    c.petFoods[kPetFood] = kPetFoodExperience;
    for (const char* name : {"크로", "마샬", "캐리비안", "강혁", "크리스", "히카루", "골리앗", "리올", "티엔", "카일",
                             "사륜비", "라이진"})
        c.fighterNames.push_back(plat::Utf8ToCp949(name));
    AddFighterGoods(c);
    return c;
}

// The experience total at which a level begins, as the game's level table
// counts it: 800 to level 2, then steps that grow by a falling rate. The
// client takes a user's level from its experience, so a record's experience
// must lie within the level it names.
uint64_t ExperienceAtLevel(int level) {
    uint64_t total = 0;
    double step = 800.0;
    for (int i = 1; i < level; ++i) {
        if (i == 2) step = 1000.0;
        total += static_cast<uint64_t>(step);
        const double rate = (i < 50 ? 0.2 : 0.4) - (i - 1) * 0.003;
        step = step + step * rate;
    }
    return total;
}

wire::VillageUser UserOf(int16_t index, const wire::UdpServer& udp, int16_t zone) {
    wire::VillageUser u = wire::SampleUser(index, static_cast<int16_t>(kEntryX + kEntryStep * index), kEntryY, zone, 0);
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

// The quiz room's questions (--quiz-room), asked in turn, and the strip of
// each right answer.
struct RoomQuestion {
    const char* text;
    std::array<const char*, 5> answers;
    uint8_t right;  // 1..5
};
constexpr RoomQuestion kRoomQuestions[] = {
    {"다음 중 가장 큰 바다는 어디일까요?", {"태평양", "대서양", "인도양", "북극해", "남극해"}, 1},
    {"하루는 몇 시간일까요?", {"12", "20", "24", "30", "48"}, 3},
    {"무지개의 색은 몇 가지일까요?", {"3", "5", "6", "7", "9"}, 4},
    {"물이 어는 온도는 몇 도일까요?", {"0", "10", "50", "100", "-10"}, 1},
    {"일주일은 며칠일까요?", {"5", "6", "7", "8", "10"}, 3},
};
constexpr int kQuizRoomInviteDelayMs = 3000;
// --trade: Partner comes beside the client a while after its entry and asks
// a moment later; it takes a moment over each of its answers too
constexpr int kPartnerComesMs = 4000, kPartnerAsksMs = 5000, kPartnerPauseMs = 300;
constexpr int kPartnerConnection = 1000;  // no client's: the game server plays it
constexpr int16_t kPartnerIndex = 300, kPartnerStep = 90;
constexpr int kOfferDelayMs = 3000;  // the scene and the square's invitation, once the client stands
constexpr int kServerChangeMs = 3000;  // --server-change: once the player stands in the square
// the zone change's fade ends well within it
constexpr int kArrivalDelayMs = 1500;
// --tournament: the winner's card shows five seconds
constexpr int kWinnerCardMs = 6000;
// the village's feet on the plateau's ground; a zone change let in (111 code 1)
constexpr int16_t kVillageStandY = 639;
constexpr uint8_t kZoneChangeResult = 111, kZoneEnter = 1;
constexpr uint8_t kHighestLevel = 99;
// the members' pacings run on their own clocks: the question goes out once
// every member has left its wait, or a member would blank it
constexpr int kQuizQuestionDelayMs = 1000;

// --field-monsters: what a knock-out gains; the parties the clients lead there
constexpr uint16_t kFieldMonsterExperience = 40;
constexpr int16_t kOwnPartyBase = 700;
constexpr uint8_t kItemAcquiredType = 73, kNotYoursSub = 255;

wire::ItemRecord Item(int32_t index, uint32_t count) {
    wire::ItemRecord r;
    r.index = index;
    r.count = count;
    // the broom runs for its seven days from when it is given: its tooltip
    // shows that day, not the clock's start
    if (index == kBroom) {
        r.startTime = static_cast<uint64_t>(std::time(nullptr));
        r.endTime = r.startTime + kBroomDays * 24 * 3600;
    }
    return r;
}

// A listed guild's points.
uint32_t GuildPoints(uint32_t guild) { return 1000 + 100 * (guild % 10); }

using InsideUsers = std::vector<std::pair<int, wire::VillageUser>>;

constexpr uint32_t kMadeUpGuilds = 2000;
constexpr uint8_t kGuildMaster = 3;

// The guilds the players inside master (the --guilds players after the first),
// by number: their name and master's nickname.
struct PlayersGuild {
    std::string name, master;
};
std::map<uint32_t, PlayersGuild> PlayersGuilds(const InsideUsers& inside) {
    std::map<uint32_t, PlayersGuild> guilds;
    for (const auto& [c, user] : inside)
        if (user.record.guild >= 1 && user.record.guildPosition == 3)
            guilds[user.record.guild] = {user.record.guildName, user.record.nickname};
    return guilds;
}

// The players inside who belong to the guild: its master first.
std::vector<const wire::VillageUser*> GuildMembers(uint32_t guild, const InsideUsers& inside) {
    std::vector<const wire::VillageUser*> members;
    for (const auto& [c, user] : inside)
        if (guild >= 1 && user.record.guild == guild) members.push_back(&user);
    std::stable_sort(members.begin(), members.end(), [](const auto* a, const auto* b) {
        return a->record.guildPosition > b->record.guildPosition;
    });
    return members;
}

// The guild window's requests (--guilds): pages of six guilds (the players'
// own first, then made-up ones), a guild's information page, the members of
// the asker's guild (the players in it), three join requests, and a creation.
std::optional<std::vector<wire::Bytes>> GuildAnswer(wire::GameServer* server, const char* markFolder, int connection,
                                                    int16_t user, const InsideUsers& inside,
                                                    const wire::Bytes& request) {
    Reader r(request);
    const uint8_t type = r.U8();
    const uint32_t from = r.U32();
    const auto players = PlayersGuilds(inside);
    const auto asker = std::find_if(inside.begin(), inside.end(), [&](const auto& u) { return u.first == connection; });
    std::vector<Bytes> out;
    switch (type) {
    case 24: {
        // the list's cards and the information card tell the same guild: the
        // number under a list card's name is the guild's points
        std::vector<uint32_t> order;
        for (const auto& [id, guild] : players) order.push_back(id);
        const uint32_t first = from < 1 ? 1 : from;
        for (uint8_t row = 0; row < 6; ++row) {
            const uint32_t place = first + row;  // 1 and on
            // the made-up ones are the guilds whose marks the mark server holds (2001 and on)
            const uint32_t id = place <= order.size() ? order[place - 1]
                                                      : kMadeUpGuilds + place - static_cast<uint32_t>(order.size());
            const auto real = players.find(id);
            out.push_back(GuildListRow(row, id, real != players.end() ? real->second.name : "Guild" + std::to_string(id),
                                       GuildPoints(id),
                                       real != players.end() ? real->second.master : "master" + std::to_string(id)));
        }
        return out;
    }
    case 51: {
        const auto real = players.find(from);
        if (real == players.end())
            return std::vector<Bytes>{GuildInformation("Guild" + std::to_string(from), "master" + std::to_string(from),
                                                       GuildPoints(from), 5, 30, 3, "Meet at the fountain",
                                                       "Welcome! Practice every evening.")};
        return std::vector<Bytes>{GuildInformation(real->second.name, real->second.master, GuildPoints(from),
                                                   static_cast<uint32_t>(GuildMembers(from, inside).size()), 30, 3,
                                                   "Meet at the fountain", "Welcome! Practice every evening.")};
    }
    case 31: {
        // one page: the members inside, the master first (rank 3, the others 1)
        if (from != 0 || asker == inside.end()) return out;
        int8_t row = 0;
        for (const wire::VillageUser* m : GuildMembers(asker->second.record.guild, inside)) {
            const uint8_t rank = m->record.guildPosition == 3 ? 3 : 1;
            out.push_back(GuildWindowRow(5, row, m->record.nickname, 100 + static_cast<uint32_t>(row), m->view.account,
                                         m->record.experience, rank));
            ++row;
        }
        return out;
    }
    case 29:
        for (int8_t row = 0; row < 3; ++row)
            out.push_back(GuildWindowRow(1, row, "applicant" + std::to_string(row), 200 + row, 6000 + row, 500));
        return out;
    case 25: {
        const auto created = ReadGuildCreate(request);
        if (!created) return std::vector<Bytes>{Writer().U8(33).U8(0)};
        const uint32_t id = 1101u + static_cast<uint32_t>(user);
        if (markFolder)
            std::ofstream(std::string(markFolder) + "/" + std::to_string(id) + ".spr", std::ios::binary)
                .write(reinterpret_cast<const char*>(created->markFile.data()),
                       static_cast<std::streamsize>(created->markFile.size()));
        for (const auto& [other, u] : inside)
            if (other != connection && server) server->PushTo(other, {GuildCreatedBy(user, id, created->name)});
        return std::vector<Bytes>{GuildCreated(id, created->name, kGuildsMoney - kGuildPrice)};
    }
    case 26: case 28: case 30: case 32: case 46: case 47: case 52: case 95:
        return out;
    default:
        return std::nullopt;
    }
}


constexpr uint64_t kPlayMoney = 10000;  // enough for the sample shops' articles
constexpr int32_t kTrainingGlove = 3001;

// A notice to the others (a leaver's logout, a relayed line) races with their
// own leaving: one that finds its connection closed is no client's fault.
constexpr const char* kClosedMeanwhile = "a push to a connection that is not open";
bool ClosedMeanwhile(const std::string& failure) { return failure.find(kClosedMeanwhile) != std::string::npos; }

// Opcode and size only: bodies may hold cookies.
void LogFrames(const char* name, const LoopbackServer& s, size_t& frames, size_t& failures,
               std::vector<std::string>& out) {
    const auto log = s.Log();
    for (; frames < log.size(); ++frames)
        out.push_back("[" + std::string(name) + "] connection " + std::to_string(log[frames].connection) +
                      ": opcode " + std::to_string(log[frames].opcode) + ", sequence " +
                      std::to_string(log[frames].sequence) + ", " + std::to_string(log[frames].body.size()) +
                      " body bytes");
    const auto fails = s.Failures();
    for (; failures < fails.size(); ++failures)
        out.push_back("[" + std::string(name) + "] " + (ClosedMeanwhile(fails[failures]) ? "" : "FAULT ") +
                      fails[failures]);
}

}  // namespace

struct LocalServers::Impl {
    explicit Impl(const LocalServersOptions& o);

    VillageUser Enter(int connection);
    void Leave(int connection);
    // The account slot (the user index) of a connection that logged in; -1 before.
    int SlotOf(int connection);
    ItemKeeper* KeeperOf(int connection);
    std::vector<Bytes> Login(int connection, const Bytes& request);
    // The slot's own record for its entry: its money and inventory as kept.
    MyInfo InfoOf(int slot);
    std::vector<std::pair<int, VillageUser>> Inside();
    std::optional<std::vector<Bytes>> ServeMode(int connection, const Bytes& request);
    // The cash desk's and the market's requests (--cash, --web-item, --gift, --market).
    std::optional<std::vector<Bytes>> ServeShops(int connection, const Bytes& request);
    // Fishing, and the guild war's fields (--war).
    std::optional<std::vector<Bytes>> ServeFields(int connection, const Bytes& request);
    // --war: the war's next phases, told to everyone inside, from the first entry on.
    void RunWar();
    // The war's next phase (begun, then the battle), told to everyone inside.
    void TellWarPhase();
    // The battle's end, warEndMs after the battle began in beganMs.
    void RunWarEnd(int beganMs);
    // The battle's end now, and the next applications later.
    void EndWarNow();
    // --war: the war's answer to a move onto a field; one that lets the
    // fighter on moves it there as into any place.
    std::vector<Bytes> EnterWarField(int connection, const Bytes& request, std::vector<Bytes> answer);
    // --war: the siege's answer to a blow on a field's gate, told to the field.
    std::vector<Bytes> TellGateHit(int connection, std::vector<Bytes> answer);
    void MakeShops();
    void MakeBelongings();
    // Runs the call after a while, unless the servers stop first.
    void RunLater(int ms, std::function<void()> call);
    std::optional<std::vector<Bytes>> ServeRoom(int connection, const Bytes& request);
    // --field-monsters: the zone host's reports (108) and the pick-ups (97).
    std::optional<std::vector<Bytes>> ServeFieldMonsters(int connection, const Bytes& request);
    // --field-monsters: the user's knock-out of each monster in turn, the king last.
    void KnockOutFieldMonsters(int16_t user);
    std::unique_ptr<FieldMonsters> fieldMonsters;
    // Every member's gains of a match the team of the letter won, its record counted.
    std::vector<Bytes> MatchGains(int claimant, uint8_t winner);
    std::vector<Bytes> Invite(int connection, const Bytes& request);
    std::vector<Bytes> AddFriend(int connection, const Bytes& request);
    std::vector<Bytes> QuizStep(int connection, const Bytes& request);
    std::vector<Bytes> QuizAnswer(int connection, const Bytes& request);
    std::optional<std::vector<Bytes>> ServeZoneChange(int connection, const Bytes& request);
    // Carries a zone move out: the mover's zone, what it and the zone left
    // hear, the records of both sides, and what else the mover hears after them.
    std::vector<Bytes> CarryOut(int connection, const ZoneMove& move, std::vector<Bytes> onArrival = {});
    void SendIntoBossHall(int connection, int16_t zone);
    // A position report (request 40): where the user stands for those who meet it later.
    std::optional<std::vector<Bytes>> ServeReport(int connection, const Bytes& request);
    // Sends after a while, unless the servers stop first.
    void PushLater(int connection, std::vector<Bytes> messages, int ms);
    std::unique_ptr<ItemKeeper> NewKeeper(int16_t slot) const;
    std::vector<Bytes> RewardPick(int connection);
    RoomFlowConfig RoomConfig();
    std::optional<std::vector<Bytes>> Serve(int connection, const Bytes& request);
    TradeReferee::Hooks TradeHooks();
    // --trade: Partner's requests go to the referee after its pause, and what
    // it hears of them in turn.
    void PartnerSays(std::vector<Bytes> requests);
    // --trade: Partner comes beside the client and asks it for a trade.
    void PartnerComes(int connection, const VillageUser& me);
    // --trade: Partner's end of the peer link, as a player's client keeps it.
    void LinkPartner();
    // What connection n hears of its messages, the others' pushed to them.
    std::vector<Bytes> Deliver(int connection, const PartyDesk::Out& out);
    // The records inside with the parties and guilds as they stand now.
    void Refresh();
    std::optional<std::vector<Bytes>> ServeOffers(int connection, const Bytes& request);
    // The ranking page (requests 14 and 88): the players connected.
    std::optional<std::vector<Bytes>> ServeRanking(int connection, const Bytes& request);
    // The colosseum and the sky arena: their entries (106), the sky arena's
    // items (69), the colosseum's knock-out reports (48 sub 3).
    std::optional<std::vector<Bytes>> ServeArenas(int connection, const Bytes& request);
    ArenaRun* ArenaOf(int16_t zone);
    // Someone stands in the arena: its battle runs unless one runs already.
    void RunArena(ArenaRun& arena);
    // Everyone in the zone but `except` (a connection) hears the messages.
    void TellZone(int16_t zone, const std::vector<Bytes>& messages, int except = -1);
    // --tournament: a move into its arena (106), the bouts' reports (48 sub 1).
    std::optional<std::vector<Bytes>> ServeTournament(int connection, const Bytes& request);
    // The host's next step a while later, and what follows it.
    void TournamentLater(int ms, std::function<TournamentDesk::Step()> step);
    // Tells the arena a step of the tournament and schedules what follows it.
    void FollowTournament(const TournamentDesk::Step& s);
    // The way home from the arena, to a spot of its own near where the
    // village's way in from the arena leads.
    std::optional<std::vector<Bytes>> HomeFromTheArena(int connection, int16_t zone);
    int homeComings = 0;

    LocalServersOptions options;
    UdpServer udp;
    MyInfo info;
    std::mutex mutex;
    std::vector<std::pair<int, VillageUser>> inside;  // connection, user
    std::vector<std::string> unserved;                // under mutex
    std::vector<std::unique_ptr<ItemKeeper>> keepers;
    AccountBook accounts{kClients};
    std::map<int, int> slots;  // connection -> account slot, under mutex
    // by account slot
    std::array<std::map<uint16_t, CardRecord>, kClients> cards;  // by card slot, under mutex
    // the friends each added (account id, nickname), under mutex
    std::array<std::vector<std::pair<std::string, std::string>>, kClients> friends;
    std::array<std::atomic<uint64_t>, kClients> experience{};     // from the room matches
    std::array<std::atomic<uint32_t>, kClients> wins{}, losses{};  // the room matches' record
    std::array<std::atomic<int>, kClients> rewardPicks{};          // the result screen's boxes picked
    std::atomic<GameServer*> gamePtr{nullptr};
    PartyDesk parties;
    GuildInvitations guildInvitations;
    ZoneDesk zones{kStages};
    std::optional<RoomFlow> rooms;
    std::optional<TradeReferee> referee;
    std::optional<TradePartner> partner;         // --trade
    std::unique_ptr<PortLease> partnerPort;      // --trade: Partner's address
    // --trade: the players Partner speaks the peer link with (connection, user,
    // where it stands on that player's screen), under mutex
    struct PartnerPeer {
        int connection;
        int16_t user, x, y;
        bool told;
    };
    std::vector<PartnerPeer> partnerPeers;
    std::optional<std::pair<int16_t, int16_t>> partnerAt;  // where Partner stands, once placed (under mutex)
    bool partnerLinking = false;
    std::unique_ptr<PortLease> deadPort;  // while faults are asked
    std::unique_ptr<GameServer> game;
    std::unique_ptr<ChannelServer> channel;
    std::unique_ptr<ServerListServer> list;
    std::unique_ptr<MarkServer> marks;
    std::unique_ptr<CashDesk> cashDesk;
    std::unique_ptr<Market> market;
    FishingPond pond;
    SkillDesk skills;
    ArenaRun colosseum{ArenaRun::Kind::kColosseum, kColosseumBossA, kColosseumBossB};
    ArenaRun skyArena{ArenaRun::Kind::kSky};
    TournamentDesk tournament{[this](int16_t user, int16_t gain) {
        if (user < 0 || user >= kClients) return std::pair<uint64_t, uint64_t>{0, 0};
        const auto slot = static_cast<size_t>(user);
        return std::pair<uint64_t, uint64_t>{experience[slot] += static_cast<uint64_t>(gain), keepers[slot]->Money()};
    }};
    std::unique_ptr<WarFront> war;  // --war
    std::unique_ptr<Sieges> siege;  // --war: the fields' gates, castle z's on field z
    std::atomic<bool> warStarted{false};
    std::unique_ptr<Belongings> belongings;
    std::atomic<bool> stopping{false};
    std::atomic<int> waiting{0};  // the threads of PushLater and RunLater still running
    // the quiz room's question and every connection's right answers, under mutex
    int quizQuestion = -1;
    std::map<int, int> quizScores;
    std::map<int, int> quizEndScores;  // the right answers of the quiz that just ended, for its gains
    std::array<std::array<size_t, 2>, 4> seen{};
    // when Deserted() last saw a connection open; none before the first came
    std::optional<std::chrono::steady_clock::time_point> lastBusy;
};

namespace {
UdpServerConfig UdpConfigOf(const LocalServersOptions& o) {
    UdpServerConfig c;
    c.basePort = o.gamePort == 0 ? 0 : static_cast<uint16_t>(o.gamePort + 10);
    c.faults = o.faults;
    return c;
}
}  // namespace

std::vector<std::pair<int, VillageUser>> LocalServers::Impl::Inside() {
    std::lock_guard lock(mutex);
    return inside;
}

int LocalServers::Impl::SlotOf(int connection) {
    std::lock_guard lock(mutex);
    const auto it = slots.find(connection);
    return it == slots.end() ? -1 : it->second;
}

ItemKeeper* LocalServers::Impl::KeeperOf(int connection) {
    const int slot = SlotOf(connection);
    return slot < 0 ? nullptr : keepers[static_cast<size_t>(slot)].get();
}

// The login (request 0: u8 0, the UDP address, the CP cookie, ...) takes the
// cookie's account slot, whose index the client gets; with every slot
// inside, the server is full (result 2).
std::vector<Bytes> LocalServers::Impl::Login(int connection, const Bytes& request) {
    Reader r(request);
    r.U8();
    for (int i = 0; i < 4; ++i) r.U32();  // the 16-byte address
    const std::string cookie = r.Str16();
    const SlotClaim claim = accounts.Claim(r.failed() ? std::string() : cookie);
    if (claim.slot < 0) return {Writer().U8(1).I8(2)};
    const auto slot = static_cast<size_t>(claim.slot);
    if (claim.fresh) {
        keepers[slot] = NewKeeper(static_cast<int16_t>(claim.slot));
        experience[slot] = 0;
        if (cashDesk) cashDesk->Reset(claim.slot);
        wins[slot] = losses[slot] = 0;
        rewardPicks[slot] = 0;
        belongings->Reset(claim.slot);
        if (options.rides)
            for (const auto& [pet, experience] : {std::pair{kDragonPet, kDragonExperience},
                                                  std::pair{kGrownTigerPet, kGrownTigerExperience}}) {
                PetRecord grown;
                grown.item = static_cast<int16_t>(pet);
                grown.experience = experience;
                grown.level = PetLevelOf(experience);
                belongings->KeepPet(claim.slot, grown);
            }
    }
    std::lock_guard lock(mutex);
    if (claim.fresh) cards[slot].clear(), friends[slot].clear();
    slots[connection] = claim.slot;
    return {LoginAccepted(static_cast<int16_t>(claim.slot)), LoginEnterVillage()};
}

MyInfo LocalServers::Impl::InfoOf(int slot) {
    MyInfo mine = info;
    if (options.tournament) mine.tournamentRunning = mine.tournamentZone = 1;
    if (war) {
        mine.guildWar = war->Phase();
        mine.castleOwners = war->Holders();
    }
    const ItemKeeper& k = *keepers[static_cast<size_t>(slot)];
    mine.currency = k.Money();
    for (int page = 0; page < kItemPages && page < static_cast<int>(mine.pages.size()); ++page)
        for (int place = 0; place < kItemSlots && place < static_cast<int>(mine.pages[0].size()); ++place) {
            const auto item = k.At(page, place);
            mine.pages[static_cast<size_t>(page)][static_cast<size_t>(place)] =
                item ? SlotEntry{static_cast<uint8_t>(place), *item} : SlotEntry{};
        }
    mine.characters = belongings->CharacterCards(slot);
    std::lock_guard lock(mutex);
    for (const auto& [cardSlot, card] : cards[static_cast<size_t>(slot)])
        if (cardSlot < mine.cards.size()) mine.cards[cardSlot] = card;
    return mine;
}

VillageUser LocalServers::Impl::Enter(int connection) {
    const auto index = static_cast<int16_t>(SlotOf(connection));
    // the others link to the address the client registers from: wait for it a while
    udp.WaitFor([&] { return udp.Registration(index).has_value(); }, options.registrationWaitMs);
    const int16_t zone = options.quiz         ? kQuizZone
                         : options.market     ? kMarketZone
                         : options.dungeon    ? kDarkwoodEntrance
                         : options.fishing    ? kFishingGround
                         : options.tantaloose || options.fieldMonsters ? kTantaloose
                         : options.bossHalls  ? static_cast<int16_t>(BossHallZone(options.bossHall))
                         : options.warGuilds  ? kCastleTownZone
                                              : kMainVillage;
    VillageUser me = UserOf(index, udp, zone);
    me.record.level = kItemsLevel;
    // the character the account created on the channel, under the nickname typed
    // there; the guests share one, and a guest whose nickname another user inside
    // has already keeps its own "user n", so names tell the users apart
    if (const auto account = accounts.At(index); account && account->character >= 0) {
        const auto users = Inside();
        if (std::none_of(users.begin(), users.end(),
                         [&](const auto& u) { return u.second.record.nickname == account->nickname; }))
            me.record.nickname = account->nickname;
        me.record.character = static_cast<uint8_t>(account->character);
    }
    me.record.experience = experience[static_cast<size_t>(index)];
    me.record.value14 = wins[static_cast<size_t>(index)];
    me.record.value15 = losses[static_cast<size_t>(index)];
    // with faults asked the records name a port nobody listens on: the direct
    // path is refused and the players speak through the UDP server's relay,
    // which applies the faults
    if (deadPort) me.record.lan.port = me.record.publicAddress.port = deadPort->First();
    if (options.items) {
        me.record.x = static_cast<int16_t>(kItemShopX - 120 + 40 * index);
        me.record.y = kLowerTownY;
        me.record.level = kItemsLevel;
    }
    if (options.guilds) {
        me.record.level = kGuildsLevel;
        me.record.experience = ExperienceAtLevel(kGuildsLevel);
        // the later ones master a guild of their own
        if (index >= 1) {
            me.record.guild = 1001u + static_cast<uint32_t>(index);
            me.record.guildName = "Guild" + std::to_string(1001 + index);
            me.record.guildPosition = 3;
        }
    }
    if (options.warGuilds) {
        // before the castle town's board, each the master of a guild of its own
        me.record.x = static_cast<int16_t>(kCastleTownX + 40 * index);
        me.record.y = kCastleTownY;
        me.record.guild = 1001u + static_cast<uint32_t>(index);
        me.record.guildName = "Guild" + std::to_string(1001 + index);
        me.record.guildPosition = 3;
    }
    if (options.quests) {
        me.record.x = static_cast<int16_t>(kVavadorStandX + 40 * index);
        me.record.y = kLowerTownY;
        me.record.level = kItemsLevel;
    }
    if (options.cash) {
        me.record.x = static_cast<int16_t>(kRaraStandX + 40 * index);
        me.record.y = kRaraLedgeY;
    }
    if (options.market) {
        // each beside a free spot of its own (2, 3, ...), over the floor of spots 0 to 5
        me.record.x = static_cast<int16_t>(kFirstFreeSpotX + kSpotStep * index);
        me.record.y = kMarketStandY;
    }
    if (options.fishing) {
        me.record.x = static_cast<int16_t>(kFishingStandX - 60 * index);
        me.record.y = kPierY;
    }
    if (options.tantaloose) {
        // the first on the summit's gate, the others a step apart left of it
        me.record.x = static_cast<int16_t>(kSummitGateX - kSummitStep * index);
        me.record.y = kTantalooseY;
    }
    if (options.fieldMonsters) {
        me.record.x = static_cast<int16_t>(kFieldMonstersX - 60 * index);
        me.record.y = kTantalooseY;
    }
    if (options.bossHalls) {
        me.record.x = static_cast<int16_t>(HallEntryX(BossHallZone(options.bossHall)) + 60 * index);
        me.record.y = kBossHallY;
        // the halls keep no time: a fighter of this level is shown no clock
        me.record.level = kBossHallLevel;
        me.record.experience = ExperienceAtLevel(kBossHallLevel);
    }
    if (options.rides) {
        me.record.x = static_cast<int16_t>(kRidesSquareX + kEntryStep * index);
        me.record.y = kLowerTownY;
    }
    if (options.level) {
        me.record.level = static_cast<uint8_t>(*options.level);
        me.record.experience = ExperienceAtLevel(*options.level);
    }
    // the running total (kills, matches) starts from what the player came in
    // with: the client takes the level from it
    auto& total = experience[static_cast<size_t>(index)];
    total = std::max<uint64_t>({total.load(), me.record.experience, ExperienceAtLevel(me.record.level)});
    me.record.experience = total;
    belongings->HoldFighters(index, me.record.character, me.record.stats);
    belongings->Entered(index);
    return me;
}

// A closed connection leaves its room (type 14 and the rest, RoomFlow::Leave)
// and its zone: the others hear that the user left (type 3), so no row stays behind.
void LocalServers::Impl::Leave(int connection) {
    if (market) market->Left(connection);
    pond.Left(connection);
    skills.Left(connection);
    rooms->Leave(connection);
    // its party goes on without it, or breaks when it led
    Deliver(connection, parties.Leave(connection, Inside()));
    if (war) Deliver(connection, war->Left(connection));
    if (const int slot = SlotOf(connection); slot >= 0) {
        colosseum.Left(static_cast<int16_t>(slot));
        skyArena.Left(static_cast<int16_t>(slot));
        if (const auto out = tournament.Left(static_cast<int16_t>(slot))) FollowTournament(*out);
    }
    guildInvitations.Leave(connection);
    Refresh();
    std::lock_guard lock(mutex);
    if (const auto slot = slots.find(connection); slot != slots.end()) {
        accounts.Release(slot->second);
        slots.erase(slot);
    }
    const auto it = std::find_if(inside.begin(), inside.end(), [&](const auto& e) { return e.first == connection; });
    if (it == inside.end()) return;
    const Bytes logout = UserLogout(it->second.record);
    inside.erase(it);
    if (GameServer* g = gamePtr.load())
        for (const auto& [other, user] : inside) g->PushTo(other, {logout});
}

std::vector<Bytes> LocalServers::Impl::Deliver(int connection, const PartyDesk::Out& out) {
    std::vector<Bytes> mine;
    std::map<int, std::vector<Bytes>> theirs;
    for (const auto& [c, m] : out) (c == connection ? mine : theirs[c]).push_back(m);
    if (GameServer* g = gamePtr.load())
        for (auto& [c, messages] : theirs) g->PushTo(c, std::move(messages));
    return mine;
}

void LocalServers::Impl::Refresh() {
    std::lock_guard lock(mutex);
    for (auto& [c, user] : inside) {
        std::tie(user.record.party, user.record.partyNumber) = parties.PartyOf(c);
        guildInvitations.Dress(c, user.record);
    }
}

TradeReferee::Hooks LocalServers::Impl::TradeHooks() {
    TradeReferee::Hooks h;
    h.pushTo = [this](int connection, std::vector<Bytes> m) {
        if (partner && connection == kPartnerConnection) {
            std::vector<Bytes> answers;
            for (const Bytes& heard : m)
                for (Bytes& a : partner->Hear(heard)) answers.push_back(std::move(a));
            PartnerSays(std::move(answers));
            return;
        }
        if (GameServer* g = gamePtr.load()) g->PushTo(connection, std::move(m));
    };
    h.nameOf = [this](int connection) {
        if (partner && connection == kPartnerConnection) return partner->Name();
        for (const auto& [c, user] : Inside())
            if (c == connection) return user.record.nickname;
        return std::string();
    };
    h.connectionOf = [this](const std::string& nickname) {
        if (partner && nickname == partner->Name()) return kPartnerConnection;
        for (const auto& [c, user] : Inside())
            if (user.record.nickname == nickname) return c;
        return 0;
    };
    h.holdings = [this](int connection) {
        if (partner && connection == kPartnerConnection) return TradePartner::Goods();
        TradeReferee::Holdings held;
        const int slot = SlotOf(connection);
        if (slot < 0) return held;
        const ItemKeeper& k = *keepers[static_cast<size_t>(slot)];
        held.money = k.Money();
        for (uint16_t page = 0; page < kItemPages; ++page)
            for (uint16_t slot = 0; slot < kItemSlots; ++slot)
                if (const auto item = k.At(page, slot)) held.items[{page, slot}] = *item;
        std::lock_guard lock(mutex);
        held.cards = cards[static_cast<size_t>(slot)];
        return held;
    };
    h.settled = [this](int connection, uint64_t money, const std::vector<TradeReferee::Change>& changes) {
        const int slot = SlotOf(connection);
        if (slot < 0) return;
        ItemKeeper& k = *keepers[static_cast<size_t>(slot)];
        k.Settle(money, -1, -1, std::nullopt);
        std::lock_guard lock(mutex);
        auto& held = cards[static_cast<size_t>(slot)];
        for (const TradeReferee::Change& c : changes) {
            if (!c.cardSlot) k.Settle(money, c.page, c.slot, c.item);
            else if (c.card) held[*c.cardSlot] = *c.card;
            else held.erase(*c.cardSlot);
        }
    };
    return h;
}

void LocalServers::Impl::PartnerSays(std::vector<Bytes> requests) {
    if (requests.empty()) return;
    RunLater(kPartnerPauseMs, [this, requests = std::move(requests)] {
        std::vector<Bytes> more;
        for (const Bytes& request : requests)
            for (const Bytes& heard : referee->Answer(kPartnerConnection, request).value_or(std::vector<Bytes>{}))
                for (Bytes& a : partner->Hear(heard)) more.push_back(std::move(a));
        PartnerSays(std::move(more));
    });
}

void LocalServers::Impl::PartnerComes(int connection, const VillageUser& me) {
    // Partner stands in one place for everyone: beside the first player to
    // come (the entry calls this under mutex)
    if (!partnerAt) partnerAt = std::pair<int16_t, int16_t>{static_cast<int16_t>(me.record.x + kPartnerStep), me.record.y};
    const std::pair<int16_t, int16_t> at = *partnerAt;
    VillageUser u = SampleUser(kPartnerIndex, at.first, at.second, me.record.zone, partnerPort->First());
    u.record.nickname = u.record.account = partner->Name();
    u.record.level = kItemsLevel;
    PushLater(connection, UserArrives(u), kPartnerComesMs);
    // a client keeps a newcomer off its screen until the newcomer's own word of
    // where it stands: Partner says it, once it has come
    RunLater(kPartnerComesMs + kPartnerPauseMs, [this, connection, index = me.record.index, x = u.record.x, y = u.record.y] {
        bool start = false;
        {
            std::lock_guard lock(mutex);
            partnerPeers.push_back({connection, index, x, y, false});
            start = !std::exchange(partnerLinking, true);
        }
        if (start) LinkPartner();
    });
    RunLater(kPartnerAsksMs, [this, connection, nickname = me.record.nickname] {
        for (const auto& [c, user] : Inside())
            if (c == connection) referee->Answer(kPartnerConnection, TradePartner::Ask(nickname));
    });
}

// Partner's peer link, from its own address: it tells each player where it
// stands (second connect, 43), echoes the player's second connects (44) and
// pings it every second (60), so that the player places it, settles the link
// and never finds it silent. A player that left is forgotten.
void LocalServers::Impl::LinkPartner() {
    static constexpr uint16_t kSecondConnect = 43, kSecondConnectEcho = 44, kPing = 60;
    static constexpr int kPingMs = 1000;
    ++waiting;
    std::thread([this] {
        RawUdpClient link(partnerPort->First());
        while (!stopping) {
            std::vector<PartnerPeer> peers;
            {
                const auto users = Inside();
                std::lock_guard lock(mutex);
                std::erase_if(partnerPeers, [&](const PartnerPeer& p) {
                    return std::none_of(users.begin(), users.end(), [&](const auto& u) { return u.first == p.connection; });
                });
                peers = partnerPeers;
                for (PartnerPeer& p : partnerPeers) p.told = true;
            }
            for (const PartnerPeer& p : peers) {
                const auto at = udp.Registration(p.user);
                if (!at) continue;
                if (!p.told) link.Send(at->port, kSecondConnect, Writer().I16(kPartnerIndex).I16(p.x).I16(p.y).U8(0));
                link.Send(at->port, kPing, Writer().I16(kPartnerIndex).I16(p.user));
            }
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPingMs);
            while (!stopping) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
                if (left.count() <= 0) break;
                const auto got = link.Next(static_cast<int>(left.count()));
                if (!got || (got->opcode & 0xFF) != kSecondConnect) continue;
                Reader r(got->body);
                const int16_t requester = r.I16();
                if (!r.failed()) link.Send(got->from, kSecondConnectEcho, Writer().I16(requester).I16(kPartnerIndex));
            }
        }
        --waiting;
    }).detach();
}

std::optional<std::vector<Bytes>> LocalServers::Impl::ServeMode(int connection, const Bytes& request) {
    if (options.quests) {
        switch (request[0]) {
        case 77: return std::vector<Bytes>{QuestOffered(1, 0, SampleQuest())};
        case 78: return std::vector<Bytes>{QuestAcceptResult(1)};
        case 79: return std::vector<Bytes>{QuestCounters("1,0", "")};
        case 76:
        case 80: return std::vector<Bytes>{};
        default: break;
        }
    }
    if (options.guilds)
        if (auto answer = GuildAnswer(gamePtr.load(), options.markFolder.empty() ? nullptr : options.markFolder.c_str(),
                                      connection, static_cast<int16_t>(SlotOf(connection)), Inside(), request))
            return answer;
    return std::nullopt;
}

void LocalServers::Impl::RunLater(int ms, std::function<void()> call) {
    ++waiting;
    std::thread([this, ms, call = std::move(call)] {
        for (int waited = 0; waited < ms && !stopping; waited += 100)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!stopping) call();
        --waiting;
    }).detach();
}

// The cash desk of --cash, --web-item and --gift, and the market of --market.
void LocalServers::Impl::MakeShops() {
    auto userAt = [this](int connection) -> std::optional<VillageUser> {
        for (auto& [c, user] : Inside())
            if (c == connection) return user;
        return std::nullopt;
    };
    auto connections = [this] {
        std::vector<int> all;
        for (const auto& [c, user] : Inside()) all.push_back(c);
        return all;
    };
    auto pushTo = [this, userAt](int connection, std::vector<Bytes> m) {
        if (userAt(connection)) gamePtr.load()->PushTo(connection, std::move(m));
    };
    auto userOf = [userAt](int connection) -> int16_t {
        const auto user = userAt(connection);
        return user ? user->record.index : int16_t{-1};
    };
    if (options.cash || options.webItem || options.gift) {
        CashDesk::Config c;
        c.sells = options.cash;
        c.webItem = options.webItem;
        c.gift = options.gift;
        c.startingCash = options.cash ? kStartingCash : 0;
        ItemRecord card = Item(kNicknameCard, 1);
        card.character = 0xFF;
        c.goods[kNicknameCard] = {kNicknameCardCash, card};
        ItemRecord reset = Item(kRecordResetCard, 1);
        reset.character = 0xFF;
        c.goods[kRecordResetCard] = {kRecordResetCash, reset};
        c.webItemRecord = Item(kBroom, 1);
        c.webItemRecord.character = 0xFF;
        c.giftOffered.id = 7001;
        c.giftOffered.kind = 0;
        c.giftOffered.value = kPowerScroll;
        c.giftOffered.text = plat::Utf8ToCp949("출석 선물입니다|오늘도 힘내세요!");
        c.giftOffered.item = Item(kPowerScroll, 5);
        c.giftOffered.item.character = 0xFF;
        CashDesk::Hooks h;
        h.slotOf = [this](int connection) { return SlotOf(connection); };
        h.keeperOf = [this](int connection) { return KeeperOf(connection); };
        h.userOf = userOf;
        h.rename = [this](int connection, const std::string& nickname) {
            std::lock_guard lock(mutex);
            for (const auto& [c, user] : inside)
                if (c != connection && user.record.nickname == nickname) return false;
            for (auto& [c, user] : inside)
                if (c == connection) user.record.nickname = nickname;
            return true;
        };
        h.connections = connections;
        h.pushTo = pushTo;
        cashDesk = std::make_unique<CashDesk>(std::move(c), std::move(h), kClients);
    }
    if (options.market) {
        Market::Hooks h;
        h.connections = connections;
        h.userOf = userOf;
        h.nicknameOf = [userAt](int connection) {
            const auto user = userAt(connection);
            return user ? user->record.nickname : std::string();
        };
        h.keeperOf = [this](int connection) { return KeeperOf(connection); };
        h.pushTo = pushTo;
        h.after = [this](int ms, std::function<void()> call) { RunLater(ms, std::move(call)); };
        market = std::make_unique<Market>(std::move(h));
    }
}

// What the servers do with the held articles (servers/Belongings.h).
void LocalServers::Impl::MakeBelongings() {
    auto userAt = [this](int connection) -> std::optional<VillageUser> {
        for (auto& [c, user] : Inside())
            if (c == connection) return user;
        return std::nullopt;
    };
    Belongings::Hooks h;
    h.slotOf = [this](int connection) { return SlotOf(connection); };
    h.keeperOf = [this](int connection) { return KeeperOf(connection); };
    h.userOf = [userAt](int connection) {
        const auto user = userAt(connection);
        return user ? user->record.index : int16_t{-1};
    };
    h.nicknameOf = [userAt](int connection) {
        const auto user = userAt(connection);
        return user ? user->record.nickname : std::string();
    };
    h.fighterOf = [userAt](int connection) {
        const auto user = userAt(connection);
        return user ? static_cast<int>(user->record.character) : 0;
    };
    h.connections = [this] {
        std::vector<int> all;
        for (const auto& [c, user] : Inside()) all.push_back(c);
        return all;
    };
    h.pushTo = [this, userAt](int connection, std::vector<Bytes> m) {
        if (userAt(connection)) gamePtr.load()->PushTo(connection, std::move(m));
    };
    h.withCards = [this](int connection, const std::function<void(std::map<uint16_t, CardRecord>&)>& call) {
        const int slot = SlotOf(connection);
        if (slot < 0) return;
        std::lock_guard lock(mutex);
        call(cards[static_cast<size_t>(slot)]);
    };
    h.rides = [this](int connection, int16_t mobile) {
        std::lock_guard lock(mutex);
        for (auto& [c, user] : inside)
            if (c == connection) user.view.ride = mobile;
    };
    h.after = [this](int ms, std::function<void()> call) { RunLater(ms, std::move(call)); };
    belongings = std::make_unique<Belongings>(SampleBelongings(), std::move(h), kClients);
}

std::optional<std::vector<Bytes>> LocalServers::Impl::ServeShops(int connection, const Bytes& request) {
    if (market)
        if (auto answer = market->Answer(connection, request)) return answer;
    if (cashDesk)
        if (auto answer = cashDesk->Answer(connection, request)) return answer;
    return std::nullopt;
}

// The guild invitations (--guilds) and the scene reports (--scene).
std::optional<std::vector<Bytes>> LocalServers::Impl::ServeOffers(int connection, const Bytes& request) {
    if (options.guilds)
        if (const auto out = guildInvitations.Answer(connection, request, Inside())) {
            Refresh();
            return Deliver(connection, *out);
        }
    if (options.scene) return AnswerSceneReport(request);
    return std::nullopt;
}

std::optional<std::vector<Bytes>> LocalServers::Impl::ServeRanking(int connection, const Bytes& request) {
    if (options.rankingClosed)
        if (auto closed = AnswerClosedRanking(request)) return std::vector<Bytes>{*closed};
    std::vector<RankedPlayer> players;
    std::string asker;
    for (const auto& [c, user] : Inside()) {
        const int slot = SlotOf(c);
        if (slot < 0) continue;
        const auto s = static_cast<size_t>(slot);
        // the matches add to the experience the player came in with
        const uint64_t score = std::max<uint64_t>(user.record.experience, experience[s]);
        players.push_back({user.record.nickname, user.record.guildName, score, wins[s], losses[s], user.record.level,
                           user.record.guild >= 1 && user.record.guildPosition == kGuildMaster});
        if (c == connection) asker = user.record.nickname;
    }
    if (auto page = AnswerRanking(request, players, asker)) return std::vector<Bytes>{*page};
    return std::nullopt;
}

ArenaRun* LocalServers::Impl::ArenaOf(int16_t zone) {
    return zone == kColosseumZone ? &colosseum : zone == kSkyArenaZone ? &skyArena : nullptr;
}

void LocalServers::Impl::TellZone(int16_t zone, const std::vector<Bytes>& messages, int except) {
    GameServer* g = gamePtr.load();
    if (!g || messages.empty()) return;
    for (const auto& [c, user] : Inside())
        if (c != except && user.record.zone == zone) g->PushTo(c, messages);
}

std::optional<std::vector<Bytes>> LocalServers::Impl::ServeArenas(int connection, const Bytes& request) {
    if (request.empty()) return std::nullopt;
    const auto user = static_cast<int16_t>(SlotOf(connection));
    if (request[0] == kZoneChangeRequest && request.size() >= 6 && request[1] != 2) {
        Reader r(request);
        r.U8();
        r.U8();
        ArenaRun* arena = ArenaOf(static_cast<int16_t>(r.I32()));
        if (!arena || user < 0) return std::nullopt;
        const auto move = MoveZone(connection, request, Inside(), {arena->Zone()}, {}, arena->Entry(user));
        if (!move) return std::nullopt;
        // one who comes in while the colosseum's battle runs sees its bosses as they stand
        auto answer = CarryOut(connection, *move, arena->Bosses());
        RunArena(*arena);
        return answer;
    }
    // the colosseum's zone host tells where its bosses stand and their HP
    if (request[0] == 108) {
        for (const auto& [c, u] : Inside())
            if (c == connection && u.record.zone == kColosseumZone) {
                colosseum.BossReport(request);
                return std::vector<Bytes>{};
            }
        return std::nullopt;
    }
    // the sky arena's floating items, for a fighter standing there
    if (request[0] == 69) {
        for (const auto& [c, u] : Inside())
            if (c == connection && u.record.zone == kSkyArenaZone) {
                if (const auto taken = skyArena.PickUp(user, request)) TellZone(kSkyArenaZone, {*taken});
                return std::vector<Bytes>{};
            }
        return std::nullopt;
    }
    // the colosseum's items, each answering a reward request
    if (request[0] == 111) {
        for (const auto& [c, u] : Inside())
            if (c == connection && u.record.zone == kColosseumZone) {
                if (const auto item = colosseum.Reward(user, request)) return std::vector<Bytes>{*item};
                return std::vector<Bytes>{};
            }
        return std::nullopt;
    }
    // and the arenas' items used, by SPACE
    if (request[0] == 36 && request.size() >= 2 && request[1] == 2) {
        for (const auto& [c, u] : Inside())
            if (c == connection && (u.record.zone == kSkyArenaZone || u.record.zone == kColosseumZone)) {
                ArenaRun& arena = u.record.zone == kSkyArenaZone ? skyArena : colosseum;
                if (const auto used = arena.Use(user, request)) TellZone(arena.Zone(), {*used});
                return std::vector<Bytes>{};
            }
        return std::nullopt;
    }
    // a knock-out in the sky arena (48 sub 2) or the colosseum (sub 3): one
    // more for the killer's side, which everyone there sees on the board
    if (request[0] == 48 && request.size() >= 10 && (request[1] == 2 || request[1] == 3)) {
        Reader r(request);
        r.U8();
        r.U8();
        const uint64_t killer = r.U64();
        ArenaRun& arena = request[1] == 2 ? skyArena : colosseum;
        for (const auto& [c, u] : Inside())
            if (u.view.account == killer && c != connection && u.record.zone == arena.Zone())
                if (const auto counted = arena.KnockOut(u.record.index)) TellZone(arena.Zone(), {*counted});
        return std::vector<Bytes>{};
    }
    return std::nullopt;
}

std::optional<std::vector<Bytes>> LocalServers::Impl::ServeTournament(int connection, const Bytes& request) {
    if (!options.tournament || request.empty()) return std::nullopt;
    const auto user = static_cast<int16_t>(SlotOf(connection));
    if (request[0] == 48) {
        const auto out = tournament.Report(user, request);
        if (!out) return std::nullopt;
        FollowTournament(*out);
        return std::vector<Bytes>{};
    }
    if (request[0] != kZoneChangeRequest || request.size() < 6 || request[1] == 2) return std::nullopt;
    Reader r(request);
    r.U8();
    r.U8();
    const int32_t asked = r.I32();
    if (asked == kMainVillage) return HomeFromTheArena(connection, kMainVillage);
    if (asked != kTournamentArena) return std::nullopt;
    const auto move = MoveZone(connection, request, Inside(), {kTournamentArena});
    if (!move) return std::nullopt;
    // the host greets whoever comes, one who comes while a bout runs with the
    // whole bracket; enough of them, and the draw follows
    std::vector<Bytes> greeting = tournament.Welcome().messages;
    if (auto whole = tournament.WholeBracket()) greeting.push_back(std::move(*whole));
    auto answer = CarryOut(connection, *move, greeting);
    int here = 0;
    for (const auto& [c, u] : Inside()) here += u.record.zone == kTournamentArena ? 1 : 0;
    if (here >= options.tournamentPlayers && !tournament.Running())
        TournamentLater(kArrivalDelayMs + options.tournamentStepMs, [this] {
            std::vector<TournamentDesk::Entrant> entrants;
            for (const auto& [c, u] : Inside())
                if (u.record.zone == kTournamentArena) entrants.push_back({u.record.index, u.record.account});
            return tournament.Draw(entrants);
        });
    return answer;
}

void LocalServers::Impl::TournamentLater(int ms, std::function<TournamentDesk::Step()> step) {
    RunLater(ms, [this, step = std::move(step)] { FollowTournament(step()); });
}

void LocalServers::Impl::FollowTournament(const TournamentDesk::Step& s) {
    TellZone(kTournamentArena, s.messages);
    switch (s.then) {
    case TournamentDesk::Then::kNext:
        if (!s.messages.empty()) TournamentLater(options.tournamentStepMs, [this] { return tournament.Next(); });
        break;
    case TournamentDesk::Then::kWaitIntro:
        TournamentLater(options.tournamentStepMs, [this] { return tournament.StartBout(); });
        break;
    case TournamentDesk::Then::kWaitBout: {
        if (options.tournamentBoutMs < 0) break;  // EndBout ends it
        const int bout = tournament.Bout();
        TournamentLater(options.tournamentBoutMs, [this, bout] { return tournament.TimeUp(bout); });
        break;
    }
    case TournamentDesk::Then::kWaitResult:
        break;
    case TournamentDesk::Then::kOver:
        // the winner's card stays up its five seconds in the arena before
        // the close sends everyone home
        RunLater(kWinnerCardMs, [this] { TellZone(kTournamentArena, {TournamentDesk::Close()}); });
        break;
    }
}

void LocalServers::EndBout() {
    if (!impl_->options.tournament) return;
    Impl* impl = impl_.get();
    impl->FollowTournament(impl->tournament.TimeUp(impl->tournament.Bout()));
}

// Everyone leaves the arena by the village's way in from it (its start point
// 5), the close sends them all at once: each comes to stand a step from the
// one before, on the flat of the plateau there, its own record telling its
// client where. Into the village at the spot, as any move into it.
std::optional<std::vector<Bytes>> LocalServers::Impl::HomeFromTheArena(int connection, int16_t zone) {
    static constexpr int16_t kHomeSpots[] = {850, 770, 930};
    const int slot = SlotOf(connection);
    std::optional<UserRecord> own;
    {
        std::lock_guard lock(mutex);
        for (auto& [c, user] : inside) {
            if (c != connection || user.record.zone != kTournamentArena || slot < 0) continue;
            // the record tells its client everything it holds: the experience
            // the bouts gained too, and the level that comes with it
            UserRecord& r = user.record;
            r.x = kHomeSpots[static_cast<size_t>(homeComings++) % std::size(kHomeSpots)];
            r.y = kVillageStandY;
            r.experience = std::max<uint64_t>(r.experience, experience[static_cast<size_t>(slot)]);
            while (r.level < kHighestLevel && ExperienceAtLevel(r.level + 1) <= r.experience) ++r.level;
            own = r;
        }
    }
    if (!own) return std::nullopt;
    auto move = MoveInto(connection, zone, own->x, own->y, Inside());
    if (!move) return std::nullopt;
    move->now.insert(move->now.begin(), {connection, Writer().U8(kZoneChangeResult).U8(kZoneEnter)});
    own->zone = zone;
    return CarryOut(connection, *move, {ZoneRecord(*own)});
}

// The battle's steps, each told to whoever stands in the arena then: the
// welcome and the start a step apart, the battle, the result board, and
// everyone back to the village.
void LocalServers::Impl::RunArena(ArenaRun& arena) {
    if (!arena.Begin()) return;
    struct Runner {
        Impl* self;
        ArenaRun* arena;
        int step;
        void operator()() const {
            std::vector<int16_t> users;
            for (const auto& [c, user] : self->Inside())
                if (user.record.zone == arena->Zone()) users.push_back(user.record.index);
            const ArenaRun::Step s = arena->Next(users);
            self->TellZone(arena->Zone(), s.messages);
            if (s.last) return;
            // steps 2 and 3 are the battle's halves; the result board stands
            // five seconds, as its notice says, before everyone goes back
            const int wait = step == 2 || step == 3 ? self->options.arenaBattleMs / 2
                             : step == 5            ? kArenaResultMs
                                                    : self->options.arenaStepMs;
            self->RunLater(wait, Runner{self, arena, step + 1});
        }
    };
    RunLater(options.arenaStepMs, Runner{this, &arena, 0});
}

std::optional<std::vector<Bytes>> LocalServers::Impl::ServeFields(int connection, const Bytes& request) {
    if (war) {
        const auto users = Inside();
        const auto me = std::find_if(users.begin(), users.end(), [&](const auto& u) { return u.first == connection; });
        const UserRecord asker = me == users.end() ? UserRecord{} : me->second.record;
        if (auto applied = war->Apply(request, asker.guild, asker.guildName, asker.guildPosition)) {
            if (applied->message.empty()) return std::vector<Bytes>{};  // the applications are closed
            if (!applied->everyone) return std::vector<Bytes>{applied->message};
            if (GameServer* g = gamePtr.load())
                for (const auto& [c, user] : users)
                    if (c != connection) g->PushTo(c, {applied->message});
            const int wait = options.warAfterApplicationMs;
            if (wait >= 0 && !warStarted.exchange(true)) {
                RunLater(wait, [this] { TellWarPhase(); });
                RunLater(wait + options.warBattleMs, [this] { TellWarPhase(); });
                RunWarEnd(wait);
            }
            return std::vector<Bytes>{applied->message};
        }
        if (auto answer = war->Answer(connection, static_cast<int16_t>(SlotOf(connection)), request, asker.guild))
            return EnterWarField(connection, request, std::move(*answer));
        if (auto hit = siege->Serve(request)) return TellGateHit(connection, std::move(*hit));
        std::optional<WarFront::Capture> begun;
        if (const auto flags = war->Flag(connection, request, begun)) {
            if (begun)
                RunLater(options.flagCaptureMs, [this, capture = *begun] { Deliver(0, war->Captured(capture)); });
            return Deliver(connection, *flags);
        }
        // off the field for another place
        if (!request.empty() && request[0] == kZoneChangeRequest) Deliver(connection, war->Left(connection));
    }
    std::vector<int> place;
    for (const auto& [c, user] : Inside()) place.push_back(c);
    const auto out = pond.Answer(connection, static_cast<int16_t>(SlotOf(connection)), request, place,
                                 KeeperOf(connection));
    if (!out) return std::nullopt;
    std::vector<Bytes> mine;
    for (const auto& [c, m] : *out) {
        if (c == connection) mine.push_back(m);
        else if (GameServer* g = gamePtr.load()) g->PushTo(c, {m});
    }
    return mine;
}

std::vector<Bytes> LocalServers::Impl::EnterWarField(int connection, const Bytes& request,
                                                     std::vector<Bytes> answer) {
    if (answer.empty() || answer[0].size() < 2 || answer[0][1] != kWarFieldEntry) return answer;  // not yet
    Reader r(request);
    r.U8();
    r.U8();  // the kind
    const auto zone = static_cast<int16_t>(r.I32());
    const auto move = MoveZone(connection, request, Inside(), {zone}, {}, answer[0]);
    if (!move) return answer;
    // the client sets the gates up as it arrives: then it hears how its field's stands
    const auto castle = static_cast<uint8_t>(zone - kFirstWarField);
    std::vector<Bytes> mine = CarryOut(connection, *move, {CastleHp(castle, siege->Hp(castle))});
    mine.insert(mine.end(), answer.begin() + 1, answer.end());  // the field's flags
    return mine;
}

// Everyone on the gate's field hears its hit points (46); the others, whose
// screens did not see the blow, see it shake too (UDP 26 with its flash flag).
std::vector<Bytes> LocalServers::Impl::TellGateHit(int connection, std::vector<Bytes> answer) {
    if (answer.empty()) return answer;  // no such castle
    const uint8_t castle = answer[0][1];
    const int16_t hp = siege->Hp(castle);
    for (const auto& [c, user] : Inside()) {
        if (c == connection || user.record.zone != kFirstWarField + castle) continue;
        if (GameServer* g = gamePtr.load()) g->PushTo(c, answer);
        udp.PushCastleValue(user.record.index, 0, 1, static_cast<int8_t>(castle), hp);
    }
    return answer;
}

void LocalServers::Impl::TellWarPhase() {
    const auto next = war->Advance();
    if (!next) return;
    if (GameServer* g = gamePtr.load())
        for (const auto& [c, user] : Inside()) g->PushTo(c, {*next});
}

void LocalServers::Impl::RunWar() {
    if (options.warBeginsMs < 0) return;  // BeginWar begins it
    RunLater(options.warBeginsMs, [this] { TellWarPhase(); });
    RunLater(options.warBeginsMs + options.warBattleMs, [this] { TellWarPhase(); });
    RunWarEnd(options.warBeginsMs);
}

void LocalServers::BeginWar() {
    if (!impl_->war) return;
    impl_->TellWarPhase();
    impl_->RunLater(impl_->options.warBattleMs, [impl = impl_.get()] { impl->TellWarPhase(); });
    impl_->RunWarEnd(0);
}

// The battle's end: the fields' winners hold their castles, everyone hears
// it, and the fighters go back to the castle town by the game's own request;
// a while later the next war's applications open there.
void LocalServers::Impl::RunWarEnd(int beganMs) {
    if (options.warEndMs < 0) return;  // EndWar ends it
    RunLater(beganMs + options.warBattleMs + options.warEndMs, [this] { EndWarNow(); });
}

void LocalServers::Impl::EndWarNow() {
    const auto tellEveryone = [this](const std::vector<Bytes>& messages) {
        if (GameServer* g = gamePtr.load())
            for (const auto& [c, user] : Inside()) g->PushTo(c, messages);
    };
    tellEveryone(war->End());
    RunLater(options.warApplicationsMs, [this, tellEveryone] { tellEveryone(war->OpenApplications()); });
}

void LocalServers::EndWar() {
    if (impl_->war) impl_->EndWarNow();
}

// The stat totals of every fighter, told when a match loads: a castle gate
// (30000 HP, a tenth of the power a blow) falls to one fighter's blows in a
// little over a minute of punching, while the defence keeps a blow between
// players at its least damage (200), as before any total was told.
constexpr AttackPowerSet kFighterPowers{1000, 1000, 800, 1000, 1000, 1000, 1000, 1000, 1000};

// The battle room of the lobby: one room at a time, of the kind its host
// picks, whose match loads that kind's map (the room's map choice); or the
// servers' own room of a kind (--room-kind, --quiz-room).
RoomFlowConfig LocalServers::Impl::RoomConfig() {
    RoomFlowConfig c;
    c.room = kBattleRoom;
    c.values.kind = 9;
    c.values.category = 4;
    c.values.variant = 0;
    c.values.extra = 4;
    c.ballTarget = options.goals;
    if (options.roomKind) {
        ApplyRoomKind(c.values, *options.roomKind);
        if (options.roomMap) c.values.variant = *options.roomMap;
        c.values.title = "ROOM";
        c.values.playerCount = 0;
        c.madeByServer = true;
    }
    if (options.quizRoom) {
        c.values = QuizRoomValues();
        c.madeByServer = true;
        c.map.reset();  // the quiz map of the room's variant
    }
    c.connections = kConnections;
    c.memberOf = [this](int connection) {
        for (const auto& [c, user] : Inside())
            if (c == connection) {
                RoomMember m = RoomMemberOf(user.record);
                m.serial = user.view.account;
                m.powers = kFighterPowers;
                if (const int slot = SlotOf(connection); slot >= 0) {
                    m.experience = experience[static_cast<size_t>(slot)];
                    m.losses = losses[static_cast<size_t>(slot)];
                }
                return m;
            }
        return RoomMember{};
    };
    // only to who is inside
    c.pushTo = [this](int connection, std::vector<Bytes> m) {
        for (const auto& [c, user] : Inside())
            if (c == connection) gamePtr.load()->PushTo(connection, std::move(m));
    };
    return c;
}

std::optional<std::vector<Bytes>> LocalServers::Impl::ServeRoom(int connection, const Bytes& request) {
    std::optional<GameStep> step;
    switch (request[0]) {
    case 2: step = rooms->Create(connection); break;
    case 3: step = rooms->Join(connection); break;
    case 5: step = rooms->Ready(connection); break;
    case 6: step = rooms->Start(connection); break;
    case 7: step = rooms->Loading(connection); break;
    case 93: step = rooms->Settled(connection); break;
    case 16: step = rooms->WinClaim(connection); break;
    case 56: return RewardPick(connection);
    case 19: step = rooms->Goal(connection); break;
    case 84: step = rooms->Tag(connection); break;
    // the kinds' own rules
    case 20: step = rooms->KindChange(connection); break;
    case 17: step = rooms->MapChange(connection); break;
    case 10: step = rooms->CharacterPick(connection); break;
    case 8: step = rooms->KnockedOut(connection); break;
    case 22: step = rooms->KnockOutReport(connection); break;
    case 44: step = rooms->AllDown(connection); break;
    case 65: return std::vector<Bytes>{};
    case 18: return Invite(connection, request);
    case 103: return QuizStep(connection, request);
    case 98: return QuizAnswer(connection, request);
    default: return std::nullopt;
    }
    std::vector<Bytes> replies = step->replies;
    if (step->later)
        for (Bytes& m : step->later()) replies.push_back(std::move(m));
    if (step->answer)
        for (Bytes& m : step->answer(request)) replies.push_back(std::move(m));
    // with the match's end (type 11: the winning team's letter) its gains, so
    // that each shows the result screen and goes back to this room's waiting
    // room (without them: the practice room)
    constexpr uint8_t kMatchEnd = 11;
    for (size_t i = 0; i < replies.size(); ++i)
        if (replies[i].size() >= 2 && replies[i][0] == kMatchEnd) {
            for (Bytes& m : MatchGains(connection, replies[i][1])) replies.push_back(std::move(m));
            break;
        }
    return replies;
}

// An invitation (request 18: cstr, the invited account id) from a
// member of the battle room reaches the invited user, when inside, as type 25
// with the inviter's nickname and the room; the inviter hears nothing.
std::vector<Bytes> LocalServers::Impl::Invite(int connection, const Bytes& request) {
    Reader r(request);
    r.U8();
    const std::string account = r.Str16();
    if (r.failed()) return {};
    const auto members = rooms->Members();
    const bool member = std::any_of(members.begin(), members.end(), [&](const auto& m) { return m.first == connection; });
    std::string inviter;
    int invited = 0;
    for (const auto& [c, user] : Inside()) {
        if (c == connection) inviter = user.record.nickname;
        else if (user.record.account == account) invited = c;
    }
    if (member && invited != 0) gamePtr.load()->PushTo(invited, {RoomInvitation(inviter, kBattleRoom)});
    return {};
}

// A friend added (request 53: str account id, str nickname) is kept with the
// account: the client lists it at once itself, and each later entry of the
// account brings the list back (type 56 each, ahead of the place's users,
// whose rows then mark the friends inside online).
std::vector<Bytes> LocalServers::Impl::AddFriend(int connection, const Bytes& request) {
    constexpr size_t kMostFriends = 50;
    Reader r(request);
    r.U8();
    std::string account = r.Str16(), nickname = r.Str16();
    const int slot = SlotOf(connection);
    if (r.failed() || slot < 0) return {};
    std::lock_guard lock(mutex);
    auto& list = friends[static_cast<size_t>(slot)];
    if (list.size() < kMostFriends &&
        std::none_of(list.begin(), list.end(), [&](const auto& f) { return f.first == account; }))
        list.emplace_back(std::move(account), std::move(nickname));
    return {};
}

void LocalServers::Impl::KnockOutFieldMonsters(int16_t user) {
    ++waiting;
    std::thread([this, user] {
        const int ms = options.fieldKillMs;
        for (size_t n = 0; n < std::min(fieldMonsters->Count(), options.fieldKills) && !stopping; ++n) {
            for (int waited = 0; waited < ms && !stopping; waited += 100)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (stopping) break;
            uint64_t exp = 0;
            {
                std::lock_guard lock(mutex);
                exp = experience[static_cast<size_t>(user)] += kFieldMonsterExperience;
            }
            const auto kill = fieldMonsters->Kill(n, static_cast<uint16_t>(user), exp, kFieldMonsterExperience);
            if (!kill) continue;
            // everyone in the field hears it; the killer's party sees what falls
            TellZone(kTantaloose, {*kill});
        }
        --waiting;
    }).detach();
}

std::optional<std::vector<Bytes>> LocalServers::Impl::ServeFieldMonsters(int connection, const Bytes& request) {
    constexpr uint8_t kMonsterReport = 108, kPickUp = 97;
    if (!fieldMonsters || (request[0] != kMonsterReport && request[0] != kPickUp)) return std::nullopt;
    if (request[0] == kMonsterReport) {
        fieldMonsters->Reported(request);
        return std::vector<Bytes>{};
    }
    const auto pickUp = ReadPickUp(request);
    ItemKeeper* keeper = KeeperOf(connection);
    const auto place = keeper ? keeper->FirstFreePlace() : std::nullopt;
    // nothing lying there any more, or no room: the item is not the client's to take
    const auto item = pickUp && place ? fieldMonsters->Take(*pickUp) : std::nullopt;
    if (!item) return std::vector<Bytes>{Writer().U8(kItemAcquiredType).U8(kNotYoursSub)};
    const ItemRecord record = Item(*item, 1);
    keeper->Settle(keeper->Money(), place->first, place->second, record);
    const auto user = static_cast<uint16_t>(SlotOf(connection));
    // outside a mission the taker's answer leaves it lying on the others' screens
    TellZone(kTantaloose, {EnemyDropGone(pickUp->enemySlot, pickUp->drop)}, connection);
    return std::vector<Bytes>{EnemyDropTaken(user, pickUp->enemySlot, pickUp->drop, static_cast<int16_t>(place->first),
                                             static_cast<int16_t>(place->second), record)};
}

void LocalServers::Impl::PushLater(int connection, std::vector<Bytes> messages, int ms) {
    ++waiting;
    std::thread([this, connection, messages = std::move(messages), ms] {
        for (int waited = 0; waited < ms && !stopping; waited += 100)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!stopping)
            for (const auto& [c, user] : Inside())
                if (c == connection) gamePtr.load()->PushTo(connection, messages);
        --waiting;
    }).detach();
}

// The quiz host's pacing (request 103): sub 1 asks for the next question,
// which every member gets (type 51 sub 2, phase 2); sub 2 ends the quiz as a
// win of the team with more right answers (type 11, then the gains).
std::vector<Bytes> LocalServers::Impl::QuizStep(int connection, const Bytes& request) {
    const auto members = rooms->Members();
    if (request.size() < 2 || members.empty() || members.front().first != connection) return {};
    if (request[1] == 2) {
        int scores[2] = {};
        // by the team of each member's seat (a leaver's seat is taken again by the next to join)
        std::vector<std::pair<int, int>> sides;
        for (const auto& [c, user] : members) sides.emplace_back(c, rooms->TeamOf(c) == kLetterB ? 1 : 0);
        {
            std::lock_guard lock(mutex);
            for (const auto& [c, side] : sides) scores[side] += quizScores[c];
            quizEndScores = quizScores;
            quizScores.clear();
            quizQuestion = -1;
        }
        return *ServeRoom(connection, TeamWinClaim(scores[1] > scores[0] ? kLetterB : kLetterA));
    }
    if (request[1] != 1) return {};
    int n;
    {
        std::lock_guard lock(mutex);
        n = quizQuestion = (quizQuestion + 1) % static_cast<int>(std::size(kRoomQuestions));
    }
    const RoomQuestion& q = kRoomQuestions[n];
    std::array<std::string, 5> answers;
    for (size_t i = 0; i < answers.size(); ++i) answers[i] = plat::Utf8ToCp949(q.answers[i]);
    const Bytes question = wire::QuizQuestion(2, plat::Utf8ToCp949(q.text), answers);
    for (const auto& [c, user] : members) PushLater(c, {question}, kQuizQuestionDelayMs);
    return {};
}

// A member's answer (request 98: u8 strip): a right one is told to every
// member (type 106 verdict 2 with the user), a wrong one to its sender (verdict 3).
std::vector<Bytes> LocalServers::Impl::QuizAnswer(int connection, const Bytes& request) {
    const auto members = rooms->Members();
    const auto me = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == connection; });
    if (me == members.end() || request.size() < 2) return {};
    {
        std::lock_guard lock(mutex);
        if (quizQuestion < 0 || request[1] != kRoomQuestions[quizQuestion].right) return {QuizRoomWrong()};
        ++quizScores[connection];
    }
    const Bytes right = QuizRoomRight(me->second);
    for (const auto& [c, user] : members)
        if (c != connection) gamePtr.load()->PushTo(c, {right});
    return {right};
}

// The ways back that set several players down on one start point at once:
// the arenas' ends (the sky arena's start point 11 left of its gate, the
// colosseum's 13 right of its) and the war's end (the castle town's start
// points 1..4, one a field, at the plateau's left). Each later one stands a
// step further from the gate, where its name reads clear of the others'.
namespace {
std::optional<Landing> WayBackLanding(int connection, const Bytes& request, const UsersInside& inside) {
    constexpr int16_t kStep = 80;
    constexpr int16_t kFromSkyArenaX = 5344, kFromColosseumX = 6784;
    constexpr int16_t kFromFieldX[] = {96, 700, 1100, 1500};
    Reader r(request);
    r.U8();
    r.U8();
    const int32_t to = r.I32();
    if (r.failed()) return std::nullopt;
    int16_t from = -1;
    for (const auto& [c, user] : inside)
        if (c == connection) from = user.record.zone;
    if (to == 0 && from == kSkyArenaZone) return Landing{kFromSkyArenaX, kLowerTownY, -kStep};
    if (to == 0 && from == kColosseumZone) return Landing{kFromColosseumX, kLowerTownY, kStep};
    if (to == kCastleTownZone && from >= kFirstWarField && from < kFirstWarField + 4)
        return Landing{kFromFieldX[from - kFirstWarField], kCastleTownY, kStep};
    return std::nullopt;
}
}  // namespace

// A zone change (request 106): a party leader's choice of a dungeon stage
// (kind 2) starts its party's loading; any other asks for a place, which the
// game server grants into the sample's places and refuses elsewhere: the zone
// left hears the player went, and it and the users of its new zone meet (in
// the arcade dungeon the members of its party there only).
std::optional<std::vector<Bytes>> LocalServers::Impl::ServeZoneChange(int connection, const Bytes& request) {
    if (request.size() < 2 || request[0] != kZoneChangeRequest) return std::nullopt;
    if (request[1] == 2) return zones.Serve(gamePtr.load(), connection, request, parties.LedBy(connection));
    const auto [number, members] = parties.MembersWith(connection);
    const auto inside = Inside();
    const auto move = MoveZone(connection, request, inside, kPlaces, kArcadeDungeon, std::nullopt, {number, members},
                               WayBackLanding(connection, request, inside));
    if (!move) return std::nullopt;
    // a boss hall's bosses come in once the player stands in it
    if (BossHallSlots(move->zone) > 0) PushLater(connection, {BossHallEnemies(move->zone)}, kBossHallEntryMs);
    return CarryOut(connection, *move);
}

void LocalServers::SendIntoBossHall(int connection, int hall) {
    const int zone = BossHallZone(hall);
    if (impl_->options.bossHalls && zone >= 0) impl_->SendIntoBossHall(connection, static_cast<int16_t>(zone));
}

// The dungeon entry comes first: the records the move brings belong to the
// hall the client fades into.
void LocalServers::Impl::SendIntoBossHall(int connection, int16_t zone) {
    constexpr uint8_t kDungeonEntry = 3;
    const auto [number, members] = parties.MembersWith(connection);
    const auto move = MoveInto(connection, zone, HallEntryX(zone), kBossHallY, Inside(), MoversParty{number, members});
    if (!move) return;
    std::vector<Bytes> mine = CarryOut(connection, *move);
    mine.insert(mine.begin(), DungeonMove(kDungeonEntry, static_cast<uint16_t>(zone), 0));
    if (GameServer* g = gamePtr.load()) g->PushTo(connection, std::move(mine));
    PushLater(connection, {BossHallEnemies(zone)}, kBossHallEntryMs);
}

std::vector<Bytes> LocalServers::Impl::CarryOut(int connection, const ZoneMove& move, std::vector<Bytes> onArrival) {
    int16_t left = -1;
    std::vector<int> square;  // who stands in the monster-change square after the move
    if (move.zone >= 0) {
        std::lock_guard lock(mutex);
        for (auto& [c, user] : inside)
            if (c == connection) {
                left = user.record.zone;
                user.record.zone = move.zone;
                user.record.x = move.x;
                user.record.y = move.y;
            }
        for (const auto& [c, user] : inside)
            if (user.record.zone == kMonsterSquare) square.push_back(c);
    }
    // --server-change: the server changes a player that comes into the square
    // into its monster a while later, and back as it leaves, on every screen there
    if (options.serverChange && move.zone >= 0 && (move.zone == kMonsterSquare) != (left == kMonsterSquare)) {
        const bool in = move.zone == kMonsterSquare;
        const Bytes change =
            ServerMonsterChange(static_cast<int16_t>(SlotOf(connection)), in ? *options.serverChange : -1);
        if (!in) square.push_back(connection);
        for (int c : square) PushLater(c, {change}, in ? kServerChangeMs : 0);
    }
    PartyDesk::Out out = move.now;
    // a mover's own word of who is there may come late (moverEntryLagMs), as
    // a busy server's can: the others' handshakes reach it first
    std::vector<Bytes> moverLater;
    for (const auto& [c, m] : move.arrived) {
        if (c == connection && options.moverEntryLagMs > 0)
            moverLater.push_back(m);
        else
            out.push_back({c, m});
    }
    if (!moverLater.empty()) PushLater(connection, std::move(moverLater), options.moverEntryLagMs);
    for (Bytes& m : onArrival) out.push_back({connection, std::move(m)});
    return Deliver(connection, out);
}

// Request 40 (u16 x, u16 y): where the player stands, which those who meet it
// later are told; it moves nobody into another place.
std::optional<std::vector<Bytes>> LocalServers::Impl::ServeReport(int connection, const Bytes& request) {
    const auto at = ReadLastMove(request);
    if (!at) return std::nullopt;
    std::lock_guard lock(mutex);
    for (auto& [c, user] : inside)
        if (c == connection) {
            user.record.x = at->first;
            user.record.y = at->second;
        }
    return std::vector<Bytes>{};
}

std::vector<Bytes> LocalServers::Impl::MatchGains(int claimant, uint8_t winner) {
    constexpr int16_t kExperience = 40, kMoney = 25;
    // a quiz pays each right answer what a question of the middle difficulty gains
    constexpr int16_t kQuizGainPerAnswer = 50;
    std::map<int, int> rightAnswers;
    if (options.quizRoom) {
        std::lock_guard lock(mutex);
        rightAnswers.swap(quizEndScores);
    }
    std::vector<Bytes> gains;
    const auto members = rooms->Members();
    for (const auto& [connection, user] : members) {
        const int slot = SlotOf(connection);
        if (slot < 0) continue;
        const int16_t gain = options.quizRoom ? static_cast<int16_t>(kQuizGainPerAnswer * rightAnswers[connection])
                                              : kMoney;
        const int16_t exp = options.quizRoom ? gain : kExperience;
        ItemKeeper& k = *keepers[static_cast<size_t>(slot)];
        k.Settle(k.Money() + gain, -1, -1, std::nullopt);
        Gains g;
        g.user = user;
        g.exp = exp;
        g.money = gain;
        g.expTotal = experience[static_cast<size_t>(slot)] += exp;
        g.moneyTotal = k.Money();
        const bool won = rooms->TeamOf(connection) == winner;
        ++(won ? wins : losses)[static_cast<size_t>(slot)];
        g.wins = wins[static_cast<size_t>(slot)];
        g.losses = losses[static_cast<size_t>(slot)];
        gains.push_back(MemberGains(g));
    }
    for (const auto& [connection, user] : members)
        if (connection != claimant) gamePtr.load()->PushTo(connection, gains);
    return gains;
}

// The result screen's box (request 56) holds a little money, or what
// --reward-kind names: experience, a card for the card box, the plain prize,
// or an item put into the inventory.
std::vector<Bytes> LocalServers::Impl::RewardPick(int connection) {
    constexpr int16_t kPrize = 100;
    constexpr int kRewardBoxOpensMs = 2000;  // the box's opening runs 1.8 s
    ItemKeeper* keeper = KeeperOf(connection);
    if (!keeper) return {RewardMoney(0, 0)};
    ItemKeeper& k = *keeper;
    const int slot = SlotOf(connection);
    // the account's picks take the listed kinds in turn, from its own place in the list
    const std::vector<int>& kinds = options.rewardKinds;
    int kind = 0;
    if (!kinds.empty() && slot >= 0)
        kind = kinds[static_cast<size_t>(slot + rewardPicks[static_cast<size_t>(slot)]++) % kinds.size()];
    switch (kind) {
    case 1: {
        if (slot < 0) return {RewardNone()};
        std::lock_guard lock(mutex);
        const uint64_t total = experience[static_cast<size_t>(slot)] += kPrize;
        return {RewardExperience(total, kPrize)};
    }
    case 2: {
        if (slot < 0) return {RewardNone()};
        std::lock_guard lock(mutex);
        std::map<uint16_t, CardRecord>& box = cards[static_cast<size_t>(slot)];
        uint16_t boxSlot = 0;
        while (box.count(boxSlot) && boxSlot < 29) ++boxSlot;
        box[boxSlot] = SampleCard(3, 'R');
        return {RewardCard(static_cast<int16_t>(boxSlot), box[boxSlot])};
    }
    case 3: return {RewardNone()};
    case 4: case 5: case 6: {
        // the training glove, a life potion, the small HP potions
        const int32_t item = kind == 4 ? 3001 : kind == 5 ? kLifePotion : 4101;
        const auto place = k.FirstFreePlace();
        if (!place) return {RewardNone()};
        ItemRecord record = Item(item, 1);
        record.character = 0xFF;
        if (item == 3001) record.life = 100;
        k.Settle(k.Money(), place->first, place->second, record);
        // into the inventory once the box has opened on the screen, its name in the chat
        PushLater(connection,
                  {RewardItemStored(static_cast<int16_t>(place->first), static_cast<int16_t>(place->second), record)},
                  kRewardBoxOpensMs);
        return {RewardItem(static_cast<uint8_t>(kind), static_cast<int16_t>(item))};
    }
    default:
        k.Settle(k.Money() + kPrize, -1, -1, std::nullopt);
        return {RewardMoney(k.Money(), kPrize)};
    }
}

std::optional<std::vector<Bytes>> LocalServers::Impl::Serve(int connection, const Bytes& request) {
    const auto users = Inside();
    std::vector<int> connections;
    for (const auto& [c, user] : users) connections.push_back(c);
    GameServer* g = gamePtr.load();
    if (auto beast = ServeBeastForm(g, connection, static_cast<int16_t>(SlotOf(connection)), request, connections))
        return beast;
    // a character switch (a member back from a room asks for its lobby
    // character) is the place's, and the user's record keeps it
    const auto me = std::find_if(users.begin(), users.end(), [&](const auto& u) { return u.first == connection; });
    if (me != users.end())
        if (auto select = ServeCharacterSelect(g, connection, me->second.record, request, connections)) {
            std::lock_guard lock(mutex);
            for (auto& [c, user] : inside)
                if (c == connection) user.record.character = request[2];
            return select;
        }
    if (auto chat = ServeChat(g, connection, request, users)) return chat;
    if (const auto party = parties.Answer(connection, request, users)) {
        Refresh();
        return Deliver(connection, *party);
    }
    // the war's fields before the places: a war field is entered by the war's word
    if (auto field = ServeFields(connection, request)) return field;
    if (auto arena = ServeArenas(connection, request)) return arena;
    if (auto bout = ServeTournament(connection, request)) return bout;
    if (auto moved = ServeZoneChange(connection, request)) return moved;
    if (auto reported = ServeReport(connection, request)) return reported;
    if (auto mode = ServeMode(connection, request)) return mode;
    if (auto shop = ServeShops(connection, request)) return shop;
    if (auto offer = ServeOffers(connection, request)) return offer;
    if (auto ranking = ServeRanking(connection, request)) return ranking;
    if (options.reveals)
        if (ItemKeeper* k = KeeperOf(connection))
            if (auto revealed = AnswerRevealUse(*k, request)) return revealed;
    if (auto held = belongings->Answer(connection, request)) return held;
    if (auto trade = referee->Answer(connection, request)) return trade;
    if (auto room = ServeRoom(connection, request)) return room;
    if (auto monsters = ServeFieldMonsters(connection, request)) return monsters;
    if (request[0] == 53) return AddFriend(connection, request);
    if (auto raised = skills.Answer(connection, static_cast<int16_t>(SlotOf(connection)), request))
        return std::vector<Bytes>{*raised};
    if (ItemKeeper* k = KeeperOf(connection)) {
        if (auto used = UseReturnScroll(*k, request)) return used;
        if (auto work = PagoAnswer(*k, request)) return work;
    }
    if (request[0] == 33 || request[0] == 34 || request[0] == 35)
        if (ItemKeeper* k = KeeperOf(connection)) {
            auto answer = k->Answer(request);
            if (!answer.empty()) return answer;
        }
    // a boss hall's board asks for its reward (111): the hall's experience,
    // told as a reward reply (118 code 1: no item, the amounts, the new
    // experience and the money)
    if (options.bossHalls && request[0] == kRewardRequest) {
        const auto slot = SlotOf(connection);
        bool inHall = false;
        for (const auto& [c, u] : Inside()) inHall |= c == connection && BossHallSlots(u.record.zone) > 0;
        if (inHall && slot >= 0 && slot < kClients) {
            const uint64_t total = experience[static_cast<size_t>(slot)] += kHallRewardExperience;
            const uint64_t money = keepers[static_cast<size_t>(slot)] ? keepers[static_cast<size_t>(slot)]->Money() : 0;
            return std::vector<Bytes>{Writer().U8(kRewardReply).U8(1).U32(0xFFFFFFFFu).U32(kHallRewardExperience).U32(0)
                                          .U64(total).U64(money)};
        }
    }
    // 85, a fighter getting up: the game puts it on its feet itself and tells
    // the others of its place by the peers' messages
    static const std::vector<uint8_t> kTaken{9, 39, 85, 87, 96, 100, 104, 105, 109, 117};
    if (std::find(kTaken.begin(), kTaken.end(), request[0]) == kTaken.end()) {
        std::lock_guard lock(mutex);
        unserved.push_back("[game] connection " + std::to_string(connection) + ": request type " +
                           std::to_string(request[0]) + " (" + std::to_string(request.size()) +
                           " bytes) is not served by these servers; no answer");
    }
    return std::vector<Bytes>{};
}

// What a new account starts with: the mode's money and its first item.
std::unique_ptr<ItemKeeper> LocalServers::Impl::NewKeeper(int16_t slot) const {
    std::map<int32_t, Goods> goods = LocalServersGoods();
    auto k = std::make_unique<ItemKeeper>(slot, options.level.value_or(options.guilds ? kGuildsLevel : kItemsLevel), info.currency,
                                          std::move(goods));
    k->Settle(info.currency, -1, -1, std::nullopt);
    for (int page = 0; page < kItemPages; ++page)
        for (const SlotEntry& e : info.pages[static_cast<size_t>(page)])
            if (e.slot < kItemSlots && e.item.index >= 0) k->Settle(info.currency, page, e.slot, e.item);
    return k;
}

LocalServers::Impl::Impl(const LocalServersOptions& o) : options(o), udp(UdpConfigOf(o)) {
    info.currency = kPlayMoney;
    info.pages[0][0] = {0, SampleShopGoods().at(kTrainingGlove).record};
    if (o.trade) {
        info.currency = 5000;
        info.pages[0][0] = {0, Item(3001, 1)};
    }
    if (o.items) {
        info.currency = kItemsMoney;
        info.pages[0][0] = {};
    }
    if (o.guilds) info.currency = kGuildsMoney;
    if (o.fishing) {
        info.pages[0][0] = {0, Item(kBambooRod, 1)};
        info.pages[0][0].item.character = 0xFF;
        info.pages[0][1] = {1, SampleShopGoods().at(kTrainingGlove).record};
    }
    if (o.bossHalls) {
        // a fighter beaten down in a hall gets up again with one
        info.pages[0][1] = {1, Item(kLifePotion, kHallLifePotions)};
        info.pages[0][1].item.character = 0xFF;
    }
    if (o.war) {
        war = std::make_unique<WarFront>(kWarGuilds);
        // each blow takes a share of the gate, whatever the fighter's power
        const int blows = std::max(1, o.gateBlows);
        siege = std::make_unique<Sieges>(kSiegeGateHp, static_cast<int16_t>((kSiegeGateHp + blows - 1) / blows));
    }
    if (o.market) {
        info.pages[0][0] = {0, Item(kShopPermit, 1)};
        info.pages[0][0].item.character = 0xFF;
        info.pages[0][1] = {1, SampleShopGoods().at(kTrainingGlove).record};
    }
    if (o.rides) {
        const std::vector<ItemRecord> kit = RidesKit(), pets = RidesPetsKit();
        for (size_t place = 0; place < kit.size(); ++place)
            info.pages[0][place] = {static_cast<uint8_t>(place), kit[place]};
        for (size_t place = 0; place < pets.size(); ++place)
            info.pages[1][place] = {static_cast<uint8_t>(place), pets[place]};
        info.pageCount = 2;
    }
    if (o.reveals)
        for (size_t place = 0; place < std::size(kRevealItems); ++place) {
            info.pages[0][place] = {static_cast<uint8_t>(place), Item(kRevealItems[place].item, 3)};
            info.pages[0][place].item.character = 0xFF;
        }
    if (o.square) AddSquareGoods(info);
    if (o.fieldMonsters) fieldMonsters = std::make_unique<FieldMonsters>(TantalooseMonsters());
    if (o.dungeon) {
        info.missions[kDarkwoodGroup * kStagesPerGroup] = 1;
        for (int stage = 0; stage < kSilverNormalStages; ++stage) info.missions[kSilverGroup * kStagesPerGroup + stage] = 1;
    }
    MakeBelongings();
    for (int16_t index = 0; index < kClients; ++index) keepers.push_back(NewKeeper(index));
    MakeShops();
    if (o.trade) {
        partner.emplace("Partner");
        partnerPort = std::make_unique<PortLease>(1);
    }
    referee.emplace(TradeHooks());
    rooms.emplace(RoomConfig());
    const UdpFaults& f = o.faults;
    if (f.drop > 0 || f.duplicate > 0 || f.reorder > 0 || f.delayMs > 0) deadPort = std::make_unique<PortLease>(1);

    GameServerConfig config;
    config.port = udp.ChannelPort();
    for (int connection = 1; connection <= kConnections; ++connection) {
        GameStep login = GameStep::ExpectType(0);
        login.answer = [this, connection](const Bytes& request) { return Login(connection, request); };
        GameStep enter = GameStep::ExpectType(1);
        enter.later = [this, connection] {
            if (SlotOf(connection) < 0) return std::vector<Bytes>{};  // refused: the server is full
            VillageUser me = Enter(connection);
            const auto index = me.record.index;
            const MyInfo mine = InfoOf(index);
            const std::vector<Bytes> stalls = market ? market->Stalls() : std::vector<Bytes>{};
            // the servers' own room (asked before the lock: the room asks the place)
            std::optional<RoomValues> own;
            if (options.roomKind && !options.quizRoom) own = rooms->Values();
            const bool ownQuiz = own && own->category == kQuizCategory;
            std::lock_guard lock(mutex);
            // those in the same zone see each other; the others hear of the entry
            std::vector<VillageUser> others;
            for (auto& [other, user] : inside) {
                if (user.record.zone == me.record.zone) {
                    others.push_back(user);
                    gamePtr.load()->PushTo(other, UserArrives(me));
                } else {
                    gamePtr.load()->PushTo(other, {EnterRecord(me.record), EnterView(me.view)});
                }
            }
            inside.emplace_back(connection, me);
            std::vector<Bytes> entry;
            for (const auto& [account, nickname] : friends[static_cast<size_t>(index)])
                entry.push_back(Writer().U8(56).Str16(account).Str16(nickname));
            for (Bytes& m : VillageEntry(me, mine, others)) entry.push_back(std::move(m));
            // the parties standing on the board before it came
            for (Bytes& m : parties.Board()) entry.push_back(std::move(m));
            entry.insert(entry.end(), stalls.begin(), stalls.end());
            if (war) {
                for (Bytes& m : war->AtEntry()) entry.push_back(std::move(m));
                // --war-guilds: the first application sets the war going
                if (!options.warGuilds && !warStarted.exchange(true)) RunWar();
            }
            if (options.quests) entry.push_back(QuestGivers(kGiverStates, kGiverQuests));
            // a level-up to the next level, whose message opens the game menu
            if (options.guilds) {
                const uint64_t raised = ExperienceAtLevel(kGuildsLevel + 1);
                auto& total = experience[static_cast<size_t>(index)];
                total = std::max<uint64_t>(total.load(), raised);
                entry.push_back(LevelUp(index, 1, total));
                // the level the others' lists show from now on (the ranking, the guild's pages)
                inside.back().second.record.level = static_cast<uint8_t>(kGuildsLevel + 1);
                skills.Grant(connection, 1);
            }
            if (options.quiz)
                for (Bytes& m : QuizQuestion()) entry.push_back(std::move(m));
            // listed for the lobby; the lobby lists no quiz room, to which Sunny invites
            if (own && !ownQuiz) entry.push_back(RoomListed(kBattleRoom, *own));
            if (options.quizRoom || ownQuiz)
                PushLater(connection, {RoomListed(kBattleRoom, own ? *own : QuizRoomValues()),
                                       RoomInvitation(plat::Utf8ToCp949("써니"), kBattleRoom)},
                          kQuizRoomInviteDelayMs);
            // Partner comes once the client stands in the village
            if (options.trade) PartnerComes(connection, me);
            if (options.scene) PushLater(connection, CrystalPrisonScene(), kOfferDelayMs);
            if (options.square) PushLater(connection, {MonsterSquareInvitation()}, kOfferDelayMs);
            if (options.season) entry.push_back(SeasonEvent(1));
            if (fieldMonsters) {
                // the first in the field leads a party and knocks the monsters
                // out; who comes later joins that party, so that what falls
                // falls on its screen too
                if (others.empty()) {
                    entry.push_back(PartyCreated(static_cast<int16_t>(kOwnPartyBase + index)));
                    KnockOutFieldMonsters(index);
                } else {
                    const auto party = static_cast<int16_t>(kOwnPartyBase + others.front().record.index);
                    std::array<int16_t, 6> members;
                    members.fill(-1);
                    for (size_t m = 0; m < others.size() && m + 1 < members.size(); ++m)
                        members[m] = others[m].record.index;
                    members[std::min(others.size(), members.size() - 1)] = index;
                    entry.push_back(PartyMembers(party, members));
                    for (const auto& [other, user] : inside)
                        if (other != connection && user.record.zone == me.record.zone)
                            gamePtr.load()->PushTo(other, {PartyJoined(party, index)});
                }
                entry.push_back(fieldMonsters->Alive());
                for (Bytes& m : fieldMonsters->Lying()) entry.push_back(std::move(m));
            }
            if (options.bossHalls) {
                // a hall lists only its party's users, the player among them: its
                // party comes before the records of who is there (type 43), or
                // the player's own row stays out of the hall and never moves
                constexpr uint8_t kZoneEnterType = 43;
                const auto records = std::find_if(entry.begin(), entry.end(), [](const Bytes& m) {
                    return !m.empty() && m[0] == kZoneEnterType;
                });
                entry.insert(records, PartyCreated(static_cast<int16_t>(kOwnPartyBase + index)));
                entry.push_back(BossHallEnemies(BossHallZone(options.bossHall)));
            }
            return entry;
        };
        config.connectionScripts.push_back({std::move(login), std::move(enter)});
    }
    config.serve = [this](int connection, const Bytes& request) { return Serve(connection, request); };
    config.closed = [this](int connection) { Leave(connection); };
    game = std::make_unique<GameServer>(config);
    gamePtr = game.get();

    ChannelConfig channelConfig;
    channelConfig.port = o.channelPort;
    // no character yet: the road goes through the creation screen (the modes go straight in)
    channelConfig.loginResult = StraightIn(o) ? 0 : 2;
    channelConfig.rows = {{0, "127.0.0.1", "Loopback 1", game->Port()}};
    channelConfig.hasCharacter = [this](const std::string& cookie) { return accounts.HasCharacter(cookie); };
    channelConfig.created = [this](const std::string& cookie, const std::string& nickname, int8_t character) {
        accounts.Create(cookie, nickname, character);
    };
    channel = std::make_unique<ChannelServer>(channelConfig);

    ServerListConfig listConfig;
    listConfig.port = o.listPort;
    listConfig.rows = {{1, 1, "127.0.0.1", channel->Port(), 0, 100}};
    list = std::make_unique<ServerListServer>(listConfig);

    if (!o.markFolder.empty()) {
        try {
            marks = std::make_unique<MarkServer>(o.markFolder, 8080);
        } catch (const std::exception&) {
            marks = std::make_unique<MarkServer>(o.markFolder, 0);
        }
    }
}

bool StraightIn(const LocalServersOptions& o) {
    return o.quiz || o.trade || o.items || o.quests || o.guilds || o.cash || o.webItem || o.gift || o.market ||
           o.dungeon || o.scene || o.square || o.fishing || o.tantaloose || o.fieldMonsters || o.bossHalls || o.war ||
           o.tournament || o.rides || o.reveals;
}

std::vector<ItemRecord> RidesKit() {
    std::vector<ItemRecord> kit;
    for (int32_t mobile : kMobiles) kit.push_back(Item(mobile, 1));
    for (int32_t pet : {kTigerPet, kDragonPet, kGrownTigerPet, kActingPet, kFollowingPet}) kit.push_back(Item(pet, 1));
    kit.push_back(Item(kPetFood, kPetFoodStack));
    for (int32_t mobile : kMoreMobiles) kit.push_back(Item(mobile, 1));
    for (ItemRecord& r : kit) r.character = 0xFF;  // belongs to no fighter
    return kit;
}

std::vector<ItemRecord> RidesPetsKit() {
    std::vector<ItemRecord> kit;
    for (int32_t pet : kMoreActingPets) kit.push_back(Item(pet, 1));
    kit.push_back(Item(kYoungDragonPet, 1));
    for (ItemRecord& r : kit) r.character = 0xFF;
    return kit;
}

std::map<int32_t, Goods> LocalServersGoods() {
    std::map<int32_t, Goods> goods = SampleShopGoods();
    goods.merge(HeldGoods());
    goods.merge(FighterGoods());
    return goods;
}

Belongings::Catalogue LocalServersCatalogue() { return SampleBelongings(); }

void AddSquareGoods(MyInfo& info) { SquareGoods(info); }

LocalServers::LocalServers(const LocalServersOptions& options) : impl_(std::make_unique<Impl>(options)) {}

LocalServers::~LocalServers() {
    impl_->stopping = true;
    while (impl_->waiting > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // the servers' threads end before what their calls reach
    impl_->marks.reset();
    impl_->list.reset();
    impl_->channel.reset();
    impl_->game.reset();
}

uint16_t LocalServers::ServerListPort() const { return impl_->list->Port(); }
uint16_t LocalServers::ChannelPort() const { return impl_->channel->Port(); }
uint16_t LocalServers::MarkPort() const { return impl_->marks ? impl_->marks->Port() : 0; }
UdpServer& LocalServers::Udp() { return impl_->udp; }
GameServer& LocalServers::Game() { return *impl_->game; }

std::string LocalServers::Banner() const {
    const Impl& m = *impl_;
    const unsigned first = m.udp.BasePort(), last = m.udp.BasePort() + udp::kPorts - 1;
    std::string s = "server list 127.0.0.1:" + std::to_string(m.list->Port()) + ", channel 127.0.0.1:" +
                    std::to_string(m.channel->Port()) + ", game server 127.0.0.1:" +
                    std::to_string(m.game->Port()) + ", UDP server 127.0.0.1:" + std::to_string(first) + ".." +
                    std::to_string(last) + "\n";
    s += "in Settings.ini: ServerListAddress = 127.0.0.1 and ServerListPort = " + std::to_string(m.list->Port()) +
         ", and a UDP bind port outside " + std::to_string(first) + ".." + std::to_string(last) + "; Ctrl+C ends\n";
    if (m.marks)
        s += "mark server " + m.marks->BaseUrl() + " serving " + m.options.markFolder +
             " (GuildMarkHost = 127.0.0.1, GuildMarkPort = " + std::to_string(m.marks->Port()) + ")\n";
    return s;
}

std::vector<std::string> LocalServers::NewLogLines() {
    static const char* const kFates[] = {"registered", "relayed", "not relayed", "kept", "unopened"};
    Impl& m = *impl_;
    std::vector<std::string> out;
    LogFrames("server list", *m.list, m.seen[0][0], m.seen[0][1], out);
    LogFrames("channel", *m.channel, m.seen[1][0], m.seen[1][1], out);
    LogFrames("game", *m.game, m.seen[2][0], m.seen[2][1], out);
    const auto log = m.udp.Log();
    for (size_t& d = m.seen[3][0]; d < log.size(); ++d)
        out.push_back("[udp] port " + std::to_string(m.udp.BasePort() + log[d].group) + " from " +
                      std::to_string(log[d].source.port) + ": message " +
                      std::to_string(udp::NumberOf(log[d].opcode)) + ", " + std::to_string(log[d].body.size()) +
                      " body bytes, " + kFates[static_cast<int>(log[d].fate)]);
    const auto fails = m.udp.Failures();
    for (size_t& f = m.seen[3][1]; f < fails.size(); ++f) out.push_back("[udp] FAULT " + fails[f]);
    std::lock_guard lock(m.mutex);
    out.insert(out.end(), m.unserved.begin(), m.unserved.end());
    m.unserved.clear();
    return out;
}

bool LocalServers::Deserted() {
    Impl& m = *impl_;
    if (m.options.stopWhenIdleMs < 0) return false;
    const auto now = std::chrono::steady_clock::now();
    int open = 0, came = 0;
    for (const LoopbackServer* s : {static_cast<const LoopbackServer*>(m.list.get()),
                                    static_cast<const LoopbackServer*>(m.channel.get()),
                                    static_cast<const LoopbackServer*>(m.game.get())}) {
        open += s->OpenConnections();
        came += s->Accepted();
    }
    if (open > 0 || (came > 0 && !m.lastBusy)) m.lastBusy = now;
    return m.lastBusy && now - *m.lastBusy >= std::chrono::milliseconds(m.options.stopWhenIdleMs);
}

std::vector<std::string> LocalServers::Failures() const {
    std::vector<std::string> all;
    for (const LoopbackServer* s : {static_cast<const LoopbackServer*>(impl_->list.get()),
                                    static_cast<const LoopbackServer*>(impl_->channel.get()),
                                    static_cast<const LoopbackServer*>(impl_->game.get())})
        for (const std::string& f : s->Failures())
            if (!ClosedMeanwhile(f)) all.push_back(f);
    for (const std::string& f : impl_->udp.Failures()) all.push_back("udp: " + f);
    if (impl_->cashDesk)
        for (const std::string& f : impl_->cashDesk->Failures()) all.push_back("cash: " + f);
    if (impl_->market)
        for (const std::string& f : impl_->market->Failures()) all.push_back("market: " + f);
    for (const std::string& f : impl_->belongings->Failures()) all.push_back("held: " + f);
    return all;
}

}  // namespace wire
