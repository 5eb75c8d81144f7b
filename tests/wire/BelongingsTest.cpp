// What the local servers do with what their players hold, driven by bare test
// clients: what a player's use of it brings it and the others, the card box's
// refusals, divided stacks, what an account keeps for its next entry, the
// vehicles and pets ridden, and the pets grown by their food.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BareClients.h"
#include "platform/TextCodec.h"
#include "servers/Belongings.h"
#include "servers/CashDesk.h"
#include "servers/Chat.h"
#include "servers/GameServer.h"
#include "servers/RawClient.h"
#include "servers/tool/LocalServers.h"

namespace {

using namespace wire;
using bare_clients::Next;
using bare_clients::Padded;

class Held : public ::testing::Test {
protected:
    explicit Held(wire::LocalServersOptions options = bare_clients::Options()) : servers_(options) {}
    // Logs in with the cookie and enters (the n-th connection so far).
    std::unique_ptr<RawClient> Enter(const std::string& cookie, int connection) {
        return bare_clients::Enter(servers_, cookie, connection);
    }
    static void Send(RawClient& c, const Bytes& request) { c.SendFrame(request[0], request); }
    static Bytes Buy(uint16_t item) { return Writer().U8(33).U8(1).U16(item); }
    static ItemRecord Record(int32_t index, uint32_t count, uint8_t character = 0xFF) {
        ItemRecord r;
        r.index = index;
        r.count = count;
        r.character = character;
        return r;
    }
    LocalServers servers_;
};

// The scroll's buff, its cancel, the shout, the pet put on and named, and a
// revival reach the other player as well.
TEST_F(Held, WhatAPlayerUsesTheOthersSeeToo) {
    auto a = Enter("a", 1), b = Enter("b", 2);
    ASSERT_TRUE(a && b);
    const std::vector<uint8_t> types{2, 39, 49, 75, 108, 117, 123};
    for (uint16_t item : {2101, 1634, 2005, 193}) {
        Send(*a, Buy(item));
        ASSERT_EQ(Next(*a, {39}, 1).size(), 1u) << item;
    }
    // the glove the servers give lies in 0:0; the purchases from 0:1 on
    Send(*a, Writer().U8(36).U8(1).U16(0).U16(1));
    EXPECT_EQ(Next(*a, types, 2), Padded({BuffAdded(0, 1), StackCount(0, 1, 0)}));
    EXPECT_EQ(Next(*b, types, 1), Padded({BuffAdded(0, 1)}));
    Send(*a, Writer().U8(110).U8(1).U32(1));
    EXPECT_EQ(Next(*a, types, 1), Padded({BuffRemoved(0, 1)}));
    EXPECT_EQ(Next(*b, types, 1), Padded({BuffRemoved(0, 1)}));

    Send(*a, Writer().U8(38).U16(0).U16(2).Str16("hello"));
    EXPECT_EQ(Next(*a, types, 2), Padded({TickerLine("[user0]", "[user0] hello"), StackCount(0, 2, 0)}));
    EXPECT_EQ(Next(*b, types, 1), Padded({TickerLine("[user0]", "[user0] hello")}));

    // the pet into the set of the fighter played, whatever set the request names
    Send(*a, Writer().U8(35).U8(1).U16(7).U16(0).U16(3).U8(4).U32(1559));
    PetRecord pet;
    pet.item = 2005;
    EXPECT_EQ(Next(*a, types, 3),
              Padded({EquipmentPutOn(0, 7, 0, 3, 0), EquipmentLook(0, 7, 2005, -1, 1559), OwnPet(pet)}));
    ItemRecord worn = Record(2005, 1, 0);
    worn.hp = 50;
    EXPECT_EQ(Next(*b, types, 3),
              Padded({EquipmentSlotOf(0, 7, 0, worn), EquipmentLook(0, 7, 2005, -1, 1559), UsersPet(0, pet)}));
    Send(*a, Writer().U8(116).U8(1).Str16("tigy"));
    pet.name = "tigy";
    EXPECT_EQ(Next(*b, types, 1), Padded({UsersPet(0, pet)}));

    Send(*a, Writer().U8(36).U8(1).U16(0).U16(4));
    EXPECT_EQ(Next(*a, types, 2), Padded({Revived(1, 0), StackCount(0, 4, 9)}));
    EXPECT_EQ(Next(*b, types, 1), Padded({Revived(1, 0)}));
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});
}

