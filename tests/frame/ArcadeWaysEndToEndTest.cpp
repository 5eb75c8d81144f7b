// The real program, headless on the sample game folder: through the title and
// the fighter choice into the tutorial zone, then Escape's system menu, its
// options sheet (Enter saves it) and the quit question (No).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace {

// "state=S" and, on the play screen, "zone=Z" and "menu=M" of a probe.
std::string Brief(const std::string& probe) {
    std::string out = probe.substr(0, probe.find(' '));
    for (const char* key : {" zone=", " menu="}) {
        const size_t at = probe.find(key);
        if (at == std::string::npos) continue;
        const size_t end = probe.find(' ', at + 1);
        out += probe.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }
    return out;
}

TEST(ArcadeWaysEndToEnd, EscapeOpensTheSystemMenuWithItsOptionsAndQuestions) {
    // clicks stay 500 ms apart: past the click gate, never a double click; a
    // key is held for a few steps, as a key-up clears its press
    const char* script =
        "clock 20\n"
        "wait 500\n"
        "click 270 520\nwait 500\n"   // title: start
        "click 197 210\nwait 500\n"   // the first card
        "click 300 420\nwait 800\n"   // the first start enters the tutorial zone
        "probe\n"
        "keydown 27\nwait 100\nkeyup 27\nwait 400\nprobe\n"   // Escape: the system menu
        "click 300 240\nwait 500\nprobe\n"  // its options row opens the options over it
        "click 458 221\nwait 500\n"   // refuse room invitations: on
        "keydown 13\nwait 100\nkeyup 13\nwait 400\nprobe\n"   // Enter saves and closes the options
        "click 300 315\nwait 500\nprobe\n"  // the exit row asks whether to quit
        "click 492 400\nwait 500\nprobe\n"  // No
        "keydown 27\nwait 100\nkeyup 27\nwait 400\nprobe\n"   // Escape again, and again to close
        "keydown 27\nwait 100\nkeyup 27\nwait 400\nprobe\n"
        "close\n";
    GameRun run = RunSampleGame(script);
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> seen;
    for (const std::string& probe : run.probes) seen.push_back(Brief(probe));
    const std::vector<std::string> expected = {
        "state=7 zone=15 menu=0", "state=7 zone=15 menu=17", "state=7 zone=15 menu=3",
        "state=7 zone=15 menu=17", "state=7 zone=15 menu=7",  "state=7 zone=15 menu=0",
        "state=7 zone=15 menu=17", "state=7 zone=15 menu=0",
    };
    EXPECT_EQ(seen, expected);
}

// Offline there is no channel list to go back to: the channel change ends on
// the arcade menu, where the player can start again.
TEST(ArcadeWaysEndToEnd, TheChannelChangeEndsOnTheArcadeMenu) {
    const char* script =
        "clock 20\n"
        "wait 500\n"
        "click 270 520\nwait 500\n"   // title: start
        "click 197 210\nwait 500\n"   // the first card
        "click 300 420\nwait 1500\n"  // the tutorial zone; the fighter stands still
        "keydown 27\nwait 100\nkeyup 27\nwait 400\n"  // Escape: the system menu
        "click 300 278\nwait 500\nprobe\n"            // its channel row asks
        "keydown 13\nwait 100\nkeyup 13\nwait 400\nprobe\n"  // Enter: yes, the countdown runs
        "until state=5\nprobe\n"                       // six seconds and the fade later
        "click 240 250\nwait 500\n"                    // the practice card
        "click 200 430\nwait 800\nprobe\n"            // starts the practice screen
        "close\n";
    GameRun run = RunSampleGame(script);
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> seen;
    for (const std::string& probe : run.probes) seen.push_back(Brief(probe));
    const std::vector<std::string> expected = {
        "state=7 zone=15 menu=18",
        "state=7 zone=15 menu=0",
        "state=5",
        "state=12 zone=0 menu=0",
    };
    EXPECT_EQ(seen, expected);
}

}  // namespace
