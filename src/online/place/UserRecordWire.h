// The user record that messages 4 and 43 share, taken off the wire whole
// before anything is stored, and the checks every user index passes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "items/BuffList.h"
#include "player/User.h"

class PayloadReader;

// A row of the current place, 0..399; anything else refuses the message.
int CheckedPlaceRow(int index);
// Any row of the user table, 0..410 (the zone's users may be announced in
// the rows past the place's); anything else refuses the message.
int CheckedUserRow(int index);

// i16 index, then (unless the index is negative) the 25 fields of the record.
struct UserRecordWire {
    int16_t index = -1;
    std::string nickname, accountId;
    UserSockAddr lanAddress, publicAddress;
    uint8_t characterType = 0;
    int16_t baseStats[5] = {};
    int16_t roomNumber = -1;
    int16_t x = 0, y = 0, zone = 0;
    uint8_t level = 0;
    uint32_t wins = 0, losses = 0;
    uint64_t exp = 0;
    uint32_t guildId = 0;
    std::string guildName;
    uint8_t guildRank = 0;
    uint8_t partyRole = 0;
    int16_t partyId = -1;
    uint8_t fishingState = 0;
    std::string skillText;  // the row's skill list in its text form
    uint8_t cardGrade = 0;
    // message 43 has the character slot in the card grade's place: the row's
    // grade mark stays as it was
    bool storeCardGrade = true;
    uint8_t beastForm = 0;
};
// cutGuildName: the name keeps what fits the row; else a longer name refuses.
// False for a negative index (nothing more read).
bool ReadUserRecord(PayloadReader& in, UserRecordWire& record, bool cutGuildName);
void StoreUserRecord(const UserRecordWire& record);

// i16 index, then: i16 mobile, u8 count and that many option texts, u64
// serial, u8 privilege, u8 kept, the buff list.
struct UserLookWire {
    int16_t index = -1;
    int16_t mobileId = -1;
    std::vector<std::string> characterOptions;
    uint64_t serial = 0;
    uint8_t privilege = 0;
    BuffList buffs;
};
bool ReadUserLook(PayloadReader& in, UserLookWire& look);
void StoreUserLook(const UserLookWire& look);

// The local row (the login's index checked), null before the login.
User* LocalPlaceRow();
// 1 in the guild-war fields, else 0: the row's and the place's fight flag.
void SetEnterFightFlags(User& row);
