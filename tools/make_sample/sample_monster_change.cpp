// What monster change, after effects and pets read besides the tables: the
// sample monster forms' bodies and hit boxes, which a changed player loads
// from "Data/Boss/Boss0.ark" (copied from the enemies' own "Boss1.ark"; form
// 58 loads them from its own "Boss99.ark", where its enemy sits), the
// falling bomb's hit boxes "HackExplosion.col" (added to
// "Data/AfterEffectAni.ark"), and the pets' shot hit boxes that start-up
// loads ("Pet13.col", "Pet14.col", "Pet30.col" in "Data/Col0001.ark",
// "MOBILE_TIGER.col" in "Data/Col0002.ark"). Runs after the enemy and effect
// steps and keeps what they put in the shared archives.
#include <string>
#include <vector>

#include "EnemyPlan.h"
#include "SampleMaker.h"
#include "media/ArkArchive.h"
#include "writers/ArkWriter.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

constexpr int kPetSlots = 21;
constexpr int kTigerSlots = 30;
constexpr int kBombSlots = 30;

// The named members of an archive the enemy step wrote.
bool CopyMembers(const char* gamePath, const std::vector<std::string>& names, std::vector<ArkMember>& out) {
    ArkArchive ark;
    if (!ark.Open(gamePath)) return false;
    for (const std::string& name : names) {
        ArkMember m;
        m.name = name;
        if (!ark.Locate(name.c_str(), true) || !ark.ReadCurrent(m.data)) return false;
        out.push_back(std::move(m));
    }
    return ark.Close();
}

// One box of kind 1 on every frame slot of the given animations.
std::vector<uint8_t> Boxes(const std::string& name, int slots, int animations, const ColRecord& box) {
    std::vector<std::vector<ColRecord>> all(static_cast<size_t>(animations), std::vector<ColRecord>(slots, box));
    return BuildColFile(name, slots, all);
}

bool WriteMonsterChangeFiles(const SampleContext&) {
    std::vector<ArkMember> forms;
    std::vector<std::string> names;
    for (const MonsterChangeRecord& change : enemy_plan::MonsterChanges())
        for (const enemy_plan::EnemyLook& look : enemy_plan::kLooks)
            if (look.type == change.base.INDEX && enemy_plan::PackOf(look.type) == enemy_plan::kEnemyPack) {
                names.push_back(std::string(look.file) + ".ani");
                names.push_back(std::string(look.file) + ".col");
            }
    const std::string pack = "Data/Boss/Boss" + std::to_string(enemy_plan::kEnemyPack) + ".ark";
    // the sheet a change into the leaper (form 47) loads besides: its stones
    std::vector<SpriteImage> stones;
    for (int f = 0; f < 3; ++f) {
        paint::Canvas c(20, 20);
        c.FillEllipse(10, 10, 7 - f % 2, 6 + f % 2, paint::Rgb(130, 110, 90));
        c.FillEllipse(8, 8, 2, 2, paint::Rgb(190, 170, 150));
        stones.push_back(c.Image());
    }
    forms.push_back({"BossBacchusMissile.spr", BuildSpriteFile("BossBacchusMissile.spr", stones)});
    if (!CopyMembers(pack.c_str(), names, forms) || !MergeIntoArchive("Data/Boss/Boss0.ark", forms)) return false;

    // the bomb hurts only while its explosion (animation 1) plays
    std::vector<std::vector<ColRecord>> bomb(2);
    bomb[1].assign(kBombSlots, ColRecord{1, -120, -160, 120, 0});
    if (!MergeIntoArchive("Data/AfterEffectAni.ark", {{"HackExplosion.col", BuildColFile("HackExplosion.col", kBombSlots, bomb)}}))
        return false;

    const ColRecord shot{1, -20, -20, 20, 20};
    std::vector<ArkMember> pets;
    for (const auto& [name, motions] : {std::pair{"Pet13.col", 1}, {"Pet14.col", 1}, {"Pet30.col", 3}})
        pets.push_back({name, Boxes(name, kPetSlots, motions, shot)});
    std::vector<ArkMember> mobiles;
    mobiles.push_back({"MOBILE_TIGER.col", Boxes("MOBILE_TIGER.col", kTigerSlots, 20, ColRecord{1, -40, -60, 40, 0})});
    return MergeIntoArchive("Data/Col0001.ark", std::move(pets)) && MergeIntoArchive("Data/Col0002.ark", std::move(mobiles));
}

SampleStep step("monster change and pets", 60, &WriteMonsterChangeFiles);

}  // namespace
