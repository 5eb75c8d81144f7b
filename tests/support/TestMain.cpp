#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // every test runs headless, and knows the source tree and the sample game folder
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("TB_SOURCE_DIR", TB_SOURCE_DIR, 0);
    setenv("TB_GAME_DIR", TB_GAME_DIR, 0);
    setenv("TB_GAME_EXE", TB_GAME_EXE, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
