/*
 * Turns the user records of server messages into rows of the user table in two steps. The Read
 * functions decode into a wire struct and throw on values outside the row's limits; the Store
 * functions then copy that struct into the row its index names. The Store functions check nothing
 * again, so they may only be given a struct whose Read returned true. A negative index makes Read
 * return false at once, with nothing after it read.
 */
#include "online/place/UserRecordWire.h"

#include <cstring>

#include "core/FighterType.h"
#include "core/Options.h"
#include "core/ZoneId.h"
#include "net/Packet.h"
#include "net/SockAddr.h"
#include "world/UserList.h"

namespace {

constexpr size_t kMaxSkillTextBytes = 1023;   // the row's buffer holds a terminator
constexpr size_t kMaxOptionTextBytes = 259;

UserSockAddr ReadUserSockAddr(PayloadReader& in) {
    SockAddr wire;
    GetSockAddr(in, wire);
    UserSockAddr a;
    a.family = wire.family;
    // Puts the port's high byte first, the network order socket addresses use: 8080 is 0x1F90 and
    // is stored as the bytes 1F 90.
    const uint8_t port[2] = {static_cast<uint8_t>(wire.port >> 8), static_cast<uint8_t>(wire.port)};
    std::memcpy(&a.port, port, 2);
    std::memcpy(&a.address, wire.ip.data(), 4);
    return a;
}

void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

}  // namespace

// For messages that may only name the first kPlaceUserCount rows; CheckedUserRow accepts the whole
// table up to kUserCount. Both throw when the table does not exist.
int CheckedPlaceRow(int index) {
    Check(index >= 0 && index < kPlaceUserCount && GameData::Instance()->GetUsers());
    return index;
}

int CheckedUserRow(int index) {
    Check(index >= 0 && index < kUserCount && GameData::Instance()->GetUsers());
    return index;
}

// Returns null instead of throwing, for callers that can go on without a local user.
User* LocalPlaceRow() {
    User* users = GameData::Instance()->GetUsers();
    if (!users || g_localUserIndex < 0 || g_localUserIndex >= kPlaceUserCount) return nullptr;
    return &users[g_localUserIndex];
}

// cutGuildName chooses what happens to a guild name too long for the row: true shortens it, false
// refuses the message.
bool ReadUserRecord(PayloadReader& in, UserRecordWire& r, bool cutGuildName) {
    r.index = GetI16(in);
    if (r.index < 0) return false;
    CheckedUserRow(r.index);
    GetStdString(in, r.nickname);
    GetStdString(in, r.accountId);
    r.lanAddress = ReadUserSockAddr(in);
    r.publicAddress = ReadUserSockAddr(in);
    r.characterType = GetU8(in);
    Check(r.characterType < kFighterTypeCount);
    for (int16_t& stat : r.baseStats) stat = GetI16(in);
    r.roomNumber = GetI16(in);
    r.x = GetI16(in);
    r.y = GetI16(in);
    r.zone = GetI16(in);
    Check(r.zone >= 0 && r.zone < kZoneCount);
    GetU32(in);  // kept by the server, no reader
    r.level = GetU8(in);
    r.wins = GetU32(in);
    r.losses = GetU32(in);
    r.exp = GetU64(in);
    r.guildId = GetU32(in);
    GetStdString(in, r.guildName);
    // A name as long as the row's array is already too long, since one byte is kept for the
    // terminator.
    if (r.guildName.size() >= sizeof(User::guildName)) {
        Check(cutGuildName);
        r.guildName.resize(sizeof(User::guildName) - 1);
    }
    r.guildRank = GetU8(in);
    GetU8(in);
    r.partyRole = GetU8(in);
    r.partyId = GetI16(in);
    // -1 is allowed besides the valid party numbers.
    Check(r.partyId >= -1 && r.partyId < kPartyIdCount);
    r.fishingState = GetU8(in);
    GetStdString(in, r.skillText);
    Check(r.skillText.size() <= kMaxSkillTextBytes);
    r.cardGrade = GetU8(in);
    r.beastForm = GetU8(in);
    return true;
}

