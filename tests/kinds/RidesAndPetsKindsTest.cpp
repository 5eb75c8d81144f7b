// The table of rides and pets of docs/kinds.md held against the sample folder (read
// through the game's own readers: the item table, the animations and the
// archives) and the local servers' --rides: every row has a check here, every
// check a row, and each row's items and files are in the sample. Each vehicle
// is held to the step routine its mobile kind dispatches to, each acting pet
// to the shots its action fires when the game loads it from the sample and
// plays it, and --rides gives a vehicle of every step routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "effects/AfterEffectList.h"
#include "fight/PetCompanion.h"
#include "fight/UserUpdate.h"
#include "items/ItemAniTables.h"
#include "items/ItemInfo.h"
#include "media/Ani.h"
#include "media/ArkArchive.h"
#include "player/MobileAnimations.h"
#include "player/Pet.h"
#include "player/PetAnimations.h"
#include "player/PetSheets.h"
#include "player/User.h"
#include "world/WorldRows.h"
#include "servers/Belongings.h"
#include "servers/tool/LocalServers.h"
#include "support/DocTable.h"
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
        std::vector<wire::ItemRecord> kit = wire::RidesKit();
        for (const wire::ItemRecord& r : wire::RidesPetsKit()) kit.push_back(r);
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
    // A vehicle: a mobile item of the kind, stepped by the routine, its animation, its riders.
    void Vehicle(int item, int kind, int routine, int motions) {
        Defined(item, kMobileEquip);
        EXPECT_EQ(GetMobileAniIndex(item), kind) << "item " << item;
        EXPECT_EQ(MobileStepRoutine(GetMobileAniIndex(item)), routine) << "item " << item;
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

    // The pet missiles one action of the pet fires, as the game loads the pet
    // from the sample and plays its action on the local player's row.
    static std::vector<int> ActionShots(int item) {
        constexpr int kRow = 3;
        SetUsers(MakeOwnedArray<User>(kUserCount));
        const int16_t savedLocal = g_localUserIndex;
        g_localUserIndex = kRow;
        User& u = *FighterRow(kRow);
        u.characterType = 0;
        u.mobileId = -1;
        u.facing = 2;  // the shots of kinds 11, 12 and 31 measure the pet's sheet facing left
        u.x = 400;
        u.y = 300;
        u.equipment[0][kEquipSlotPet].SetIndexUnchecked(item);
        LoadUserPetAnimation(kRow);
        u.petMotion = 2;  // the action, as the rider's step starts it
        u.petAni.Reset();
        std::vector<int> kinds;
        for (int step = 0; step < 400 && u.petMotion == 2; ++step) UpdatePet(kRow);
        EXPECT_NE(u.petMotion, 2) << "the action of item " << item << " never ends";
        for (const PetMissile& m : u.petMissiles) kinds.push_back(m.kind);
        u.petMissiles.clear();
        u.petAni.Clear();
        g_localUserIndex = savedLocal;
        return kinds;
    }
    // An acting pet: the pet kind, its action's shots, each drawn from the sample.
    void ActingPet(int item, int petKind, size_t shots) {
        Pet(item, petKind, 3);
        EXPECT_TRUE(PetActsBySelf(petKind)) << "item " << item;
        EXPECT_EQ(ActionShots(item), std::vector<int>(shots, petKind)) << "item " << item;
        // a shot draws a frame of the pet's sheet (11, 12, 31) or its own animation over it
        const std::map<int, int> sheetFrames{{11, 9}, {12, 18}, {31, 23}};
        const Sprite* sheet = PetSheet(petKind);
        ASSERT_NE(sheet, nullptr) << "pet kind " << petKind;
        if (const auto f = sheetFrames.find(petKind); f != sheetFrames.end()) {
            EXPECT_GT(sheet->GetWidth(f->second), 0) << "pet kind " << petKind;
        } else {
            const Ani* shot = PetShotAnimation(petKind);
            ASSERT_NE(shot, nullptr) << "pet kind " << petKind;
            ASSERT_GE(shot->AnimationCount(), 1) << "pet kind " << petKind;
            for (const AniFrame& f : shot->GetMotion(0)->frames)
                EXPECT_GT(sheet->GetWidth(f.spriteFrame), 0) << "pet kind " << petKind;
        }
    }

    // The Turex's shots (after effects 13 and 14: the shared after-effect
    // animations 9 and 8 over the Turex sheet) draw frames that none of the
    // Turex's own motions draws, so they show fire, not the beast.
    static void TurexFireIsNoTurex() {
        for (const char* file : {"Mobile_Turex.Ani", "Mobile_Turex2.Ani"}) {
            Ani turex;
            const std::string path = std::string(".\\Data\\") + file;
            turex.Load(path.c_str(), file, 21, ".\\Data\\", "MobileAni.ark");
            ASSERT_GE(turex.AnimationCount(), 1) << file;
            std::set<int> poses;
            for (int m = 0; m < turex.AnimationCount(); ++m)
                if (const AniMotion* motion = turex.GetMotion(m))
                    for (const AniFrame& f : motion->frames) poses.insert(f.spriteFrame);
            AfterEffectList list;
            list.LoadTemplates();
            for (int shot : {8, 9}) {
                const AniMotion* motion = list.Template(shot).GetMotion(0);
                ASSERT_NE(motion, nullptr) << "after-effect animation " << shot;
                for (const AniFrame& f : motion->frames)
                    EXPECT_FALSE(poses.count(f.spriteFrame))
                        << "after-effect animation " << shot << " draws the Turex's own frame " << f.spriteFrame;
            }
        }
    }

    InGameFolder folder_;
    ItemInfoTable items_;
    struct Sheets {
        Sheets() {
            LoadPetSheets();
            LoadPetMissileAnimations();
        }
        ~Sheets() { ReleasePetSheets(); }
    };
};

