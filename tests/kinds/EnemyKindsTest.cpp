// The table of enemy kinds of docs/kinds.md against the sample folder: each row's
// enemies, bosses, missiles and traps are read back through the game's own
// readers (the enemy and missile tables, the zone table, the arcade
// dungeon's placements, the animation and hit-box files in their archives)
// and must do what the row says where it says.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "../../tools/make_sample/BossPlan.h"
#include "../enemies/SampleStageFixture.h"
#include "FieldPlacement.h"
#include "enemies/BoobyTraps.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileDraw.h"
#include "enemies/MissileManager.h"
#include "media/Ani.h"
#include "media/ArkArchive.h"
#include "media/CollisionSet.h"
#include "media/Sprite.h"
#include "servers/Dungeon.h"
#include "support/DocTable.h"
#include "support/TempDir.h"
#include "world/ZoneTable.h"

namespace {

using namespace enemy_plan;
using boss_plan::kBossType;
using boss_plan::kWitchType;
using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

// Zone numbers: the keys by which the zone table is asked and under which Sample::placed keeps its
// spawns.
constexpr int kStage1 = 429, kStage2 = 430, kStage3 = 431, kStage4 = 432;
// The floor's y. Since y grows downward, a spawn with a smaller y stands in the air: 638 is
// already above it.
constexpr int kFloor = 639;

// A stage of the sample played in memory with the game's own steps (the
// enemies' fixture), for a row a player meets only in play.
class StageRun : public SampleStageTest {
public:
    // gtest calls SetUp and TearDown only around tests it runs itself. This fixture is created by
    // hand inside a check, so its constructor and destructor have to make those calls.
    StageRun() { SetUp(); }
    ~StageRun() override { TearDown(); }
    // Never run; the class only needs a body here so that an object of it can be created directly.
    void TestBody() override {}
    void Enter(int zone) { EnterStage(zone); }

    // What a guard does to a missile of the kind: thrown by one of the
    // stage's enemies straight at the fighter, who guards facing it. The HP
    // the fighter lost to it, and whether it flies on.
    struct Met {
        // Stays 0 when the missile never reached the fighter, which the guard check treats as a
        // failure for each kind.
        int lost = 0;
        bool fliesOn = false;
    };
    // Puts the fighter and the missile manager back to the same state on each call, so several
    // kinds can be tried one after another in one stage. Enter has to come first, because the
    // missile is thrown in the name of a live enemy of the stage.
    Met Guarded(int kind) {
        // kHp is more than three times kPower, so a blow that costs the full 300 still leaves the
        // fighter 700 HP. The 30 steps of 20 on the clock end the wait after 600 when nothing
        // hits.
        constexpr int kHp = 1000, kPower = 300, kSteps = 30;
        User& me = Row(0);
        me.x = 300;
        me.y = kFeetY;
        me.facing = 2;
        me.guarding = 1;
        me.hp = kHp;
        // The hit by the previous missile may have left a reaction or a lock behind; clearing them
        // keeps one kind's result from leaking into the next.
        me.hitReaction = 0;
        game_.hitLock = game_.downGuard = 0;
        // Missiles left from an earlier call could also hit the fighter, or be counted below when
        // they are of the same kind.
        GetEnemyMissileManager().Clear();
        // The owner is the first live slot, counted from 0.
        int owner = 0;
        while (owner < kEnemySlots && !g_Enemies[size_t(owner)]->live) ++owner;
        // Starts at the fighter's own x and 20 above the feet, so that it meets the body almost at
        // once.
        GetEnemyMissileManager().SpawnEnemyMissile(me.x, me.y - 20, 1, kind, kPower, 0, owner, 0);
        // Stops at the first loss of HP, so the result is the cost of a single hit and not the sum
        // of several.
        for (int i = 0; i < kSteps && me.hp == kHp; ++i) {
            GetEnemyMissileManager().UpdateAll();
            clock_.Advance(20);
        }
        Met met;
        // Read before the extra update below, so that whatever that update does cannot change the
        // count.
        met.lost = kHp - me.hp;
        // The step after the hit shows the missile's fate. One that is still listed with a
        // lifetime above 1 flies on; one that is gone or down to its last tick has ended.
        GetEnemyMissileManager().UpdateAll();
        for (const EnemyMissile* m : MissilesOf(kind)) met.fliesOn = met.fliesOn || m->GetLifetime() > 1;
        me.guarding = 0;
        return met;
    }
};

// The sample folder as the game reads it, loaded once for all rows.
class Sample {
public:
    // Gives up with false at the first table or placement that cannot be read. The zone table has
    // to be loaded before the loop, which takes the name of each placement file from it. The paths
    // are relative, so the game folder must already be the current one.
    bool Load() {
        if (enemies.Load(kEnemyInfoFile) != 0 || missiles.Load(kEnemyMissileFile) != 0 || zones.Load(kZoneTableFile) != 0)
            return false;
        // The zones whose placements the rows ask about: the four stages, the boss halls and the
        // den. A zone that a new row needs in Placed or PlacedIn must be added here, or it will
        // look empty.
        std::vector<int> stages = {kStage1, kStage2, kStage3, kStage4};
        stages.insert(stages.end(), std::begin(boss_plan::kHalls), std::end(boss_plan::kHalls));
        stages.push_back(kDenZone);
        for (int zone : stages) {
            const ZoneRecord* z = zones.Get(zone);
            std::vector<uint8_t> bytes;
            if (!z || !LoadMemberOrFile(("Data\\" + z->ZONE_DATFILE).c_str(), z->ZONE_DATFILE.c_str(), kDataFolder,
                                        kZoneDataArchive, bytes))
                return false;
            std::array<EnemySpawn, kPlacementSpawnCount> spawns{};
            // Type -1 marks a free slot. Left at zero, a slot the file does not fill would read as
            // an enemy of type 0, and the count of placed slots in the boss halls would be wrong.
            for (EnemySpawn& s : spawns) s.type = -1;
            if (ParseEnemySpawnFile(bytes, z->ZONE_DATFILE.c_str(), spawns) != PlacementRead::kRead) return false;
            placed[zone] = spawns;
        }
        return true;
    }