// Overwrites the row field by field without clearing it first, so what the record does not carry
// stays as it was.
void StoreUserRecord(const UserRecordWire& r) {
    User& u = GameData::Instance()->GetUsers()[r.index];
    u.nickname = r.nickname;
    u.accountId = r.accountId;
    u.SetCharacterType(r.characterType);
    // The five stats arrive in this fixed order: HP, ki, punch, kick, defence.
    u.baseHp = r.baseStats[0];
    u.baseKi = r.baseStats[1];
    u.basePunch = r.baseStats[2];
    u.baseKick = r.baseStats[3];
    u.baseDefence = r.baseStats[4];
    u.roomNumber = r.roomNumber;
    u.x = u.reportedX = r.x;
    u.y = u.reportedY = r.y;
    u.zone = r.zone;
    u.level = static_cast<int8_t>(r.level);
    u.wins = static_cast<int32_t>(r.wins);
    u.losses = static_cast<int32_t>(r.losses);
    u.exp = static_cast<int64_t>(r.exp);
    u.guildId = static_cast<int32_t>(r.guildId);
    // Zeroing the whole array ends the name, as the copy brings no terminator. The copy fits
    // because ReadUserRecord keeps the name shorter than the array.
    std::memset(u.guildName, 0, sizeof u.guildName);
    std::memcpy(u.guildName, r.guildName.data(), r.guildName.size());
    u.guildRank = r.guildRank;
    u.partyRole = r.partyRole;
    u.partyId = r.partyId;
    u.fishingState = r.fishingState;
    u.skills.Parse(r.skillText);
    // The row keeps its present card grade when the caller has turned storeCardGrade off.
    if (r.storeCardGrade) u.cardGrade = static_cast<int8_t>(r.cardGrade);
    u.beastForm = r.beastForm;
    // the LAN address is the second one the peer link tries
    u.SetPeerSecondAddress(r.lanAddress);
    u.SetPeerAddress(r.publicAddress);
    u.userIndex = r.index;
}

bool ReadUserLook(PayloadReader& in, UserLookWire& look) {
    look.index = GetI16(in);
    if (look.index < 0) return false;
    CheckedUserRow(look.index);
    look.mobileId = GetI16(in);
    const uint8_t count = GetU8(in);
    look.characterOptions.resize(count);
    // All the texts sent are read, even those dropped below, because the serial number and the
    // rest follow them in the message.
    for (std::string& text : look.characterOptions) {
        GetStdString(in, text);
        Check(text.size() <= kMaxOptionTextBytes);
    }
    // the row holds one record per fighter type: the texts past them are dropped
    if (count > kCharacterRecordCount) look.characterOptions.resize(kCharacterRecordCount);
    look.serial = GetU64(in);
    look.privilege = GetU8(in);
    GetU8(in);
    look.buffs.Read(in);
    return true;
}

void StoreUserLook(const UserLookWire& look) {
    User& u = GameData::Instance()->GetUsers()[look.index];
    u.mobileId = look.mobileId;
    // The index stays inside the row because ReadUserLook cut the list to kCharacterRecordCount.
    // Characters without a text keep their present options.
    for (size_t i = 0; i < look.characterOptions.size(); ++i) u.characters[i].ParseOptions(look.characterOptions[i]);
    u.serial = look.serial;
    u.premiumGrade = look.privilege;
    std::vector<Buff*> buffs;
    look.buffs.GetAll(buffs);
    // The old buffs go first, so the row ends up with the message's buffs alone.
    u.buffs.Clear();
    for (const Buff* b : buffs) u.buffs.AddCopy(b);
}

// Both flags follow the local user's zone, not that of the row given: 1 in the castle zones, first
// and last included, and 0 elsewhere or without a local user. g_FightEnabled is global, so each
// call sets it anew for everyone.
void SetEnterFightFlags(User& row) {
    const User* me = LocalPlaceRow();
    const bool war = me && me->zone >= kFirstCastleZone && me->zone <= kLastCastleZone;
    row.hostile = war ? 1 : 0;
    g_FightEnabled = war ? 1 : 0;
}
