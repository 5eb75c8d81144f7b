// The README's table of rides and pets held against the sample folder (read
// through the game's own readers: the item table, the animations and the
// archives) and the local servers' --rides: every row has a check here, every
// check a row, and each row's items and files are in the sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "items/ItemAniTables.h"
#include "items/ItemInfo.h"
#include "media/Ani.h"
#include "media/ArkArchive.h"
#include "player/MobileAnimations.h"
#include "player/PetAnimations.h"
#include "servers/tool/LocalServers.h"
#include "support/ReadmeTable.h"
#include "support/TempDir.h"

namespace {

constexpr int kMobileEquip = 8, kPetEquip = 7, kPetTab = 4;
constexpr int kSampleFighters = 6;  // the rider animations of the fighters the game options open

class RidesAndPets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        ASSERT_GE(items_.Load(kItemInfoFile), 0);
    }

    const ItemBase* Defined(int item, int equipType) {
        const ItemInfo* info = items_.Find(item);
        EXPECT_NE(info, nullptr) << "item " << item << " is not in the item table";
        if (!info) return nullptr;
        EXPECT_EQ(info->Base().equipType, equipType) << "item " << item;
        return &info->Base();
    }
    static void GivenByRides(int item) {
        const std::vector<wire::ItemRecord> kit = wire::RidesKit();
        EXPECT_TRUE(std::any_of(kit.begin(), kit.end(), [&](const wire::ItemRecord& r) { return r.index == item; }))
            << "--rides gives no item " << item;
    }
    static void SoldOnThePetTab(const ItemBase* item) {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->shopTab, kPetTab) << "item " << item->index;
    }
    // An animation file of the game folder with at least `motions` motions.
    static void Plays(const std::string& file, const char* archive, int slots, int motions) {
        Ani ani;
        const std::string path = ".\\Data\\" + file;
        ani.Load(path.c_str(), file.c_str(), slots, ".\\Data\\", archive);
        EXPECT_GE(ani.AnimationCount(), motions) << file;
    }
    static void InArchive(const std::string& member, const char* archive) {
        ArkArchive ark;
        ASSERT_TRUE(ark.Open(archive)) << archive;
        EXPECT_TRUE(ark.Locate(member.c_str(), true)) << member << " in " << archive;
        ark.Close();
    }
    // A vehicle: a mobile item of the kind, its animation, its riders.
    void Vehicle(int item, int kind, int motions) {
        Defined(item, kMobileEquip);
        EXPECT_EQ(GetMobileAniIndex(item), kind) << "item " << item;
        Plays(MobileAniName(kind), "MobileAni.ark", 21, motions);
        Riders(kind);
        GivenByRides(item);
    }
    static void Riders(int kind) {
        const RiderGroup group = RiderGroupOf(kind);
        if (group == RiderGroup::kNone) return;
        for (int type = 0; type < kSampleFighters; ++type)
            InArchive(RiderAniName(group, type, false), ".\\Data\\MobileAni.ark");
    }
    // A growth pet ridden from grade 4 as the kind.
    void PetMount(int item, int kind, int motions, const char* boxes) {
        Defined(item, kPetEquip);
        EXPECT_EQ(GetMobileAniIndex(item), kind) << "item " << item;
        EXPECT_TRUE(IsGrowthPetMobileAni(kind, 2));
        Plays(MobileAniName(kind), "PetAni.ark", 30, motions);
        InArchive(boxes, ".\\Data\\MobileAni.ark");
        Riders(kind);
        GivenByRides(item);
    }
    // A pet of the pet kind, with its animation.
    void Pet(int item, int petKind, int motions) {
        Defined(item, kPetEquip);
        EXPECT_EQ(GetPetAniIndex(item), petKind) << "item " << item;
        Plays(PetAniEntryOf(petKind).name, "PetAni.ark", IsGrowthPetAni(petKind, 2) ? 30 : 21, motions);
        GivenByRides(item);
    }

    InGameFolder folder_;
    ItemInfoTable items_;
};

TEST_F(RidesAndPets, EveryRowOfTheReadmeIsInTheSample) {
    const std::map<std::string, std::function<void()>> checks{
        {"inertial flyer (mobile kinds 0, 2 to 6, 11 to 14)", [&] { Vehicle(9, 0, 1); }},
        {"ground runner (kinds 1, 7, 9, 10)", [&] { Vehicle(10, 1, 3); }},
        {"bomber (kind 8)", [&] { Vehicle(1500, 8, 2); }},
        {"legged mount (kinds 15, 16, 25, 27)",
         [&] {
             Vehicle(5110, 15, 11);
             InArchive("Mobile_Arc.col", ".\\Data\\MobileAni.ark");
         }},
        {"board (kinds 17, 18, 21)", [&] { Vehicle(5126, 17, 3); }},
        {"Helly craft (kinds 19, 20)", [&] { Vehicle(5142, 19, 3); }},
        {"Turex craft (kinds 24, 26)", [&] { Vehicle(8314, 24, 4); }},
        // the dragon ridden plays motions 7 to 10, its shot motion 2
        {"flying pet mount (kinds 22, 32 to 35)",
         [&] {
             PetMount(2000, 22, 11, "Mobile_Dragon.col");
             Plays("Pet16Missile.ani", "PetAni.ark", 21, 3);
         }},
        // the tiger ridden plays motions 17 to 24
        {"legged pet mount (kinds 23, 28 to 31)", [&] { PetMount(2005, 23, 25, "MOBILE_TIGER.col"); }},
        {"growth pet of the dragon line (items 2000 to 2004)",
         [&] {
             Pet(2000, 16, 17);
             Plays("Pet16Missile.ani", "PetAni.ark", 21, 1);
         }},
        {"growth pet of the tiger line (items 2005 to 2009)",
         [&] {
             Pet(2005, 17, 17);
             SoldOnThePetTab(Defined(2005, kPetEquip));
             SoldOnThePetTab(Defined(2102, 0));
             GivenByRides(2102);
             Pet(2009, 32 + 3, 17);
             Plays("Pet35.ani", "PetAni.ark", 30, 7);
         }},
        {"acting pet that shoots (pet kinds 11 to 15, 18, 19, 31)",
         [&] {
             Pet(5118, 13, 3);
             EXPECT_TRUE(PetActsBySelf(13));
             Plays("Pet13Missile.ani", "PetAni.ark", 21, 1);
             InArchive("Pet13.col", ".\\Data\\Col0001.ark");
         }},
        {"pet that follows (the other pet kinds)",
         [&] {
             Pet(6, 0, 2);
             EXPECT_FALSE(PetActsBySelf(0));
         }},
    };
    const auto rows = readme::TableRows("### Rides and pets");
    ASSERT_FALSE(rows.empty());
    std::map<std::string, bool> checked;
    for (const auto& row : rows) {
        ASSERT_FALSE(row.empty());
        SCOPED_TRACE(row[0]);
        const auto check = checks.find(row[0]);
        if (check == checks.end()) {
            ADD_FAILURE() << "a row without a check";
            continue;
        }
        check->second();
        checked[row[0]] = true;
    }
    for (const auto& [kind, check] : checks) EXPECT_TRUE(checked.count(kind)) << "a check without a row: " << kind;
}

}  // namespace
