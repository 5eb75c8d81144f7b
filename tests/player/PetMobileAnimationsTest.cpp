/*
 * Checks the lookups that turn a pet or mount index into an animation name and a rider group, then
 * the functions that apply such animations to a user row. The lookup tests need no state. The row
 * tests share a fixture that creates the rows and puts a local and another user on foot with empty
 * equipment; each test then sets the fields its call depends on and checks what changed. As the
 * temporary folder has no animation files, they look at the row's fields and not at loaded frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"
#include "player/MobileAnimations.h"
#include "player/PetAnimations.h"
#include "player/User.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"

namespace {

TEST(PetAniTable, NamesAndActingFlags) {
    struct Case {
        int index;
        const char* name;
        bool acts;
    };
    // The index is not always the number in the file name: 21 and 23 share Pet09, 32 and 35 share
    // Pet17, 36 and 39 share Pet16. The acting flag goes with the index range, so the cases sit on
    // both sides of each change, such as 10 and 11 or 19 and 20.
    for (const Case c : {Case{0, "Pet00.Ani", false}, Case{10, "Pet10.Ani", false}, Case{11, "Pet11.Ani", true},
                         Case{19, "Pet19.Ani", true}, Case{20, "Pet20.Ani", false}, Case{21, "Pet09.Ani", false},
                         Case{23, "Pet09.Ani", false}, Case{24, "Pet24.Ani", false}, Case{29, "Pet29.Ani", false},
                         Case{30, "Pet30.Ani", true}, Case{31, "Pet31.Ani", true}, Case{32, "Pet17.Ani", true},
                         Case{35, "Pet17.Ani", true}, Case{36, "Pet16.Ani", true}, Case{39, "Pet16.Ani", true}}) {
        EXPECT_EQ(std::string(PetAniEntryOf(c.index).name), c.name) << c.index;
        EXPECT_EQ(PetActsBySelf(c.index), c.acts) << c.index;
    }
    // Outside the table the entry still has a name that can be read, an empty one, and the pet
    // does not act.
    EXPECT_STREQ(PetAniEntryOf(40).name, "");
    EXPECT_FALSE(PetActsBySelf(-1));
}

TEST(MobileAniTable, Names) {
    struct Case {
        int index;
        const char* name;
    };
    // Some mounts borrow a pet's animation: 22 and 35 use Pet16, 23 and 28 use Pet17. The case of
    // the extension differs between entries, and the comparison is exact.
    for (const Case c : {Case{0, "Mobile00.Ani"}, Case{14, "Mobile14.Ani"}, Case{15, "Mobile_Arc.ani"},
                         Case{18, "Mobile_Board2.ani"}, Case{20, "Mobile_Helly.ani"}, Case{21, "Mobile_SkyBoard.ani"},
                         Case{22, "Pet16.Ani"}, Case{23, "Pet17.Ani"}, Case{27, "Mobile_Mark2.ani"},
                         Case{28, "Pet17.Ani"}, Case{35, "Pet16.Ani"}, Case{36, ""}, Case{-1, ""}})
        EXPECT_STREQ(MobileAniName(c.index), c.name) << c.index;
}

TEST(RiderTables, PlainCostumeAndTheExceptions) {
    struct Case {
        RiderGroup group;
        int type;
        bool costume;
        const char* name;
    };
    // An empty name means the combination has no rider animation. Costume and plain are separate
    // choices with no fallback between them: type 12 on kArc has a plain name but gives an empty
    // one in costume.
    const Case cases[] = {
        {RiderGroup::kArc, 0, false, "Mobile_Arc_Cro.ani"},
        {RiderGroup::kArc, 12, false, "Mobile_Arc_Cro_Up01.ani"},
        {RiderGroup::kArc, 24, false, "Mobile_Arc_Ryusei.ani"},
        {RiderGroup::kArc, 25, false, ""},
        {RiderGroup::kArc, 0, true, "Mobile_Arc_CashCro.ani"},
        {RiderGroup::kArc, 10, true, "Mobile_Arc_Sarb.ani"},
        {RiderGroup::kArc, 12, true, ""},
        {RiderGroup::kArc, 24, true, ""},
        {RiderGroup::kDragon, 20, false, "Mobile_Dragon_Tien.ani"},
        {RiderGroup::kDragon, 21, true, "Mobile_Dragon_Kyle_Up01.ani"},
        {RiderGroup::kDragon, 24, true, ""},
        {RiderGroup::kGoldTiger, 20, false, "MOBILE_GOLD_TIGER_Tien_Up01.ani"},
        {RiderGroup::kGoldTiger, 20, true, "MOBILE_GOLD_TIGER_Tien.ani"},
        {RiderGroup::kGoldTiger, 22, true, ""},
        {RiderGroup::kGoldTiger, 23, true, "MOBILE_GOLD_TIGER_Raizin_Up01.ani"},
        {RiderGroup::kHelly, 3, false, "Mobile_Helly_KangHyuk.ani"},
        {RiderGroup::kMark, 11, true, "Mobile_Mark_CashRaizin.ani"},
        {RiderGroup::kNone, 0, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RiderAniName(c.group, c.type, c.costume), c.name) << c.type << " " << c.costume;
}

TEST(RiderTables, Groups) {
    EXPECT_EQ(RiderGroupOf(15), RiderGroup::kArc);
    EXPECT_EQ(RiderGroupOf(16), RiderGroup::kArc2);
    EXPECT_EQ(RiderGroupOf(19), RiderGroup::kHelly);
    // Mounts 22 and 35, which share the Pet16 animation, also share a rider group, although their
    // indexes lie far apart.
    EXPECT_EQ(RiderGroupOf(22), RiderGroup::kDragon);
    EXPECT_EQ(RiderGroupOf(35), RiderGroup::kDragon);
    EXPECT_EQ(RiderGroupOf(23), RiderGroup::kGoldTiger);
    EXPECT_EQ(RiderGroupOf(31), RiderGroup::kGoldTiger);
    EXPECT_EQ(RiderGroupOf(26), RiderGroup::kTurex);
    EXPECT_EQ(RiderGroupOf(27), RiderGroup::kMark);
    for (int m : {0, 14, 17, 18, 21}) EXPECT_EQ(RiderGroupOf(m), RiderGroup::kNone) << m;
}

class RowAnimations : public ::testing::Test {
protected:
    static constexpr int kLocal = 2, kOther = 3;
    ManualClock clock_;
    TempGameDir dir_;  // no files: animations stay empty
    // Read when the fixture is constructed, before SetUp overwrites the global, so TearDown can
    // put the old index back.
    int16_t savedLocal_ = g_localUserIndex;

    void SetUp() override {
        // The rows must exist before Row is used, since it indexes into them.
        CreateUserRows();
        g_localUserIndex = kLocal;
        for (int r : {kLocal, kOther}) {
            User& u = Row(r);
            u.characterType = 0;
            // -1 means on foot, so a test that needs a mount sets one itself.
            u.mobileId = -1;
            for (Item& item : u.equipment[0]) item.Reset();
        }
    }
    void TearDown() override {
        // The rows outlive a single test, so the mount and equipment set here are cleared again
        // for the next one.
        for (int r : {kLocal, kOther}) {
            Row(r).mobileId = -1;
            for (Item& item : Row(r).equipment[0]) item.Reset();
        }
        g_localUserIndex = savedLocal_;
    }
    static User& Row(int r) { return GameData::Instance()->GetUsers()[r]; }
};

TEST_F(RowAnimations, LoadingAnotherUsersMobileStopsTheLocalPlayer) {
    // Set to a nonzero value so that the reset to 0 can be seen; the call below is made for the
    // other row, yet it is the local row that stops.
    Row(kLocal).moveSpeed = 6;
    User& other = Row(kOther);
    other.mobileId = 9;  // Mobile00, no rider group
    other.mobileRamActive = 1;
    other.mobileSpeedX = 4;
    other.stateEntered = 1;
    LoadUserMobileAnimations(kOther);
    EXPECT_EQ(Row(kLocal).moveSpeed, 0);
    EXPECT_EQ(other.motion, 7);
    EXPECT_EQ(other.mobileRamActive, 0);
    EXPECT_EQ(other.mobileSpeedX, 0);
    EXPECT_EQ(other.stateEntered, 0);
}

// Which boxes a pet's body hits with: the tiger line's (a late tiger grown to
// grade 4 ten animations on), a grown dragon the row's mobile boxes, pet 30
// its own; no others.
TEST_F(RowAnimations, ThePetsBodyBoxesFollowItsLineAndGrade) {
    User& u = Row(kOther);
    // Puts the item in the pet slot and the level in the pet record, because the choice of boxes
    // depends on both. The shift comes back through the reference and is checked after each call.
    auto boxes = [&](int item, int level, int& shift) {
        u.equipment[0][kEquipSlotPet].SetIndexUnchecked(item);
        u.pet.SetLevel(static_cast<int8_t>(level));
        return PetBodyBoxes(u, shift);
    };
    // Starts at -1, so the 0 expected below proves that the call writes it.
    int shift = -1;
    const CollisionSet* tiger = boxes(2005, 5, shift);
    ASSERT_NE(tiger, nullptr);
    EXPECT_EQ(shift, 0);
    EXPECT_EQ(boxes(2009, 29, shift), tiger);
    EXPECT_EQ(shift, 0);
    // One level separates this from the case above: level 29 is still grade 3, level 30 is grade
    // 4. The boxes stay the same and only the shift goes from 0 to 10.
    EXPECT_EQ(boxes(2009, 30, shift), tiger);
    EXPECT_EQ(shift, 10);
    // Comparing addresses shows that the caller gets this row's own boxes and not a copy.
    EXPECT_EQ(boxes(2000, 30, shift), &u.mobileCollision);
    EXPECT_EQ(shift, 0);
    EXPECT_EQ(boxes(2000, 29, shift), nullptr);
    const CollisionSet* pet30 = boxes(8332, 1, shift);
    ASSERT_NE(pet30, nullptr);
    EXPECT_NE(pet30, tiger);
    EXPECT_EQ(boxes(6, 30, shift), nullptr);  // a pet without body hits
    // TearDown resets the equipment but not the pet record, so the level set here is cleared by
    // hand.
    u.pet.Clear();
}

TEST_F(RowAnimations, NothingHappensOnFootOrWithoutAPet) {
    Row(kLocal).moveSpeed = 6;
    LoadUserMobileAnimations(kOther);
    EXPECT_EQ(Row(kLocal).moveSpeed, 6);
    // With an empty pet slot the call must leave before it resets the acting flag, so the 1
    // survives.
    Row(kOther).petActing = 1;
    LoadUserPetAnimation(kOther);
    EXPECT_EQ(Row(kOther).petActing, 1);
}

TEST_F(RowAnimations, APetFillsItsTrailWithTheUsersPosition) {
    User& u = Row(kOther);
    u.equipment[0][kEquipSlotPet].SetIndexUnchecked(6);  // pet animation 0
    u.x = 321;
    u.y = 456;
    u.petActing = 1;
    u.petShotCount = 4;
    // Moves the time off its starting value, so the action time checked below can only match if
    // the call stamps it.
    clock_.Advance(500);
    LoadUserPetAnimation(kOther);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(u.petTrailX[i], 321);
        EXPECT_EQ(u.petTrailPrevY[i], 456);
    }
    EXPECT_EQ(u.petActing, 0);
    EXPECT_EQ(u.petShotCount, 0);
    EXPECT_EQ(u.petActionTime, clock_.now);
}

TEST_F(RowAnimations, MountsRestartAndLiftByGroupAndState) {
    User& u = Row(kOther);
    struct Case {
        int item, state, impulse;
    };
    // Mobile07 jumps with 10, Arc 2 with 13, a gold tiger with 12
    for (const Case c : {Case{30, 1, 10}, Case{5117, 5, 13}, Case{2006, 6, 12}, Case{5110, 14, 10}}) {
        u.mobileId = static_cast<int16_t>(c.item);
        u.actionState = static_cast<uint8_t>(c.state);
        // Both fields start at values the call must change: the impulse goes from 0 to the mount's
        // lift and the counter from 5 to 0.
        u.verticalImpulse = 0;
        u.verticalImpulseCounter = 5;
        StartMobileMotion(kOther);
        EXPECT_EQ(u.verticalImpulse, c.impulse) << c.item;
        EXPECT_EQ(u.verticalImpulseCounter, 0) << c.item;
    }
    // On foot the call leaves the row alone, so the 3 stays.
    u.mobileId = -1;
    u.verticalImpulse = 3;
    StartMobileMotion(kOther);
    EXPECT_EQ(u.verticalImpulse, 3);
}

}  // namespace
