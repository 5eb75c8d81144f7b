// The local servers that `scripts/run --online` starts (the same code) with
// --rides, and two real programs, headless, in the lower town's square: user0
// rides and grows, user1 watches it happen.
// - The gold tiger put on eats ten pet foods and grows through every grade to
//   grade 4 by the pet experience table; a click on it and its menu's ride row
//   carry user0 on it (the legged pet mount).
// - The dragon, a level short of grade 4, acts by itself while user0 rides the
//   broom (an inertial flyer) and drops a fireball; one more food grows it,
//   and ridden (the flying pet mount) it shoots.
// - With the flame fairy put on, which shoots while its owner rides, user0
//   rides the kart (a ground runner), the bomber (a bomb from on high), the
//   Arc (a legged mount that attacks), the board, the Helly and the Turex,
//   each shooting; then it puts on the grown gold tiger and the chick.
// user1 sees each vehicle ridden, moving and shooting, and each pet worn,
// grown and shooting.
// Two more runs of the same pair: user0 rides a vehicle of each other step
// routine of the riders' update; and puts on each pet of the second page
// (one for each shot row of the acting pets), which shoots while it rides the
// broom, and the young dragon, which a food grows from grade 1 to grade 2.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LocalPlay.h"
#include "OneClient.h"
#include "TwoClients.h"
#include "servers/tool/EntryPoints.h"
#include "servers/tool/LocalServers.h"

