// Real programs, headless, answer the invitations that only the local
// servers' word opens.
//   --guilds: user1, a guild's master, invites user0 from the user action
//   menu; user0 accepts in the guild invitation (menu 26) and joins the guild
//   on both screens, and user1 is told of its new member.
//   --square: three seconds in, each is invited into the monster-change
//   square (menu 73): user0 answers LATER, user1 ENTER and goes there (zone
//   324), and user0 sees it leave the village. In a second run both enter:
//   user1 changes into the goblin lancer (monster form 58) with the item the
//   servers gave it and attacks as the monster with each of its three keys,
//   user0 sees the monster and each attack, is hurt by its thrust (both
//   screens see the HP fall), throws stars at it until it is knocked out,
//   and both see the change end. In a third, user1 changes into the golem
//   and heaves its boulder at user0, whom it hurts on both screens.
//   --server-change 58, 48, 47: the one player that enters the square is
//   changed by the server's own word (99 sub 6) into the goblin lancer, the
//   den's raider or its leaper, with no item used.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LocalPlay.h"
#include "OneClient.h"
#include "TwoClients.h"
#include "platform/TextCodec.h"
#include "servers/GameServer.h"
#include "support/PlaceholderScan.h"

namespace {

using two_clients::Heard;
using two_clients::Until;
using wire::Writer;

constexpr uint8_t kGuildInvite = 68, kZoneChange = 106, kUseItem = 36, kBuffCancel = 110;
const std::string kProbe = "probe\n";

std::string Click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 300\nclick " + std::to_string(x) + " " +
           std::to_string(y) + "\nwait 700\n";
}

std::function<bool(const std::vector<std::string>&)> Shows(const std::string& field, const std::string& value) {
    return [field, value](const std::vector<std::string>& probes) {
        return !probes.empty() && ProbeValue(probes.back(), field) == value;
    };
}

TEST(InvitationsEndToEnd, AnInvitedUserJoinsTheMastersGuild) {
    // the master's box, as the probe shows it
    const std::string welcome = plat::Utf8ToCp949("user0님이_길드에_가입하셨습니다");
    wire::LocalServersOptions options;
    options.guilds = true;
    const std::string bye = Heard("bye") + "close\n";
    const std::vector<std::string> scripts{
        // user0 accepts the invitation
        Until("menu", "26") + kProbe + "wait 300\n" + kShotLines + Click(379, 395) + Until("guild", "1002") + kProbe + bye,
        // user1 (the master of guild 1002) clicks user0 and the menu's guild row
        two_clients::Sees(0, 300, 639) + "key 27\nwait 500\n" + kProbe + Click(305, 312) + Click(400, 384) +
            Until("guildrows", "0:1002,1:1002") + Until("boxline", welcome) + kProbe + kShotLines + bye};
    const ShotFolder shots;
    const local_play::Played played =
        local_play::Play(options, scripts, [](wire::LocalServers& servers, std::vector<RunningGame*>& clients) {
            if (!clients[1]->WaitForProbes(Shows("guildrows", "0:1002,1:1002"), two_clients::kEventTimeoutMs)) return;
            if (!clients[0]->WaitForProbes(Shows("guild", "1002"), two_clients::kEventTimeoutMs)) return;
            local_play::ByeInTurn(servers, clients, {1, 0});
        });
    ASSERT_EQ(played.runs.size(), 2u);
    EXPECT_EQ(local_play::Heard(played, 1, kGuildInvite),
              std::vector<wire::Bytes>{wire::Padded(Writer().U8(kGuildInvite).U8(1).Str16("acct0"))});
    EXPECT_EQ(local_play::Heard(played, 0, kGuildInvite),
              std::vector<wire::Bytes>{wire::Padded(Writer().U8(kGuildInvite).U8(2).Str16("acct1"))});
    const GameRun &user0 = played.runs[0], &user1 = played.runs[1];
    ASSERT_FALSE(user0.probes.empty() || user1.probes.empty());
    // user0 is an ordinary member; user1 was told of it in a box
    EXPECT_EQ(ProbeValue(user0.probes.back(), "rank"), "0") << local_play::Shown(user0);
    EXPECT_EQ(ProbeValue(user1.probes.back(), "boxline"), welcome) << local_play::Shown(user1);
    shots.ExpectNoPlaceholder({"the guild invitation", "the master told of its new member"});
}

