/*
 * Tests a user row on its own, without the global row table: its fresh state, item grids made on
 * demand, equipment lookup by type, sheet choice and character records. Costume data and type
 * switches come through seams, so a test can replace them for its own duration. Upgraded types
 * matter throughout: type 17 is the upgraded form of 5 and shares its equipment set.
 */
#include <gtest/gtest.h>

#include <memory>

#include "player/User.h"
#include "player/PlayerSeams.h"
#include "support/SeamOverride.h"

namespace {

// Gives the row used character records of the listed types.
void GiveCharacters(User& u, std::initializer_list<int> types) {
    int i = 0;
    for (int t : types) {
        u.characters[i].SetKind(0);
        u.characters[i].SetCharacter(t);
        ++i;
    }
    u.characterCount = static_cast<uint8_t>(i);
}

// All fighter types switched on, restored after the test.
struct AllTypesOn {
    SeamOverride<bool(int)> on{g_PlayerSeams.FighterTypeEnabled, [](int) { return true; }};
};

TEST(UserRecord, FreshRowDefaults) {
    auto u = std::make_unique<User>();
    EXPECT_EQ(u->team, -1);
    EXPECT_EQ(u->mobileId, -1);
    EXPECT_EQ(u->GetMobileId(), -1);
    EXPECT_EQ(u->roomNumber, -1);
    EXPECT_EQ(u->partyId, -1);
    EXPECT_EQ(u->monsterChange.GetId(), -1);
    EXPECT_FALSE(u->monsterChange.IsActive());
    EXPECT_EQ(u->pet.GetItemId(), -1);
    EXPECT_EQ(u->GetPetItemId(), -1);
    EXPECT_EQ(u->GetBackItemId(), -1);
    EXPECT_EQ(u->backEffectIndex, -1);
    EXPECT_EQ(u->hp, 0);
    EXPECT_EQ(u->exp, 0);
    EXPECT_EQ(u->characterType, kFighterCro);
    EXPECT_EQ(u->timedFlag, 0);
    EXPECT_EQ(u->timedFlagStart, 0u);
    for (const DustEffect& d : u->dustEffects)
        for (uint8_t a : d.alive) EXPECT_EQ(a, 0);
    for (const Card& c : u->characters) EXPECT_TRUE(c.IsEmpty());
    for (const auto& set : u->equipment)
        for (const Item& it : set) EXPECT_TRUE(it.IsEmpty());
}

// A row's items are made by the first write; reads before it see empty items.
TEST(UserRecord, ItemsAreMadeOnFirstWrite) {
    auto u = std::make_unique<User>();
    // Reading through a const reference picks the const access, which must not make the grid;
    // writes go through u.
    const User& row = *u;
    EXPECT_TRUE(row.inventory[4][29].IsEmpty());
    EXPECT_EQ(row.GetPetItemId(), -1);
    EXPECT_NE(row.GetEquipmentSet(kFighterCro), nullptr);
    int slots = 0;
    for (const auto& page : row.equipment)
        for (const Item& it : page) slots += it.IsEmpty();
    EXPECT_EQ(slots, kEquipmentSetCount * kEquipmentSlotCount);
    u->equipment.ResetAll();
    EXPECT_FALSE(row.inventory.IsMade());
    EXPECT_FALSE(row.equipment.IsMade());

    u->inventory[1][2].SetIndexUnchecked(55);
    u->inventory[1][2].SetCharacter(3);
    EXPECT_TRUE(row.inventory.IsMade());
    EXPECT_FALSE(row.equipment.IsMade());
    EXPECT_EQ(row.inventory[1][2].GetIndex(), 55);
    EXPECT_TRUE(row.inventory[1][1].IsEmpty());
    // a reset of a made grid empties every item as Item::Reset does
    u->inventory.ResetAll();
    EXPECT_TRUE(row.inventory[1][2].IsEmpty());
    // A reset empties the item but keeps its character number, so GetCharacter on an empty item
    // can return an old value.
    EXPECT_EQ(row.inventory[1][2].GetCharacter(), 3);
}

TEST(UserRecord, EquipmentSetFollowsTheBaseType) {
    auto u = std::make_unique<User>();
    u->equipment[5][kEquipSlotPet].SetIndexUnchecked(2003);
    u->equipment[5][kEquipSlotBack].SetIndexUnchecked(77);
    // Type 17 reads set 5 through its base type, so it sees the same pet and back item. Type 4 has
    // its own empty set, and type 25 has no set at all, which must give -1 and not a null access.
    struct Case {
        int type;
        int pet;
        int back;
    } cases[] = {{5, 2003, 77}, {17, 2003, 77}, {4, -1, -1}, {25, -1, -1}, {24, -1, -1}};
    for (const Case& c : cases) {
        u->SetCharacterType(c.type);
        EXPECT_EQ(u->GetPetItemId(), c.pet) << c.type;
        EXPECT_EQ(u->GetBackItemId(), c.back) << c.type;
    }
    EXPECT_EQ(u->GetEquipmentSet(25), nullptr);
    EXPECT_EQ(u->GetEquipmentSet(-1), nullptr);
    EXPECT_EQ(u->GetEquipmentSet(26), nullptr);
    u->SetCharacterType(17);
    EXPECT_EQ(u->GetBaseType(), 5);
}

TEST(UserRecord, ColourRowsNeedAMatchingCostume) {
    SeamOverride fakeDressInfoOf(g_PlayerSeams.DressInfoOf, [](int index, DressInfo& out) {
        // 900: a body costume for type 5; 901: the same for type 4; 902: a colour item A for type 17
        if (index == 900) out = {5, 1, 3};
        else if (index == 901) out = {4, 1, 2};
        else if (index == 902) out = {17, 2, 1};
        else return false;
        return true;
    });
    auto u = std::make_unique<User>();
    EXPECT_EQ(u->GetBodyColourRow(5), -1);  // empty slot
    u->equipment[5][kEquipSlotBodyColour].SetIndexUnchecked(900);
    EXPECT_EQ(u->GetBodyColourRow(5), 3);
    // Types 5 and 17 share this slot, so a filled slot is not enough: the item's own type must
    // equal the asked type, not its base type.
    EXPECT_EQ(u->GetBodyColourRow(17), -1);  // made for another type
    u->equipment[5][kEquipSlotBodyColour].SetIndexUnchecked(901);
    EXPECT_EQ(u->GetBodyColourRow(5), -1);
    u->equipment[5][kEquipSlotColourA].SetIndexUnchecked(902);
    EXPECT_EQ(u->GetColourRowA(17), 1);
    EXPECT_EQ(u->GetColourRowB(17), -1);
    u->equipment[5][kEquipSlotBodyColour].SetIndexUnchecked(999);  // undefined item
    EXPECT_EQ(u->GetBodyColourRow(5), -1);
    EXPECT_EQ(u->GetBodyColourRow(25), -1);
}

// The beast body wins over a costume, a costume only counts for the type it is
// made for, and the layer and effect sheets come with whichever body.
TEST(UserRecord, SelectSheetsPicksTheBodyTheRowIsDrawnWith) {
    SeamOverride fakeDressInfoOf(g_PlayerSeams.DressInfoOf, [](int index, DressInfo& out) {
        if (index != 900) return false;
        out = {kFighterSarb, 1, 2};  // a body costume for type 10
        return true;
    });
    Sprite body, costume, beast, layer, effect;
    const FighterSheets saved = g_FighterSheets[kFighterSarb];
    // The sheets are compared by address, so blank sprites will do. The braces follow the order
    // body, costume, beast, effect, layer; all are sprite pointers, so a swap would still compile.
    g_FighterSheets[kFighterSarb] = {&body, &costume, &beast, &effect, &layer};
    auto u = std::make_unique<User>();
    const struct {
        bool costumeWorn;
        uint8_t beastForm;
        int type;
        const Sprite* body;
    } cases[] = {
        {false, 0, kFighterSarb, &body},
        {true, 0, kFighterSarb, &costume},
        {true, 1, kFighterSarb, &beast},
        {false, 1, kFighterSarb, &beast},
    };
    for (const auto& c : cases) {
        u->equipment[kFighterSarb][kEquipSlotBodyColour].SetIndexUnchecked(c.costumeWorn ? 900 : -1);
        u->beastForm = c.beastForm;
        const ChosenSheets chosen = u->SelectSheets(c.type);
        EXPECT_EQ(chosen.body, c.body) << c.costumeWorn << int(c.beastForm);
        EXPECT_EQ(chosen.layer, &layer);
        EXPECT_EQ(chosen.effect, &effect);
    }
    // drawn as type 0 (another type's preview), the costume made for type 10
    // does not count, nor does the beast form
    const FighterSheets savedCro = g_FighterSheets[kFighterCro];
    g_FighterSheets[kFighterCro] = g_FighterSheets[kFighterSarb];
    u->equipment[kFighterCro][kEquipSlotBodyColour].SetIndexUnchecked(900);
    // beastForm is still 1 from the last case and a costume is in the slot, so getting the plain
    // body shows that both were ignored.
    EXPECT_EQ(u->SelectSheets(kFighterCro).body, &body);
    EXPECT_EQ(u->SelectSheets(-1).body, nullptr);
    EXPECT_EQ(u->SelectSheets(kFighterTypeCount).effect, nullptr);
    // The global table holds addresses of local sprites until here; both entries go back before
    // those sprites are destroyed.
    g_FighterSheets[kFighterSarb] = saved;
    g_FighterSheets[kFighterCro] = savedCro;
}

TEST(UserRecord, HasCharacterWithUpgradedForms) {
    // The object needs a name: an unnamed temporary would end the override at once, and type 17
    // would be switched off again.
    AllTypesOn on;
    auto u = std::make_unique<User>();
    GiveCharacters(*u, {17});
    // With upgraded set, asking for 5 also accepts its upgraded form 17; without it the match is
    // exact. The types -1 and 26 lie outside the range and are not held.
    struct Case {
        int type;
        bool upgraded;
        bool has;
    } cases[] = {
        {5, true, true}, {17, true, true}, {5, false, false}, {17, false, true},
        {4, true, false}, {-1, true, false}, {26, true, false},
    };
    for (const Case& c : cases) EXPECT_EQ(u->HasCharacter(c.type, c.upgraded), c.has) << c.type << c.upgraded;
    EXPECT_EQ(u->FindCharacterRecordType(17), 17);
    EXPECT_EQ(u->FindCharacterRecordType(5), -1);
}

TEST(UserRecord, SwitchedOffTypesAreNeverHeld) {
    // default preset: only 0..5 and 25 are on
    auto u = std::make_unique<User>();
    GiveCharacters(*u, {3, 8, 25});
    EXPECT_TRUE(u->HasCharacter(3, false));
    EXPECT_FALSE(u->HasCharacter(8, false));
    EXPECT_TRUE(u->HasCharacter(25, false));
    EXPECT_TRUE(IsCharacterTypeDisabled(8));
    EXPECT_TRUE(IsCharacterTypeDisabled(26));
    EXPECT_TRUE(IsCharacterTypeDisabled(-1));
    EXPECT_FALSE(IsCharacterTypeDisabled(0));
}

TEST(UserRecord, NextCharacterType) {
    auto u = std::make_unique<User>();
    GiveCharacters(*u, {3, 7, 15});
    // The search wraps from the last record to the first, and type 4, which is not held, also
    // leads to the first. Types 7 and 15 are returned although the default preset switches them
    // off, so the switch plays no part here.
    struct Case {
        int type;
        int next;
    } cases[] = {{3, 7}, {7, 15}, {15, 3}, {4, 3}};
    for (const Case& c : cases) EXPECT_EQ(u->GetNextCharacterType(c.type), c.next) << c.type;

    auto none = std::make_unique<User>();
    // With no record used, the answer is whatever the first record holds, so it is no proof of a
    // usable character.
    EXPECT_EQ(none->GetNextCharacterType(3), none->characters[0].GetCharacter());
}

TEST(UserRecord, CharacterIndexes) {
    auto u = std::make_unique<User>();
    GiveCharacters(*u, {3, 7, 15});
    u->SetCharacterType(15);
    EXPECT_EQ(u->GetCurrentCharacterIndex(), 2);
    EXPECT_EQ(u->FindCharacterIndex(7), 1);
    // A type that is not found gives 0, the same as the first record, so the index alone cannot
    // tell the two apart.
    EXPECT_EQ(u->FindCharacterIndex(9), 0);
}

TEST(UserRecord, FirstCharacterTypeSkipsEmptyRecords) {
    auto u = std::make_unique<User>();
    EXPECT_EQ(u->GetFirstCharacterType(), 0);  // all empty
    u->characters[8].SetKind(0);  // past the eight a room shows
    u->characters[8].SetCharacter(3);
    EXPECT_EQ(u->GetFirstCharacterType(), 0);
    u->characters[2].SetKind(0);
    u->characters[2].SetCharacter(9);
    u->characters[4].SetKind(0);
    u->characters[4].SetCharacter(5);
    // Record order decides, not the lowest type: record 2 with type 9 comes before record 4 with
    // type 5.
    EXPECT_EQ(u->GetFirstCharacterType(), 9);
}

TEST(UserRecord, TimedFlag) {
    auto u = std::make_unique<User>();
    u->SetTimedFlag(3, 0);
    // The 3 is stored as 1: the field keeps on or off, not the value passed.
    EXPECT_EQ(u->timedFlag, 1);
    u->SetTimedFlag(0, -1);
    EXPECT_EQ(u->timedFlag, 0);
    EXPECT_EQ(u->timedFlagStart, 0u);
}

}  // namespace
