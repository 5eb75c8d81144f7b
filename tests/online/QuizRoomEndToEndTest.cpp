// Two real programs in a quiz room against the loopback servers. The game
// server holds a quiz room (kind 17) and invites each client in the village;
// each accepts, A first and so as the host. B readies, A starts, both load the
// quiz map and start the match. A's room pacing asks for the next question
// (request 103 sub 1) and the server sends it to both (message 51 sub 2),
// which both type out on the board; when its countdown ends, each reports the
// strip it stands on (request 98) and the server judges strip 1 right: A, on
// the map's left, scores on both screens; B, further right, does not. Then
// A's pacing asks for the second question, which both boards show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RoomRoad.h"
#include "servers/Rooms.h"

namespace {

using two_clients::Until;

constexpr int kA = 0, kB = 1;
constexpr int16_t kRoom = 5;
constexpr uint8_t kNextQuestion = 103, kAnswer = 98;
constexpr uint8_t kRightStrip = 1;
const std::string kQuestion = "WHO_THROWS_FIRST?", kSecondQuestion = "WHO_COMES_NEXT?";

bool Saw(const GameRun& run, const std::string& key, const std::string& value) {
    return std::any_of(run.probes.begin(), run.probes.end(),
                       [&](const std::string& p) { return ProbeValue(p, key) == value; });
}

std::string Story(const GameRun& run) {
    std::string s;
    for (const std::string& p : run.probes) s += p + "\n";
    return s;
}

// The probes show the pacing waiting (1) and then asking (2) with `asked`
// questions behind it.
bool WaitedAndAsked(const std::vector<std::string>& probes, const std::string& asked) {
    const auto waiting = std::find_if(probes.begin(), probes.end(), [&](const std::string& p) {
        return ProbeValue(p, "quiz") == "1" && ProbeValue(p, "asked") == asked;
    });
    return std::any_of(waiting, probes.end(), [&](const std::string& p) {
        return ProbeValue(p, "quiz") == "2" && ProbeValue(p, "asked") == asked;
    });
}

TEST(QuizRoomEndToEnd, TheHostsNextQuestionReachesBothBoardsAndTheRightStripScores) {
    two_clients::Loopback net;
    wire::RoomFlowConfig config;
    config.room = kRoom;
    config.madeByServer = true;
    config.values = wire::QuizRoomValues();
    two_clients::ConnectRoomFlow(config, net);
    wire::RoomFlow flow(config);

    // the host's room pacing asks after its wait; the question goes out once
    // B's pacing has left its own wait too (its board would empty a question
    // that came before): its asked-th question's wait
    const auto next = [&net](const std::string& text, int asked) {
        wire::GameStep step = wire::GameStep::ExpectType(kNextQuestion);
        step.answer = [&net, text, asked](const wire::Bytes& request) -> std::vector<wire::Bytes> {
            EXPECT_EQ(request.size() >= 2 ? request[1] : -1, 1) << "sub 1: the next question";
            const std::string waited = std::to_string(asked);
            net.WaitForProbes(
                kB, [&waited](const std::vector<std::string>& probes) { return WaitedAndAsked(probes, waited); },
                "quiz=1 then 2, asked=" + waited);
            const wire::Bytes question = wire::QuizQuestion(2, text, {"LEFT", "MIDDLE", "RIGHT", "UP", "DOWN"});
            net.game->PushTo(2, {question});
            return {question};
        };
        return step;
    };
    const auto judge = [](int16_t user) {
        wire::GameStep step = wire::GameStep::ExpectType(kAnswer);
        step.answer = [user](const wire::Bytes& request) -> std::vector<wire::Bytes> {
            if (request.size() >= 2 && request[1] == kRightStrip) return {wire::QuizRoomRight(user)};
            return {wire::QuizRoomWrong()};
        };
        return step;
    };

    two_clients::Setup setup;
    setup.afterEntry[kA] = {flow.Join(1), flow.Start(1), flow.Loading(1), wire::RoomFlow::Taken(87),
                            wire::RoomFlow::Taken(65), flow.Settled(1), next(kQuestion, 0), judge(0),
                            next(kSecondQuestion, 1)};
    setup.afterEntry[kB] = flow.GuestRoad(2);
    setup.afterEntry[kB].push_back(judge(1));
    // a right answer goes to every member, a wrong one to its sender alone
    wire::GameStep& judgeStepA = setup.afterEntry[kA][setup.afterEntry[kA].size() - 2];
    judgeStepA.answer = [&net, judgeA = judgeStepA.answer](const wire::Bytes& r) {
        std::vector<wire::Bytes> m = judgeA(r);
        if (m.front()[1] == 2) net.game->PushTo(2, m);
        return m;
    };
    setup.afterEntry[kB].back().answer = [&net, judgeB = setup.afterEntry[kB].back().answer](const wire::Bytes& r) {
        std::vector<wire::Bytes> m = judgeB(r);
        if (m.front()[1] == 2) net.game->PushTo(1, m);
        return m;
    };

    // the invitations: A's first, B's once A is in the room
    setup.onceInside = [&net, &flow] {
        const std::vector<wire::Bytes> invite{wire::RoomListed(kRoom, wire::QuizRoomValues()),
                                              wire::RoomInvitation("sunny", kRoom)};
        if (!net.WaitForProbeCount(kA, 1)) return;
        net.game->PushTo(1, invite);
        if (!net.game->WaitFor([&] { return !flow.Log().empty(); }, two_clients::kEventTimeoutMs)) {
            ADD_FAILURE() << "A never joined";
            return;
        }
        if (!net.WaitForProbeCount(kB, 1)) return;
        net.game->PushTo(2, invite);
    };

    const std::string probe = "probe\n";
    const std::string accept = probe + Until("menu", "5") + "move 394 395\nwait 100\nclick 394 395\n" +
                               Until("state", "8") + probe;
    const std::string seated = "0:0:A:" + std::to_string(two_clients::kHostFighter) + ":0:0,10:1:B:" +
                               std::to_string(two_clients::kGuestFighter);
    const std::string match = Until("state", "11") + probe + Until("state", "9") + probe;
    const std::string answered = Until("question", kQuestion) + probe + Until("scores", "1,0") + probe;
    const std::string second = Until("question", kSecondQuestion) + probe + "close\n";
    setup.dressUser = [](int index, wire::VillageUser& u) {
        u.record.level = two_clients::kRoomLevel;
        u.record.character = static_cast<uint8_t>(index == 0 ? two_clients::kHostFighter : two_clients::kGuestFighter);
    };
    setup.afterRoad[kA] = accept + Until("seats", seated + ":1:0") + probe + "key 116\n" + match + answered + second;
    // B probes its pacing's waits and their ends, so that the server sees them
    const std::string paced = Until("quiz", "1") + probe + Until("quiz", "2") + probe;
    setup.afterRoad[kB] = accept + "key 116\n" + Until("seats", seated + ":1:0") + probe + match + paced +
                          answered + paced + second;

    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), 2u);
    const GameRun& a = runs[kA];
    const GameRun& b = runs[kB];
    SCOPED_TRACE("A:\n" + Story(a) + "B:\n" + Story(b) + "flow:\n" + ::testing::PrintToString(flow.Log()));
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(b.status, 0);

    // both in the quiz room, A hosting from seat 0
    for (const GameRun* run : {&a, &b}) {
        EXPECT_TRUE(Saw(*run, "room", std::to_string(kRoom)));
        EXPECT_TRUE(Saw(*run, "host", "0"));
        EXPECT_TRUE(Saw(*run, "question", kQuestion)) << "the board showed the question";
        // A's right answer is counted on both screens, B's score stays 0
        EXPECT_TRUE(Saw(*run, "scores", "1,0"));
        // the pacing goes on: the second question, counted
        EXPECT_TRUE(Saw(*run, "question", kSecondQuestion));
        ASSERT_FALSE(run->probes.empty());
        EXPECT_EQ(ProbeValue(run->probes.back(), "asked"), "2") << run->probes.back();
    }
    EXPECT_TRUE(Saw(a, "right", "1"));
    // B's strip was judged wrong (the flag a later right answer of A clears again)
    EXPECT_FALSE(Saw(b, "right", "1"));
}

}  // namespace
