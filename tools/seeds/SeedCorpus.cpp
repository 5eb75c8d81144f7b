/*
 * Collects the seed writers that register themselves before main, then runs the ones named on the
 * command line, or all of them when none is named. Each writer calls WriteSeed, which puts one
 * file under the root folder, and Require ends the program when a seed cannot be built. The two
 * folder settings are shared state: main changes them while it reads the arguments, and the
 * writers run only after that.
 */
#include "seeds/SeedCorpus.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

struct Entry {
    const char* name;
    SeedWriterFn write;
};
// A static inside the function is built on first use, so a SeedWriter in another source file can
// register whatever the order in which the files' globals are set up.
std::vector<Entry>& Writers() {
    static std::vector<Entry> writers;
    return writers;
}

std::string g_root = TB_SOURCE_DIR;  // the folder holding fuzz/corpus
std::string g_game = TB_GAME_DIR;

int Usage() {
    std::fprintf(stderr,
                 "usage: seeds [--root DIR] [--game DIR] [NAME...]\n"
                 "  writes the seed corpora of the named writers (all without a name) into DIR/fuzz/corpus\n"
                 "  (DIR: the source tree); --game names the sample game folder some seeds are cut from\n"
                 "       seeds --list\n");
    return 2;
}

}  // namespace

SeedWriter::SeedWriter(const char* name, SeedWriterFn write) { Writers().push_back({name, write}); }

void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "seeds: cannot build a seed: %s\n", what);
    std::exit(1);
}

const std::string& SampleGameDir() { return g_game; }

// Missing folders are made and an existing seed of the same name is replaced. A file that cannot
// be opened ends the program.
void WriteSeed(const std::string& target, const std::string& name, std::string_view bytes) {
    const std::filesystem::path dir = std::filesystem::path(g_root) / "fuzz/corpus" / target;
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out), (dir / name).c_str());
}

int main(int argc, char** argv) {
    std::vector<Entry> writers = Writers();
    // Registration order across source files is not fixed, so sorting gives a stable list. It must
    // come before the loop, because chosen holds pointers into this vector.
    std::sort(writers.begin(), writers.end(),
              [](const Entry& a, const Entry& b) { return std::strcmp(a.name, b.name) < 0; });
    std::vector<const Entry*> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Without a value after it, the option falls through to the name lookup and ends in the
        // usage text.
        if ((arg == "--root" || arg == "--game") && i + 1 < argc) {
            (arg == "--root" ? g_root : g_game) = argv[++i];
        } else if (arg == "--list") {
            for (const Entry& e : writers) std::printf("%s\n", e.name);
            return 0;
        } else {
            const auto it = std::find_if(writers.begin(), writers.end(), [&](const Entry& e) { return arg == e.name; });
            if (it == writers.end()) return Usage();
            // A name given twice is kept twice, and its writer runs again over the same files.
            chosen.push_back(&*it);
        }
    }
    if (chosen.empty())
        for (const Entry& e : writers) chosen.push_back(&e);
    for (const Entry* e : chosen) e->write();
    return 0;
}
