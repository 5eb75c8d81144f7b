// The real program, headless, on a copy of the sample game folder that holds
// saved key bindings: they are in force from the start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the game in folder with an input script; the lines it probed.
std::vector<std::string> RunGameIn(const std::string& folder, const std::string& script, int& status) {
    const char* exe = std::getenv("TB_GAME_EXE");
    const std::string scriptPath = folder + "/script.txt";
    const std::string outPath = folder + "/out.txt";
    std::ofstream(scriptPath) << script;
    status = -1;
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0 || !std::freopen(outPath.c_str(), "w", stdout)) _exit(127);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("TB_EVENT_SCRIPT", scriptPath.c_str(), 1);
        execl(exe, exe, static_cast<char*>(nullptr));
        _exit(127);
    }
    int raw = 0;
    if (waitpid(pid, &raw, 0) == pid && WIFEXITED(raw)) status = WEXITSTATUS(raw);
    std::vector<std::string> probes;
    std::ifstream out(outPath);
    for (std::string line; std::getline(out, line);)
        if (line.rfind("probe: ", 0) == 0) probes.push_back(line.substr(7));
    return probes;
}

TEST(StartUp, SavedKeyBindingsHoldFromTheFirstFrame) {
    // the sample folder's files linked into a folder of the test's own
    // a folder of this run's own: other runs may share the temporary folder
    std::string pattern = ::testing::TempDir() + "/startup_keys_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path game = std::getenv("TB_GAME_DIR");
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(game)) {
        const fs::path to = folder / fs::relative(e.path(), game);
        if (e.is_directory())
            fs::create_directories(to);
        else
            fs::create_symlink(e.path(), to);
    }
    fs::remove(folder / "Data" / "KeyBoard.cfg");
    std::ofstream(folder / "Data" / "KeyBoard.cfg", std::ios::binary) << "YXCVQUIROLKMPGWHSDF";

    int status = -1;
    const std::vector<std::string> probes = RunGameIn(folder.string(), "wait 300\nprobe\nclose\n", status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0], "state=4 keys=YXCVQUIROLKMPGWHSDF");
    fs::remove_all(folder);
}

}  // namespace
