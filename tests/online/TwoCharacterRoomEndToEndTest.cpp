// Two real programs, headless, on the local servers that `scripts/run
// --online` starts, in the two-character room: user0 goes through the
// village's gate into the room lobby and creates the room with the creation
// box's ninth cell; user1 quick-joins (F3). Both hold the six playable
// fighters' cards (the servers give an account one of each), so the
// waiting room's grid lights them and each picks two: user0 Cro and then
// Marshall, user1 Cro and then Hikaru. Each screen shows both seats' second
// fighters; the match starts, each swaps to its second fighter with Space
// and the other screen draws it as that fighter; user1 then runs into the
// tag map's goal and both come back to the waiting room.
#include <gtest/gtest.h>

#include <string>

#include "LocalPlay.h"
#include "TwoClients.h"
#include "support/GameProcess.h"
#include "support/PlaceholderScan.h"

namespace {

using two_clients::Until;

constexpr int kHost = 0, kGuest = 1;
constexpr int kCroType = 0, kMarshallType = 1, kHikaruType = 5;
const std::string kProbe = "probe\n";

std::string GridClick(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 200\nclick " + std::to_string(x) + " " +
           std::to_string(y) + "\nwait 400\n";
}

// The middle of the waiting room's grid cell of a fighter (rows of four, 42
// pixels apart from (317, 111)).
std::string GridPick(int fighter) {
    const int column = fighter % 4, row = fighter / 4;
    return GridClick(317 + 42 * column + 20, 111 + 41 * row + 19);
}

std::string SecondsShown(int host, int guest) {
    return "0:" + std::to_string(host) + ",10:" + std::to_string(guest);
}

TEST(TwoCharacterRoomEndToEnd, EachPlayerPicksItsOwnSecondFighterAndSwapsToItInTheMatch) {
    const std::string gate = "keydown 38\nwait 300\nkeyup 38\n" + Until("state", "20") + "wait 500\n" + kProbe;
    const std::string runRight = "keydown 39\n" + Until("state", "13") + "keyup 39\n";
    local_play::Duet d;
    d.Lines(kHost, two_clients::Sees(kGuest, 370, 639));
    d.Probe(kHost);
    d.Lines(kGuest, two_clients::Sees(kHost, 300, 639));
    d.Probe(kGuest);
    d.Await(kHost, kGuest);
    // the host makes the room of the ninth cell and picks once the guest sits
    d.Lines(kHost, gate + "key 113\nwait 600\n" + GridClick(254, 373) + "key 13\n" + Until("state", "8") +
                       Until("kind", "18") + Until("seats", "0:0:A:0:0:0,10:1:B:0:0:0") + kProbe + GridPick(kCroType) +
                       GridPick(kMarshallType) + Until("seconds", SecondsShown(kMarshallType, kCroType)) + kProbe);
    d.Lines(kGuest, gate + two_clients::Until("listed", "1") + "key 114\n" + Until("state", "8") +
                        Until("seconds", SecondsShown(kMarshallType, kCroType)) + kProbe + GridPick(kCroType) + GridPick(kHikaruType) +
                        Until("seconds", SecondsShown(kMarshallType, kHikaruType)) + kProbe + kShotLines + "key 116\n");
    d.Lines(kHost, Until("seconds", SecondsShown(kMarshallType, kHikaruType)) + Until("seats", "0:0:A:0:0:0,10:1:B:0:1:0") +
                       kProbe + kShotLines + "key 116\n");
    // in the match each swaps to its second fighter and sees the other's
    const std::string swap = Until("state", "9") + "wait 1500\nkey 32\n" + Until("tag", "2") + kProbe;
    d.Lines(kHost, swap + Until("peerfighters", "1:" + std::to_string(kHikaruType)) + kProbe + kShotLines +
                       Until("state", "13") + kProbe + Until("state", "8") + kProbe);
    d.Lines(kGuest, swap + Until("peerfighters", "0:" + std::to_string(kMarshallType)) + kProbe + "wait 2500\n" +
                        runRight + kProbe + Until("state", "8") + kProbe + "close\n");
    d.Lines(kHost, Until("seats", "0:0:A:0:0:1") + "close\n");
    const ShotFolder shots;
    const local_play::Played played =
        local_play::Play({}, {d.scripts[kHost], d.scripts[kGuest]},
                         [&](wire::LocalServers& servers, std::vector<RunningGame*>& c) { d.Play(servers, c); });
    ASSERT_EQ(played.runs.size(), 2u);
    const GameRun &host = played.runs[kHost], &guest = played.runs[kGuest];
    SCOPED_TRACE("user0:\n" + local_play::Shown(host) + "user1:\n" + local_play::Shown(guest));
    // each picked Cro first and then its own second fighter; the other screen heard it
    const auto picks = [&](int client) {
        std::vector<std::string> out;
        for (const wire::Bytes& b : local_play::Heard(played, client, 10))
            out.push_back(std::to_string(b.size() > 4 ? b[3] : -1) + ":" + std::to_string(b.size() > 4 ? b[4] : -1));
        return out;
    };
    EXPECT_EQ(picks(kHost), (std::vector<std::string>{"1:" + std::to_string(kCroType), "2:" + std::to_string(kMarshallType)}));
    EXPECT_EQ(picks(kGuest), (std::vector<std::string>{"1:" + std::to_string(kCroType), "2:" + std::to_string(kHikaruType)}));
    // swapped in: each plays its second fighter and the other screen draws it so
    bool hostSwapped = false, guestSwapped = false;
    for (const std::string& p : host.probes)
        hostSwapped |= ProbeValue(p, "tag") == "2" && ProbeValue(p, "fighter") == std::to_string(kMarshallType) &&
                       ProbeValue(p, "state") == "9";
    for (const std::string& p : guest.probes)
        guestSwapped |= ProbeValue(p, "tag") == "2" && ProbeValue(p, "fighter") == std::to_string(kHikaruType) &&
                        ProbeValue(p, "state") == "9";
    EXPECT_TRUE(hostSwapped);
    EXPECT_TRUE(guestSwapped);
    EXPECT_TRUE(local_play::Saw(host, "peerfighters", "1:" + std::to_string(kHikaruType)));
    EXPECT_TRUE(local_play::Saw(guest, "peerfighters", "0:" + std::to_string(kMarshallType)));
    // the match ended with user1 in the goal, and both came back to the room
    EXPECT_TRUE(local_play::Saw(host, "winner", "B"));
    shots.ExpectNoPlaceholder({"the guest's waiting room after its picks", "the host's waiting room, both ready",
                               "the host's match after both swapped"});
}

}  // namespace