// user1 goes into the square once user0 sees it beside it; user0 declined
// its own invitation and sees user1 leave the village.
TEST(InvitationsEndToEnd, OneDeclinesTheOtherGoesIntoTheMonsterSquare) {
    wire::LocalServersOptions options;
    options.square = true;
    const std::string bye = Heard("bye") + "close\n";
    const std::vector<std::string> scripts{
        // user0 declines, watches user1 come and go
        Until("menu", "73") + kProbe + Click(445, 437) + kProbe + two_clients::Sees(1, 370, 639) + kProbe +
            Until("peer", "-1") + kProbe + bye,
        // user1 enters on its word
        Until("menu", "73") + kProbe + Heard("go") + "wait 300\n" + kShotLines + Click(357, 437) +
            // the shot's chat line comes before the probe the servers' word waits on
            Until("zone", "324") + "wait 1000\n" + kShotLines + kProbe + bye};
    const ShotFolder shots;
    const local_play::Played played =
        local_play::Play(options, scripts, [](wire::LocalServers& servers, std::vector<RunningGame*>& clients) {
            if (!clients[0]->WaitForProbes(Shows("peer", "1,370,639"), two_clients::kEventTimeoutMs)) return;
            local_play::Say(servers, 1, "go");
            if (!clients[0]->WaitForProbes(Shows("peer", "-1"), two_clients::kEventTimeoutMs) ||
                !clients[1]->WaitForProbes(Shows("zone", "324"), two_clients::kEventTimeoutMs))
                return;
            local_play::ByeInTurn(servers, clients, {1, 0});
        });
    ASSERT_EQ(played.runs.size(), 2u);
    // ENTER asked for the square; LATER asked for nothing
    EXPECT_EQ(local_play::Heard(played, 1, kZoneChange),
              std::vector<wire::Bytes>{wire::Padded(Writer().U8(kZoneChange).U8(1).I32(324))});
    EXPECT_TRUE(local_play::Heard(played, 0, kZoneChange).empty());
    const GameRun &user0 = played.runs[0], &user1 = played.runs[1];
    ASSERT_GE(user0.probes.size(), 4u) << local_play::Shown(user0);
    EXPECT_EQ(ProbeValue(user0.probes[1], "menu"), "0") << "LATER closed the invitation";
    EXPECT_EQ(ProbeValue(user0.probes.back(), "zone"), "0");
    ASSERT_FALSE(user1.probes.empty());
    EXPECT_EQ(ProbeValue(user1.probes.back(), "zone"), "324") << local_play::Shown(user1);
    shots.ExpectNoPlaceholder({"the invitation into the square", "the monster-change square"});
}

// The lancer, the raider (a form of 30 frame slots) and the leaper (a form
// with a missile sheet of its own).
TEST(InvitationsEndToEnd, TheServerChangesAPlayerInTheSquareIntoAMonsterAndBackAsItLeaves) {
    for (const int form : {58, 48, 47}) {
        SCOPED_TRACE("form " + std::to_string(form));
        wire::LocalServersOptions options;
        options.square = true;
        options.serverChange = form;
        const std::string script = Until("menu", "73") + Click(357, 437) + Until("zone", "324") +
                                   Until("change", std::to_string(form)) + "wait 1000\n" + kProbe +
                                   "key 123\nwait 300\nclose\n";
        const local_play::LocalRun r = local_play::PlayLocal(options, script);
        local_play::ExpectClean(r);
        ASSERT_FALSE(r.run.probes.empty()) << local_play::Shown(r.run);
        EXPECT_EQ(ProbeValue(r.run.probes.back(), "change"), std::to_string(form));
        EXPECT_EQ(ProbeValue(r.run.probes.back(), "zone"), "324");
        // no change item was used: the server's word alone changed it
        EXPECT_TRUE(local_play::OfType(r.heard, kUseItem).empty());
    }
}

