// Writes the seed corpus of the dispatcher's fuzz target: runs of whole game
// messages, each a u16 length and the message.
#include <string>
#include <vector>

#include "servers/Village.h"
#include "seeds/SeedCorpus.h"

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kKey = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

void WriteDispatchSeeds() {
    const std::string target = "online_dispatch_fuzz";

    // every type, each with a body of 0..23 counting bytes
    Bytes everyType;
    for (int type = 0; type < 126; ++type) {
        Bytes message = {static_cast<uint8_t>(type)};
        for (int i = 0; i < type % 24; ++i) message.push_back(static_cast<uint8_t>(i));
        AppendMessage(everyType, message);
    }
    WriteSeed(target, "every_type", everyType);

    Bytes road;
    AppendMessage(road, kKey);
    AppendMessage(road, {1, 0, 5, 0});                    // accepted, row 5
    AppendMessage(road, {1, 1, 1, 0x2A, 0, 0, 0});        // the village
    WriteSeed(target, "key_and_login", road);

    Bytes results;
    for (uint8_t result : {0xFE, 0xFF, 2, 3, 4, 5, 6, 7, 0x7F}) AppendMessage(results, {1, result, 0, 0, 0, 0, 0});
    WriteSeed(target, "login_results", results);

    Bytes refused;
    AppendMessage(refused, {1, 0, 0x90, 0x01});  // row 400
    AppendMessage(refused, {1, 0, 0xFF, 0xFF});  // row -1
    AppendMessage(refused, {1, 0});              // no row
    AppendMessage(refused, Bytes(kKey.begin(), kKey.end() - 1));
    AppendMessage(refused, {});
    WriteSeed(target, "refused", refused);

    Bytes ignored;
    for (uint8_t type : {0x80, 0xFF, 126, 127, 79, 121}) AppendMessage(ignored, {type, 1, 2, 3});
    WriteSeed(target, "ignored_types", ignored);

    // a length longer than what follows takes the rest
    WriteSeed(target, "cut_short", Bytes{0xFF, 0x0F, 1, 0, 7});

    // the village entry of row 0 with two users, one arriving later, the
    // peer links, a move and the logouts
    wire::MyInfo info;
    info.characters.resize(2);
    wire::ItemRecord stack;
    stack.index = 7;
    stack.count = 1;
    info.pages[0][3] = {3, stack};
    const wire::VillageUser me = wire::SampleUser(0, 100, 200, 2, 7010);
    const wire::VillageUser other = wire::SampleUser(12, 300, 400, 2, 7012);
    const wire::VillageUser late = wire::SampleUser(399, 500, 600, 2, 7019);
    Bytes village;
    for (const Bytes& m : wire::VillageEntry(me, info, {other})) AppendMessage(village, m);
    for (const Bytes& m : wire::UserArrives(late)) AppendMessage(village, m);
    AppendMessage(village, {94, 12, 0});
    AppendMessage(village, {93, 12, 0});
    AppendMessage(village, {42, 1, 12, 0, 2, 0, 3, 0});
    AppendMessage(village, {42, 2, 12, 0, 1});
    AppendMessage(village, wire::UserLogout(other.record, 1));
    AppendMessage(village, wire::UserLogout(late.record));
    WriteSeed(target, "village_entry", village);

    // the same messages naming rows outside the place
    const wire::VillageUser outside = wire::SampleUser(400, 1, 1, 2, 1);
    Bytes outsideRows;
    for (const Bytes& m : wire::UserArrives(outside)) AppendMessage(outsideRows, m);
    AppendMessage(outsideRows, wire::EnterHpRefill(400));
    AppendMessage(outsideRows, {94, 0x90, 0x01});
    AppendMessage(outsideRows, {42, 1, 12, 0, 2, 0, 0xAB, 0x02});  // zone 683
    AppendMessage(outsideRows, wire::UserLogout(outside.record));
    WriteSeed(target, "village_outside_rows", outsideRows);

    // ranking pages: a player page, a guild page with a score of -1, the
    // maintenance answer and a page cut short
    auto u32 = [](Bytes& b, uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto text = [](Bytes& b, const std::string& s) {
        b.push_back(static_cast<uint8_t>(s.size()));
        b.push_back(0);
        b.insert(b.end(), s.begin(), s.end());
    };
    Bytes players = {22, 1}, guilds = {22, 4};
    u32(players, 18);
    u32(guilds, 1);
    for (uint32_t i = 0; i < 18; ++i) {
        u32(players, 18 + i);
        text(players, "p");
        text(players, i % 2 ? "" : "g");
        u32(players, 1000 - i);
        u32(players, 0);
        u32(players, i);
        u32(players, 0xFFFFFFFF);
        players.push_back(static_cast<uint8_t>(i));
        u32(guilds, 1 + i);
        text(guilds, "g");
        u32(guilds, i);
        text(guilds, "n");
        u32(guilds, 0xFFFFFFFF);
        u32(guilds, 2);
        u32(guilds, 1);
    }
    Bytes ranking;
    AppendMessage(ranking, players);
    AppendMessage(ranking, guilds);
    AppendMessage(ranking, {22, 0xFF});
    AppendMessage(ranking, Bytes(players.begin(), players.end() - 5));
    WriteSeed(target, "ranking_pages", ranking);
}

const SeedWriter kWriteDispatchSeeds("online_dispatch", &WriteDispatchSeeds);

}  // namespace