// Card sets go into the card box while the money lasts; the mixes refuse cards
// that do not fit and money that does not reach the fee; the card of the
// fighter played cannot be taken off. The card box and the character cards come back
// with the account's next entry.
TEST_F(Held, TheCardBoxRefusesWhatDoesNotFitAndKeepsWhatTheAccountHolds) {
    auto a = Enter("a", 1);
    ASSERT_TRUE(a);
    const std::vector<uint8_t> types{39, 49, 57, 58, 77};
    Send(*a, Buy(1390));  // three unique cards into slots 0..2
    ASSERT_EQ(Next(*a, {58}, 3).size(), 3u);
    for (int set = 0; set < 7; ++set) {  // 21 basic cards into 3..23
        Send(*a, Buy(1389));
        ASSERT_EQ(Next(*a, {58}, 3).size(), 3u) << set;
    }
    Send(*a, Buy(1389));
    EXPECT_EQ(Next(*a, types, 1), Padded({ShopRefused(0)})) << "700 Tubo left";

    Send(*a, Writer().U8(74).U8(1).U16(0).U16(1).U16(3).U16(0xFFFF));
    EXPECT_EQ(Next(*a, types, 1), Padded({MixRefused(2)})) << "a unique card among basic ones";
    Send(*a, Writer().U8(74).U8(2).U16(3).U16(4).U16(5).U16(0xFFFF));
    EXPECT_EQ(Next(*a, types, 1), Padded({MixRefused(2)})) << "basic cards change no job";
    Send(*a, Writer().U8(74).U8(1).U16(0).U16(1).U16(2).U16(0xFFFF));
    EXPECT_EQ(Next(*a, types, 1), Padded({MixRefused(3)})) << "the unique cards' mix costs 10,000";

    Send(*a, Writer().U8(55).U8(1).U8(3));
    EXPECT_EQ(Next(*a, types, 1), Padded({CardEquipped(0, 3)}));
    Send(*a, Writer().U8(55).U8(2).U8(0));
    EXPECT_EQ(Next(*a, types, 1), Padded({CardRefused(8)})) << "the fighter played";
    Send(*a, Writer().U8(55).U8(1).U8(3));
    EXPECT_EQ(Next(*a, types, 1), Padded({CardRefused(4)})) << "slot 3 is empty now";
    Send(*a, Writer().U8(55).U8(0).U8(4));
    EXPECT_EQ(Next(*a, types, 1), Padded({CardDiscarded(4)}));
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});

    a.reset();
    auto again = Enter("a", 2);
    ASSERT_TRUE(again);
    const auto own = Next(*again, {38}, 9);
    ASSERT_EQ(own.size(), 9u);
    CardRecord unique, basic;
    for (CardRecord* c : {&unique, &basic}) {
        c->kind = 0;
        c->character = 0;
        c->name = "\xc5\xa9\xb7\xce";  // "크로" in code page 949
    }
    unique.grade = 4;
    unique.hand = unique.foot = unique.defence = 30;
    unique.hp = 300;
    unique.mp = 150;
    basic.hand = basic.foot = basic.defence = 10;
    basic.hp = 100;
    basic.mp = 50;
    MyInfo kept;
    for (int slot = 0; slot < 24; ++slot) {
        if (slot == 3 || slot == 4) continue;
        kept.cards[static_cast<size_t>(slot)] = slot < 3 ? unique : basic;
        kept.cards[static_cast<size_t>(slot)].letter = static_cast<uint8_t>((slot < 3 ? 'U' : 'A') + slot % 3);
    }
    // the account's six fighters' cards, Cro's replaced by the basic card equipped
    kept.characters = {basic};
    kept.characters[0].letter = 'A';
    const char* const names[] = {"마샬", "캐리비안", "강혁", "크리스", "히카루"};
    for (int fighter = 1; fighter < 6; ++fighter) {
        CardRecord c = basic;
        c.character = static_cast<int8_t>(fighter);
        c.letter = static_cast<uint8_t>('A' + fighter);
        c.name = plat::Utf8ToCp949(names[fighter - 1]);
        kept.characters.push_back(c);
    }
    EXPECT_EQ(own.back(), wire::Padded(MyInfoMessage(kept, 7))) << "the card box and the character card kept";
}

