// Memory of the player rows and the loaded fighter sets after start-up, run in
// the sample game folder (scripts/bench runs benchmarks there). The figures
// come as counters: the process's peak resident size before and after, and
// their difference beside the size of the rows alone. A row's item grids are
// made when first written: items_MiB is what they would cost if every row
// held them, items_made how many rows made them at start-up.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "core/GameData.h"
#include "player/User.h"
#include "player/CharacterAssetSet.h"

namespace {

double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

constexpr int kItemsPerRow =
    kInventoryPages * kInventoryPageSize + kEquipmentSetCount * kEquipmentSlotCount;

int RowsWithItems() {
    int n = 0;
    const User* users = GameData::Instance()->GetUsers();
    for (int row = 0; row < kUserCount; ++row) n += users[row].inventory.IsMade() || users[row].equipment.IsMade();
    return n;
}

void BM_StartUpUsers(benchmark::State& state) {
    const double before = PeakResidentMiB();
    for (auto _ : state) {
        static const bool done = [] {
            InitBodySizeTable();
            GameData::Instance();
            InitAllUsers();
            return true;
        }();
        benchmark::DoNotOptimize(done);
    }
    const double after = PeakResidentMiB();
    const double rows = sizeof(User) * double(kUserCount) / (1024.0 * 1024.0);
    state.counters["peak_before_MiB"] = before;
    state.counters["peak_after_MiB"] = after;
    state.counters["startup_MiB"] = after - before;
    state.counters["rows_MiB"] = rows;
    state.counters["items_MiB"] = kItemsPerRow * sizeof(Item) * double(kUserCount) / (1024.0 * 1024.0);
    state.counters["items_made"] = RowsWithItems();
    state.counters["startup_per_rows"] = rows > 0 ? (after - before) / rows : 0;
}
BENCHMARK(BM_StartUpUsers)->Iterations(1);

// Then every place row entered with one of the enabled fighters: each holds its
// own copies of its type's body, effect and hit boxes.
void BM_AllPlaceRowsEntered(benchmark::State& state) {
    const double before = PeakResidentMiB();
    for (auto _ : state) {
        User* users = GameData::Instance()->GetUsers();
        for (int row = 0; row < kPlaceUserCount; ++row) {
            users[row].characterType = static_cast<int8_t>(row % 6);
            SetupUserOnEnter(row, 0);
        }
    }
    const double after = PeakResidentMiB();
    state.counters["peak_before_MiB"] = before;
    state.counters["peak_after_MiB"] = after;
    state.counters["copies_MiB"] = after - before;
    state.counters["items_made"] = RowsWithItems();
}
BENCHMARK(BM_AllPlaceRowsEntered)->Iterations(1);

// Then every place row given an item and a piece of equipment: the cost of rows in use.
void BM_AllPlaceRowsHoldingItems(benchmark::State& state) {
    const double before = PeakResidentMiB();
    for (auto _ : state) {
        User* users = GameData::Instance()->GetUsers();
        for (int row = 0; row < kPlaceUserCount; ++row) {
            users[row].inventory[0][0].SetIndexUnchecked(1);
            users[row].equipment[0][0].SetIndexUnchecked(1);
        }
    }
    const double after = PeakResidentMiB();
    state.counters["peak_before_MiB"] = before;
    state.counters["peak_after_MiB"] = after;
    state.counters["items_MiB"] = after - before;
    state.counters["items_made"] = RowsWithItems();
}
BENCHMARK(BM_AllPlaceRowsHoldingItems)->Iterations(1);

}  // namespace
