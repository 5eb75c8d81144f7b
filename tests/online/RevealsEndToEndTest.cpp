// The local servers that `scripts/run --online` starts (the same code) with
// --reveals, and one real program, headless, in the village: the player opens
// each card pack and box of the first inventory page, and each opens its
// reveal over the field: the five cards stopped by space, the single card,
// the ten cards, and the four boxes' rolls, each closed by its OK. Every
// reveal is photographed face up (or stopped) and scanned for placeholder
// tiles.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LocalPlay.h"
#include "OneClient.h"
#include "TwoClients.h"
#include "servers/Wire.h"
#include "servers/tool/LocalServers.h"
#include "support/PlaceholderScan.h"

namespace {

using local_play::ExpectClean;
using local_play::OfType;
using local_play::PlayLocal;
using one_client::Click;
using one_client::DoubleClick;
using one_client::ExpectRoad;
using one_client::Shown;
using two_clients::Until;

const std::string kProbe = "probe\n";
const std::string kInventoryKey = "key 73\nwait 1000\n";  // I: the field inventory slides in or out
const std::string kSpace = "keydown 32\nwait 100\nkeyup 32\nwait 200\n";
constexpr int kRollMs = 90000;  // a box rolls a few seconds, then slows down frame by frame

std::string Cell(int n) { return DoubleClick(543 + 42 * (n % 6), 105 + 41 * (n / 6)); }

struct Opening {
    const char* what;
    int cell;
    int kind;
    int cards;      // the cards to stop with space; 0: a box
    int okX, okY;   // the middle of its OK
    const char* started;
    const char* done;
};
constexpr Opening kOpenings[] = {
    {"the random card pack's five cards", 0, 1, 5, 646, 439, "1,0,0", "1,5,1"},
    {"the single card pack's card", 1, 1, 1, 646, 439, "1,0,1", "1,1,1"},
    {"the mix card pack's ten cards", 2, 2, 10, 646, 518, "2,0,0", "2,10,1"},
    {"the magic box's hero card", 3, 3, 0, 405, 362, "3,0,0", "3,0,1"},
    {"the gift box's item", 4, 4, 0, 405, 362, "4,0,0", "4,0,1"},
    {"the second gift box's item", 5, 5, 0, 405, 362, "5,0,0", "5,0,1"},
    {"the lucky box's 2,000,000", 6, 6, 0, 405, 362, "6,0,0", "6,0,1"},
};

TEST(RevealsEndToEnd, EachCardPackAndBoxOpensItsRevealOverTheField) {
    ShotFolder shots;
    std::string script = "clock 20\nwait 1500\n";
    std::vector<std::pair<const char*, std::map<std::string, std::string>>> road;
    std::vector<std::string> shown;
    for (const Opening& o : kOpenings) {
        // a reveal closes the popup menus, the inventory among them
        script += kInventoryKey + Until("menu", "20") + Cell(o.cell) + Until("reveal", o.started) + kProbe;
        road.push_back({o.what, {{"reveal", o.started}}});
        for (int i = 0; i < o.cards; ++i) script += kSpace;
        script += Until("reveal", o.done, kRollMs) + kProbe + kShotLines;
        road.push_back({o.what, {{"reveal", o.done}}});
        shown.push_back(o.what);
        script += Click(o.okX, o.okY) + Until("reveal", "0,0,0") + kProbe;
        road.push_back({"closed", {{"reveal", "0,0,0"}}});
    }
    script += "close\n";
    wire::LocalServersOptions options;
    options.reveals = true;
    const local_play::LocalRun r = PlayLocal(options, script);
    SCOPED_TRACE("probes:" + Shown(r.run.probes));
    ExpectClean(r);
    ExpectRoad(r.run.probes, road);
    // one use each, of the places the items lie in
    std::vector<wire::Bytes> uses;
    for (const Opening& o : kOpenings)
        uses.push_back(wire::Padded(wire::Writer().U8(36).U8(1).U16(0).U16(static_cast<uint16_t>(o.cell))));
    EXPECT_EQ(OfType(r.heard, 36), uses);
    shots.ExpectNoPlaceholder(shown);
}

}  // namespace
