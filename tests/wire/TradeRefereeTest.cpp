// The game server's trade referee between two users (connections 1 and 2,
// "user0" and "user1"), driven by the trade requests alone: what it puts up,
// what it refuses and what each side holds once both have confirmed. And the
// trader the servers play themselves against one user.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "servers/Trade.h"
#include "servers/TradePartner.h"

namespace {

using namespace wire;
using Holdings = TradeReferee::Holdings;

ItemRecord Item(int32_t index) {
    ItemRecord r;
    r.index = index;
    r.count = 1;
    return r;
}

CardRecord Card(int8_t kind, const std::string& name) {
    CardRecord c;
    c.kind = kind;
    c.name = name;
    return c;
}

Bytes ItemAt(uint16_t page, uint16_t slot, const ItemRecord& item) {
    Writer w;
    w.U8(74).U8(9).U16(page).U16(slot);
    PutItem(w, item);
    return w;
}

Bytes CardAt(uint16_t slot, const CardRecord& card) {
    Writer w;
    w.U8(74).U8(10).U16(slot);
    PutCard(w, card);
    return w;
}

// Two users with these holdings in a started trade (user1 asked, user0
// agreed: user1 is side 0); everything each hears is kept.
class Trade {
public:
    explicit Trade(std::array<Holdings, 2> held) : held_(std::move(held)), referee_(Hooks()) {
        referee_.Answer(1, Writer().U8(71).U8(2).Str16("user1"));
        heard_ = {};
    }
    // side 0 is connection 2
    std::vector<Bytes> Send(int side, const Bytes& request) {
        const int connection = side == 0 ? 2 : 1;
        for (const Bytes& m : referee_.Answer(connection, request).value_or(std::vector<Bytes>{}))
            heard_[side].push_back(m);
        return heard_[side];
    }
    std::vector<Bytes> Heard(int side) const { return heard_[side]; }
    void ClearHeard() { heard_ = {}; }
    std::array<bool, 2> settled{};
    std::array<std::vector<TradeReferee::Change>, 2> changes;

private:
    TradeReferee::Hooks Hooks() {
        TradeReferee::Hooks h;
        h.pushTo = [this](int connection, std::vector<Bytes> m) {
            for (Bytes& b : m) heard_[connection == 2 ? 0 : 1].push_back(std::move(b));
        };
        h.nameOf = [](int connection) { return "user" + std::to_string(connection - 1); };
        h.connectionOf = [](const std::string& name) { return name == "user0" ? 1 : name == "user1" ? 2 : 0; };
        h.holdings = [this](int connection) { return held_[connection == 2 ? 0 : 1]; };
        h.settled = [this](int connection, uint64_t, const std::vector<TradeReferee::Change>& c) {
            settled[connection == 2 ? 0 : 1] = true;
            changes[connection == 2 ? 0 : 1] = c;
        };
        return h;
    }
    std::array<Holdings, 2> held_;
    std::array<std::vector<Bytes>, 2> heard_;
    TradeReferee referee_;
};

Bytes PutItemRequest(uint8_t cell, uint8_t page, uint8_t slot, uint8_t side) {
    return Writer().U8(71).U8(3).U8(cell).U8(page).U8(slot).U8(side);
}
Bytes PutCardRequest(uint8_t cell, uint8_t cardSlot, uint8_t side) {
    return Writer().U8(71).U8(4).U8(cell).U8(cardSlot).U8(side);
}

void ConfirmBoth(Trade& t) {
    for (int side = 0; side < 2; ++side) t.Send(side, Writer().U8(71).U8(8).U8(static_cast<uint8_t>(side)));
    for (int side = 0; side < 2; ++side) t.Send(side, Writer().U8(71).U8(9).U8(static_cast<uint8_t>(side)));
}

// Everything a side heard after its last decision flag (74 sub 21).
std::vector<Bytes> Outcome(const std::vector<Bytes>& heard) {
    size_t from = 0;
    for (size_t i = 0; i < heard.size(); ++i)
        if (heard[i].size() >= 2 && heard[i][1] == 21) from = i + 1;
    return {heard.begin() + static_cast<long>(from), heard.end()};
}

TEST(TradeReferee, MovesItemsFromAnyPlaceAndCardsIntoTheFirstFreePlaces) {
    Holdings a, b;
    a.money = 1000;
    a.items = {{{0, 0}, Item(3001)}, {{1, 4}, Item(4110)}, {{0, 2}, Item(5)}};
    a.cards = {{2, Card(1, "Ace")}};
    b.money = 50;
    b.items = {{{0, 0}, Item(7)}};
    b.cards = {{0, Card(2, "Own")}};
    Trade t({a, b});
    // side 0 puts up the item of page 1 slot 4 and its card; side 1 its first item
    const std::vector<Bytes> put = t.Send(0, PutItemRequest(0, 1, 4, 0));
    Writer shown;
    shown.U8(74).U8(3).U8(0).U8(0).U16(1).U16(4);
    PutItem(shown, Item(4110));
    EXPECT_EQ(put, std::vector<Bytes>{shown});
    EXPECT_EQ(t.Heard(1), std::vector<Bytes>{shown});
    Writer card;
    card.U8(74).U8(4).U8(3).U8(0).U16(2);
    PutCard(card, Card(1, "Ace"));
    EXPECT_EQ(t.Send(0, PutCardRequest(3, 2, 0)).back(), Bytes(card));
    t.Send(1, PutItemRequest(1, 0, 0, 1));
    ConfirmBoth(t);
    // side 0: page 1 slot 4 and card 2 emptied; the item received in the first free place, 0:1
    EXPECT_EQ(Outcome(t.Heard(0)), (std::vector<Bytes>{ItemAt(0, 1, Item(7)), ItemAt(1, 4, ItemRecord{}),
                                                       CardAt(2, CardRecord{}), Writer().U8(74).U8(11).U64(1000),
                                                       Writer().U8(74).U8(12)}));
    // side 1: its given place takes the item; the card its first free card slot
    EXPECT_EQ(Outcome(t.Heard(1)), (std::vector<Bytes>{ItemAt(0, 0, Item(4110)), CardAt(1, Card(1, "Ace")),
                                                       Writer().U8(74).U8(11).U64(50), Writer().U8(74).U8(12)}));
    EXPECT_EQ(t.settled, (std::array<bool, 2>{true, true}));
    ASSERT_EQ(t.changes[1].size(), 2u);
    EXPECT_EQ(t.changes[1][1].cardSlot, 1);
}

TEST(TradeReferee, RefusesWhatASideDoesNotHoldOrPutsUpTwice) {
    Holdings a;
    a.items = {{{2, 29}, Item(3001)}};
    a.cards = {{5, Card(1, "Ace")}};
    const Bytes twice = Writer().U8(74).U8(15);
    struct Case {
        const char* what;
        std::vector<Bytes> requests;
        std::vector<Bytes> lastHeard;  // by side 0 after the last request; empty: nothing
    } cases[] = {
        {"an empty place", {PutItemRequest(0, 0, 0, 0)}, {}},
        {"another side", {PutItemRequest(0, 2, 29, 1)}, {}},
        {"a sixth cell", {PutItemRequest(5, 2, 29, 0)}, {}},
        {"an empty card slot", {PutCardRequest(0, 4, 0)}, {}},
        {"the same item in a second cell", {PutItemRequest(0, 2, 29, 0), PutItemRequest(1, 2, 29, 0)}, {twice}},
        {"the same card in a second cell", {PutCardRequest(0, 5, 0), PutCardRequest(2, 5, 0)}, {twice}},
        {"taking back an empty cell", {Writer().U8(71).U8(6).U8(3).U8(0)}, {}},
        {"more money than held", {Writer().U8(71).U8(5).U64(1).U8(0)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trade t({a, Holdings{}});
        for (size_t i = 0; i + 1 < c.requests.size(); ++i) t.Send(0, c.requests[i]);
        const size_t before = t.Heard(0).size();
        t.Send(0, c.requests.back());
        const std::vector<Bytes> heard = t.Heard(0);
        EXPECT_EQ(std::vector<Bytes>(heard.begin() + static_cast<long>(before), heard.end()), c.lastHeard);
    }
}

TEST(TradeReferee, ASideWithoutRoomCancelsTheTradeAndNothingMoves) {
    Holdings a, full;
    a.items = {{{0, 0}, Item(3001)}};
    for (uint16_t page = 0; page < 5; ++page)
        for (uint16_t slot = 0; slot < 30; ++slot) full.items[{page, slot}] = Item(9);
    Trade t({a, full});
    t.Send(0, PutItemRequest(0, 0, 0, 0));
    ConfirmBoth(t);
    const std::vector<Bytes> cancelled{Writer().U8(74).U8(22), Writer().U8(74).U8(7)};
    EXPECT_EQ(Outcome(t.Heard(0)), cancelled);
    EXPECT_EQ(Outcome(t.Heard(1)), cancelled);
    EXPECT_EQ(t.settled, (std::array<bool, 2>{false, false}));
}

// user0 (connection 1) and the servers' own trader (connection 2), whose
// requests go to the referee once the one in hand is answered, as the local
// servers send them after a pause; everything user0 hears is kept.
class WithPartner {
public:
    explicit WithPartner(Holdings mine) : mine_(std::move(mine)), referee_(Hooks()) {}
    void PartnerSends(const Bytes& request) {
        for (const Bytes& m : referee_.Answer(2, request).value_or(std::vector<Bytes>{})) Hear(m);
        Drain();
    }
    void Send(const Bytes& request) {
        for (Bytes& m : referee_.Answer(1, request).value_or(std::vector<Bytes>{})) heard.push_back(std::move(m));
        Drain();
    }
    // what user0 heard since the last look
    std::vector<Bytes> News() {
        std::vector<Bytes> out(heard.begin() + static_cast<long>(seen_), heard.end());
        seen_ = heard.size();
        return out;
    }
    std::vector<Bytes> heard;
    uint64_t money = 0;

private:
    void Hear(const Bytes& m) {
        for (Bytes& r : partner_.Hear(m)) pending_.push_back(std::move(r));
    }
    void Drain() {
        while (!pending_.empty()) {
            const Bytes next = pending_.front();
            pending_.erase(pending_.begin());
            for (const Bytes& m : referee_.Answer(2, next).value_or(std::vector<Bytes>{})) Hear(m);
        }
    }
    TradeReferee::Hooks Hooks() {
        TradeReferee::Hooks h;
        h.pushTo = [this](int connection, std::vector<Bytes> m) {
            for (Bytes& b : m)
                if (connection == 1) heard.push_back(std::move(b));
                else Hear(b);
        };
        h.nameOf = [](int connection) { return std::string(connection == 1 ? "user0" : "Partner"); };
        h.connectionOf = [](const std::string& name) { return name == "user0" ? 1 : name == "Partner" ? 2 : 0; };
        h.holdings = [this](int connection) { return connection == 1 ? mine_ : TradePartner::Goods(); };
        h.settled = [this](int connection, uint64_t final, const std::vector<TradeReferee::Change>&) {
            if (connection == 1) money = final;
        };
        return h;
    }
    Holdings mine_;
    TradePartner partner_{"Partner"};
    TradeReferee referee_;
    std::vector<Bytes> pending_;
    size_t seen_ = 0;
};

// The sub-commands of what user0 heard, in order.
std::vector<int> Subs(const std::vector<Bytes>& heard) {
    std::vector<int> out;
    for (const Bytes& m : heard) out.push_back(m.size() >= 2 ? m[1] : -1);
    return out;
}

TEST(TradePartner, AsksPutsUpItsGoodsAndConfirmsOnlyOnceThePlayerHasConfirmed) {
    Holdings mine;
    mine.money = 5000;
    mine.items = {{{0, 0}, Item(3001)}};
    WithPartner t(mine);
    t.PartnerSends(TradePartner::Ask("user0"));
    EXPECT_EQ(t.News(), std::vector<Bytes>{Writer().U8(74).U8(1).Str16("Partner")});
    // user0 agrees: the partner is side 0, puts up two items, a card and money, and is ready
    t.Send(Writer().U8(71).U8(2).Str16("Partner"));
    EXPECT_EQ(Subs(t.News()), (std::vector<int>{2, 3, 3, 4, 5, 8}));
    // user0 puts up money: the partner is ready again; user0 is ready; nobody has confirmed
    t.Send(Writer().U8(71).U8(5).U64(1000).U8(1));
    EXPECT_EQ(Subs(t.News()), (std::vector<int>{5, 8}));
    t.Send(Writer().U8(71).U8(8).U8(1));
    EXPECT_EQ(Subs(t.News()), (std::vector<int>{8}));
    // user0 confirms: the partner confirms and everything changes hands
    t.Send(Writer().U8(71).U8(9).U8(1));
    const std::vector<Bytes> outcome = t.News();
    EXPECT_EQ(Subs(outcome), (std::vector<int>{21, 21, 9, 9, 10, 11, 12}));
    ItemRecord potions;
    potions.index = 0;
    potions.count = 25;
    potions.character = 0xFF;
    ASSERT_EQ(outcome.size(), 7u);
    // the glove and the potions in user0's first free places, the card in its first card slot
    EXPECT_EQ(outcome[2], ItemAt(0, 1, TradePartner::Goods().items.at({0, 3})));
    EXPECT_EQ(outcome[3], ItemAt(0, 2, potions));
    EXPECT_EQ(outcome[4], CardAt(0, TradePartner::Goods().cards.at(2)));
    EXPECT_EQ(t.money, 5000u - 1000u + 250000u);
    // the close ends it on both; the partner asks again another time
    t.Send(Writer().U8(71).U8(7));
    EXPECT_EQ(Subs(t.News()), (std::vector<int>{7}));
}

TEST(TradePartner, AgreesWhenThePlayerAsks) {
    WithPartner t(Holdings{});
    t.Send(Writer().U8(71).U8(1).Str16("Partner"));
    // the player asked: it is side 0, the partner side 1, which puts up its goods at once
    const std::vector<Bytes> news = t.News();
    ASSERT_FALSE(news.empty());
    EXPECT_EQ(news.front(), Bytes(Writer().U8(74).U8(2).Str16("user0").Str16("Partner")));
    EXPECT_EQ(Subs(news), (std::vector<int>{2, 3, 3, 4, 5, 8}));
    EXPECT_EQ(news.back(), Bytes(Writer().U8(74).U8(8).U8(1)));
}

}  // namespace
