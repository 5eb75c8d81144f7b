// Start-up of the registry on the sample game folder (scripts/bench runs
// benchmarks there): word filters, members and every table, beside reading the
// same files' bytes (the reference), measured in the same iterations. The
// counter init_per_read is the ratio of the two times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/MessageBoxRecorder.h"
#include "app/frame/GameDataInit.h"
#include "core/GameData.h"
#include "media/TextTable.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> StartUpFiles(GameData& data) {
    std::vector<std::string> files = {kFilterWordFile};
    for (const GameDataTableLoad& t : GameDataTableLoads(data)) files.push_back(t.path);
    return files;
}

size_t ReadAll(const std::vector<std::string>& files) {
    size_t bytes = 0;
    std::vector<uint8_t> buffer;
    for (const std::string& f : files) {
        buffer.clear();
        if (plat::ReadWholeFile(f, buffer)) bytes += buffer.size();
        benchmark::DoNotOptimize(buffer.data());
    }
    return bytes;
}

void BM_RegistryInit(benchmark::State& state) {
    MessageBoxRecorder boxes;
    TextTable::GetInstance();
    auto data = std::make_unique<GameData>();
    if (InitGameData(*data) != 0) {
        state.SkipWithError("the sample tables do not load: run in the sample game folder");
        return;
    }
    const std::vector<std::string> files = StartUpFiles(*data);
    double initSeconds = 0, readSeconds = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        bytes = ReadAll(files);
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(InitGameData(*data));
        auto t2 = Clock::now();
        readSeconds += std::chrono::duration<double>(t1 - t0).count();
        initSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["init_per_read"] = readSeconds > 0 ? initSeconds / readSeconds : 0;
    state.counters["init_ms"] = 1000.0 * initSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RegistryInit)->Unit(benchmark::kMillisecond);

}  // namespace
