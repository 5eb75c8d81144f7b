// Replays every file of a seed corpus through a fuzz target, so the ordinary
// test run checks the corpora: replay_fuzz TARGET FOLDER...
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/Files.h"

// The target list is included twice with this macro defined differently: here each entry becomes a
// declaration, and further down a table row, so the two cannot drift apart. An entry foo declares
// foo_TestOneInput and later adds the row {"foo", foo_TestOneInput}.
#define TB_REPLAY_TARGET(name) extern "C" int name##_TestOneInput(const uint8_t* data, size_t size);
#include "Targets.inc"
#undef TB_REPLAY_TARGET

namespace {

struct Target {
    const char* name;
    int (*run)(const uint8_t* data, size_t size);
};

const Target kTargets[] = {
#define TB_REPLAY_TARGET(name) {#name, name##_TestOneInput},
#include "Targets.inc"
#undef TB_REPLAY_TARGET
};

}  // namespace

int main(int argc, char** argv) {
    const Target* target = nullptr;
    for (const Target& t : kTargets) {
        if (argc > 1 && std::strcmp(argv[1], t.name) == 0) target = &t;
    }
    // With no arguments the name test never runs and target stays null, so a bare call ends here
    // as an unknown name does, with the list of targets and exit code 2.
    if (!target) {
        std::fprintf(stderr, "usage: replay_fuzz TARGET FOLDER...; the targets:\n");
        for (const Target& t : kTargets) std::fprintf(stderr, "  %s\n", t.name);
        return 2;
    }
    int files = 0;
    for (int i = 2; i < argc; ++i) {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(argv[i], ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            // The recursive walk also yields the folders themselves, which have no bytes to
            // replay.
            if (!it->is_regular_file()) continue;
            std::vector<uint8_t> data;
            if (!plat::ReadDiskFile(it->path().string(), data)) {
                std::fprintf(stderr, "cannot read %s\n", it->path().c_str());
                return 1;
            }
            // The return value is not needed: a target whose check fails ends the process on the
            // spot, so the count printed below covers only inputs that passed.
            target->run(data.data(), data.size());
            ++files;
        }
    }
    std::printf("replayed %d inputs into %s\n", files, target->name);
    return 0;
}
