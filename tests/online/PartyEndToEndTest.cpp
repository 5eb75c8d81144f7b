// Three real programs, headless, in the village of the local servers (which
// allows parties): user0 invites user1, who accepts; user2 asks to join
// user0's party from the user action menu, and user0 lets it in from the
// question the server's word opens (menu 24); user0 kicks user1, the server
// puts the kick to user2 (menu 54), who agrees, and user1 is out of the party
// on every screen.
// Two: user0 makes a party under a title from the P key's party list; user1,
// who comes in after, finds it on its own list, opens the party window from
// its row and asks in from there, and user0 lets it in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalPlay.h"
#include "TwoClients.h"
#include "platform/TextCodec.h"
#include "servers/GameServer.h"
#include "support/PlaceholderScan.h"

namespace {

using two_clients::Heard;
using two_clients::Until;
using wire::Writer;

constexpr uint8_t kJoinRequest = 58, kMemberCommand = 60, kBoardTitle = 107;

std::string Click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 300\nclick " + std::to_string(x) + " " +
           std::to_string(y) + "\nwait 700\n";
}

// On user0's and user1's screens user1 stands at (375, 312); on user2's user0 at (297, 376).
const std::string kClickUser1 = Click(375, 312), kClickUser0FromUser2 = Click(297, 376);
// the user action menu's party row, and the OK of a question
const std::string kPartyRow = Click(400, 361), kOk = Click(379, 395);
const std::string kProbe = "probe\n";

TEST(PartyEndToEnd, ALeaderLetsAnAskerInAndAKickPutToTheVoteTakesAMemberOut) {
    const std::string bye = Heard("bye") + "close\n";
    const std::vector<std::string> scripts{
        // user0: invites user1, lets user2 in, kicks user1
        two_clients::Sees(1, 370, 639) + kProbe + kClickUser1 + kPartyRow + Until("members", "0,1") + kProbe +
            Until("menu", "24") + kProbe + "wait 300\n" + kShotLines + kOk + Until("members", "0,1,2") + kProbe + kClickUser1 +
            kPartyRow + Until("members", "0,2") + kProbe + bye,
        // user1: accepts the invitation, is kicked
        Until("menu", "23") + "key 13\n" + Until("members", "0,1") + kProbe + Until("party", "-1,0") + kProbe + bye,
        // user2: asks to join once user0 leads, agrees to the kick
        kProbe + Heard("ask") + kClickUser0FromUser2 + kPartyRow + Until("members", "0,1,2") + kProbe + Until("menu", "54") +
            kProbe + "wait 300\n" + kShotLines + kOk + Until("members", "0,2") + kProbe + bye};
    const ShotFolder shots;
    const local_play::Played played =
        local_play::Play({}, scripts, [](wire::LocalServers& servers, std::vector<RunningGame*>& clients) {
            const auto shows = [](const std::string& members) {
                return [members](const std::vector<std::string>& probes) {
                    return !probes.empty() && ProbeValue(probes.back(), "members") == members;
                };
            };
            // once user2 is inside too
            const auto in = [](const std::vector<std::string>& probes) { return !probes.empty(); };
            if (!clients[2]->WaitForProbes(in, two_clients::kEventTimeoutMs) ||
                !clients[0]->WaitForProbes(shows("0,1"), two_clients::kEventTimeoutMs))
                return;
            local_play::Say(servers, 2, "ask");
            // once each shows the party after the kick
            const auto out = [](const std::vector<std::string>& probes) {
                return !probes.empty() && ProbeValue(probes.back(), "party") == "-1,0";
            };
            if (!clients[0]->WaitForProbes(shows("0,2"), two_clients::kEventTimeoutMs) ||
                !clients[2]->WaitForProbes(shows("0,2"), two_clients::kEventTimeoutMs) ||
                !clients[1]->WaitForProbes(out, two_clients::kEventTimeoutMs))
                return;
            // the leader last: the members' leaving is told to it
            local_play::ByeInTurn(servers, clients, {1, 2, 0});
        });
    ASSERT_EQ(played.runs.size(), 3u);
    const GameRun &user0 = played.runs[0], &user1 = played.runs[1], &user2 = played.runs[2];
    // the requests of both questions and of what led to them, as the server heard them
    EXPECT_EQ(local_play::Heard(played, 2, kJoinRequest),
              std::vector<wire::Bytes>{wire::Padded(Writer().U8(kJoinRequest).U8(1).U16(0))});
    EXPECT_EQ(local_play::Heard(played, 0, kJoinRequest),
              std::vector<wire::Bytes>{wire::Padded(Writer().U8(kJoinRequest).U8(2).U16(2))});
    EXPECT_EQ(local_play::Heard(played, 0, kMemberCommand),
              std::vector<wire::Bytes>{wire::Padded(Writer().U8(kMemberCommand).U8(1).Str16("acct1"))});
    EXPECT_EQ(local_play::Heard(played, 2, kMemberCommand),
              std::vector<wire::Bytes>{wire::Padded(Writer().U8(kMemberCommand).U8(2).Str16("acct1"))});
    // user0 leads party 0 with user2 in it; user1 is in none
    ASSERT_FALSE(user0.probes.empty() || user1.probes.empty() || user2.probes.empty());
    EXPECT_EQ(ProbeValue(user0.probes.back(), "party"), "0,1") << local_play::Shown(user0);
    EXPECT_EQ(ProbeValue(user2.probes.back(), "party"), "0,2") << local_play::Shown(user2);
    EXPECT_EQ(ProbeValue(user1.probes.back(), "members"), "") << local_play::Shown(user1);
    EXPECT_TRUE(local_play::Saw(user0, "menu", "24"));
    EXPECT_TRUE(local_play::Saw(user2, "menu", "54"));
    shots.ExpectNoPlaceholder({"the join request", "the kick vote"});
}

