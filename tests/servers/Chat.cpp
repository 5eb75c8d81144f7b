/*
 * Builds chat and notice messages and works out who receives which. RelayChat finds the speaker
 * among the users inside, parses the request and pairs each hearer's connection with a message;
 * ServeChat pushes those pairs. ServeChat's empty list means the request was handled and the
 * speaker gets no reply, while nullopt means it was not handled.
 */
#include "servers/Chat.h"

namespace wire {

namespace {
constexpr uint8_t kNotice = 2, kChatRequest = 13, kChat = 21, kMemo = 37;
constexpr uint8_t kPartyChat = 1, kGuildChat = 3;
}

Bytes ChatLine(uint8_t balloonStyle, uint8_t kind, int16_t sender, std::string_view account,
               std::string_view name, std::string_view text) {
    return Writer().U8(kChat).U8(balloonStyle).U8(kind).I16(sender).Str16(account).Str16(name).Str16(text);
}

Bytes ServerNotice(uint8_t kind, std::string_view text) { return Writer().U8(kNotice).U8(kind).Str16(text); }

Bytes TickerLine(std::string_view sender, std::string_view text) {
    return Writer().U8(kNotice).U8(3).Str16(sender).Str16(text);
}

std::optional<std::vector<std::pair<int, Bytes>>> RelayChat(int connection, const Bytes& request,
                                                            const std::vector<std::pair<int, VillageUser>>& inside) {
    // The speaker is known by its connection, not by anything in the request. The pointer leads
    // into inside, so that vector must stay unchanged while it is used.
    const VillageUser* sender = nullptr;
    for (const auto& [c, user] : inside)
        if (c == connection) sender = &user;
    Reader r(request);
    const uint8_t type = r.U8();
    if (!sender || (type != kChatRequest && type != kMemo)) return std::nullopt;
    const UserRecord& me = sender->record;
    std::vector<std::pair<int, Bytes>> out;
    if (type == kMemo) {
        const std::string account = r.Str16();
        const std::string text = r.Str16();
        if (r.failed()) return std::nullopt;
        // An account that is not inside, or the speaker's own, leaves the list empty, which still
        // counts as handled.
        for (const auto& [c, user] : inside)
            if (c != connection && user.record.account == account) out.push_back({c, Whisper(me.index, me.nickname, text)});
        return out;
    }
    const uint8_t style = r.U8();
    const uint8_t kind = r.U8();
    const std::string text = r.Str16();
    if (r.failed()) return std::nullopt;
    const auto hears = [&](const UserRecord& other) {
        // The range check keeps users without a party apart: two with partyNumber -1 are equal,
        // yet neither hears the other. The guild test below does the same for numbers under 1.
        if (kind == kPartyChat) return me.partyNumber >= 0 && other.partyNumber == me.partyNumber;
        if (kind == kGuildChat) return me.guild >= 1 && other.guild == me.guild;
        // Kinds other than party and guild all end here, unknown ones included.
        return other.zone == me.zone;
    };
    const Bytes line = ChatLine(style, kind, me.index, me.account, me.nickname, text);
    for (const auto& [c, user] : inside)
        if (c != connection && hears(user.record)) out.push_back({c, line});
    return out;
}

std::optional<std::vector<Bytes>> ServeChat(GameServer* server, int connection, const Bytes& request,
                                            const std::vector<std::pair<int, VillageUser>>& inside) {
    const auto relayed = RelayChat(connection, request, inside);
    if (!relayed) return std::nullopt;
    if (server)
        for (const auto& [c, message] : *relayed) server->PushTo(c, {message});
    return std::vector<Bytes>{};
}

}  // namespace wire
