#include "servers/Characters.h"

namespace wire {

namespace {
constexpr uint8_t kUserStats = 31, kCharacterSelect = 23, kBeastFormSub = 2;
}

Bytes BeastForm(int16_t user, uint8_t on) { return Writer().U8(kUserStats).U8(kBeastFormSub).I16(user).U8(on); }

std::optional<Bytes> AnswerBeastForm(int16_t user, const Bytes& request) {
    Reader r(request);
    if (r.U8() != kCharacterSelect || r.U8() != kBeastFormSub) return std::nullopt;
    r.U8();  // the fighter type: the server knows the user's own
    const uint8_t on = r.U8();
    if (r.failed()) return std::nullopt;
    return BeastForm(user, on);
}

std::optional<std::vector<Bytes>> ServeBeastForm(GameServer* server, int connection, int16_t user,
                                                 const Bytes& request, const std::vector<int>& inside) {
    const auto answer = AnswerBeastForm(user, request);
    if (!answer) return std::nullopt;
    for (int other : inside)
        if (other != connection && server) server->PushTo(other, {*answer});
    return std::vector<Bytes>{*answer};
}

}  // namespace wire