namespace {

using local_play::Duet;
using one_client::DoubleClick;
using one_client::ExpectRoad;
using two_clients::Until;
using two_clients::UntilAtLeast;
using two_clients::UntilAtMost;
using Road = std::vector<std::pair<const char*, std::map<std::string, std::string>>>;

constexpr int kRider = 0, kWatcher = 1;
constexpr int kStandX = local_entries::kRidesSquareX;  // the rider; the watcher 70 further right
const std::string kInventoryKey = "key 73\nwait 1000\n";       // I: the field inventory slides in or out
const std::string kStandStill = "wait 1100\n";                 // a vehicle is mounted after a second of standing
const std::string kFire = "wait 300\nkeydown 90\nwait 100\nkeyup 90\n";  // Z, once the vehicle stands

// --rides' first inventory page: the vehicles, the pets, the food. A double
// click on a pet while another is worn takes that one off.
enum Cell { kBroom, kKart, kBomber, kArc, kBoard, kHelly, kTurex, kTiger, kDragon, kGrownTiger, kFairy, kChick, kFood };
std::string Use(int cell) { return DoubleClick(543 + 42 * (cell % 6), 105 + 41 * (cell / 6)); }
// The food is fed from the first quick slot (key 1): a click picks it up, one
// on the slot puts it there.
const std::string kFoodToTheQuickSlot =
    one_client::Click(543 + 42 * (kFood % 6), 105 + 41 * (kFood / 6)) + one_client::Click(255, 565);
const std::string kFeed = "keydown 49\nwait 100\nkeyup 49\n";
std::string PutOn(int cell, const std::string& pet) {
    return Use(cell) + Until("pet", "-1,0,1") + Use(cell) + Until("pet", pet);
}

// The rides go right past x 3600 and left past 3300 by turns, so that each
// starts on the far side of its bound (the broom glides on past its bound).
constexpr int kRightBound = 3600, kLeftBound = 3300;
std::string RideTo(bool right) {
    const std::string key = right ? "39" : "37";
    return "keydown " + key + "\n" + (right ? UntilAtLeast("x", kRightBound) : UntilAtMost("x", kLeftBound)) +
           "keyup " + key + "\n";
}
std::string SeenRiding(bool right) {
    return right ? UntilAtLeast("peerx", kRightBound - 50) : UntilAtMost("peerx", kLeftBound + 50);
}

// A step right turns the player right; standing, its pet settles 60 px
// behind it, the view 432 px left of it: the pet's box is a click left of
// the player (the grade-4 dragon flies over its owner's feet). The second row
// of its menu rides it. A double click on a vehicle gets off any.
constexpr int kPetX = 372, kTigerY = 380, kDragonY = 300;
constexpr int kRideRowX = 400, kRideRowY = 287;
std::string RidePet(int y) {
    return "keydown 39\nwait 100\nkeyup 39\nwait 800\n" + one_client::Click(kPetX, y) + Until("menu", "81") +
           one_client::Click(kRideRowX, kRideRowY);
}

// The tiger's level and grade after each of ten foods of 100,000.
constexpr std::pair<int, int> kTigerGrowth[10] = {{19, 2}, {22, 3}, {25, 3}, {26, 3}, {27, 3},
                                                  {28, 3}, {29, 3}, {29, 3}, {29, 3}, {30, 4}};

struct Vehicle {
    const char* what;
    int cell, kind;
    bool right, shoots, fromOnHigh;
};
constexpr Vehicle kVehicles[] = {
    {"the kart, a ground runner", kKart, 1, false, false, false},
    {"the bomber", kBomber, 8, true, true, true},
    {"the Arc, a legged mount", kArc, 15, false, true, false},
    {"the board", kBoard, 17, true, true, false},
    {"the Helly", kHelly, 19, false, true, false},
    {"the Turex", kTurex, 24, true, true, false},
};

TEST(RidesEndToEnd, EveryVehicleFamilyIsRiddenAndBothPetLinesGrowInTheOtherPlayersSight) {
    Duet d;
    Road rider, watcher;
    auto both = [&](const std::string& riderLines, const char* what, std::map<std::string, std::string> mine,
                    const std::string& watcherLines, std::map<std::string, std::string> seen) {
        d.Lines(kRider, riderLines);
        d.Probe(kRider);
        rider.push_back({what, std::move(mine)});
        d.Lines(kWatcher, watcherLines);
        d.Probe(kWatcher);
        watcher.push_back({what, std::move(seen)});
        // the rider holds what it shows until the watcher has seen it, however slow the watcher runs
        d.Await(kRider, kWatcher);
    };
    // the game's clock is the script's, so that a double click stays one on a loaded machine
    for (int client : {kRider, kWatcher}) d.Lines(client, "clock 20\n");
    // each sees the other stand where it came in, their link up
    d.Lines(kRider, two_clients::Sees(kWatcher, kStandX + local_entries::kEntryStep, local_entries::kLowerTownY));
    d.Lines(kWatcher, two_clients::Sees(kRider, kStandX, local_entries::kLowerTownY));
    both(kInventoryKey, "in the square", {{"state", "7"}, {"x", std::to_string(kStandX)}, {"view", "2768,1632"}}, "",
         {{"state", "7"}, {"peerx", std::to_string(kStandX)}, {"peermobile", "-1"}});

    // the tiger grows through its grades and carries its owner
    both(Use(kTiger) + Until("pet", "2005,1,1") + kFoodToTheQuickSlot, "the tiger put on", {{"pet", "2005,1,1"}},
         Until("peerpet", "2005,1,1"), {{"peerpet", "2005,1,1"}});
    for (int food = 1; food <= 10; ++food) {
        const auto [level, grade] = kTigerGrowth[food - 1];
        const std::string pet = "2005," + std::to_string(level) + "," + std::to_string(grade);
        // the level follows the experience by a message of its own: both are awaited
        d.Lines(kRider, kFeed + Until("petexp", std::to_string(food * 100000)) + Until("pet", pet));
        d.Probe(kRider);
        rider.push_back({"the tiger fed", {{"pet", pet}}});
    }
    d.Lines(kWatcher, Until("peerpet", "2005,30,4"));
    d.Probe(kWatcher);
    watcher.push_back({"the tiger grown", {{"peerpet", "2005,30,4"}}});
    d.Await(kRider, kWatcher);
    both(RidePet(kTigerY) + Until("mobile", "23") + RideTo(true), "the tiger ridden", {{"mobile", "23"}},
         Until("peermobile", "23") + SeenRiding(true), {{"peermobile", "23"}});

    // the dragon acts and shoots while its owner rides the broom; grown, it is ridden and shoots
    both(Use(kBroom) + Until("mobile", "-1") + PutOn(kDragon, "2000,29,3"),
         "the dragon put on", {{"mobile", "-1"}, {"pet", "2000,29,3"}}, Until("peerpet", "2000,29,3"),
         {{"peermobile", "-1"}, {"peerpet", "2000,29,3"}});
    both(kStandStill + Use(kBroom) + Until("mobile", "0") + RideTo(false) + UntilAtLeast("petshots", 1),
         "the dragon shoots from beside the broom", {{"mobile", "0"}},
         Until("peermobile", "0") + SeenRiding(false) + UntilAtLeast("peerpetshots", 1), {{"peermobile", "0"}});
    both(Use(kBroom) + Until("mobile", "-1") + kFeed + Until("pet", "2000,30,4") + RidePet(kDragonY) +
             Until("mobile", "22") + RideTo(true) + kFire + UntilAtLeast("shots", 1),
         "the dragon ridden, shooting", {{"mobile", "22"}, {"pet", "2000,30,4"}},
         Until("peermobile", "22") + SeenRiding(true) + UntilAtLeast("peershots", 1),
         {{"peermobile", "22"}, {"peerpet", "2000,30,4"}});
    both(Use(kBroom) + Until("mobile", "-1") + PutOn(kFairy, "5118,0,1"),
         "the fairy put on", {{"mobile", "-1"}}, Until("peerpet", "5118,0,1"), {{"peermobile", "-1"}});

    // every other vehicle family, the fairy shooting while its owner rides
    bool fairyShot = false;
    for (const Vehicle& v : kVehicles) {
        const std::string kind = std::to_string(v.kind);
        std::string mine = kStandStill + Use(v.cell) + Until("mobile", kind) + RideTo(v.right);
        std::string seen = Until("peermobile", kind) + SeenRiding(v.right);
        if (!fairyShot) {
            mine += UntilAtLeast("petshots", 1);
            seen += UntilAtLeast("peerpetshots", 1);
            fairyShot = true;
        }
        if (v.fromOnHigh) mine += "keydown 38\nwait 400\nkeyup 38\n";
        if (v.shoots) {
            mine += kFire + UntilAtLeast("shots", 1);
            seen += UntilAtLeast("peershots", 1);
        }
        both(mine, v.what, {{"mobile", kind}}, seen, {{"peermobile", kind}});
        d.Lines(kRider, Use(v.cell) + Until("mobile", "-1"));
        d.Lines(kWatcher, Until("peermobile", "-1"));
        d.Probe(kWatcher);
        watcher.push_back({"got off", {{"peermobile", "-1"}}});
        d.Await(kRider, kWatcher);
    }

    // the grown gold tiger, and a pet that only follows
    both(PutOn(kGrownTiger, "2009,30,4"),
         "the grown gold tiger put on", {{"pet", "2009,30,4"}}, Until("peerpet", "2009,30,4"),
         {{"peerpet", "2009,30,4"}});
    both(PutOn(kChick, "6,0,1"), "the chick put on",
         {{"pet", "6,0,1"}}, Until("peerpet", "6,0,1"), {{"peerpet", "6,0,1"}});
    d.Lines(kRider, "close\n");
    d.Lines(kWatcher, "close\n");

    wire::LocalServersOptions options;
    options.rides = true;
    const local_play::Played p = local_play::Play(
        options, {d.scripts[0], d.scripts[1]},
        [&](wire::LocalServers& servers, std::vector<RunningGame*>& clients) { d.Play(servers, clients); });
    ASSERT_EQ(p.runs.size(), 2u);
    {
        SCOPED_TRACE("user0's probes:\n" + local_play::Shown(p.runs[kRider]));
        ExpectRoad(p.runs[kRider].probes, rider);
    }
    {
        SCOPED_TRACE("user1's probes:\n" + local_play::Shown(p.runs[kWatcher]));
        ExpectRoad(p.runs[kWatcher].probes, watcher);
    }
    // the grown pets ridden from their menu's row: request 35 sub 2 with the pet slot of set 0
    std::vector<wire::Bytes> petRides;
    for (const wire::Bytes& r : local_play::Heard(p, kRider, 35))
        if (r.size() > 5 && r[1] == 2) petRides.push_back(wire::Bytes(r.begin() + 2, r.begin() + 6));
    EXPECT_EQ(petRides, (std::vector<wire::Bytes>(2, wire::Bytes{0, 0, 7, 0})));
}

// The first steps of each run: the game's clock, each sees the other stand
// where it came in, and user0's inventory open.
void Start(Duet& d, Road& rider, Road& watcher) {
    for (int client : {kRider, kWatcher}) d.Lines(client, "clock 20\n");
    d.Lines(kRider, two_clients::Sees(kWatcher, kStandX + local_entries::kEntryStep, local_entries::kLowerTownY));
    d.Lines(kWatcher, two_clients::Sees(kRider, kStandX, local_entries::kLowerTownY));
    d.Lines(kRider, kInventoryKey);
    d.Probe(kRider);
    rider.push_back({"in the square", {{"state", "7"}, {"x", std::to_string(kStandX)}}});
    d.Probe(kWatcher);
    watcher.push_back({"in the square", {{"state", "7"}, {"peerx", std::to_string(kStandX)}}});
    d.Await(kRider, kWatcher);
}

void Finish(Duet& d, const Road& rider, const Road& watcher) {
    d.Lines(kRider, "close\n");
    d.Lines(kWatcher, "close\n");
    wire::LocalServersOptions options;
    options.rides = true;
    const local_play::Played p = local_play::Play(
        options, {d.scripts[0], d.scripts[1]},
        [&](wire::LocalServers& servers, std::vector<RunningGame*>& clients) { d.Play(servers, clients); });
    ASSERT_EQ(p.runs.size(), 2u);
    {
        SCOPED_TRACE("user0's probes:\n" + local_play::Shown(p.runs[kRider]));
        ExpectRoad(p.runs[kRider].probes, rider);
    }
    {
        SCOPED_TRACE("user1's probes:\n" + local_play::Shown(p.runs[kWatcher]));
        ExpectRoad(p.runs[kWatcher].probes, watcher);
    }
}

// After the thirteen of the first page's first rows: a vehicle of each other step routine.
constexpr Vehicle kMoreVehicles[] = {
    {"the jet broom, kind 2", 13, 2, true, false, false},
    {"the cloud broom, kind 4", 14, 4, false, false, false},
    {"the sports kart, kind 7", 15, 7, true, false, false},
    {"the racing kart, kind 9", 16, 9, false, false, false},
    {"the turbo kart, kind 10", 17, 10, true, false, false},
    {"the Arc II, kind 16", 18, 16, false, true, false},
    {"the board II, kind 18", 19, 18, true, true, false},
    {"the Helly II, kind 20", 20, 20, false, true, false},
    {"the sky board, kind 21", 21, 21, true, true, false},
    {"the Mark, kind 25", 22, 25, false, true, false},
    {"the Turex II, kind 26", 23, 26, true, true, false},
    {"the Mark II, kind 27", 24, 27, false, true, false},
};

TEST(RidesEndToEnd, AVehicleOfEveryOtherStepRoutineIsRiddenInTheOtherPlayersSight) {
    Duet d;
    Road rider, watcher;
    Start(d, rider, watcher);
    for (const Vehicle& v : kMoreVehicles) {
        const std::string kind = std::to_string(v.kind);
        std::string mine = kStandStill + Use(v.cell) + Until("mobile", kind) + RideTo(v.right);
        std::string seen = Until("peermobile", kind) + SeenRiding(v.right);
        if (v.shoots) {
            mine += kFire + UntilAtLeast("shots", 1);
            seen += UntilAtLeast("peershots", 1);
        }
        d.Lines(kRider, mine);
        d.Probe(kRider);
        rider.push_back({v.what, {{"mobile", kind}}});
        d.Lines(kWatcher, seen);
        d.Probe(kWatcher);
        watcher.push_back({v.what, {{"peermobile", kind}}});
        d.Await(kRider, kWatcher);
        d.Lines(kRider, Use(v.cell) + Until("mobile", "-1"));
        d.Lines(kWatcher, Until("peermobile", "-1"));
        d.Probe(kWatcher);
        watcher.push_back({"got off", {{"peermobile", "-1"}}});
        d.Await(kRider, kWatcher);
    }
    Finish(d, rider, watcher);
}

// The inventory's tabs: the first page and the second.
const std::string kFirstPage = one_client::Click(543, 67) + "wait 300\n";
const std::string kSecondPage = one_client::Click(543 + 53, 67) + "wait 300\n";

struct ActingPet {
    int cell, item;
};
constexpr ActingPet kActingPets[] = {{0, 1507}, {1, 5104}, {2, 5127}, {3, 5136}, {4, 5155}, {5, 8333}};
constexpr int kYoungDragonCell = 6;

TEST(RidesEndToEnd, EveryActingPetShootsAndTheYoungDragonGrowsInTheOtherPlayersSight) {
    Duet d;
    Road rider, watcher;
    Start(d, rider, watcher);
    bool worn = false;
    for (const ActingPet& p : kActingPets) {
        const std::string pet = std::to_string(p.item) + ",0,1";
        // a double click on a pet while another is worn takes that one off
        std::string mine = kSecondPage + (worn ? PutOn(p.cell, pet) : Use(p.cell) + Until("pet", pet));
        worn = true;
        mine += kFirstPage + kStandStill + Use(kBroom) + Until("mobile", "0") + UntilAtLeast("petshots", 1) +
                Use(kBroom) + Until("mobile", "-1");
        d.Lines(kRider, mine);
        d.Probe(kRider);
        rider.push_back({"the pet shot", {{"pet", pet}, {"mobile", "-1"}}});
        d.Lines(kWatcher, Until("peerpet", pet) + UntilAtLeast("peerpetshots", 1) + Until("peermobile", "-1"));
        d.Probe(kWatcher);
        watcher.push_back({"the pet seen shooting", {{"peerpet", pet}}});
        d.Await(kRider, kWatcher);
    }
    // the young dragon, grade 1, and a food later grade 2
    d.Lines(kRider, kFoodToTheQuickSlot + kSecondPage + PutOn(kYoungDragonCell, "2001,1,1"));
    d.Probe(kRider);
    rider.push_back({"the young dragon put on", {{"pet", "2001,1,1"}}});
    d.Lines(kWatcher, Until("peerpet", "2001,1,1"));
    d.Probe(kWatcher);
    watcher.push_back({"the young dragon seen", {{"peerpet", "2001,1,1"}}});
    d.Await(kRider, kWatcher);
    d.Lines(kRider, kFeed + Until("pet", "2001,19,2"));
    d.Probe(kRider);
    rider.push_back({"the young dragon fed", {{"pet", "2001,19,2"}}});
    d.Lines(kWatcher, Until("peerpet", "2001,19,2"));
    d.Probe(kWatcher);
    watcher.push_back({"the young dragon seen grown", {{"peerpet", "2001,19,2"}}});
    d.Await(kRider, kWatcher);
    Finish(d, rider, watcher);
}

}  // namespace
