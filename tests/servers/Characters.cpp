/*
 * Turns requests of type 23 into messages of type 31 and spreads them to the users present. The
 * Answer functions parse and build without needing a server; the Serve functions wrap them, push
 * the result to the other connections and return it as the asker's own reply. A request of another
 * type or sub, or one whose reads fail, gives nullopt and nothing is pushed.
 */
#include "servers/Characters.h"

namespace wire {

namespace {
constexpr uint8_t kUserStats = 31, kCharacterSelect = 23, kSwitchSub = 1, kBeastFormSub = 2;

// The reply to the asker, pushed to the other connections inside too.
std::vector<Bytes> ToEveryone(GameServer* server, int connection, const Bytes& answer, const std::vector<int>& inside) {
    // The asker is skipped because it gets the same message as the returned reply and would
    // otherwise hear it twice. With a null server only the reply remains.
    for (int other : inside)
        if (other != connection && server) server->PushTo(other, {answer});
    return {answer};
}
}  // namespace

Bytes CharacterSwitch(const UserRecord& user) {
    Writer w;
    w.U8(kUserStats).U8(kSwitchSub).I16(user.index).U8(user.character);
    for (int16_t s : user.stats) w.I16(s);
    return w.U8(user.cardGrade);
}

// user is a copy, so the requested type goes into the message alone and the caller's record keeps
// its old one.
std::optional<Bytes> AnswerCharacterSelect(UserRecord user, const Bytes& request) {
    Reader r(request);
    if (r.U8() != kCharacterSelect || r.U8() != kSwitchSub) return std::nullopt;
    user.character = r.U8();
    if (r.failed()) return std::nullopt;
    return CharacterSwitch(user);
}

std::optional<std::vector<Bytes>> ServeCharacterSelect(GameServer* server, int connection, const UserRecord& user,
                                                       const Bytes& request, const std::vector<int>& inside) {
    const auto answer = AnswerCharacterSelect(user, request);
    if (!answer) return std::nullopt;
    return ToEveryone(server, connection, *answer, inside);
}

Bytes BeastForm(int16_t user, uint8_t on) { return Writer().U8(kUserStats).U8(kBeastFormSub).I16(user).U8(on); }

std::optional<Bytes> AnswerBeastForm(int16_t user, const Bytes& request) {
    Reader r(request);
    if (r.U8() != kCharacterSelect || r.U8() != kBeastFormSub) return std::nullopt;
    r.U8();  // the fighter type: the server knows the user's own
    // Request bytes 23, 2, 5, 1 from user 7 skip the 5 and give 31, 2, then 7 as an i16, then 1.
    const uint8_t on = r.U8();
    if (r.failed()) return std::nullopt;
    return BeastForm(user, on);
}

std::optional<std::vector<Bytes>> ServeBeastForm(GameServer* server, int connection, int16_t user,
                                                 const Bytes& request, const std::vector<int>& inside) {
    const auto answer = AnswerBeastForm(user, request);
    if (!answer) return std::nullopt;
    return ToEveryone(server, connection, *answer, inside);
}

}  // namespace wire
