// Memory of the player rows and the loaded fighter sets after start-up, run in
// the sample game folder (scripts/bench runs benchmarks there). The figures
// come as counters: the process's peak resident size before and after, and
// their difference beside the size of the rows alone.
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
    state.counters["startup_per_rows"] = rows > 0 ? (after - before) / rows : 0;
}
BENCHMARK(BM_StartUpUsers)->Iterations(1);

// Then every place row entered with one of the enabled fighters: each holds its
// own copies of its type's body, effect and hit boxes.
void BM_AllPlaceRowsEntered(benchmark::State& state) {
    const double before = PeakResidentMiB();
    for (auto _ : state) {
        User* users = GetUsers();
        for (int row = 0; row < kPlaceUserCount; ++row) {
            users[row].characterType = static_cast<int8_t>(row % 6);
            SetupUserOnEnter(row, 0);
        }
    }
    const double after = PeakResidentMiB();
    state.counters["peak_before_MiB"] = before;
    state.counters["peak_after_MiB"] = after;
    state.counters["copies_MiB"] = after - before;
}
BENCHMARK(BM_AllPlaceRowsEntered)->Iterations(1);

}  // namespace
