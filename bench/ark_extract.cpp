// Extracting an archive of n small members into one folder, beside writing the
// same n files with plain system calls (the reference: open, write, sync,
// close, a new name each), measured in the same iterations. The counter
// extract_per_write is the ratio of the two times; it stays flat as n grows
// when extraction costs the same for every file, however many the folder holds.
// Waiting for the disk's syncs takes most of the time and varies with the load,
// so cpu_extract_per_write gives the same ratio for the processor time the
// thread spends (in the system too), where reading a folder shows at once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "media/ArkArchive.h"
#include "support/PlainWrites.h"
#include "writers/ArkWriter.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

std::string MemberData(int i) { return "member " + std::to_string(i) + " of the archive\n"; }

// A fresh folder under the system's temporary folder, removed at the end.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "tb-arkbench-XXXXXX").native();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// Seconds of processor time this thread has spent, user and system.
double ThreadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool WritePlainFiles(const std::string& folder, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string data = MemberData(i);
        const std::string name = folder + "/File" + std::to_string(i) + ".dat";
        if (!plain_writes::WriteAndSync(name, data)) return false;
    }
    return true;
}

void BM_ExtractManyMembers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ScratchFolder scratch;
    if (scratch.path.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string archive = scratch.path + "/many.ark";
    {
        ArkWriter w;
        bool ok = w.Create(archive.c_str());
        for (int i = 0; i < count && ok; ++i) {
            const std::string data = MemberData(i);
            ok = w.Add("File" + std::to_string(i) + ".dat", data.data(), data.size(), i % 2 == 0);
        }
        if (!w.Close() || !ok) {
            state.SkipWithError("the archive cannot be written");
            return;
        }
    }
    double extractSeconds = 0, writeSeconds = 0, extractCpu = 0, writeCpu = 0;
    int round = 0;
    for (auto _ : state) {
        const std::string into = scratch.path + "/out" + std::to_string(round);
        const std::string plain = scratch.path + "/plain" + std::to_string(round);
        ++round;
        fs::create_directory(plain);
        const double c0 = ThreadCpuSeconds();
        const auto t0 = Clock::now();
        const bool wrote = WritePlainFiles(plain, count);
        const auto t1 = Clock::now();
        const double c1 = ThreadCpuSeconds();
        const bool extracted = ArkArchive::ExtractArchive(archive.c_str(), into.c_str(), false);
        const auto t2 = Clock::now();
        const double c2 = ThreadCpuSeconds();
        writeCpu += c1 - c0;
        extractCpu += c2 - c1;
        if (!wrote || !extracted) {
            state.SkipWithError("a write failed");
            return;
        }
        writeSeconds += std::chrono::duration<double>(t1 - t0).count();
        extractSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.PauseTiming();
        std::error_code ec;
        fs::remove_all(into, ec);
        fs::remove_all(plain, ec);
        state.ResumeTiming();
    }
    const double files = static_cast<double>(count) * static_cast<double>(state.iterations());
    state.counters["files"] = count;
    state.counters["extract_per_write"] = writeSeconds > 0 ? extractSeconds / writeSeconds : 0;
    state.counters["extract_us_per_file"] = 1e6 * extractSeconds / files;
    state.counters["write_us_per_file"] = 1e6 * writeSeconds / files;
    state.counters["cpu_extract_per_write"] = writeCpu > 0 ? extractCpu / writeCpu : 0;
    state.counters["cpu_extract_us_per_file"] = 1e6 * extractCpu / files;
}
// two rounds each: a round of 20,000 synced files takes a minute on a busy disk
BENCHMARK(BM_ExtractManyMembers)->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