    // Where the type stands in the arcade dungeon: (zone, its spawn record).
    std::vector<std::pair<int, EnemySpawn>> Placed(int type) const {
        // One pair for each spawn, so a type that stands three times in a zone gives three pairs
        // with the same zone. The map keeps the zones in ascending order.
        std::vector<std::pair<int, EnemySpawn>> out;
        for (const auto& [zone, spawns] : placed)
            for (const EnemySpawn& s : spawns)
                if (s.type == type) out.push_back({zone, s});
        return out;
    }
    // Placed in the zone, as its king or not when `king` says which.
    bool PlacedIn(int type, int zone, std::optional<bool> king = std::nullopt) const {
        // Without `king` a spawn of either sort will do. With it, the record's number is turned
        // into a bool before the comparison, so a nonzero mark counts as king whatever its value.
        for (const auto& [z, s] : Placed(type))
            if (z == zone && (!king || (s.king != 0) == *king)) return true;
        return false;
    }

    // The type's animation set and hit boxes out of its archive.
    const Ani* Animation(int type) {
        // Loaded on the first request and kept. The map owns the set, so the pointer stays good as
        // long as the Sample lives. A failed load leaves the entry null, and the next call tries
        // again.
        auto& a = anis[type];
        if (!a) a = Member<Ani>(type, [](const EnemyRecord& r) { return r.BOSS_ANI; });
        return a.get();
    }
    // Kept the same way as the animation sets, and read from the same archive, but under the
    // member name in BOSS_COL.
    const CollisionSet* Boxes(int type) {
        auto& b = boxes[type];
        if (!b) b = Member<CollisionSet>(type, [](const EnemyRecord& r) { return r.BOSS_COL; });
        return b.get();
    }
    // A missile template of the missile manager.
    const Ani* Template(int index) {
        // The index goes straight into the file table, so the caller has to keep it from 0 to
        // kMissileTemplateCount - 1, as MissileOf does.
        auto& t = templates[index];
        if (t) return t.get();
        const MissileTemplateFile& f = kMissileTemplateFiles[index];
        if (!f.name) return nullptr;  // the empty template
        std::vector<uint8_t> bytes;
        auto ani = std::make_unique<Ani>();
        const std::string path = std::string(f.folder) + f.name;
        // The entry is filled only when the bytes were found and also parsed, so a broken file
        // gives null just as a missing one does.
        if (LoadMemberOrFile(path.c_str(), f.name, f.folder, f.archive, bytes) &&
            ani->LoadFromMemory(path.c_str(), f.name, f.slotsPerMotion, bytes))
            t = std::move(ani);
        return t.get();
    }

    EnemyTable enemies;
    EnemyMissileTable missiles;
    ZoneTable zones;
    // The spawn slots of each zone that Load has read. Other zones have no entry, and at() throws
    // for them.
    std::map<int, std::array<EnemySpawn, kPlacementSpawnCount>> placed;

private:
    // Reads one file of an enemy type: T is what to parse it into, and `name` picks the member
    // name out of the type's record. The archive follows from PACK_INDEX, so 3 means Boss3.ark. An
    // unknown type, an unreadable member and a failed parse all give null.
    template <class T, class Name>
    std::unique_ptr<T> Member(int type, Name name) {
        const EnemyRecord* r = enemies.Get(type);
        if (!r) return nullptr;
        const std::string member = name(*r), archive = "Boss" + std::to_string(r->base.PACK_INDEX) + ".ark";
        const std::string path = ".\\Data\\Boss\\" + member;
        std::vector<uint8_t> bytes;
        auto out = std::make_unique<T>();
        if (!LoadMemberOrFile(path.c_str(), member.c_str(), ".\\Data\\Boss\\", archive.c_str(), bytes) ||
            !out->LoadFromMemory(path.c_str(), member.c_str(), EnemyAnimationSlots(type), bytes))
            return nullptr;
        return out;
    }

