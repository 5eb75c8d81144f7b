// The game messages of the village entry, built field by field from the
// message tables: the login results that start it, the users' records (type 4
// subs 1 to 3 and type 43 subs 1 to 4, both with the LAN address before the
// public one), the own record (type 38 subs 1 to 9), a user's logout
// (type 3) and war side (type 42 sub 2). VillageEntry() puts them in the order
// a game server answers the village entry request (type 1) with.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "servers/Wire.h"

namespace wire {

struct ItemRecord {  // 39 bytes without options
    int32_t index = -1;
    uint32_t count = 0;
    uint8_t character = 0;
    uint16_t life = 0, punch = 0, kick = 0, defence = 0, hp = 0, mp = 0;
    std::string options;  // "id:value,id:value"
    uint64_t startTime = 0, endTime = 0;
};

// A stack of an item that belongs to no fighter.
inline ItemRecord UnownedItem(int32_t index, uint32_t count) {
    ItemRecord r;
    r.index = index;
    r.count = count;
    r.character = 0xFF;
    return r;
}

struct CardRecord {
    int8_t kind = -1;  // -1 empty
    int8_t grade = 0;
    int8_t character = -1;
    uint8_t letter = 'A';
    std::string name;
    int16_t hand = 0, foot = 0, defence = 0, hp = 0, mp = 0;
    int8_t extra = 0;
    std::string options;
};

// One inventory slot entry: slot 0..29 with its item, or any other number alone.
struct SlotEntry {
    uint8_t slot = 0xFF;
    ItemRecord item;
};

struct SockAddrV4 {
    uint8_t ip[4] = {127, 0, 0, 1};
    uint16_t port = 0;
};

// The record of types 4 sub 1 and 43 sub 1 (the same fields in the same order).
struct UserRecord {
    int16_t index = 0;
    std::string nickname, account;
    SockAddrV4 lan, publicAddress;
    uint8_t character = 0;
    std::array<int16_t, 5> stats{};  // HP, KI, punch, kick, defence
    int16_t room = -1;
    int16_t x = 0, y = 0, zone = 1;
    uint32_t value12 = 0;
    uint8_t level = 1;
    uint32_t value14 = 0, value15 = 0;  // type 43: wins, losses
    uint64_t experience = 0;
    uint32_t guild = 0;
    std::string guildName;
    uint8_t guildPosition = 0, value20 = 0, party = 0;
    int16_t partyNumber = -1;
    uint8_t look = 0;  // type 43: the fishing kind
    std::string skills;
    uint8_t cardGrade = 0;  // type 43: the character slot
    uint8_t beastForm = 0;
};

// The view of types 4 sub 2 and 43 sub 2 (the same fields in the same order).
struct UserView {
    int16_t index = 0;
    int16_t ride = -1;
    std::vector<std::string> characterOptions;  // u8 count, then the texts
    uint64_t account = 0;
    uint8_t privilege = 0, value20 = 0;
    std::vector<std::pair<uint32_t, uint32_t>> buffs;  // index, seconds left
};

// The own record of type 38.
struct MyInfo {
    MyInfo();  // out of line: clang 14 crashes value-initialising the nested item pages inline
    uint8_t eventFlag = 0;
    uint64_t currency = 0;
    uint8_t kept1 = 0;
    std::array<std::array<SlotEntry, 30>, 5> pages{};  // subs 1..5
    std::array<uint8_t, 70> missions{};                // sub 6
    // sub 7
    std::array<CardRecord, 30> cards{};
    int16_t tutorialStep = 1;  // 0: the tutorial zone
    uint8_t kept7 = 0;
    std::array<uint32_t, 4> castleOwners{};
    uint8_t castleIndex = 0, kept7b = 0;
    std::vector<CardRecord> characters;
    uint8_t guildWar = 0;
    uint8_t tournamentRunning = 0, tournamentZone = 0;  // also sub 8
    std::string guildMessage;
    uint8_t pageCount = 1;
    uint32_t skillPoints1 = 0, skillPoints2 = 0;
    // sub 9
    uint32_t pageValue = 0;
};

// A user of the village: its record, its view and its page value (type 43 sub 4).
struct VillageUser {
    UserRecord record;
    UserView view;
    uint32_t pageValue = 0;
};

void PutItem(Writer& w, const ItemRecord& item);
void PutCard(Writer& w, const CardRecord& card);

// Type 1, result 1: enter the village (u8 UDP check flag, u32 event value).
Bytes LoginEnterVillage(uint8_t udpCheck = 0, uint32_t eventValue = 0);
Bytes EnterRecord(const UserRecord& r);  // type 4 sub 1
Bytes EnterView(const UserView& v);      // type 4 sub 2
Bytes EnterHpRefill(int16_t index);      // type 4 sub 3
Bytes MyInfoMessage(const MyInfo& info, int sub);  // type 38, subs 1..9
Bytes ZoneRecord(const UserRecord& r);  // type 43 sub 1
Bytes ZoneView(const UserView& v);      // type 43 sub 2
Bytes ZoneEntryDone(int16_t index);     // type 43 sub 3
Bytes ZonePageValue(int16_t index, uint32_t pageValue);  // type 43 sub 4
// Type 3: account id, nickname, index, room, in tournament.
Bytes UserLogout(const UserRecord& r, int16_t inTournament = 0);
// Type 42 sub 2: a user's war side (0 or 1), the team it fights for.
Bytes UserWarSide(int16_t index, uint8_t side);
// Type 41: a whisper from the sender's index (-1: nobody in the place), its
// name, an unused text and the words.
Bytes Whisper(int16_t sender, std::string_view name, std::string_view text);

// Type 103: the new-year event on (1) or off (0), the season whose effects
// (the falling snow, the snowball by the A key) the client then shows.
Bytes SeasonEvent(uint8_t on);

// The answer to the village entry request for the local user `local`:
// 4 sub 1 and sub 2 of every user (local first), 38 subs 1..6, 8, 9 and 7
// last, then 43 sub 1 and sub 2 of every user, 43 sub 3 of the local user and
// 43 sub 4 of every user.
std::vector<Bytes> VillageEntry(const VillageUser& local, const MyInfo& info,
                                const std::vector<VillageUser>& others = {});
// What the users already in the village hear when `user` comes in: 4 sub 1
// and sub 2, 43 sub 1, sub 2 and sub 4.
std::vector<Bytes> UserArrives(const VillageUser& user);

// A plain user of the village for the tests: index, nickname "user<index>",
// account "acct<index>", both addresses 127.0.0.1 with this UDP port.
VillageUser SampleUser(int16_t index, int16_t x, int16_t y, int16_t zone, uint16_t udpPort);

}  // namespace wire
