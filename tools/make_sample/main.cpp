#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include "SampleMaker.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"

namespace {
struct Entry {
    const char* name;
    int rank;
    SampleStepFn fn;
};
std::vector<Entry>& Steps() {
    static std::vector<Entry> steps;
    return steps;
}
}  // namespace

SampleStep::SampleStep(const char* name, int rank, SampleStepFn fn) { Steps().push_back({name, rank, fn}); }

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample GAME_DIR\n");
        return 2;
    }
    // a batch tool opens no window: a message box the game's code would show
    // (under a display, one that waits for a click) is a fault in what the
    // steps write, told on stderr
    int messageBoxes = 0;
    plat::SetMessageBoxHook([&messageBoxes](const plat::MessageBoxCall& call) {
        std::fprintf(stderr, "make_sample: message box: %s\n", plat::Cp949ToUtf8(call.text).c_str());
        ++messageBoxes;
        return plat::DefaultAnswer(call.buttons);
    });
    SampleContext ctx{argv[1]};
    if (!plat::MakeDirectories(ctx.gameDir + "/Data") || ::chdir(ctx.gameDir.c_str()) != 0) {
        std::fprintf(stderr, "make_sample: cannot use %s\n", argv[1]);
        return 1;
    }
    // steps write relative to the game folder, as the game reads
    ctx.gameDir = ".";
    auto steps = Steps();
    std::sort(steps.begin(), steps.end(), [](const Entry& a, const Entry& b) {
        return a.rank != b.rank ? a.rank < b.rank : std::string(a.name) < b.name;
    });
    for (const Entry& e : steps) {
        bool done = false;
        try {
            done = e.fn(ctx);
        } catch (const std::exception& refused) {
            std::fprintf(stderr, "make_sample: step '%s': %s\n", e.name, refused.what());
        }
        if (!done) {
            std::fprintf(stderr, "make_sample: step '%s' failed\n", e.name);
            return 1;
        }
    }
    if (messageBoxes > 0) {
        std::fprintf(stderr, "make_sample: %d message boxes: a step wrote what the game refuses\n", messageBoxes);
        return 1;
    }
    return 0;
}
