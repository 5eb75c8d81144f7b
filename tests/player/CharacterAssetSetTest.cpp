/*
 * Checks the fighters' asset files, the shared sets in g_CharacterAssetSets and the copies that
 * user rows take from them. The first tests load sample files straight through Ani and
 * CollisionSet and compare them with the numbers in fighter_plan. The later ones let InitAllUsers
 * fill the sets, then change a row's type, costume or beast form and look at which set its copies
 * came from. Sets, rows and the quit flag are global, so tests clear or rebuild the state they
 * rely on before they start.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/MessageBoxRecorder.h"
#include "../../tools/make_sample/FighterPlan.h"
#include "core/GameData.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "core/GameState.h"
#include "writers/ArkWriter.h"
#include "writers/SpriteWriter.h"
#include "media/TextTable.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "player/CharacterAssetFiles.h"
#include "player/CharacterAssetSet.h"
#include "support/TempDir.h"
#include "support/SeamOverride.h"

namespace {
namespace fp = fighter_plan;

// Asks GameData for the array on each call, so a row fetched after SetUsers belongs to the new
// array.
User& Row(int i) { return GameData::Instance()->GetUsers()[i]; }

// Holds the replacement for the seam that says which types are switched on. Create it before
// InitAllUsers, because loading is what asks the seam; a set that is already loaded does not
// change.
struct TypeFlags {
    explicit TypeFlags(bool (*f)(int)) : flags(g_PlayerSeams.FighterTypeEnabled, f) {}
    SeamOverride<bool(int)> flags;
};

// Empties the parts of every set, so that a count above zero afterwards comes from the next load.
// A part left out here would carry over from an earlier test and could hide a failed load.
void ClearSets() {
    for (CharacterAssetSet& s : g_CharacterAssetSets) {
        s.body.Clear();
        s.alternate.Clear();
        s.jang.Clear();
        s.bodyCollision.Clear();
        s.effect.Clear();
        s.beastBody.Clear();
        s.beastCollision.Clear();
        s.beastEffect.Clear();
    }
}

// Every motion of a body-like animation holds the frames the plan promises.
void ExpectBodyFrames(const Ani& ani, int type, int slots, const std::string& what) {
    // A failed ASSERT leaves only this helper, not the calling test, but it does stop the loop
    // from reading motions that are not there.
    ASSERT_EQ(ani.AnimationCount(), fp::kMotionCount) << what;
    for (int m = 0; m < fp::kMotionCount; ++m) {
        const AniMotion* motion = ani.GetMotion(m);
        ASSERT_NE(motion, nullptr) << what << " motion " << m;
        const int n = fp::FramesOfMotion(type, m, slots);
        EXPECT_EQ(static_cast<int>(motion->frames.size()), n) << what << " motion " << m;
        // lastFrame is an index while frames.size() is a count: a motion of 8 frames has lastFrame
        // 7.
        EXPECT_EQ(motion->lastFrame, n - 1) << what << " motion " << m;
    }
}

// Loads each table entry with the path, slot count, folder and archive the table gives. The loads'
// results are not read here; trouble is looked for in the contents, in the recorded message boxes
// and in the quit flag, which is cleared first so that an earlier test cannot set it.
TEST(SampleFighters, EveryTableFileLoadsThroughTheReaders) {
    InGameFolder here;
    MessageBoxRecorder boxes;
    SetQuitFlag(false);
    for (int type = 0; type < fp::kTypeCount; ++type) {
        const CharacterAssetTable& t = GetCharacterAssetTable(type);
        // Collision entries need the body's slot count, and the table need not list the body
        // first, so a separate pass finds it. 21 stands when the table has no body entry.
        int bodySlots = 21;
        for (int i = 0; i < t.fileCount; ++i)
            if (t.files[i].member == AssetMember::Body) bodySlots = t.files[i].slots;
        for (int i = 0; i < t.fileCount; ++i) {
            const CharacterAssetFile& f = t.files[i];
            const std::string path = std::string(t.folder) + f.name;
            const std::string what = std::to_string(type) + " " + f.name;
            if (f.member == AssetMember::Collision || f.member == AssetMember::BeastCollision) {
                CollisionSet col;
                col.Load(path.c_str(), f.name, f.slots, t.folder, t.archive);
                ASSERT_EQ(col.AnimationCount(), fp::kMotionCount) << what;
                // The body's boxes follow the frame counts of the body animation, which may have
                // another slot count than the box file; the beast's boxes use their own count.
                const int frameSlots = f.member == AssetMember::Collision ? bodySlots : f.slots;
                const fp::Box box = fp::AttackBox(type);
                for (int m = 0; m < fp::kMotionCount; ++m) {
                    const int n = fp::FramesOfMotion(type, m, frameSlots);
                    // Stops at the smaller number so that no slot beyond the box file is asked
                    // for: with n = 21 and f.slots = 8, slots 0 to 7 are compared.
                    for (int s = 0; s < std::min(n, f.slots); ++s) {
                        const bool attack = fp::IsAttackFrame(type, m, s, n);
                        EXPECT_EQ(col.GetKind(m, s), attack ? fp::AttackKind(type, m) : 0) << what << " " << m << "/" << s;
                        // The edges are compared on attack frames only; the other frames are
                        // expected to have kind 0.
                        if (attack) {
                            EXPECT_EQ(col.GetLeft(m, s), box.left);
                            EXPECT_EQ(col.GetRight(m, s), box.right);
                        }
                    }
                }
                continue;
            }
            Ani ani;
            ani.Load(path.c_str(), f.name, f.slots, t.folder, t.archive);
            switch (f.member) {
            case AssetMember::Body:
            case AssetMember::Alternate:
            case AssetMember::BeastBody:
            case AssetMember::Effect:
            case AssetMember::BeastEffect:
                ExpectBodyFrames(ani, type, f.slots, what);
                break;
            case AssetMember::Jang:
                // Sarb's projectile file is shared by both forms with different slot counts;
                // the base form's count is the file's own
                if (type == kFighterSarbUp01) break;
                EXPECT_EQ(ani.AnimationCount(), 8) << what;
                // The eight motions are numbered 0 to 7, so this looks into the last one.
                EXPECT_EQ(ani.FindFrame(7, 3) != nullptr, true) << what;
                break;
            default:
                break;
            }
        }
    }
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_FALSE(g_bGameExit);
}

// Uses fixed numbers where the test above asks fighter_plan, so an error in the plan that went
// into both the sample files and the expectations would still show here.
TEST(SampleFighters, AttackFramesHaveBoxesAndStandingHasNone) {
    InGameFolder here;
    CollisionSet col;
    col.Load(".\\Data\\0\\Cro.col", "Cro.col", 21, ".\\Data\\0\\", "Cro.ark");
    // standing never hits
    for (int s = 0; s < 21; ++s) EXPECT_EQ(col.GetKind(0, s), 0);
    // a punch hits in its middle frames
    EXPECT_EQ(col.GetKind(3, 0), 0);
    EXPECT_EQ(col.GetKind(3, 10), 1);
    // the grab asks for the grab reaction
    EXPECT_EQ(col.GetKind(31, 10), 10);
}

TEST(CharacterAssets, StartUpLoadsTheEnabledTypes) {
    InGameFolder here;
    MessageBoxRecorder boxes;
    SetQuitFlag(false);
    ClearSets();
    InitAllUsers();
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_FALSE(g_bGameExit);
    for (int t : {0, 1, 2, 3, 4, 5}) {
        EXPECT_EQ(g_CharacterAssetSets[t].body.AnimationCount(), fp::kMotionCount) << t;
        EXPECT_EQ(g_CharacterAssetSets[t].alternate.AnimationCount(), fp::kMotionCount) << t;
        EXPECT_EQ(g_CharacterAssetSets[t].bodyCollision.AnimationCount(), fp::kMotionCount) << t;
        EXPECT_EQ(g_CharacterAssetSets[t].effect.AnimationCount(), fp::kMotionCount) << t;
    }
    EXPECT_EQ(g_CharacterAssetSets[0].jang.AnimationCount(), 8);
    // An enabled type may have no projectile motions. The 0 is not a failed load, since no message
    // box was recorded above.
    EXPECT_EQ(g_CharacterAssetSets[1].jang.AnimationCount(), 0);
    EXPECT_EQ(g_CharacterAssetSets[25].body.AnimationCount(), fp::kMotionCount);
    // switched-off types stay empty, except Raizin's projectiles
    EXPECT_EQ(g_CharacterAssetSets[8].body.AnimationCount(), 0);
    EXPECT_EQ(g_CharacterAssetSets[17].body.AnimationCount(), 0);
    EXPECT_EQ(g_CharacterAssetSets[11].body.AnimationCount(), 0);
    EXPECT_EQ(g_CharacterAssetSets[11].jang.AnimationCount(), 8);

    // the rows: 0..400 set up, 401..410 as constructed
    EXPECT_EQ(Row(0).characterType, kFighterMarshall);
    EXPECT_EQ(Row(400).cardGrade, -1);
    // port 13010 and 127.0.0.1 in network byte order
    EXPECT_EQ(Row(400).peerAddress.port, 0xD232);
    // The bytes 7F 00 00 01, read as a little-endian number, give 0x0100007F. In the same way
    // 13010 is 0x32D2, and its two bytes swapped give 0xD232.
    EXPECT_EQ(Row(400).peerAddress.address, 0x0100007Fu);
    // 2 is AF_INET; row 401 below still has 0 because start-up does not set it up.
    EXPECT_EQ(Row(400).peerAddress.family, 2);
    EXPECT_EQ(Row(401).characterType, kFighterCro);
    EXPECT_EQ(Row(401).cardGrade, 0);
    EXPECT_EQ(Row(401).peerAddress.family, 0);
    EXPECT_EQ(g_UsersInitialisedFlag, 1);
}

// Start-up empties the equipment of rows that hold some and makes no other row's items.
TEST(CharacterAssets, StartUpMakesNoRowsItems) {
    InGameFolder here;
    MessageBoxRecorder boxes;
    SetQuitFlag(false);
    // Fresh rows are needed because IsMade would still answer true for items that an earlier test
    // had made.
    SetUsers(MakeOwnedArray<User>(kUserCount));
    // Writing through the equipment makes row 3's items, which is why the loop below expects
    // IsMade for that row alone.
    Row(3).equipment[2][kEquipSlotPet].SetIndexUnchecked(2003);
    InitAllUsers();
    EXPECT_TRUE(Row(3).equipment[2][kEquipSlotPet].IsEmpty());
    // Row 3 stays made although its slot is empty, so start-up resets existing items in place. The
    // other rows must not gain items merely by being visited.
    for (int i = 0; i < kUserCount; ++i) {
        EXPECT_FALSE(Row(i).inventory.IsMade()) << i;
        EXPECT_EQ(Row(i).equipment.IsMade(), i == 3) << i;
    }
}


// A small fixture set: body and collision copies are told apart by their counts.
struct LoadedSets : ::testing::Test {
    // As a member it is constructed before SetUp runs the loads and lives until the test is over.
    InGameFolder here;
    // The sets are cleared before InitAllUsers loads them again. The size table is filled too,
    // since the tests compare body widths and heights that do not come from the animation files.
    void SetUp() override {
        ClearSets();
        InitBodySizeTable();
        InitAllUsers();
    }
};

TEST_F(LoadedSets, TypeChangeCopiesTheTypesSet) {
    User& u = Row(7);
    SetUserCharacterType(7, 5, 0);
    EXPECT_EQ(u.characterType, kFighterHikaru);
    EXPECT_EQ(u.bodyAni.AnimationCount(), fp::kMotionCount);
    EXPECT_EQ(u.effectAni.AnimationCount(), fp::kMotionCount);
    EXPECT_EQ(u.bodyCollision.AnimationCount(), fp::kMotionCount);
    EXPECT_EQ(u.bodyWidth, 28);
    EXPECT_EQ(u.bodyHeight, 65);

    // a switched-off type gets empty copies
    SetUserCharacterType(7, 8, 0);
    EXPECT_EQ(u.characterType, kFighterTien);
    EXPECT_EQ(u.bodyAni.AnimationCount(), 0);
    EXPECT_EQ(u.effectAni.AnimationCount(), 0);
    EXPECT_EQ(u.bodyCollision.AnimationCount(), 0);
    // The size is there although the animations are empty, so a type change must set it even for a
    // type that is switched off.
    EXPECT_EQ(u.bodyHeight, 80);

    // -1 re-applies the current type; with alternateOnly it does nothing
    u.characterType = 3;
    // The field was changed directly, so the row still holds the empty copies of type 8. Full
    // counts after this call show that -1 copied the set of type 3 again.
    SetUserCharacterType(7, -1, 0);
    EXPECT_EQ(u.characterType, kFighterKangHyuk);
    EXPECT_EQ(u.bodyAni.AnimationCount(), fp::kMotionCount);
    EXPECT_EQ(u.bodyHeight, 70);
    // Emptied by hand so that a copy made by the next call would show as a count above zero.
    u.alternateAni.Clear();
    SetUserCharacterType(7, -1, 1);
    EXPECT_EQ(u.alternateAni.AnimationCount(), 0);
    EXPECT_EQ(u.characterType, kFighterKangHyuk);

    // alternateOnly keeps the stored type
    SetUserCharacterType(7, 0, 1);
    EXPECT_EQ(u.characterType, kFighterKangHyuk);
    // The row now mixes two types: its stored type is still 3, while the alternate animation comes
    // from type 0.
    EXPECT_EQ(u.alternateAni.AnimationCount(), fp::kMotionCount);
}

TEST_F(LoadedSets, RowsFromOutsideAreChecked) {
    // Rows run from 0 to 410, so -1 and 411 lie just outside. 70000 does not fit in 16 bits and
    // would become 4464 if cut down. The loop compares no values; getting through the calls is the
    // test.
    for (int row : {-1, 411, 70000, -32768}) {
        SetUserCharacterType(row, 2, 0);
        SetUserCharacterType(row, 2, 1);
        SetupUserOnEnter(row, 1);
        ClearUserFlagsOnLeave(row);
        ClearUserThrowFlags(row);
        g_CharacterAssetSets[0].ApplyTo(row);
        g_CharacterAssetSets[0].ApplyAlternate(row, 0);
        g_CharacterAssetSets[0].ApplyCollision(row);
    }
    g_CharacterAssetSets[0].ApplyCollision(402);  // a row, but above the fighters' 0..401
    // With alternateOnly a bad type must be refused as well: 26 is one past the last type, and -5
    // is negative without being the special -1.
    SetUserCharacterType(3, 26, 1);
    SetUserCharacterType(3, -5, 1);
    // a type that names no fighter is not stored
    Row(3).characterType = 4;
    for (int type : {26, -2, 300}) {
        // The check has to come before the type is narrowed to the row's int8_t field, where 300
        // would turn into 44.
        SetUserCharacterType(3, type, 0);
        EXPECT_EQ(Row(3).characterType, kFighterChris) << type;
    }
    g_CharacterAssetSets[0].Load(-1);
    g_CharacterAssetSets[0].Load(26);
}

// Knows two item numbers and answers false for any other, leaving out as it was. The first value
// of each entry is the type whose equipment holds the item in the test below.
bool CostumeLookup(int index, DressInfo& out) {
    if (index == 500) out = {10, 1, 2};  // a body costume for Sarb
    else if (index == 501) out = {24, 1, 0};
    else return false;
    return true;
}

TEST_F(LoadedSets, AlternateBodyFollowsCostumeAndBeastForm) {
    // The fixture has already loaded the sets with the normal switches. Types 10 and 24 are needed
    // here, so the seam is replaced first and the sets are then cleared and loaded again.
    TypeFlags all([](int) { return true; });
    ClearSets();
    InitAllUsers();
    SeamOverride fakeDressInfoOf(g_PlayerSeams.DressInfoOf, &CostumeLookup);
    User& u = Row(9);
    const Ani& beast = g_CharacterAssetSets[10].beastBody;
    const Ani& costume = g_CharacterAssetSets[10].alternate;
    // The probe loop below reads motion 0 at once, so an empty beast set has to end the test here.
    ASSERT_GT(beast.AnimationCount(), 0);
    // tell the three sources apart by a motion whose frame counts differ
    int probe = 0;
    // Stops at the first motion whose frame counts differ: with 8 and 8, then 10 and 12, probe is
    // 1. If no counts differ it ends on the last motion, and the ASSERT_NE below reports that the
    // sources cannot be told apart.
    while (probe + 1 < beast.AnimationCount() &&
           beast.GetMotion(probe)->frames.size() == costume.GetMotion(probe)->frames.size())
        ++probe;
    const int beastFrames = static_cast<int>(beast.GetMotion(probe)->frames.size());
    const int costumeFrames = static_cast<int>(costume.GetMotion(probe)->frames.size());
    ASSERT_NE(beastFrames, costumeFrames);

    u.characterType = 10;
    u.beastForm = 1;
    // No costume is worn yet, so the beast form decides which animation is copied.
    SetUserCharacterType(9, 10, 1);
    EXPECT_EQ(static_cast<int>(u.alternateAni.GetMotion(probe)->frames.size()), beastFrames);

    // Equipment is indexed by type and then by slot. beastForm is still 1, so the costume's frame
    // count below shows that a body costume comes before the beast form.
    u.equipment[10][kEquipSlotBodyColour].SetIndexUnchecked(500);
    SetUserCharacterType(9, 10, 1);
    EXPECT_EQ(static_cast<int>(u.alternateAni.GetMotion(probe)->frames.size()), costumeFrames);

    // type 24 has no costume set: its empty alternate is copied all the same
    u.characterType = 24;
    u.equipment[24][kEquipSlotBodyColour].SetIndexUnchecked(501);
    SetUserCharacterType(9, 24, 1);
    EXPECT_EQ(u.alternateAni.AnimationCount(), 0);
    // Takes the costumes and the beast form off again, so that the row goes back without them.
    u.equipment[10][kEquipSlotBodyColour].Reset();
    u.equipment[24][kEquipSlotBodyColour].Reset();
    u.beastForm = 0;
}

// The boxes copy takes the beast's boxes only for a Sarb in beast form.
TEST_F(LoadedSets, TheBoxesCopyFollowsTheBeastFormOfASarb) {
    // Both box sets get one box of the same kind with different left edges, so the edge read back,
    // -10 or -30, tells which one was copied.
    CharacterAssetSet& set = g_CharacterAssetSets[kFighterSarb];
    set.bodyCollision.Clear();
    set.beastCollision.Clear();
    set.bodyCollision.SetBox(0, CollisionBox{0, -10, -50, 10, 0, 1});
    set.beastCollision.SetBox(0, CollisionBox{0, -30, -90, 30, 0, 1});
    User& u = Row(9);
    struct Case {
        int type;
        uint8_t beast;
        int left;
    };
    // The same set is applied in each case; the row's own type and beast flag make the choice. An
    // upgraded Sarb counts as a Sarb, while a Cro with the flag set still gets the body's boxes.
    for (const Case& c : {Case{kFighterSarb, 0, -10}, Case{kFighterSarb, 1, -30}, Case{kFighterSarbUp01, 1, -30},
                          Case{kFighterCro, 1, -10}}) {
        SCOPED_TRACE(c.type);
        u.characterType = static_cast<int8_t>(c.type);
        u.beastForm = c.beast;
        // Two cases in a row expect -30, so without this a box left from the previous case could
        // pass for a new copy.
        u.bodyCollision.Clear();
        set.ApplyCollision(9);
        EXPECT_EQ(u.bodyCollision.GetLeft(0, 0), c.left);
    }
    u.beastForm = 0;
    ClearSets();
}

TEST_F(LoadedSets, ClearingLeavesTheExtraRows) {
    // 399 and 400 are the two sides of the border: ClearAllUsers resets rows 0 to 399 and leaves
    // 400 to 410 alone.
    for (int i : {0, 399, 400, 410}) {
        Row(i).present = 1;
        Row(i).roomNumber = 5;
        Row(i).characterType = 4;
        Row(i).peerConnectPending = 1;
    }
    ClearAllUsers();
    for (int i : {0, 399}) {
        EXPECT_EQ(Row(i).present, 0);
        EXPECT_EQ(Row(i).roomNumber, -1);
        EXPECT_EQ(Row(i).characterType, kFighterMarshall);
        EXPECT_EQ(Row(i).peerConnectPending, 0);
    }
    for (int i : {400, 410}) {
        EXPECT_EQ(Row(i).present, 1);
        EXPECT_EQ(Row(i).roomNumber, 5);
        EXPECT_EQ(Row(i).characterType, kFighterChris);
    }
}

TEST_F(LoadedSets, EnteringUserIsSetUp) {
    User& u = Row(12);
    u.characterType = 2;
    u.x = 0;
    u.y = 0;
    u.viaRelay = 1;
    u.peerLinkSettled = 1;
    // Both throw slots are active beforehand, but entering clears action22 only. Clearing
    // throwSlots as a whole would fail the action19 check below.
    u.throwSlots.action22.active = 1;
    u.throwSlots.action19[0].active = 1;
    SetupUserOnEnter(12, 0);
    // A position of 0, 0 counts as not placed and gets this starting point.
    EXPECT_EQ(u.x, 1571);
    EXPECT_EQ(u.y, 2047);
    EXPECT_EQ(u.present, 1);
    EXPECT_EQ(u.visible, 1);
    EXPECT_EQ(u.facing, 1);
    EXPECT_EQ(u.typeClass, 4);
    EXPECT_EQ(u.viaRelay, 1);
    EXPECT_EQ(u.peerLinkSettled, 0);
    EXPECT_EQ(u.throwSlots.action22.active, 0);
    EXPECT_EQ(u.throwSlots.action19[0].active, 1);
    EXPECT_EQ(u.bodyAni.AnimationCount(), fp::kMotionCount);
    EXPECT_EQ(u.bodyWidth, 31);

    // One coordinate other than 0 is enough to keep the position, so y stays 0 here instead of
    // becoming 2047.
    u.x = 5;
    u.y = 0;
    SetupUserOnEnter(12, 0);
    EXPECT_EQ(u.x, 5);
    EXPECT_EQ(u.y, 0);
}

TEST(CharacterAssets, MissingCollisionSetOfAnEnabledTypeEndsTheProgram) {
    TempGameDir dir;
    // only Cro and the robot are switched on; Cro's archive lacks its hit boxes
    TypeFlags flags([](int t) { return t == 0 || t == 25; });
    // One motion with a single slot is enough for a body that loads, and it explains the count of
    // 1 expected at the end.
    std::vector<AniRecord> one(1);
    one[0].slots.resize(1);
    one[0].slots[0].spriteFrame = 0;
    std::vector<ArkMember> members = {{"Cro.ani", BuildAniFile("Cro.ani", 21, one)}};
    ASSERT_TRUE(WriteArk(".\\Data\\0\\Cro.ark", members));
    {
        // the text table's own load report is not what this test looks at
        MessageBoxRecorder quiet;
        TextTable::GetInstance();
    }
    MessageBoxRecorder boxes;
    SetQuitFlag(false);
    ClearSets();
    InitAllUsers();
    // Exactly one box: the missing collision set is reported, and nothing else that this folder
    // lacks may add a second.
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].caption, ".\\Data\\0\\Cro.col");
    // The literal is converted because the box receives its text in code page 949.
    EXPECT_EQ(boxes.calls[0].text, plat::Utf8ToCp949("로딩 에러"));
    EXPECT_TRUE(g_bGameExit);
    EXPECT_EQ(g_CharacterAssetSets[0].body.AnimationCount(), 1);
    // The quit flag and the sets are global, so the failure staged here is undone for the tests
    // that follow.
    SetQuitFlag(false);
    ClearSets();
}

}  // namespace