// A stack divided onto an empty place, merged into one of its kind and moved
// to another page.
TEST_F(Held, StacksAreDividedMergedAndMoved) {
    auto a = Enter("a", 1);
    ASSERT_TRUE(a);
    Send(*a, Buy(4101));
    Send(*a, Buy(4101));
    ASSERT_EQ(Next(*a, {39}, 2).size(), 2u);  // five potions in 0:1 and in 0:2
    Send(*a, Writer().U8(89).U8(1).U16(0).U16(1).U16(5).U16(2));
    EXPECT_EQ(Next(*a, {95}, 1), Padded({PlacesRewritten(0, 1, 5, Record(4101, 3), Record(4101, 2))}));
    Send(*a, Writer().U8(89).U8(1).U16(0).U16(2).U16(1).U16(5));
    EXPECT_EQ(Next(*a, {95}, 1), Padded({PlacesRewritten(0, 2, 1, ItemRecord{}, Record(4101, 8))}));
    Send(*a, Writer().U8(89).U8(2).U16(0).U16(1).U16(1).U16(8));
    EXPECT_EQ(Next(*a, {95}, 1), Padded({ItemMovedToPage(0, 1, 1, 0, Record(4101, 8))}));
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});
}

// --rides: page 0 holds the seven vehicles in 0..6, the tiger, the dragon,
// the grown tiger, the acting pet and the chick in 7..11, the food in 12.
class Rides : public Held {
protected:
    Rides() : Held(RidesOptions()) {}
    static wire::LocalServersOptions RidesOptions() {
        wire::LocalServersOptions o = bare_clients::Options();
        o.rides = true;
        return o;
    }
    static Bytes Equip(uint16_t kind, uint16_t page, uint16_t slot) {
        return Writer().U8(35).U8(1).U16(kind).U16(page).U16(slot).U8(0).U32(1559);
    }
    static Bytes RidePet() { return Writer().U8(35).U8(2).U16(0).U16(7).U32(1559); }
    static Bytes Feed() { return Writer().U8(36).U8(1).U16(0).U16(12); }
    static PetRecord Pet(int16_t item, uint8_t level, uint64_t experience) {
        PetRecord p;
        p.item = item;
        p.level = level;
        p.experience = experience;
        return p;
    }
    static constexpr uint16_t kOff = 0xFFFF;
};

TEST(PetLevels, FollowThePetExperienceTable) {
    const struct {
        uint64_t experience;
        int level;
    } cases[] = {{0, 1}, {79, 1}, {80, 2}, {7396, 10}, {110862, 19}, {110863, 20}, {925478, 29}, {925479, 30},
                 {1298146, 30}, {5000000, 30}};
    for (const auto& c : cases) EXPECT_EQ(PetLevelOf(c.experience), c.level) << c.experience;
}

// A vehicle is ridden where it lies in the inventory and left again, and
// everyone sees both; what is no vehicle is not ridden. The worn growth pet
// carries its owner only once grown (the grown tiger), a young one not at all.
TEST_F(Rides, VehiclesAndGrownPetsAreRiddenInEveryonesSight) {
    auto a = Enter("a", 1), b = Enter("b", 2);
    ASSERT_TRUE(a && b);
    Send(*a, Equip(8, 0, 2));  // the bomber
    EXPECT_EQ(Next(*a, {75}, 1), Padded({EquipmentLook(0, 8, 1500, -1, 1559)}));
    EXPECT_EQ(Next(*b, {75}, 1), Padded({EquipmentLook(0, 8, 1500, -1, 1559)}));
    Send(*a, Equip(8, kOff, kOff));
    EXPECT_EQ(Next(*a, {75}, 1), Padded({EquipmentLook(0, 8, -1, 1500, 1559)}));
    EXPECT_EQ(Next(*b, {75}, 1), Padded({EquipmentLook(0, 8, -1, 1500, 1559)}));

    Send(*a, Equip(7, 0, 7));  // the young tiger, then asked to carry its owner
    ASSERT_EQ(Next(*a, {123}, 1), Padded({OwnPet(Pet(2005, 1, 0))}));
    Send(*a, RidePet());
    Send(*a, Equip(7, kOff, kOff));
    Send(*a, Equip(7, 0, 9));  // the grown tiger
    EXPECT_EQ(Next(*a, {75}, 4), Padded({EquipmentLook(0, 7, -1, 2005, 1559), EquipmentTakeOff(0, 7, 0, 7),
                                         EquipmentPutOn(0, 7, 0, 9, 0), EquipmentLook(0, 7, 2009, -1, 1559)}))
        << "the young tiger carries nobody";
    EXPECT_EQ(Next(*a, {123}, 1), Padded({OwnPet(Pet(2009, 30, 925479))}));
    Send(*a, RidePet());
    EXPECT_EQ(Next(*a, {75}, 1), Padded({EquipmentLook(0, 8, 2009, -1, 1559)}));
    EXPECT_EQ(Next(*b, {75}, 7).back(), wire::Padded(EquipmentLook(0, 8, 2009, -1, 1559)));

    Send(*a, Equip(8, 0, 12));  // the food
    Send(*a, Equip(8, kOff, kOff));
    EXPECT_EQ(Next(*a, {75}, 1), Padded({EquipmentLook(0, 8, -1, 2009, 1559)}));
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{"held: riding what is no mobile at 0,12"});
}