// Both go into the square, where they stand at x 960. user1 changes into
// the goblin lancer (item 1702, inventory place 13) once it sees user0 there
// and, as the monster, attacks with Z, X and C, each held until it starts
// (a monster that is no king waits 1.5 s between attacks); user0, beside it,
// sees each attack and loses HP to the thrust, steps left, turns right and
// throws stars (item 11, place 4) at it,
// 2.5 s apart, until the monster (1,200 HP, 600 a star) is knocked out and
// the change ends.
TEST(InvitationsEndToEnd, InTheSquareAPlayerChangesIntoAMonsterAndTheOtherKnocksItOutWithThrows) {
    constexpr int kEnterX = 357, kEnterY = 437, kSquareX = 960, kGroundY = 639;
    constexpr int kLancerPlace = 13, kStarPlace = 4;
    constexpr int kFullHp = 1559;  // a plain fighter's, full on entry
    auto cellX = [](int n) { return 543 + 42 * (n % 6); };
    auto cellY = [](int n) { return 105 + 41 * (n / 6); };
    const std::string inventory = "key 73\nwait 1000\n";
    const std::string star = one_client::DoubleClick(cellX(kStarPlace), cellY(kStarPlace)) + "wait 2500\n";
    wire::LocalServersOptions options;
    options.square = true;
    const std::string bye = Heard("bye") + "close\n";
    const std::string enter = Until("menu", "73") + kProbe + Click(kEnterX, kEnterY) + Until("zone", "324") + "wait 500\n";
    const std::vector<std::string> scripts{
        // user0 watches the change, throws and sees it end
        enter + two_clients::Sees(1, kSquareX, kGroundY) + Until("peerchange", "58") + kProbe + kShotLines +
            Until("peeraction", "14,0") + kProbe + two_clients::UntilAtMost("hp", kFullHp - 1) + kProbe +
            Until("peeraction", "14,1") + kProbe +
            Until("peeraction", "14,2") + kProbe + local_play::WalkTo(kSquareX - 150, false) +
            "keydown 39\nwait 60\nkeyup 39\nwait 500\n" + kProbe + inventory + star + star + star + star +
            inventory + Until("peerchange", "-1") + kProbe + "wait 1000\n" + kProbe + kShotLines + bye,
        // user1 changes with the item and attacks as the monster
        enter + two_clients::Sees(0, kSquareX, kGroundY) + kProbe + inventory +
            one_client::DoubleClick(cellX(kLancerPlace), cellY(kLancerPlace)) + Until("change", "58") +
            // the change closes the menus, the inventory among them
            Until("menu", "0") + kProbe + kShotLines + "wait 2000\nkeydown 90\n" + Until("action", "14,0") + kProbe +
            // the being-hit message's HP: a message before it may carry the full HP
            two_clients::UntilAtLeast("peerhp", 1) + two_clients::UntilAtMost("peerhp", kFullHp - 1) + kProbe +
            "keyup 90\nkeydown 88\n" +
            Until("action", "14,1") + kProbe + "keyup 88\nkeydown 67\n" + Until("action", "14,2") + kProbe +
            "keyup 67\n" + two_clients::UntilAtMost("hp", 600) + kProbe + Until("change", "-1") + kProbe +
            "wait 1000\n" + kProbe + kShotLines + bye};
    const ShotFolder shots;
    const local_play::Played played =
        local_play::Play(options, scripts, [](wire::LocalServers& servers, std::vector<RunningGame*>& clients) {
            // each has seen the change, then its end, and a second later looked again
            auto ended = [](const char* field) {
                return [field](const std::vector<std::string>& probes) {
                    const auto changed = std::find_if(probes.begin(), probes.end(), [field](const std::string& p) {
                        return ProbeValue(p, field) == "58";
                    });
                    return changed != probes.end() && probes.end() - changed >= 3 &&
                           ProbeValue(probes.back(), field) == "-1" && ProbeValue(probes.end()[-2], field) == "-1";
                };
            };
            if (!clients[0]->WaitForProbes(ended("peerchange"), 2 * two_clients::kEventTimeoutMs) ||
                !clients[1]->WaitForProbes(ended("change"), two_clients::kEventTimeoutMs))
                return;
            local_play::ByeInTurn(servers, clients, {1, 0});
        });
    ASSERT_EQ(played.runs.size(), 2u);
    const GameRun &user0 = played.runs[0], &user1 = played.runs[1];
    EXPECT_EQ(user0.status, 0);
    EXPECT_EQ(user1.status, 0);
    EXPECT_GE(user0.probes.size(), 8u) << local_play::Shown(user0);
    ASSERT_GE(user1.probes.size(), 9u) << local_play::Shown(user1);
    ASSERT_GE(user0.probes.size(), 8u);
    // the lancer, asked for from the place the servers gave it, as everyone saw
    const auto change = local_play::Heard(played, 1, kUseItem);
    ASSERT_FALSE(change.empty());
    EXPECT_EQ(change.front(), wire::Padded(Writer().U8(kUseItem).U8(1).U16(0).U16(kLancerPlace)));
    EXPECT_EQ(ProbeValue(user1.probes[2], "change"), "58") << local_play::Shown(user1);
    EXPECT_EQ(ProbeValue(user0.probes[1], "peerchange"), "58") << local_play::Shown(user0);
    // the monster's three attacks on both screens
    for (int attack = 0; attack < 3; ++attack) {
        const std::string action = "14," + std::to_string(attack);
        EXPECT_EQ(ProbeValue(user1.probes[size_t(attack == 0 ? 3 : 4 + attack)], "action"), action);
        EXPECT_EQ(ProbeValue(user0.probes[size_t(attack == 0 ? 2 : 3 + attack)], "peeraction"), action);
    }
    // the thrust hurt user0, at full HP until then, and user1's screen shows it
    EXPECT_EQ(ProbeValue(user0.probes[1], "hp"), std::to_string(kFullHp));
    EXPECT_LT(std::stoi(ProbeValue(user0.probes[3], "hp")), kFullHp) << local_play::Shown(user0);
    // (the other screen shows 0 until a message carries user0's HP: the being-hit message's)
    EXPECT_GT(std::stoi(ProbeValue(user1.probes[4], "peerhp")), 0) << local_play::Shown(user1);
    EXPECT_LT(std::stoi(ProbeValue(user1.probes[4], "peerhp")), kFullHp) << local_play::Shown(user1);
    // stars thrown; they hurt the monster down to nothing, and its buff was asked away
    const auto throws = local_play::Heard(played, 0, kUseItem);
    ASSERT_GE(throws.size(), 2u);
    EXPECT_EQ(throws[0], wire::Padded(Writer().U8(kUseItem).U8(1).U16(0).U16(kStarPlace)));
    EXPECT_LE(std::stoi(ProbeValue(user1.probes[7], "hp")), 600) << local_play::Shown(user1);
    EXPECT_FALSE(local_play::Heard(played, 1, kBuffCancel).empty());
    EXPECT_EQ(ProbeValue(user1.probes.back(), "change"), "-1");
    EXPECT_EQ(ProbeValue(user0.probes.back(), "peerchange"), "-1");
    // a second after the change ended, standing, user1 is where its own screen has it on the other's too
    EXPECT_EQ(ProbeValue(user0.probes.back(), "peer"),
              "1," + ProbeValue(user1.probes.back(), "x") + "," + ProbeValue(user1.probes.back(), "y"))
        << local_play::Shown(user0) << local_play::Shown(user1);
    shots.ExpectNoPlaceholder({"the square with the lancer", "the square with the lancer",
                               "the square after the change", "the square after the change"});
}

