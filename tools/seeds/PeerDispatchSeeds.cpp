// Writes the seed corpus of the peer dispatcher's fuzz target: runs of
// datagrams, each a u16 opcode, a source byte (bit 2: in the room match), a
// u16 length and the body.
#include <string>
#include <vector>

#include "online/peer/PeerAdmission.h"
#include "online/peer/PeerMessageTable.h"
#include "seeds/SeedCorpus.h"

namespace {

using Bytes = std::vector<uint8_t>;

enum Source : uint8_t { kServer = 0, kPeerA = 1, kPeerB = 2, kStranger = 3 };

void Add(Bytes& run, int opcode, Source source, const Bytes& body) {
    run.push_back(static_cast<uint8_t>(opcode));
    run.push_back(static_cast<uint8_t>(opcode >> 8));
    run.push_back(source);
    run.push_back(static_cast<uint8_t>(body.size()));
    run.push_back(static_cast<uint8_t>(body.size() >> 8));
    run.insert(run.end(), body.begin(), body.end());
}

bool FromServer(int n) { return n == 3 || n == 25 || n == 26 || n == 30 || n == 48; }

void WritePeerDispatchSeeds() {
    const std::string target = "online_peer_dispatch_fuzz";

    // every number from peer A: our target 0, a kind byte 1, row 5 as the sender
    Bytes everyNumber;
    for (int n = 0; n <= 60; ++n) {
        Bytes body(24, 0);
        if (PeerMessageEntryOf(n).targeted) body[2] = 1;
        if (const int at = PeerSenderOffset(n, body); at >= 0) body[at] = 5;
        Add(everyNumber, n, FromServer(n) ? kServer : kPeerA, body);
    }
    WriteSeed(target, "every_number", everyNumber);

    Bytes puppet;
    for (int state : {0, 6, 8, 13, 15, 17, 19, 200})
        for (int kind = 1; kind <= 4; ++kind)
            Add(puppet, 5, kPeerA, {0, 0, static_cast<uint8_t>(kind), 5, 0, 10, 0, 20, 0, static_cast<uint8_t>(state), 2});
    Add(puppet, 7, kPeerA, {0, 0, 5, 0, 1, 1, 2, 2, 2, 5, 1, 10, 0xFD});
    Add(puppet, 7, kServer, {0, 0, 0x8F, 1, 1, 1, 2, 2, 2, 5, 1, 10, 0xFD});  // row 399 through the relay
    WriteSeed(target, "puppet_moves", puppet);

    // effects and field objects: after effects under rising ids, pet effects,
    // notices, enemies of slot 4 and out of range, platform and spot syncs
    Bytes effects;
    for (int kind : {1, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14})
        Add(effects, 54, kPeerA, {0, 0, static_cast<uint8_t>(kind), 5, 0, 0xE8, 3, 200, 0, 2, 100, 0, 0, 0});
    Add(effects, 54, kPeerA, {0, 0, 2, 5, 0, 101, 0, 0, 0});
    Add(effects, 54, kPeerA, {0, 0, 0, 5, 0, 1, 0, 2, 0});
    Add(effects, 54, kPeerA, {0, 0, 5, 5, 0, 1, 7, 0, 0, 0});
    Add(effects, 54, kPeerA, {0, 0, 55, 5, 0, 1, 0, 2, 0, 11});
    Add(effects, 55, kPeerA, {0, 0, 5, 0, 2, 13, 10, 0, 20, 0, 1, 9, 0, 0, 0});
    Add(effects, 55, kPeerA, {0, 0, 5, 0, 3, 15, 10, 0, 20, 0, 9, 0, 0, 0});
    for (int kind = 1; kind <= 5; ++kind)
        Add(effects, 53, kPeerA, {0, 0, static_cast<uint8_t>(kind), 5, 0, 2, 0, 3, 0});
    Add(effects, 53, kPeerA, {0, 0, 2, 5, 0, 50});
    Add(effects, 28, kServer, {0, 0, 4, 0, 1, 100, 0, 200, 0, 1, 2, 0xFD, 5, 0, 3});
    Add(effects, 28, kServer, {0, 0, 50, 0, 1, 100, 0, 200, 0, 1, 2, 0xFD, 5, 0, 3});
    Add(effects, 29, kServer, {0, 0, 0, 4, 0, 1, 100, 0, 0, 0, 9, 0, 0, 0, 5, 0, 0, 1, 20, 0});
    Add(effects, 29, kServer, {0, 0, 1, 2, 0, 0, 0, 123, 0, 0, 0, 5, 0, 0x0C, 0xFE, 0xFF, 0xFF, 0, 1, 0, 0});
    Add(effects, 45, kPeerA, {0, 0, 4, 0, 2, 5, 0, 1, 0, 2, 0, 0, 0, 0, 0});
    Add(effects, 45, kPeerA, {0, 0, 4, 0, 3, 5, 0, 1, 0, 2, 0, 0, 0, 0, 0});
    Add(effects, 32, kPeerA, {0, 0, 4, 0, 2});
    Add(effects, 46, kPeerA, {0, 0, 4, 0, 1, 1});
    Add(effects, 47, kPeerA, {0, 0, 0xFF, 0xFF});
    Add(effects, 49, kPeerA, {0, 0, 4, 0, 1});
    Add(effects, 50, kPeerA, {0, 0, 3, 0});
    Add(effects, 52, kPeerA, {0, 0, 100, 0, 50, 0});
    Add(effects, 56, kPeerA, {0, 0, 1, 0, 0, 1, 0, 2, 0, 3});
    Add(effects, 56, kPeerA, {0, 0, 3, 9, 1, 0, 2, 0, 3});
    Bytes spots = {0, 0, 2};
    for (int i = 0; i < 9; ++i) spots.insert(spots.end(), {static_cast<uint8_t>(i), 0, 1, 0, 2});
    Add(effects, 56, kPeerA, spots);
    WriteSeed(target, "effects_and_fields", effects);

    Bytes refused;
    Add(refused, 5, kStranger, {0, 0, 1, 5, 0, 1, 0, 1, 0, 3, 1});
    Add(refused, 5, kPeerB, {0, 0, 1, 5, 0, 1, 0, 1, 0, 3, 1});  // another row's address
    Add(refused, 5, kServer, {0, 0, 1, 0, 0, 1, 0, 1, 0, 3, 1});  // the local index
    Add(refused, 5, kServer, {0, 0, 1, 0x90, 1, 1, 0, 1, 0, 3, 1});  // row 400
    Add(refused, 5, kPeerA, {3, 0, 1, 5, 0, 1, 0, 1, 0, 3, 1});  // another target
    Add(refused, 3, kPeerA, {});
    Add(refused, 43, kStranger, {6, 0, 1, 0, 1, 0, 1});  // a free row
    Add(refused, 7, kPeerA, {0});
    WriteSeed(target, "refused", refused);

    Bytes outside;
    for (int opcode : {61, 0x7F, 0x80, 0xFF, 0x0105, 0xFFFF}) Add(outside, opcode, kPeerA, {0, 0, 1, 5, 0});
    WriteSeed(target, "outside_numbers", outside);

    // the room objects at the ends of their tables and one past them
    Bytes room;
    Add(room, 17, kPeerA, {0, 0, 5, 0, 0x2C, 1, 0xC8, 0, 0x44, 0, 6, 0, 9, 0});
    for (uint8_t side : {1, 2, 3}) Add(room, 18, kPeerA, {0, 0, side, 0x30, 0x75});
    for (uint8_t hi : {0x00, 0xFF, 0x01}) Add(room, 22, kPeerA, {0, 0, static_cast<uint8_t>(hi == 1 ? 0x90 : hi), hi});
    Add(room, 23, kPeerA, {0, 0, 0xB4, 0});
    for (uint8_t castle : {9, 10}) Add(room, 26, kServer, {0, 0, 1, castle, 0xD2, 4});
    for (uint8_t slot : {5, 6}) {
        Add(room, 30, kServer, {slot, 3, 0xB0, 4});
        Add(room, 31, kPeerA, {0, 0, slot});
    }
    for (uint8_t index : {19, 20}) Add(room, 33, kPeerA, {index, 0x80, 2, 0xCE, 0xFF, 0xFD, 0xFF, 4, 0});
    for (uint8_t seat : {19, 20}) {
        Add(room, 35, kPeerA, {0, 0, seat, 0, 96, 0, 29, 0, 0xFA, 0});
        Add(room, 36, kPeerA, {0, 0, seat, 0, 29, 0});
    }
    Add(room, 35, kPeerA, {0, 0, 0, 0, 97, 0, 0, 0, 0xFA, 0});
    for (uint8_t kind : {1, 2}) Add(room, 48, kServer, {kind, 0xA1, 0, 7, 1});
    Add(room, 48, kServer, {1, 0xA2, 0, 7, 1});
    WriteSeed(target, "room_objects", room);

    // One seed per number, for the populated place of the target: in the zone
    // and in the room match, each with its fields all 0 and all 1 (kinds,
    // slots, seats and drops at the first ones that count), from row 5 (or the
    // server for its own numbers).
    for (int n = 0; n <= 60; ++n) {
        Bytes seed;
        for (const uint8_t roomMatch : {0, 4})
            for (const uint8_t fill : {0, 1}) {
                Bytes body(32, fill);
                if (PeerMessageEntryOf(n).targeted) body[0] = body[1] = 0;
                if (const int at = PeerSenderOffset(n, body); at >= 0) {
                    body[at] = 5;
                    body[at + 1] = 0;
                }
                Add(seed, n, static_cast<Source>((FromServer(n) ? kServer : kPeerA) | roomMatch), body);
            }
        WriteSeed(target, (n < 10 ? "number_0" : "number_") + std::to_string(n), seed);
    }

    // a second connect naming the local user, from a peer and through the relay
    Bytes localNamed;
    Add(localNamed, 43, kPeerA, {0, 0, 10, 0, 20, 0, 1});
    Add(localNamed, 43, kServer, {0, 0, 10, 0, 20, 0, 1});
    WriteSeed(target, "local_named", localNamed);

    // a length longer than what follows takes the rest
    WriteSeed(target, "cut_short", Bytes{5, 0, 1, 0xFF, 0x0F, 0, 0, 1, 5});
}

const SeedWriter kWritePeerDispatchSeeds("online_peer_dispatch", &WritePeerDispatchSeeds);

}  // namespace