// Food grows the worn growth pet by its experience, a level at a time as the
// table has it: the owner hears the experience and each new level, the others
// the new level. Each pet keeps its growth while another is worn; without a
// pet, or with a grown one, the food is kept.
TEST_F(Rides, FoodGrowsTheWornPetByTheExperienceTable) {
    auto a = Enter("a", 1), b = Enter("b", 2);
    ASSERT_TRUE(a && b);
    const std::vector<uint8_t> types{49, 123};
    Send(*a, Feed());  // no pet yet
    Send(*a, Equip(7, 0, 7));
    EXPECT_EQ(Next(*a, types, 1), Padded({OwnPet(Pet(2005, 1, 0))})) << "no pet ate the food";
    ItemRecord tiger = Record(2005, 1, 0);
    Send(*a, Feed());
    EXPECT_EQ(Next(*a, types, 3), Padded({PetExperience(100000), OwnPetLevelUp(Pet(2005, 19, 100000), tiger),
                                          StackCount(0, 12, 19)}));
    EXPECT_EQ(Next(*b, {123}, 2).back(), wire::Padded(UsersPetLevelUp(0, Pet(2005, 19, 100000))));

    Send(*a, Equip(7, kOff, kOff));
    Send(*a, Equip(7, 0, 8));  // the dragon, a level short of grade 4
    EXPECT_EQ(Next(*a, types, 1), Padded({OwnPet(Pet(2000, 29, 830000))}));
    Send(*a, Feed());
    EXPECT_EQ(Next(*a, types, 3), Padded({PetExperience(930000),
                                          OwnPetLevelUp(Pet(2000, 30, 930000), Record(2000, 1, 0)),
                                          StackCount(0, 12, 18)}));
    Send(*a, Feed());  // grown: it eats no more
    Send(*a, Equip(7, kOff, kOff));
    Send(*a, Equip(7, 0, 7));
    EXPECT_EQ(Next(*a, types, 1), Padded({OwnPet(Pet(2005, 19, 100000))})) << "the tiger kept its growth";
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});
}

}  // namespace

namespace {

// The fighters' goods on one Belongings of two users inside, driven by its
// requests directly; the servers' delayed calls are kept to be run by hand.
class FighterGoods : public ::testing::Test {
protected:
    FighterGoods() : keeper_(0, 5, 10000, {}) {
        Belongings::Hooks h;
        h.slotOf = [](int connection) { return connection - 1; };
        h.keeperOf = [this](int) { return &keeper_; };
        h.userOf = [](int connection) { return static_cast<int16_t>(connection - 1); };
        h.nicknameOf = [](int) { return std::string("user"); };
        h.fighterOf = [](int) { return 0; };
        h.connections = [] { return std::vector<int>{1, 2}; };
        h.pushTo = [this](int connection, std::vector<Bytes> m) {
            for (Bytes& b : m) pushed_[connection].push_back(std::move(b));
        };
        h.withCards = [](int, const std::function<void(std::map<uint16_t, CardRecord>&)>&) {};
        h.after = [this](int ms, std::function<void()> call) { later_.push_back({ms, std::move(call)}); };
        belongings_ = std::make_unique<Belongings>(LocalServersCatalogue(), std::move(h), 2);
    }
    void Hold(int slot, int32_t item, uint32_t count) {
        ItemRecord r;
        r.index = item;
        r.count = count;
        r.character = 0xFF;
        keeper_.Settle(keeper_.Money(), 0, slot, r);
    }
    std::vector<Bytes> Ask(const Bytes& request) {
        return belongings_->Answer(1, wire::Padded(request)).value_or(std::vector<Bytes>{});
    }
    static Bytes Use(uint16_t slot) { return Writer().U8(36).U8(1).U16(0).U16(slot); }
    // What user 1 (connection 2) was told since the last look.
    std::vector<Bytes> Other() { return std::exchange(pushed_[2], {}); }

