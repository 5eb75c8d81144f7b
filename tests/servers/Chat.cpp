#include "servers/Chat.h"

namespace wire {

namespace {
constexpr uint8_t kNotice = 2, kChatRequest = 13, kChat = 21;
}

Bytes ChatLine(uint8_t balloonStyle, uint8_t kind, int16_t sender, std::string_view account,
               std::string_view name, std::string_view text) {
    return Writer().U8(kChat).U8(balloonStyle).U8(kind).I16(sender).Str16(account).Str16(name).Str16(text);
}

Bytes ServerNotice(uint8_t kind, std::string_view text) { return Writer().U8(kNotice).U8(kind).Str16(text); }

Bytes TickerLine(std::string_view sender, std::string_view text) {
    return Writer().U8(kNotice).U8(3).Str16(sender).Str16(text);
}

std::optional<std::vector<Bytes>> ServeChat(GameServer* server, int connection, const Bytes& request,
                                            const std::vector<std::pair<int, VillageUser>>& inside) {
    Reader r(request);
    if (r.U8() != kChatRequest) return std::nullopt;
    const uint8_t style = r.U8();
    const uint8_t kind = r.U8();
    const std::string text = r.Str16();
    if (r.failed()) return std::nullopt;
    const VillageUser* sender = nullptr;
    for (const auto& [c, user] : inside)
        if (c == connection) sender = &user;
    if (!sender) return std::nullopt;
    const UserRecord& me = sender->record;
    const Bytes line = ChatLine(style, kind, me.index, me.account, me.nickname, text);
    for (const auto& [c, user] : inside)
        if (c != connection && user.record.zone == me.zone && server) server->PushTo(c, {line});
    return std::vector<Bytes>{};
}

}  // namespace wire