TEST_F(RidesAndPets, EveryRowOfTheTableIsInTheSample) {
    const Sheets sheets;
    const std::map<std::string, std::function<void()>> checks{
        {"inertial flyer (mobile kinds 0, 2 to 6, 11 to 14)",
         [&] {
             Vehicle(9, 0, 0, 1);
             Vehicle(25, 2, 2, 1);
             Vehicle(27, 4, 4, 1);
         }},
        {"ground runner (kinds 1, 7, 9, 10)",
         [&] {
             Vehicle(10, 1, 1, 3);
             Vehicle(30, 7, 7, 3);
             Vehicle(1501, 9, 9, 3);
             Vehicle(1502, 10, 10, 3);
         }},
        {"bomber (kind 8)", [&] { Vehicle(1500, 8, 8, 2); }},
        // the marks jump with motions 7 and 8, kind 27's second move is motion 10
        {"legged mount (kinds 15, 16, 25, 27)",
         [&] {
             Vehicle(5110, 15, 15, 11);
             Vehicle(5117, 16, 16, 11);
             Vehicle(8320, 25, 25, 11);
             Vehicle(8327, 27, 27, 11);
             for (const char* boxes : {"Mobile_Arc.col", "Mobile_Arc2.col", "Mobile_Mark.col"})
                 InArchive(boxes, ".\\Data\\MobileAni.ark");
         }},
        {"board (kinds 17, 18, 21)",
         [&] {
             Vehicle(5126, 17, 17, 3);
             Vehicle(5128, 18, 18, 3);
             Vehicle(5149, 21, 21, 3);
         }},
        {"Helly craft (kinds 19, 20)",
         [&] {
             Vehicle(5142, 19, 19, 3);
             Vehicle(5143, 20, 20, 3);
         }},
        {"Turex craft (kinds 24, 26)",
         [&] {
             Vehicle(8314, 24, 24, 4);
             Vehicle(8326, 26, 26, 4);
             TurexFireIsNoTurex();
         }},
        // the dragon ridden plays motions 7 to 10, its shot motion 2
        {"flying pet mount (kinds 22, 32 to 35)",
         [&] {
             PetMount(2000, 22, 11, "Mobile_Dragon.col");
             EXPECT_EQ(MobileStepRoutine(22), 22);
             Plays("Pet16Missile.ani", "PetAni.ark", 21, 3);
         }},
        // the tiger ridden plays motions 17 to 24
        {"legged pet mount (kinds 23, 28 to 31)",
         [&] {
             PetMount(2005, 23, 25, "MOBILE_TIGER.col");
             EXPECT_EQ(MobileStepRoutine(23), 23);
         }},
        {"growth pet of the dragon line (items 2000 to 2004)",
         [&] {
             Pet(2000, 16, 17);
             Plays("Pet16Missile.ani", "PetAni.ark", 21, 1);
             // the young dragon: level 1 as given, grade 2 after a food
             Pet(2001, 36, 17);
             EXPECT_TRUE(IsGrowthPetAni(36, 0));
             for (const auto& [experience, grade] : {std::pair<uint64_t, int>{0, 1}, {100000, 2}}) {
                 ::Pet pet;
                 pet.SetLevel(static_cast<int8_t>(wire::PetLevelOf(experience)));
                 EXPECT_EQ(pet.GetGrade(), grade) << "at " << experience;
             }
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
        // one action's shots by the pets' table
        {"acting pet that shoots (pet kinds 11 to 15, 18, 19, 31)",
         [&] {
             ActingPet(1507, 11, 1);
             ActingPet(5104, 12, 1);
             ActingPet(5118, 13, 1);
             ActingPet(5127, 14, 1);
             ActingPet(5136, 15, 4);
             ActingPet(5155, 18, 3);
             ActingPet(8333, 31, 1);
             InArchive("Pet13.col", ".\\Data\\Col0001.ark");
             InArchive("Pet14.col", ".\\Data\\Col0001.ark");
         }},
        {"pet that follows (the other pet kinds)",
         [&] {
             Pet(6, 0, 2);
             EXPECT_FALSE(PetActsBySelf(0));
             EXPECT_TRUE(ActionShots(6).empty());
         }},
    };
    const auto rows = doc::TableRows("docs/kinds.md", "## Rides and pets");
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

// Every step routine of the riders' update is met on --rides: a vehicle it
// gives, or a growth pet it gives ridden once grown.
TEST_F(RidesAndPets, RidesGivesAVehicleOfEveryStepRoutine) {
    std::set<int> met;
    std::vector<wire::ItemRecord> kit = wire::RidesKit();
    for (const wire::ItemRecord& r : wire::RidesPetsKit()) kit.push_back(r);
    for (const wire::ItemRecord& r : kit) {
        const ItemInfo* info = items_.Find(r.index);
        ASSERT_NE(info, nullptr) << "item " << r.index;
        const int kind = GetMobileAniIndex(r.index);
        if (info->Base().equipType == kMobileEquip || (kind >= 0 && IsGrowthPetMobileAni(kind, 2)))
            met.insert(MobileStepRoutine(kind));
    }
    const std::set<int> routines{0, 1, 2, 4, 7, 8, 9, 10, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
    EXPECT_EQ(met, routines);
}

}  // namespace