    ItemKeeper keeper_;
    std::unique_ptr<Belongings> belongings_;
    std::map<int, std::vector<Bytes>> pushed_;
    std::vector<std::pair<int, std::function<void()>>> later_;
};

// A change item gives its buff to everyone; its time over, the servers take
// it from everyone, unless it went before (a cancel) and was not given anew.
TEST_F(FighterGoods, AMonsterChangeLastsItsTimeOrUntilItsBuffIsCancelled) {
    Hold(1, 1700, 2);
    EXPECT_EQ(Ask(Use(1)), (std::vector<Bytes>{BuffAdded(0, 10), StackCount(0, 1, 1)}));
    EXPECT_EQ(Other(), std::vector<Bytes>{BuffAdded(0, 10)});
    ASSERT_EQ(later_.size(), 1u);
    EXPECT_EQ(later_[0].first, 120000);
    later_[0].second();
    EXPECT_EQ(pushed_[1], std::vector<Bytes>{BuffRemoved(0, 10)});
    EXPECT_EQ(Other(), std::vector<Bytes>{BuffRemoved(0, 10)});

    pushed_.clear();
    Ask(Use(1));
    Other();
    EXPECT_EQ(Ask(Writer().U8(110).U8(1).U32(10)), std::vector<Bytes>{BuffRemoved(0, 10)});
    Other();
    later_[1].second();  // its time, long after the cancel
    EXPECT_TRUE(pushed_[1].empty());
    EXPECT_TRUE(Other().empty());

    // the cash slime's buff comes with its confirmed use (102)
    Hold(2, 5115, 1);
    EXPECT_EQ(Ask(Writer().U8(102).U16(0).U16(2)), (std::vector<Bytes>{BuffAdded(0, 10), StackCount(0, 2, 0)}));
    EXPECT_EQ(Other(), std::vector<Bytes>{BuffAdded(0, 10)});
    EXPECT_EQ(belongings_->Failures(), std::vector<std::string>{});
}

// Throws and the counter item are counted down; the counter's state reaches
// everyone; a prize box gives its prize into a free place, or is refused
// without one.
TEST_F(FighterGoods, ThrowsCounterAndPrizeBox) {
    Hold(0, 11, 10);
    EXPECT_EQ(Ask(Use(0)), std::vector<Bytes>{StackCount(0, 0, 9)});
    Hold(1, 14, 1);
    EXPECT_EQ(Ask(Use(1)), std::vector<Bytes>{StackCount(0, 1, 0)});
    const Bytes armed = Writer().U8(76).I16(0).U8(1);
    EXPECT_EQ(Ask(Writer().U8(72).U8(1)), std::vector<Bytes>{armed});
    EXPECT_EQ(Other(), std::vector<Bytes>{armed});

    Hold(2, 282, 2);
    ItemRecord potion;
    potion.index = 2;
    potion.count = 1;
    potion.character = 0xFF;
    EXPECT_EQ(Ask(Use(2)), (std::vector<Bytes>{ShopBought(10000, 0, 0, 1, potion, 7), StackCount(0, 2, 1)}));
    for (int page = 0; page < 5; ++page)
        for (int slot = 0; slot < 30; ++slot)
            if (!keeper_.At(page, slot)) keeper_.Settle(keeper_.Money(), page, slot, potion);
    EXPECT_EQ(Ask(Use(2)), std::vector<Bytes>{ShopRefused(2)});
    EXPECT_EQ(belongings_->Failures(), std::vector<std::string>{});
}

}  // namespace
