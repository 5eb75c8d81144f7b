/*
 * Builds fishing messages (70) and pet messages (123) byte by byte, hands them to the game's
 * dispatcher and checks what they leave in the user rows, the field chat log, the quest events and
 * the count of undecodable messages. The fixture supplies small animation files and a short item
 * table, which must be in place before a message is dispatched. Two kinds of bad input are kept
 * apart throughout: a slot or row outside its table counts as undecodable, while a negative index
 * or a missing pet ends the message without being counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "items/ItemInfo.h"
#include "items/ItemTables.h"
#include "messages/ChatLog.h"
#include "online/items/PetMessages.h"
#include "support/QuestProbe.h"
#include "support/TempDir.h"
#include "support/WireFields.h"
#include "writers/SpriteWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;
using B = WireFields;

// Any row but 0, which is the local user's.
constexpr int kOther = 7;

// Each number of the head becomes one byte, so wider fields belong in the rest: {70, 2, 0} gives
// the message number, the code and the kind.
Bytes M(std::initializer_list<int> head, const Bytes& rest = {}) {
    Bytes m;
    for (int v : head) m.push_back(static_cast<uint8_t>(v));
    m.insert(m.end(), rest.begin(), rest.end());
    return m;
}

// A rod animation file with the given number of animations, so a test can tell
// which file a row read.
std::string AniWith(const std::string& name, int slots, int animations) {
    // All animations are copies of one with a single frame. Only their number matters, since the
    // tests read it back to learn which file was loaded.
    AniRecord one;
    one.lastFrame = 0;
    one.slots = {AniSlot{0, 0, 0, 0, 1}};
    const Bytes bytes = BuildAniFile(name, slots, std::vector<AniRecord>(animations, one));
    return std::string(bytes.begin(), bytes.end());
}

class FishingPetMessages : public DispatchTest {
protected:
    // The files hold 3, 4, 5, 2 and 7 animations, all different, so a count names its file. A new
    // file here needs a count of its own.
    void SetUp() override {
        DispatchTest::SetUp();
        GetChatLog(ChatLogId::kField).Clear();
        dir_.Write("Data/Fishing.Ani", AniWith("Fishing.Ani", 21, 3));
        dir_.Write("Data/BambooFishing.Ani", AniWith("BambooFishing.Ani", 21, 4));
        dir_.Write("Data/MagicFishing.Ani", AniWith("MagicFishing.Ani", 21, 5));
        dir_.Write("Data/FishingFloat.Ani", AniWith("FishingFloat.Ani", 21, 2));
        dir_.Write("Data/Pet35.ani", AniWith("pet35.ani", 30, 7));
        items_.ReadText("*ITEM_INFO\n{\n*INDEX 11\n}\n*ITEM_INFO\n{\n*INDEX 2001\n}\n*ITEM_INFO\n{\n*INDEX 2009\n}\n");
        LendItemTable(&items_);
    }
    // The table is only lent, so it is taken back before items_ is destroyed with the fixture.
    void TearDown() override {
        LendItemTable(nullptr);
        GetChatLog(ChatLogId::kField).Clear();
        DispatchTest::TearDown();
    }
    static User& Me() { return GameData::Instance()->GetUsers()[0]; }
    static User& Other() { return GameData::Instance()->GetUsers()[kOther]; }
    static int FieldLines() { return GetChatLog(ChatLogId::kField).LineCount(); }
    // Fields of a full pet record in wire order. Code 3 also needs the pet's item after it, which
    // the tests append themselves.
    static B Pet(int item, const std::string& name, int level, uint64_t exp, int named) {
        B b;
        b.U16(item).Str(name).U8(level).U64(exp).U8(named);
        return b;
    }
    TempGameDir dir_;
    ItemInfoTable items_;
};

// Fishing bytes 0 to 2 share the ordinary rod with 3 animations; 3 loads the bamboo rod with 4 and
// 4 the magic rod with 5.
TEST_F(FishingPetMessages, AStartingFisherHoldsTheRodOfItsFishingByteAndTheFloat) {
    struct Case {
        int fishingByte, animations;
    };
    // 0 still loads the ordinary rod
    for (const Case c : {Case{0, 3}, Case{1, 3}, Case{2, 3}, Case{3, 4}, Case{4, 5}}) {
        // Cleared so that a rod left from the case before can't pass for a newly loaded one.
        Other().fishingRodAni.Clear();
        Other().fishingFloatAni.Clear();
        Dispatch(M({70, 1}, B().U16(kOther).U8(c.fishingByte)));
        EXPECT_EQ(Other().fishingState, c.fishingByte);
        EXPECT_EQ(Other().fishingRodAni.AnimationCount(), c.animations) << c.fishingByte;
        // the float bobs and shows the catch whatever the rod
        EXPECT_EQ(Other().fishingFloatAni.AnimationCount(), 2) << c.fishingByte;
    }
    // The fishing byte is left out on purpose: reading on after the negative user would run past
    // the end and raise the undecodable count to 2.
    Dispatch(M({70, 1}, B().U16(-1 & 0xFFFF)));  // a negative user ends the message
    Dispatch(M({70, 1}, B().U16(411).U8(1)));    // one past the rows is dropped
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 1u);
}

// The first number is the new total and is stored as it is; the second is not added to it, so the
// money ends at 1234 and not 1268. Each catch raises quest events 87 and 7, in that order.
TEST_F(FishingPetMessages, CurrencyAndExperienceCatchesSetTheTotalsAndCountTwoQuestEvents) {
    QuestProbe quests(recorder_);
    Dispatch(M({70, 2, 0}, B().U64(1234).U16(34)));
    EXPECT_EQ(Me().money, 1234);
    const int afterCurrency = FieldLines();
    EXPECT_GT(afterCurrency, 0);
    Dispatch(M({70, 2, 1}, B().U64(100000).U16(77)));
    EXPECT_EQ(Me().exp, 100000);
    EXPECT_GT(FieldLines(), afterCurrency);
    EXPECT_EQ(quests.Events(), (std::vector<int>{87, 7, 87, 7}));
}

TEST_F(FishingPetMessages, CatchKindTwoReadsNothingMoreAndStillCountsTheCatch) {
    QuestProbe quests(recorder_);
    Me().money = 5;
    Dispatch(M({70, 2, 2}));  // nothing follows the kind: a read past it would drop the message
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 0u);
    EXPECT_EQ(Me().money, 5);
    EXPECT_EQ(FieldLines(), 0);
    EXPECT_EQ(quests.Events(), (std::vector<int>{87, 7}));
}

// Kind 0 reports a full box: a chat line appears but slot 4 keeps its empty card. Kind 1 names a
// slot and fills it, and slot 30 is the first one refused.
TEST_F(FishingPetMessages, ACardCatchFillsItsSlotAndAFullBoxKeepsTheCards) {
    Dispatch(M({70, 3, 0}));
    EXPECT_EQ(Me().cards[4].GetKind(), Card().GetKind());
    EXPECT_GT(FieldLines(), 0);
    Dispatch(M({70, 3, 1}, B().U16(4).Card(2, 3)));
    EXPECT_EQ(Me().cards[4].GetKind(), 2);
    Dispatch(M({70, 3, 1}, B().U16(30).Card(2, 3)));  // past the box
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 1u);
}

// Page 5 and slot 30 each lie just past the inventory and count as undecodable. Only the first and
// last quest events are checked, so others may come between them.
TEST_F(FishingPetMessages, AnItemCatchFillsTheInventorySlotOrIsDroppedOutsideIt) {
    QuestProbe quests(recorder_);
    Dispatch(M({70, 4}, B().U16(1).U16(2).Item(11)));
    EXPECT_EQ(Me().inventory[1][2].GetIndex(), 11);
    EXPECT_GT(FieldLines(), 0);
    const std::vector<int> events = quests.Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), 87);
    EXPECT_EQ(events.back(), 7);
    Dispatch(M({70, 4}, B().U16(5).U16(0).Item(11)));
    Dispatch(M({70, 4}, B().U16(0).U16(30).Item(11)));
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 2u);
    Dispatch(M({70, 4}, B().U16(0xFFFF).U16(0)));  // a negative page ends it
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 2u);
}

// Code 4 comes first, while the user has no pet, and must not create one: the item id stays -1.
// After code 2 has made the pet, the same code changes its name and level.
TEST_F(FishingPetMessages, AnotherUsersPetComesWithCodeTwoAndCodeFourOnlyChangesAnExistingPet) {
    Dispatch(M({123, 4}, B().U16(kOther).U16(2001).Str("rex").U8(3)));
    EXPECT_EQ(Other().pet.GetItemId(), -1);
    Dispatch(M({123, 2}, B().U16(kOther).U16(2001).Str("rex").U8(3)));
    EXPECT_EQ(Other().pet.GetItemId(), 2001);
    EXPECT_EQ(Other().pet.GetName(), "rex");
    Dispatch(M({123, 4}, B().U16(kOther).U16(2001).Str("max").U8(12)));
    EXPECT_EQ(Other().pet.GetLevel(), 12);
    EXPECT_EQ(Other().pet.GetName(), "max");
    Dispatch(M({123, 2}, B().U16(400).U16(2002).Str("no").U8(1)));  // past the players: ends the message
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 0u);
}

TEST_F(FishingPetMessages, TheLateTigerShowsItsGrownAnimationFromLevelThirty) {
    Me().characterType = 13;  // an upgraded type: the pet item goes to its base type's set
    // The level-up of code 3 is ignored for a user without a pet, so one is set by hand first.
    Me().pet.SetItemId(2009);
    for (const int level : {29, 30}) {
        Me().petAni.Clear();
        Dispatch(M({123, 3}, Pet(2009, "tig", level, 10, 1).Item(2009)));
        EXPECT_EQ(Me().pet.GetLevel(), level);
        EXPECT_EQ(Me().equipment[1][7].GetIndex(), 2009);
        EXPECT_EQ(Me().petAni.AnimationCount(), level == 30 ? 7 : 0) << level;
    }
    // The animation loaded at level 30 is removed, otherwise its 7 would still be there for the
    // next check.
    Me().petAni.Clear();
    Dispatch(M({123, 1}, Pet(2008, "tig", 40, 10, 1)));  // another pet of grade 4: no grown animation
    EXPECT_EQ(Me().petAni.AnimationCount(), 0);
}

// The same two messages are sent without a pet and the experience again with one, which shows that
// the missing pet was the reason they did nothing. Ignoring them is no decoding error, so the
// count stays 0.
TEST_F(FishingPetMessages, WithoutAPetTheLevelUpAndTheExperienceAreIgnored) {
    Me().pet.Clear();
    Dispatch(M({123, 3}, Pet(2001, "x", 5, 10, 1).Item(2001)));
    EXPECT_EQ(Me().pet.GetItemId(), -1);
    Dispatch(M({123, 6}, B().U64(999)));
    EXPECT_EQ(Me().pet.GetExp(), 0);
    Me().pet.SetItemId(2001);
    Dispatch(M({123, 6}, B().U64(999)));
    EXPECT_EQ(Me().pet.GetExp(), 999);
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 0u);
}

}  // namespace
