// The real program, headless, in the village: the status bar's MENU button
// opens and closes the game menu, ITEM the inventory, CASH the cash shop,
// whose close button leads back to the field it was opened over.
// With TB_SHOT_DIR set the run leaves F12 screenshots of the three there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "OneClient.h"
#include "TwoClients.h"

namespace {

using one_client::Click;
using one_client::Shown;
using two_clients::Until;

constexpr int kMenuX = 776, kMenuY = 561;
constexpr int kItemX = 726, kItemY = 565;
constexpr int kCashX = 617, kCashY = 560;
constexpr int kShopCloseX = 720, kShopCloseY = 550;

TEST(StatusBarEndToEnd, MenuItemAndCashOpenWhatTheirNamesSay) {
    const std::string script = "option 42 1\n" + Until("state", "7") + "wait 500\nprobe\n" +  //
                               Click(kMenuX, kMenuY) + "probe\nkey 123\n" +                  // game menu
                               Click(kMenuX, kMenuY) + "probe\n" +                            // closed again
                               Click(kItemX, kItemY) + "wait 500\nprobe\nkey 123\n" +       // inventory
                               Click(kItemX, kItemY) + "wait 1000\nprobe\n" +                 // slid out
                               Click(kCashX, kCashY) + Until("state", "26") + "wait 500\nprobe\nkey 123\nwait 300\n" +  //
                               Click(kShopCloseX, kShopCloseY) + Until("state", "7") + "probe\nclose\n";
    one_client::Setup setup;
    setup.x = 600;
    setup.y = 2047;
    if (const char* shots = std::getenv("TB_SHOT_DIR")) setenv("XDG_DESKTOP_DIR", shots, 1);
    const one_client::Played p = one_client::Play(script, std::move(setup));
    unsetenv("XDG_DESKTOP_DIR");
    SCOPED_TRACE("probes:" + Shown(p.run.probes));
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});
    ASSERT_EQ(p.run.probes.size(), 7u);
    const char* menus[] = {"0", "55", "0", "20", "0"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(ProbeValue(p.run.probes[i], "state"), "7") << i;
        EXPECT_EQ(ProbeValue(p.run.probes[i], "menu"), menus[i]) << i;
    }
    EXPECT_EQ(ProbeValue(p.run.probes[5], "state"), "26");
    EXPECT_EQ(ProbeValue(p.run.probes[6], "state"), "7");
}

}  // namespace