    // `anis` goes by enemy type and `templates` by template index. They are separate maps because
    // the same number can occur in both.
    std::map<int, std::unique_ptr<Ani>> anis, templates;
    std::map<int, std::unique_ptr<CollisionSet>> boxes;
};

// ---- what the rows ask

AssertionResult Fail(const std::string& what) { return AssertionFailure() << what; }

// The last frame of the type's sequence, -1 when it has none.
int LastFrame(Sample& s, int type, int sequence) {
    // A missing set, a missing sequence and a sequence without frames all give -1. Callers lean on
    // that: a loop from 0 up to -1 does not run, and no frame number from 0 up is reached.
    const Ani* a = s.Animation(type);
    const AniMotion* m = a ? a->GetMotion(sequence) : nullptr;
    return m && !m->frames.empty() ? m->lastFrame : -1;
}

// The sequence holds frame f for at least `ticks` ticks.
bool HoldsFrame(Sample& s, int type, int sequence, int f, int ticks = 0) {
    // A delay of n counts as n + 1 ticks. The bomb giant's check asks for 5 ticks on frame 10, so
    // a delay of 4 is enough and 3 is not. With the default of 0 ticks, it is enough that the
    // frame exists within the sequence.
    const Ani* a = s.Animation(type);
    const AniFrame* frame = a ? a->FindFrame(sequence, f) : nullptr;
    return frame && LastFrame(s, type, sequence) >= f && frame->delay + 1 >= ticks;
}

// True as soon as one frame of the sequence has a hit box of kind 1 or higher. A type without hit
// boxes or without the sequence strikes nothing, so callers need no null check first.
bool Strikes(Sample& s, int type, int sequence) {
    const CollisionSet* boxes = s.Boxes(type);
    for (int f = 0; boxes && f <= LastFrame(s, type, sequence); ++f)
        if (boxes->GetKind(sequence, f) >= 1) return true;
    return false;
}

// Null for a type the table does not have. The pointer leads into the Sample's own table and must
// not outlive it.
const EnemyBase* Base(Sample& s, int type) {
    const EnemyRecord* r = s.enemies.Get(type);
    return r ? &r->base : nullptr;
}

// An ordinary enemy placed in the zone, whose ranged missile (when `kind` is
// not -1) is that kind, in the table, thrown on a frame its sequence reaches.
AssertionResult OrdinaryIn(Sample& s, int type, int zone, int kind = -1, int sequence = 4) {
    // Boss types are refused here, so a check on a boss has to test its missile itself. With the
    // default kind of -1 only the type and its place are checked.
    const EnemyBase* b = Base(s, type);
    if (!b || IsBossType(type)) return Fail("no ordinary enemy " + std::to_string(type));
    if (!s.PlacedIn(type, zone)) return Fail(std::to_string(type) + " is not placed in " + std::to_string(zone));
    if (kind == -1) return AssertionSuccess();
    // Only the missile's record is looked up here; its sheet and motion are the business of
    // MissileOf.
    if (b->RANGE_ATTACK_TYPE != kind || !s.missiles.Get(kind)) return Fail(std::to_string(type) + " throws no " + std::to_string(kind));
    // RANGE_ATTACK_MOTION is used as a frame number: if it is 5, the sequence must reach frame 5
    // or the throw would never come. The same field serves sequence 4 and, for a second ranged
    // attack, sequence 5.
    if (!HoldsFrame(s, type, sequence, b->RANGE_ATTACK_MOTION))
        return Fail(std::to_string(type) + "'s sequence " + std::to_string(sequence) + " never throws");
    return AssertionSuccess();
}

// A missile of the table drawn from a sheet the missile manager loads, its
// motion in its template at least `frames` frames long.
AssertionResult MissileOf(Sample& s, int kind, int frames = 1) {
    // Follows the record's three indexes in turn: the sheet, the template, and the motion within
    // that template. A wrong one fails with the missile's kind in the message.
    const EnemyMissileRecord* m = s.missiles.Get(kind);
    if (!m) return Fail("no missile " + std::to_string(kind));
    const EnemyMissileBase& b = m->base;
    bool sheet = false;
    // The index must be that of an entry in the list of sheets, not a position in the list.
    for (const MissileSheetFile& f : kMissileSheetFiles) sheet = sheet || f.index == b.SPRITE_INDEX;
    if (!sheet) return Fail("missile " + std::to_string(kind) + " draws from no loaded sheet");
    // The range is tested before Template is called, which does not test it.
    const Ani* t = b.ANI_INDEX >= 0 && b.ANI_INDEX < kMissileTemplateCount ? s.Template(b.ANI_INDEX) : nullptr;
    const AniMotion* motion = t ? t->GetMotion(b.PLAYANI_INDEX) : nullptr;
    // Frames count from 0, so a motion whose last frame is 15 is 16 frames long. To ask that frame
    // 5 exists, a row passes 6.
    if (!motion || motion->lastFrame + 1 < frames)
        return Fail("missile " + std::to_string(kind) + "'s motion is shorter than " + std::to_string(frames));
    return AssertionSuccess();
}

// The list is built before this runs, so each check in it is carried out even when an earlier one
// failed, and each must cope alone with missing data. Only the first failure in list order is
// reported.
AssertionResult All(std::initializer_list<AssertionResult> results) {
    for (const AssertionResult& r : results)
        if (!r) return r;
    return AssertionSuccess();
}

// Slots count from 1: slot k is ATTACK[k - 1] and plays sequence k + 2, so slot 1 plays sequence 3
// and slot 5 plays sequence 7. The slot must be enabled and its sequence at least two frames long.
// Slots left out of the list are not looked at.
AssertionResult BossSlots(Sample& s, int type, std::initializer_list<int> slots) {
    const EnemyBase* b = Base(s, type);
    if (!b || !IsBossType(type)) return Fail("no boss " + std::to_string(type));
    for (int k : slots)
        if (!b->ATTACK[k - 1].ENABLE || LastFrame(s, type, k + 2) < 1)
            return Fail(std::to_string(type) + " has no attack slot " + std::to_string(k));
    return AssertionSuccess();
}

using Check = std::function<AssertionResult(Sample&)>;

// One check for each row, keyed by the row's first cell letter for letter, so rewording a row in
// the page means changing its key here. The map is built on the first call and then shared. The
// checks take the Sample as non-const because asking for an animation may load it.
const std::map<std::string, Check>& Checks() {
    static const std::map<std::string, Check> checks = {
        {"Enemy with a near attack",
         [](Sample& s) {
             // OrdinaryIn comes first in the condition because it proves that the type has a
             // record; only then may Base be followed without a null check. The near attack is
             // sequence 3.
             for (int type : {kSlime, kGoblin})
                 if (!OrdinaryIn(s, type, kStage1) || !Base(s, type)->ENABLE_NEAR_ATTACK || !Strikes(s, type, 3))
                     return Fail(std::to_string(type) + " strikes nothing up close");
             return AssertionSuccess();
         }},
        {"Enemy with a ranged attack",
         [](Sample& s) {
             for (auto [type, zone, kind] : {std::tuple{kSpearGoblin, kStage2, kSpear}, std::tuple{kBat, kStage1, kSpit},
                                             std::tuple{kShaman, kStage2, kCurseFlask}}) {
                 // The flag needs a test of its own, since OrdinaryIn looks at the missile and its
                 // frame but not at whether the attack is switched on.
                 if (!Base(s, type) || !Base(s, type)->ENABLE_RANGE_ATTACK) return Fail("no ranged attack of " + std::to_string(type));
                 if (AssertionResult r = OrdinaryIn(s, type, zone, kind); !r) return r;
             }
             return AssertionSuccess();
         }},
        {"Enemy with a second ranged attack",
         [](Sample& s) {
             const EnemyBase* b = Base(s, kGolem);
             if (!b || !b->ENABLE_RANGE_ATTACK2) return Fail("the golem has no second ranged attack");
             // Passes 5 because the second ranged attack plays sequence 5, while the default of 4
             // is the first one.
             return OrdinaryIn(s, kGolem, kStage2, kBoulder, 5);
         }},
        {"Enemy with special attacks",
         [](Sample& s) {
             // The two special attacks play sequences 6 and 7, and each has to carry a hit box on
             // at least one frame.
             const EnemyBase* b = Base(s, kGolem);
             if (!b || !b->ENABLE_ETC_ATTACK || !b->ENABLE_ETC_ATTACK2) return Fail("the golem has no special attacks");
             if (!Strikes(s, kGolem, 6) || !Strikes(s, kGolem, 7)) return Fail("the golem's special attacks strike nothing");
             return OrdinaryIn(s, kGolem, kStage2);
         }},
        {"Enemy type with an attack rule of its own",
         [](Sample& s) {
             // type 44's second special attack moves it on frames 3..8
             const EnemyBase* b = Base(s, kChief);
             // Frame 8 is the last one the rule uses, so a sequence that reaches it is long enough
             // for the whole charge.
             if (!b || !b->ENABLE_ETC_ATTACK || !HoldsFrame(s, kChief, 6, 8) || !Strikes(s, kChief, 6))
                 return Fail("the chief has no charge");
             return OrdinaryIn(s, kChief, kStage3);
         }},
        {"Ordinary types with attack rules of their own",
         [](Sample& s) {
             // each type in the den, its attacks as long as the frames of its rule
             struct Rule {
                 // `missile` is the type's ranged missile, tested on sequence 4 by OrdinaryIn's
                 // default. `sequence` and `frame` are a separate demand: the sequence must reach
                 // that frame.
                 int type, missile, sequence, frame;
             };
             for (const Rule& r : {Rule{kGrenadier, kPebble, 5, 13}, Rule{kArcher, kArrow, 5, 7},
                                   Rule{kLeaper, kDenRock, 5, 9}, Rule{kRaider, kDart, 5, 19},
                                   Rule{kConjurer, kNet, 4, 9}, Rule{kRainmaker, kIceFlask, 5, 9}}) {
                 if (AssertionResult placed = OrdinaryIn(s, r.type, kDenZone, r.missile); !placed) return placed;
                 if (!HoldsFrame(s, r.type, r.sequence, r.frame))
                     return Fail(std::to_string(r.type) + "'s sequence " + std::to_string(r.sequence) + " ends before frame " +
                                 std::to_string(r.frame));
             }
             // Demands that do not fit the one sequence and frame of a Rule: a second sequence for
             // the grenadier, and hit boxes for the leaper and the raider.
             if (!HoldsFrame(s, kGrenadier, 6, 10) || !Strikes(s, kLeaper, 3) || !Strikes(s, kRaider, 5))
                 return Fail("the grenadier's bomb, the leaper's rush or the raider's run is missing");
             // Kinds that no Rule above names, so nothing has looked them up yet. The kinds the
             // rules do name get their sheet and motion checked in the row on meeting the floor.
             for (int kind : {kVolley, kDrop, kBlast, kKnife, kDenBomb, kBigDrop, kStone1, kStone2, kStone3, kStone4,
                              kConjurerBolt, kDizzyStars})
                 if (AssertionResult m = MissileOf(s, kind); !m) return m;
             return AssertionSuccess();
         }},
        {"Missile that meets the floor by a rule of its kind",
         [](Sample& s) {
             // the frames the landings show: 1, 3 or 5
             return All({MissileOf(s, kPebble), MissileOf(s, kArrow), MissileOf(s, kDenRock, 2), MissileOf(s, kDart, 2),
                         MissileOf(s, kVolley, 2), MissileOf(s, kDrop, 6), MissileOf(s, kBigDrop, 6),
                         MissileOf(s, kNet, 4), MissileOf(s, kStone1, 2), MissileOf(s, kStone2, 2),
                         MissileOf(s, kStone3, 2), MissileOf(s, kStone4, 2), MissileOf(s, kIceFlask, 4)});
         }},
        {"King of an ordinary type, and its rage",
         [](Sample& s) {
             // The row has two halves: the rage is read from the type's record, the king from the
             // mark on its spawn in stage 3.
             const EnemyBase* b = Base(s, kChief);
             if (!b || b->DAMAGE_TYPE != 1) return Fail("the chief never rages");
             return s.PlacedIn(kChief, kStage3, true) ? AssertionSuccess() : Fail("the chief is no king of stage 3");
         }},
        {"Enemy that never falls",
         [](Sample& s) {
             const EnemyBase* b = Base(s, kBat);
             if (!b || !b->ENABLE_NOHAGANG) return Fail("the bat falls");
             for (int zone : {kStage1}) {
                 bool inAir = false;
                 // One spawn above the floor is enough; others of the same type may stand on it.
                 for (const auto& [z, spawn] : s.Placed(kBat)) inAir = inAir || (z == zone && spawn.y < kFloor);
                 if (!inAir) return Fail("no bat in the air of " + std::to_string(zone));
             }
             return AssertionSuccess();
         }},
        {"Boss that is a king",
         [](Sample& s) {
             // The place is checked first, so a giant that is missing or unmarked is reported as
             // that and not as a missing attack.
             return s.PlacedIn(kBossType, kStage4, true) ? BossSlots(s, kBossType, {1, 2, 3})
                                                         : Fail("the giant is no king of stage 4");
         }},
        {"Boss that is not a king",
         [](Sample& s) {
             // Chasing is judged from the record: it must see, have a walking speed, and not be
             // barred from moving.
             const EnemyBase* b = Base(s, kWitchType);
             if (!b || b->SIGHT <= 0 || b->WALKSPEED <= 0 || b->ENABLE_NOMOVE) return Fail("the witch does not chase");
             // Passing false matters: a witch placed only as a king would not satisfy this row.
             return s.PlacedIn(kWitchType, kStage3, false) ? AssertionSuccess() : Fail("the witch is not in stage 3");
         }},
        {"Boss attacks of slots 1 to 3",
         [](Sample& s) {
             // the witch's rain falls through frame 20 of its sequence for 200 ticks
             return All({BossSlots(s, kBossType, {1, 2, 3}), BossSlots(s, kWitchType, {1, 2, 3}),
                         HoldsFrame(s, kWitchType, 3, 20, 200) ? AssertionSuccess() : Fail("the rain is cut short"),
                         HoldsFrame(s, kWitchType, 4, 8) ? AssertionSuccess() : Fail("no ice shard"),
                         MissileOf(s, kRain, 2), MissileOf(s, kIceShard)});
         }},
        {"Boss attacks of slots 4 and 5",
         [](Sample& s) {
             // the frost falls at frame 6; each orb pass ends on frame 5
             return All({BossSlots(s, kWitchType, {4, 5}),
                         HoldsFrame(s, kWitchType, 6, 6) && HoldsFrame(s, kWitchType, 7, 5, 4)
                             ? AssertionSuccess()
                             : Fail("the frost or the orbs never come"),
                         MissileOf(s, kFrostFloor), MissileOf(s, kCrystalOrb, 15)});
         }},
        {"Boss attacks of slots 4 and 5 without a routine of their own",
         [](Sample& s) {
             // Slots 4 and 5 play sequences 6 and 7. The giant's are judged by their hit boxes,
             // where the witch's in the row above are judged by their frames and missiles.
             return All({BossSlots(s, kBossType, {4, 5}),
                         Strikes(s, kBossType, 6) && Strikes(s, kBossType, 7) ? AssertionSuccess()
                                                                              : Fail("the giant's swing or stomp strikes nothing")});
         }},
        {"Boss's ranged missile in slot 2",
         [](Sample& s) {
             // Slot 2 plays sequence 4, the same one an ordinary enemy throws from. OrdinaryIn
             // turns boss types away, so its missile and frame tests are repeated here.
             for (auto [type, kind] : {std::pair{kBossType, kRock}, std::pair{kWitchType, kWisp}}) {
                 const EnemyBase* b = Base(s, type);
                 if (!b || b->RANGE_ATTACK_TYPE != kind || !HoldsFrame(s, type, 4, b->RANGE_ATTACK_MOTION))
                     return Fail(std::to_string(type) + " throws no " + std::to_string(kind) + " in slot 2");
                 if (AssertionResult r = MissileOf(s, kind); !r) return r;
             }
             return AssertionSuccess();
         }},
        {"Boss barrage after its attack",
         [](Sample& s) {
             // the smashing giant's columns start as its swings leave frame 11, the
             // spirit giant's feet as its stomp reaches frame 10
             using boss_plan::kSmashType, boss_plan::kSpiritType;
             // Each slot is paired with its own sequence by k + 2: slot 3 of the witch and of the
             // spirit giant is sequence 5, slot 2 of the smashing giant is sequence 4. A changed
             // slot needs its sequence changed with it.
             return All({BossSlots(s, kWitchType, {3}),
                         HoldsFrame(s, kWitchType, 5, 20) ? AssertionSuccess() : Fail("the sweep never starts"),
                         MissileOf(s, kSweepingRain, 2), BossSlots(s, kSmashType, {2}),
                         HoldsFrame(s, kSmashType, 4, 11) ? AssertionSuccess() : Fail("no columns fall"),
                         BossSlots(s, kSpiritType, {3}),
                         HoldsFrame(s, kSpiritType, 5, 10) ? AssertionSuccess() : Fail("no feet fall"),
                         MissileOf(s, boss_plan::kColumn), MissileOf(s, boss_plan::kFallingFoot)});
         }},
        {"Boss ultimate",
         [](Sample& s) {
             // the storm leaves on frame 60 of sequence 16, its blow falls on its own frame 75
             return All({BossSlots(s, kWitchType, {5}),
                         HoldsFrame(s, kWitchType, 16, 60) ? AssertionSuccess() : Fail("the storm never leaves"),
                         MissileOf(s, kCrystalOrb, 15), MissileOf(s, kStorm, 76)});
         }},
        {"Boss attack routines of the boss halls",
         [](Sample& s) {
             // each attack's routine is played by the game in tests/enemies/SampleBossRoutinesTest.cpp
             using namespace boss_plan;
             // The king mark has to agree with the plan in both directions, so a hall boss wrongly
             // marked as king fails as well.
             for (const HallBoss& g : kHallBosses)
                 if (!s.PlacedIn(g.type, g.zone, g.king))
                     return Fail(std::to_string(g.type) + " is not in " + std::to_string(g.zone));
             // the servers bring in a hall's placed slots, 0 up, and no others
             for (int zone : kHalls) {
                 // at() cannot miss here, because Load has read the placement of each hall.
                 const auto& spawns = s.placed.at(zone);
                 // The two sides must agree for each slot. With 3 slots brought in, slots 0 to 2
                 // must be filled and those from 3 up free, so both a gap and an extra spawn fail.
                 for (int n = 0; n < kPlacementSpawnCount; ++n)
                     if ((spawns[size_t(n)].type != -1) != (n < wire::BossHallSlots(zone)))
                         return Fail("the servers bring in other slots of " + std::to_string(zone) + " than it places");
             }
             // Only the listed slots are claimed; whether the spiked giant's slot 1 is enabled,
             // for example, is not tested. The missile numbers are lengths, so 7 for the quake
             // ring means that frame 6 must exist.
             return All({BossSlots(s, kBoundType, {1, 2, 3, 4}), BossSlots(s, kCannonType, {1, 2, 3, 4}),
                         BossSlots(s, kSpikeType, {2, 3, 4}), BossSlots(s, kEarthType, {1, 2, 3, 4, 5}),
                         BossSlots(s, kWhirlType, {1, 2, 3, 4}), BossSlots(s, kSoarType, {2, 3, 4, 5}),
                         BossSlots(s, kBarrierType, {3, 4}), BossSlots(s, kSmashType, {2, 4, 5}),
                         BossSlots(s, kRushType, {1, 2, 3}), BossSlots(s, kPillarType, {2, 3, 4}),
                         BossSlots(s, kGrabType, {2, 3}), BossSlots(s, kSpiritType, {3, 5}), BossSlots(s, kDoomType, {1}),
                         MissileOf(s, kHealer, 41),
                         MissileOf(s, kQuakeRing, 7), MissileOf(s, kCannonBall, 13), MissileOf(s, kSnare, 27),
                         MissileOf(s, kSpike, 9), MissileOf(s, kBoomerang)});
         }},
        {"Boss attacks the trap giants add",
         [](Sample& s) {
             using namespace boss_plan;
             // The shock ring's 11 is again a length, which makes frame 10 the last one needed.
             return All({BossSlots(s, kDizzyType, {3, 4}), BossSlots(s, kThunderType, {4}),
                         BossSlots(s, kHunterType, {2}), BossSlots(s, kBomberType, {3}), MissileOf(s, kShockRing, 11),
                         MissileOf(s, kColumn), MissileOf(s, kThunderCloak)});
         }},
        {"Missile that flies on", [](Sample& s) { return All({MissileOf(s, kSpear), MissileOf(s, kSpit)}); }},
        {"Rolling missile", [](Sample& s) { return MissileOf(s, kBoulder); }},
        {"Bouncing missile",
         [](Sample& s) {
             // the bouncer's passes end at frame 2, then it fades to its end
             return MissileOf(s, kWisp, 4);
         }},
        {"Missile that lands and stays", [](Sample& s) { return MissileOf(s, kRock, 2); }},
        {"Missile that lands or hits and ends",
         [](Sample& s) {
             // the flask lands from its frame 1 into its splash at frame 2
             return All({MissileOf(s, kCurseFlask, 3), MissileOf(s, kRain, 2), MissileOf(s, kSweepingRain, 2),
                         MissileOf(s, kIceShard)});
         }},
        {"Missile with a course of its own",
         [](Sample& s) { return All({MissileOf(s, kFrostFloor), MissileOf(s, kCrystalOrb, 15), MissileOf(s, kStorm, 76)}); }},
        {"Missile a player can break",
         [](Sample& s) {
             // breakable at frame 7, ending at 14, shattering from 15; the
             // bomb giant's walking bombs, breakable while they walk
             return All({MissileOf(s, kCrystalOrb, 16), MissileOf(s, kBomb, 28)});
         }},
        {"Missile no guard stops",
         [](Sample&) {
             // a guard that holds costs 100 HP; one that cannot hold lets the whole blow through
             constexpr int kGuardCost = 100;
             // This row cannot be read from the files, so it is played out in a stage of its own
             // and leaves the Sample unused.
             StageRun stage;
             stage.Enter(kStage4);
             // The second number is what the guard should do: 0 means it cannot hold, 1 that it
             // holds and the missile ends, 2 that it holds and the missile flies on.
             for (auto [kind, guard] : {std::pair{kBoulder, 0}, std::pair{kSpear, 1}, std::pair{kRock, 1},
                                        std::pair{kCurseFlask, 1}, std::pair{kRain, 1}, std::pair{kSpit, 2},
                                        std::pair{kWisp, 2}, std::pair{kIceShard, 2}}) {
                 const StageRun::Met met = stage.Guarded(kind);
                 // For 0 only the HP counts, and whether the missile flies on is ignored. A
                 // missile that missed has cost 0 HP and fails in all three cases, so a miss
                 // cannot pass as a guard that held.
                 const bool right = guard == 0 ? met.lost > kGuardCost
                                               : met.lost == kGuardCost && met.fliesOn == (guard == 2);
                 if (!right)
                     return Fail("missile " + std::to_string(kind) + " against a guard: " + std::to_string(met.lost) +
                                 " HP lost, " + (met.fliesOn ? "flies on" : "ended"));
             }
             return AssertionSuccess();
         }},
        {"Missile that springs a booby trap",
         [](Sample& s) {
             // the stars strike on their frames 6..9
             const EnemyBase* thunder = Base(s, boss_plan::kThunderType);
             // The throw is slot 2, hence sequence 4. The stars need a length of 10 below because
             // frame 9 is the last on which they strike.
             if (!thunder || thunder->RANGE_ATTACK_TYPE != kDizzyStars ||
                 !HoldsFrame(s, boss_plan::kThunderType, 4, thunder->RANGE_ATTACK_MOTION))
                 return Fail("the thunder giant rolls no stars");
             return All({MissileOf(s, kIceShard), MissileOf(s, kCurseFlask), MissileOf(s, kDizzyStars, 10),
                         OrdinaryIn(s, kShaman, kStage2, kCurseFlask), BossSlots(s, kWitchType, {2}),
                         BossSlots(s, boss_plan::kThunderType, {2})});
         }},
        {"Boss attack that lays a booby trap",
         [](Sample& s) {
             // All four must stand there as ordinary spawns; one placed only as a king does not
             // count.
             for (auto [type, zone] : {std::pair{boss_plan::kDizzyType, kStage2}, std::pair{boss_plan::kThunderType, kStage3},
                                       std::pair{boss_plan::kHunterType, kStage4}, std::pair{boss_plan::kBomberType, kStage4}})
                 if (!s.PlacedIn(type, zone, false)) return Fail(std::to_string(type) + " is not in " + std::to_string(zone));
             // the stomp quakes on frame 3 and strikes; the hammer strikes; the
             // mark falls on frame 24, the blows on 35 and 45; the bombs drop
             // on frame 10, which a pass leaves at tick 4
             return All({BossSlots(s, boss_plan::kDizzyType, {2}), BossSlots(s, boss_plan::kThunderType, {3}),
                         BossSlots(s, boss_plan::kHunterType, {3}), BossSlots(s, boss_plan::kBomberType, {4}),
                         HoldsFrame(s, boss_plan::kDizzyType, 4, 3) && Strikes(s, boss_plan::kDizzyType, 4)
                             ? AssertionSuccess()
                             : Fail("the stomp strikes nothing"),
                         Strikes(s, boss_plan::kThunderType, 5) ? AssertionSuccess() : Fail("the hammer strikes nothing"),
                         HoldsFrame(s, boss_plan::kHunterType, 5, 45) ? AssertionSuccess() : Fail("no second blow"),
                         HoldsFrame(s, boss_plan::kBomberType, 6, 10, 5) ? AssertionSuccess() : Fail("no bombs"),
                         MissileOf(s, kBomb, 28), MissileOf(s, kBlowMark)});
         }},
        {"Booby trap",
         [](Sample&) {
             // the animations of every trap (types 0..8 play templates 0..7) and the trap sheet
             for (int t = 0; t < kTrapTemplateCount; ++t) {
                 // Any one template that cannot be loaded fails the row, with its file name in the
                 // message.
                 const TrapTemplateFile& f = kTrapTemplateFiles[t];
                 const std::string path = std::string(".\\Data\\") + f.name;
                 std::vector<uint8_t> bytes;
                 Ani a;
                 // A file can parse and still hold no animation, so the count is tested as well;
                 // the sheet below gets the same test on its frames.
                 if (!LoadMemberOrFile(path.c_str(), f.name, ".\\Data\\", "Ani0001.ark", bytes) ||
                     !a.LoadFromMemory(path.c_str(), f.name, kTrapSlotsPerMotion, bytes) || a.AnimationCount() == 0)
                     return Fail(std::string("no trap animation ") + f.name);
             }
             std::vector<uint8_t> sheet;
             Sprite traps;
             if (!LoadMemberOrFile(kTrapSheetPath, "BoobyTrap.spr", "", "", sheet) ||
                 !traps.LoadFromMemory(kTrapSheetPath, "BoobyTrap.spr", sheet) || traps.FrameCount() == 0)
                 return Fail("no trap sheet");
             return AssertionSuccess();
         }},
        {"Enemy drop, and a king falling outside the arcade dungeon",
         [](Sample& s) {
             // Both zone fields are tested, so that the drops are looked at in a field and not in
             // a mission zone.
             const ZoneRecord* field = s.zones.Get(field_kinds::kTantaloose);
             if (!field || field->GetBase()->MISSIONZONE || field->GetBase()->MISSION_TYPE == 1)
                 return Fail("Tantaloose is no field outside the arcade dungeon");
             // Works from a placement read here through the zone table, since the zones Load lists
             // for Sample::placed do not name this field.
             return field_kinds::ServersMatchThePlacement(field_kinds::Placement(s.zones, field_kinds::kTantaloose),
                                                          kChief);
         }},
    };
    return checks;
}

// Compares the page and the checks in both directions: each row must have a check that passes, and
// each check must have its row. Neither a new row nor a forgotten check can slip by unnoticed.
TEST(EnemyKinds, EveryRowOfTheTableHoldsAgainstTheSampleFolder) {
    // Has to exist before the Sample loads and stay until the end, because the checks go on
    // loading animations by relative path while the rows are gone through.
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    Sample sample;
    ASSERT_TRUE(sample.Load());
    const auto rows = doc::TableRows("docs/kinds.md", "## Enemies");
    ASSERT_FALSE(rows.empty());
    // Collects the first cells of the rows for the reverse comparison after the loop.
    std::set<std::string> named;
    for (const auto& row : rows) {
        ASSERT_FALSE(row.empty());
        named.insert(row[0]);
        const auto check = Checks().find(row[0]);
        if (check == Checks().end()) {
            // Records the failure and goes on, so that one run names all the rows that lack a
            // check.
            ADD_FAILURE() << "the row \"" << row[0] << "\" has no check";
            continue;
        }
        // Not fatal either: a failed row prints its own reason and the rest are still tried.
        EXPECT_TRUE(check->second(sample)) << row[0];
    }
    // The reverse direction: a check whose row was removed or reworded would otherwise never run,
    // and nothing would tell.
    for (const auto& [kind, check] : Checks()) EXPECT_TRUE(named.count(kind)) << "no row of docs/kinds.md for \"" << kind << "\"";
}

}  // namespace
