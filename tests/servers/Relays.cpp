#include "servers/Relays.h"

namespace wire {

namespace {
constexpr uint8_t kNote = 37, kPartyInvite = 57, kPartyInvitation = 60;
}

std::optional<std::vector<Bytes>> ServeRelays(GameServer* server, int connection, const Bytes& request,
                                              const std::vector<std::pair<int, VillageUser>>& inside) {
    Reader r(request);
    const uint8_t type = r.U8();
    if (type != kNote && type != kPartyInvite) return std::nullopt;
    if (type == kPartyInvite && r.U8() != 1) return std::nullopt;
    const std::string account = r.Str16();
    const std::string text = type == kNote ? r.Str16() : std::string();
    if (r.failed()) return std::nullopt;
    const UserRecord* sender = nullptr;
    for (const auto& [c, user] : inside)
        if (c == connection) sender = &user.record;
    if (!sender || !server) return std::vector<Bytes>{};
    const Bytes message = type == kNote ? Whisper(sender->index, sender->nickname, text)
                                        : Writer().U8(kPartyInvitation).U8(1).I16(sender->index);
    for (const auto& [c, user] : inside)
        if (c != connection && user.record.account == account) server->PushTo(c, {message});
    return std::vector<Bytes>{};
}

}  // namespace wire
