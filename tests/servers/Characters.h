// The character messages of the game server, built field by field from the
// message tables: a user's character switch (type 31 sub 1) and beast form
// (type 31 sub 2), the answers to the requests that ask for them (23 subs 1
// and 2).
#pragma once
#include <optional>
#include <vector>

#include "servers/GameServer.h"
#include "servers/Village.h"
#include "servers/Wire.h"

namespace wire {

// Type 31 sub 1: i16 user, u8 character type, 5 x i16 base stats (HP, KI,
// punch, kick, defence), u8 character slot: the record's.
Bytes CharacterSwitch(const UserRecord& user);
// The answer to the character switch of `user` (23 sub 1: u8 fighter type):
// its type 31 sub 1 with that type and the user's base stats and slot, which
// every player of the place hears, the asker included; nothing for any other
// request.
std::optional<Bytes> AnswerCharacterSelect(UserRecord user, const Bytes& request);
std::optional<std::vector<Bytes>> ServeCharacterSelect(GameServer* server, int connection, const UserRecord& user,
                                                       const Bytes& request, const std::vector<int>& inside);
// Type 31 sub 2: i16 user, u8 beast-form flag.
Bytes BeastForm(int16_t user, uint8_t on);
// The answer to the beast-form request of `user` (23 sub 2: u8 fighter type,
// u8 1 on or 0 off): its type 31 sub 2, which every player of the place hears,
// the asker included; nothing for any other request.
std::optional<Bytes> AnswerBeastForm(int16_t user, const Bytes& request);
// The same on a game server whose users are all in one place: the reply to
// connection n (user `user`), pushed to the other connections inside too.
std::optional<std::vector<Bytes>> ServeBeastForm(GameServer* server, int connection, int16_t user,
                                                 const Bytes& request, const std::vector<int>& inside);

}  // namespace wire