// Both go into the square. user0 steps 200 px left of the spot where both
// stand; user1 changes into the golem (item 1701, inventory place 2), turns
// towards it and heaves its boulder (C), which rolls into user0 and hurts it
// on both screens. In between the changed user1 opens and closes its
// inventory, which the change had closed.
TEST(InvitationsEndToEnd, TheGolemsBoulderRollsIntoTheOtherPlayerAndHurtsIt) {
    // user0's walk of 50 steps of 4 px ends there, where user1 waits to see it
    constexpr int kEnterX = 357, kEnterY = 437, kSquareX = 960, kGroundY = 639, kAside = kSquareX - 200;
    constexpr int kGolemPlace = 2, kFullHp = 1559;
    const std::string inventory = "key 73\nwait 1000\n";
    wire::LocalServersOptions options;
    options.square = true;
    const std::string bye = Heard("bye") + "close\n";
    const std::string enter = Until("menu", "73") + kProbe + Click(kEnterX, kEnterY) + Until("zone", "324") + "wait 500\n";
    const std::vector<std::string> scripts{
        // user0 sees the golem, steps aside and waits for the boulder
        enter + two_clients::Sees(1, kSquareX, kGroundY) + Until("peerchange", "27") + kProbe +
            local_play::WalkTo(kAside, false) + kProbe + two_clients::UntilAtMost("hp", kFullHp - 1) + kProbe +
            kShotLines + bye,
        // user1 changes, faces user0 (a step left) and heaves
        enter + two_clients::Sees(0, kSquareX, kGroundY) + kProbe + inventory +
            one_client::DoubleClick(543 + 42 * kGolemPlace, 105) + Until("change", "27") + Until("menu", "0") +
            kProbe +
            // the change closed the inventory: I opens it, and I again closes it
            "key 73\n" + Until("menu", "20") + kProbe + "wait 500\nkey 73\n" + Until("menu", "0") + kProbe +
            two_clients::Sees(0, kAside, kGroundY) + "keydown 37\n" + Until("action", "1,255") + "keyup 37\n" + Until("action", "0,255") +
            "keydown 67\n" + Until("action", "14,2") + kProbe + "keyup 67\n" + kShotLines +
            two_clients::UntilAtLeast("peerhp", 1) + kProbe + bye};
    const ShotFolder shots;
    const local_play::Played played =
        local_play::Play(options, scripts, [](wire::LocalServers& servers, std::vector<RunningGame*>& clients) {
            auto hurt = [](const char* field) {
                return [field](const std::vector<std::string>& probes) {
                    if (probes.empty() || ProbeValue(probes.back(), field).empty()) return false;
                    const int hp = std::stoi(ProbeValue(probes.back(), field));
                    return hp > 0 && hp < kFullHp;
                };
            };
            if (!clients[0]->WaitForProbes(hurt("hp"), 3 * two_clients::kEventTimeoutMs) ||
                !clients[1]->WaitForProbes(hurt("peerhp"), two_clients::kEventTimeoutMs))
                return;
            local_play::ByeInTurn(servers, clients, {1, 0});
        });
    ASSERT_EQ(played.runs.size(), 2u);
    const GameRun &user0 = played.runs[0], &user1 = played.runs[1];
    EXPECT_EQ(user0.status, 0);
    EXPECT_EQ(user1.status, 0);
    ASSERT_GE(user0.probes.size(), 4u) << local_play::Shown(user0);
    ASSERT_GE(user1.probes.size(), 7u) << local_play::Shown(user1);
    EXPECT_EQ(ProbeValue(user0.probes[2], "hp"), std::to_string(kFullHp)) << "hurt before the boulder came";
    EXPECT_LT(std::stoi(ProbeValue(user0.probes[3], "hp")), kFullHp) << local_play::Shown(user0);
    EXPECT_EQ(ProbeValue(user1.probes[3], "menu"), "20");
    EXPECT_EQ(ProbeValue(user1.probes[4], "menu"), "0");
    EXPECT_EQ(ProbeValue(user1.probes[5], "action"), "14,2");
    EXPECT_GT(std::stoi(ProbeValue(user1.probes[6], "peerhp")), 0) << local_play::Shown(user1);
    EXPECT_LT(std::stoi(ProbeValue(user1.probes[6], "peerhp")), kFullHp) << local_play::Shown(user1);
    shots.ExpectNoPlaceholder({"the golem's boulder rolling", "the golem's boulder on its mark"});
}

}  // namespace
