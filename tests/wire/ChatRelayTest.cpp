// Who the loopback game server tells a chat line or a memo: the sender's
// zone, party or guild by the line's kind, the named account for a memo.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "servers/Chat.h"

namespace {

using namespace wire;

// Connection n holds row n - 1: zone, party number, guild.
std::vector<std::pair<int, VillageUser>> Inside() {
    struct Row {
        int16_t zone, party;
        uint32_t guild;
    };
    // Connections 2 and 4 share party -1 and connections 2 and 3 share guild 0, so a relay that
    // merely compared the numbers would wrongly pair them. Connections 1 and 3 share party 5
    // across two zones, as 1 and 4 share guild 7.
    const Row rows[] = {{2, 5, 7}, {2, -1, 0}, {3, 5, 0}, {3, -1, 7}, {2, 6, 8}};
    std::vector<std::pair<int, VillageUser>> inside;
    for (int16_t i = 0; i < static_cast<int16_t>(std::size(rows)); ++i) {
        VillageUser u = SampleUser(i, 100, 200, rows[i].zone, 7000);
        u.record.partyNumber = rows[i].party;
        u.record.guild = rows[i].guild;
        inside.emplace_back(i + 1, u);
    }
    return inside;
}

// A set, so the order in which the relay lists its receivers does not matter.
std::set<int> Hearers(const std::vector<std::pair<int, Bytes>>& relayed) {
    std::set<int> out;
    for (const auto& [c, message] : relayed) out.insert(c);
    return out;
}

TEST(ChatRelay, EachKindReachesItsHearers) {
    struct Case {
        const char* what;
        int sender, kind;
        std::set<int> hearers;
    };
    // No case lists the sender among its hearers: connection 1 stands in zone 2 with 2 and 5, and
    // its normal line goes to {2, 5}. The two "nobody" cases still expect a relayed result, with
    // nobody in it.
    const Case cases[] = {
        {"normal: the zone", 1, 0, {2, 5}},
        {"party: the party anywhere", 1, 1, {3}},
        {"party without one: nobody", 2, 1, {}},
        {"guild: the guild anywhere", 1, 3, {4}},
        {"guild without one: nobody", 3, 3, {}},
        {"trade: the zone", 3, 8, {4}},
        {"lobby: the zone", 5, 9, {1, 2}},
    };
    const auto inside = Inside();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes request = Writer().U8(13).U8(1).U8(static_cast<uint8_t>(c.kind)).Str16("hi");
        const auto relayed = RelayChat(c.sender, request, inside);
        ASSERT_TRUE(relayed);
        EXPECT_EQ(Hearers(*relayed), c.hearers);
        // Connections count from 1 and rows from 0. The request holds just kind and text, so the
        // account and nickname in the relayed line must come from this row.
        const UserRecord& me = inside[static_cast<size_t>(c.sender - 1)].second.record;
        for (const auto& [to, message] : *relayed)
            EXPECT_EQ(message, ChatLine(1, static_cast<uint8_t>(c.kind), me.index, me.account, me.nickname, "hi"));
    }
}

TEST(ChatRelay, AMemoGoesToItsAccountAsAWhisper) {
    const auto inside = Inside();
    const UserRecord& me = inside[0].second.record;
    const UserRecord& to = inside[3].second.record;
    // The receiver is row 3, hence connection 4, which stands in zone 3 while the sender is in
    // zone 2: a memo is not bound to the zone.
    const auto relayed = RelayChat(1, Writer().U8(37).Str16(to.account).Str16("psst"), inside);
    ASSERT_TRUE(relayed);
    EXPECT_EQ(*relayed, (std::vector<std::pair<int, Bytes>>{{4, Whisper(me.index, me.nickname, "psst")}}));
    // an account nobody holds: nothing; a sender outside, another request: not the relay's
    EXPECT_EQ(RelayChat(1, Writer().U8(37).Str16("nobody").Str16("psst"), inside), (std::vector<std::pair<int, Bytes>>{}));
    // No value at all, unlike the empty list above: there the relay handled the memo and found no
    // receiver.
    EXPECT_FALSE(RelayChat(9, Writer().U8(37).Str16(to.account).Str16("psst"), inside));
    EXPECT_FALSE(RelayChat(1, Writer().U8(40).U16(1).U16(2), inside));
}

}  // namespace