// The party list's create button, the title's OK, the list's first row and
// the party window's join button.
const std::string kCreateParty = Click(357, 490), kTitleOk = Click(351, 354), kFirstParty = Click(400, 186),
                  kJoinButton = Click(359, 432);
const std::string kPartyKey = "key 80\nwait 500\n";

TEST(PartyEndToEnd, APartyMadeUnderATitleIsFoundOnTheListOfOneWhoCameLaterAndJoinedFromItsWindow) {
    const std::string bye = Heard("bye") + "close\n";
    const std::vector<std::string> scripts{
        // user0: makes the party, lets user1 in
        kPartyKey + kCreateParty + Until("menu", "68") + "text brawlers\nwait 300\n" + kShotLines + kTitleOk +
            Until("party", "0,1") + kProbe + Until("menu", "24") + kProbe + "wait 300\n" + kOk +
            Until("members", "0,1") + kProbe + bye,
        // user1, in once the party stands: finds it on its list and asks in from its window
        kPartyKey + kShotLines + kFirstParty + Until("menu", "67") + kProbe + kShotLines + kJoinButton + "wait 300\n" +
            kProbe + Until("members", "0,1") + kProbe + bye};
    const auto probed = [](const std::string& field, const std::string& value) {
        return [field, value](const std::vector<std::string>& probes) {
            return !probes.empty() && ProbeValue(probes.back(), field) == value;
        };
    };
    const ShotFolder shots;
    const local_play::Played played = local_play::Play(
        {}, scripts,
        [&](wire::LocalServers& servers, std::vector<RunningGame*>& clients) {
            if (!clients[0]->WaitForProbes(probed("members", "0,1"), two_clients::kEventTimeoutMs) ||
                !clients[1]->WaitForProbes(probed("members", "0,1"), two_clients::kEventTimeoutMs))
                return;
            local_play::ByeInTurn(servers, clients, {1, 0});
        },
        [&](size_t, std::vector<RunningGame*>& started) {
            // user1 comes in once user0 leads the party
            started[0]->WaitForProbes(probed("party", "0,1"), two_clients::kEventTimeoutMs);
        });
    ASSERT_EQ(played.runs.size(), 2u);
    const GameRun &user0 = played.runs[0], &user1 = played.runs[1];
    EXPECT_EQ(local_play::Heard(played, 0, kBoardTitle),
              std::vector<wire::Bytes>{wire::Padded(Writer().U8(kBoardTitle).Str16("brawlers"))});
    EXPECT_EQ(local_play::Heard(played, 1, kJoinRequest),
              std::vector<wire::Bytes>{wire::Padded(Writer().U8(kJoinRequest).U8(1).U16(0))});
    EXPECT_EQ(local_play::Heard(played, 0, kJoinRequest),
              std::vector<wire::Bytes>{wire::Padded(Writer().U8(kJoinRequest).U8(2).U16(1))});
    ASSERT_FALSE(user0.probes.empty() || user1.probes.empty());
    EXPECT_EQ(ProbeValue(user0.probes.back(), "party"), "0,1") << local_play::Shown(user0);
    EXPECT_EQ(ProbeValue(user1.probes.back(), "party"), "0,2") << local_play::Shown(user1);
    // the join closed the window and the list under it, and said it asked
    EXPECT_TRUE(local_play::Saw(user1, "menu", "0")) << local_play::Shown(user1);
    EXPECT_TRUE(local_play::Saw(user1, "boxline", plat::Utf8ToCp949("파티참여를_요청했습니다")))
        << local_play::Shown(user1);
    shots.ExpectNoPlaceholder({"the new party's title", "the party list with the party", "the party window"});
}

}  // namespace
