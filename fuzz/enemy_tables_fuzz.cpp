// The enemy, monster-change and enemy-missile table readers over arbitrary
// text. The first byte picks the table (and the enemy table's replace path);
// whatever a reader keeps must go through its writer and come back the same.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TargetBasics.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/MonsterChangeTable.h"
#include "media/TableText.h"
#include "platform/MessageBox.h"
#include "writers/game/EnemyTableWriter.h"

namespace {

// The file holds the two probabilities in single precision (the defaults are
// not exact in it).
bool SameEnemy(const EnemyRecord& a, const EnemyRecord& b) {
    // Copies are narrowed so that one comparison of the bases still covers every other field
    // exactly. A double 0.1 differs from the 0.1 read back from a float, but both narrow to the
    // same float.
    EnemyBase ab = a.base, bb = b.base;
    ab.EXPERIENCE_MAGNIFICATION = static_cast<float>(ab.EXPERIENCE_MAGNIFICATION);
    bb.EXPERIENCE_MAGNIFICATION = static_cast<float>(bb.EXPERIENCE_MAGNIFICATION);
    return a.BOSSNAME == b.BOSSNAME && a.BOSS_SPR == b.BOSS_SPR && a.BOSS_ANI == b.BOSS_ANI &&
           a.BOSS_COL == b.BOSS_COL && ab == bb &&
           static_cast<float>(a.MISS_PROBABILITY) == static_cast<float>(b.MISS_PROBABILITY) &&
           a.dropItems == b.dropItems;
}

// Parses the text, checks and rolls each record kept, then writes the records out and parses them
// into a second table, which must hold equal ones.
void EnemyTables(std::string_view text, bool replace) {
    EnemyTable t;
    t.ParseText(text, replace);
    if (replace) t.ParseText(text, true);  // every record overwritten in place
    std::vector<EnemyRecord> records;
    for (const auto& [type, rec] : t.Records()) {
        // The round trip below looks records up by INDEX, so the table's key has to agree with it.
        Check(rec->base.INDEX == type);
        Check(IsGameFolderName(rec->BOSS_SPR) && IsGameFolderName(rec->BOSS_ANI) && IsGameFolderName(rec->BOSS_COL));
        Check(rec->BOSSNAME.size() <= kEnemyNameWidth && rec->BOSS_SPR.size() <= kEnemyFileNameWidth);
        // A NaN never equals itself, so one kept here would also fail the comparison after the
        // round trip.
        Check(std::isfinite(rec->MISS_PROBABILITY) && std::isfinite(rec->base.dropMoneyChance));
        // The results of the rolls are dropped; they run only to show that no kept record breaks
        // them.
        rec->RollMiss(rec->base.LEVEL, 10, 0, 0);
        rec->RollCritical(rec->base.LEVEL, 10, 0, 0, 0);
        rec->RollEvade(rec->base.LEVEL, 10, 0, 0);
        rec->PickDropItem();
        t.RollDropItem(type);
        t.RollDropMoney(type);
        records.push_back(*rec);
    }
    std::string written;
    // This writer may refuse the records, which ends the input quietly; the other two tables trap
    // when theirs does.
    if (!EnemyTableText(records, written)) return;
    EnemyTable back;
    back.ParseText(written);
    // Equal counts rule out extra records, which the lookups below would not notice.
    Check(back.Count() == records.size());
    for (const EnemyRecord& r : records) {
        const EnemyRecord* b = back.Get(r.base.INDEX);
        Check(b && SameEnemy(*b, r));
    }
}

void MonsterChanges(std::string_view text) {
    MonsterChangeTable t;
    t.ParseText(text);
    std::vector<MonsterChangeRecord> records;
    for (const auto& [id, rec] : t.Records()) records.push_back(*rec);
    std::string written;
    Check(MonsterChangeTableText(records, written));
    MonsterChangeTable back;
    back.ParseText(written);
    Check(back.Count() == records.size());
    // The null test comes first, so a lost record traps in Check instead of being dereferenced.
    for (const MonsterChangeRecord& r : records) Check(back.Get(r.base.INDEX) && back.Get(r.base.INDEX)->base == r.base);
}

// The same round trip as for the monster changes, with the accelerations and gravity first
// required to be finite.
void Missiles(std::string_view text) {
    EnemyMissileTable t;
    t.ParseText(text);
    std::vector<EnemyMissileRecord> records;
    for (const auto& [kind, rec] : t.Records()) {
        const EnemyMissileBase& b = rec->base;
        Check(std::isfinite(b.BOSS_ACC_X) && std::isfinite(b.BOSS_ACC_Y) && std::isfinite(b.BOSS_ACC_X2) &&
              std::isfinite(b.BOSS_ACC_Y2) && std::isfinite(b.BOSS_GRAVITY));
        records.push_back(*rec);
    }
    std::string written;
    Check(EnemyMissileTableText(records, written));
    EnemyMissileTable back;
    back.ParseText(written);
    Check(back.Count() == records.size());
    for (const EnemyMissileRecord& r : records) Check(back.Get(r.base.INDEX) && back.Get(r.base.INDEX)->base == r.base);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        plat::SetMessageBoxHook([](const plat::MessageBoxCall&) { return plat::DefaultAnswer(0); });
        return true;
    }();
    (void)quiet;
    // Without a first byte there is no table to pick, and size - 1 below would wrap round to a
    // huge length.
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // The remainder lets every byte value pick a table: 5 gives 1, the enemy table with replacing,
    // and 7 gives 3, the missiles.
    switch (data[0] % 4) {
        case 0: EnemyTables(text, false); break;
        case 1: EnemyTables(text, true); break;
        case 2: MonsterChanges(text); break;
        default: Missiles(text); break;
    }
    return 0;
}
