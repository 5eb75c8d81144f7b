// Start-up of the real program to the title's first frame, beside reading the
// files that start-up needs (the reference), measured in the same iterations.
// Run in a game folder (scripts/bench runs benchmarks there): the program is
// ./tumblebrawl there, or TB_STARTUP_EXE. It runs headless under an input
// script that traces the first drawn step and closes; the time runs from the
// start of the process to that trace line.
//
// Counters: startup_per_read is the ratio of the two times; startup_ms and
// read_ms the times of one of each; title_rss_mb the resident memory when the
// first frame is out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/FirstTrace.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// '*' for any run of characters; case counts.
bool Matches(const std::string& name, const std::string& pattern) {
    const size_t star = pattern.find('*');
    if (star == std::string::npos) return name == pattern;
    const std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    if (name.size() < head.size() || name.compare(0, head.size(), head) != 0) return false;
    const std::string rest = name.substr(head.size());
    for (size_t i = 0; i <= rest.size(); ++i)
        if (Matches(rest.substr(i), tail)) return true;
    return false;
}

// The files start-up opens: every archive, the tables, the loose sheets it
// names (fighters' bodies, pets, fishing, the NPC and world sheets) and the
// settings. Patterns (folder, name), so the list is the same whatever the
// program reads; "*" as the folder is any folder right under Data.
struct FilePattern {
    const char* folder;
    const char* name;
};
const FilePattern kStartUpFiles[] = {
    {"Data", "*.ark"},      {"*", "*.ark"},         {"Data", "*.dat"},
    {"Data", "Pet*.spr"},   {"Data", "World.spr"},  {"Data", "MainWorld.spr"},
    {"Data", "Robot.spr"},  {"Data", "Npc*.spr"},   {"Data", "*Fishing*.spr"},
    {"Data", "Critter.spr"}, {"Data", "BoobyTrap.spr"}, {"Data", "MovingPlatform.spr"},
    {"Data/10", "Sarb_Bird.spr"}, {".", "Settings.ini"},
};

std::vector<std::string> StartUpFiles() {
    std::set<std::string> files;
    std::error_code ec;
    for (const FilePattern& p : kStartUpFiles) {
        std::vector<fs::path> folders;
        if (std::string(p.folder) == "*") {
            for (const auto& e : fs::directory_iterator("Data", ec))
                if (e.is_directory()) folders.push_back(e.path());
        } else {
            folders.push_back(p.folder);
        }
        for (const fs::path& folder : folders)
            for (const auto& e : fs::directory_iterator(folder, ec))
                if (e.is_regular_file() && Matches(e.path().filename().string(), p.name))
                    files.insert(e.path().string());
    }
    return {files.begin(), files.end()};
}

size_t ReadAll(const std::vector<std::string>& files) {
    size_t bytes = 0;
    for (const std::string& f : files) {
        std::ifstream in(f, std::ios::binary | std::ios::ate);
        std::vector<char> buffer(static_cast<size_t>(in.tellg()));
        in.seekg(0);
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        bytes += static_cast<size_t>(in.gcount());
        benchmark::DoNotOptimize(buffer.data());
    }
    return bytes;
}

void BM_StartUpToTitle(benchmark::State& state) {
    const char* exe = std::getenv("TB_STARTUP_EXE");
    if (!exe) exe = "./tumblebrawl";
    const std::string scriptPath = (fs::temp_directory_path() / "bench_startup_script.txt").string();
    // the script's clock: no real waiting; the trace comes after the first drawn step
    std::ofstream(scriptPath) << "clock 20\ntrace 1\nwait 20\nclose\n";
    const std::vector<std::string> files = StartUpFiles();
    if (files.empty()) {
        state.SkipWithError("run in the sample game folder");
        return;
    }
    std::error_code ec;
    double startSeconds = 0, readSeconds = 0, residentMb = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bytes = ReadAll(files);
        readSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        const FirstTraceRun run = RunToFirstTrace(exe, scriptPath);
        if (!run.ok) {
            state.SkipWithError("the program did not reach its first frame");
            break;
        }
        startSeconds += run.seconds;
        residentMb = run.residentMb;
        state.SetIterationTime(run.seconds);
    }
    fs::remove(scriptPath, ec);
    const double n = static_cast<double>(state.iterations());
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["startup_per_read"] = readSeconds > 0 ? startSeconds / readSeconds : 0;
    state.counters["startup_ms"] = n > 0 ? 1000.0 * startSeconds / n : 0;
    state.counters["read_ms"] = n > 0 ? 1000.0 * readSeconds / n : 0;
    state.counters["title_rss_mb"] = residentMb;
}
BENCHMARK(BM_StartUpToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
