// The game server's parties: who hears what when a party is made, asked
// into, voted on and left, by the party tables.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "servers/Parties.h"

namespace {

using namespace wire;

// Connection n holds user n - 1 ("user<n-1>", "acct<n-1>", serial 1000 + n - 1).
PartyDesk::Inside Inside(int users) {
    PartyDesk::Inside inside;
    for (int16_t i = 0; i < users; ++i) inside.emplace_back(i + 1, SampleUser(i, 100, 200, 0, 7000));
    return inside;
}

// Keeps one connection's messages in the order they were sent, so tests can check each listener's
// sequence without fixing how messages to different listeners interleave. A connection that heard
// nothing gives an empty list, on which front() or back() must not be called.
std::vector<Bytes> HeardBy(const PartyDesk::Out& out, int connection) {
    std::vector<Bytes> heard;
    for (const auto& [c, m] : out)
        if (c == connection) heard.push_back(m);
    return heard;
}

// Builds the expected member list, which has six places whatever the party's size. The vector is
// taken by value so that resize can pad it: {0, 1} goes out as 0, 1, -1, -1, -1, -1.
Bytes Members(int16_t party, std::vector<int16_t> members) {
    Writer w;
    w.U8(59).U8(3).I16(party);
    members.resize(6, -1);
    for (int16_t m : members) w.I16(m);
    return w;
}

const Bytes kFailed = Writer().U8(59).U8(0);

// user0 invites user1, who accepts: user0's party 0 of two.
PartyDesk::Out PartyOfTwo(PartyDesk& desk, const PartyDesk::Inside& inside) {
    // The invitation has to come first, since an acceptance without one is answered with kFailed.
    // Its own messages are dropped here.
    desk.Answer(1, Writer().U8(57).U8(1).Str16("acct1"), inside);
    // The acceptance names the inviter by user number and serial, here user 0 with 1000, not by
    // connection.
    return *desk.Answer(2, Writer().U8(57).U8(2).U16(0).U64(1000), inside);
}

TEST(PartyDesk, AnAcceptedInvitationMakesTheInvitersPartyAndLetsTheInvitedIn) {
    PartyDesk desk;
    const auto inside = Inside(3);
    const auto invited = desk.Answer(1, Writer().U8(57).U8(1).Str16("acct1"), inside);
    ASSERT_TRUE(invited);
    EXPECT_EQ(HeardBy(*invited, 2), std::vector<Bytes>{Writer().U8(59).U8(1).I16(0).I16(0)});
    const PartyDesk::Out out = *desk.Answer(2, Writer().U8(57).U8(2).U16(0).U64(1000), inside);
    const Bytes named = Writer().U8(62).I16(0).U8(1).I16(0).Str16("user0");
    // The party is made at the acceptance, not at the invitation, so its making and its title
    // arrive here. It takes its leader's user number, and its leader's name as title.
    EXPECT_EQ(HeardBy(out, 1), (std::vector<Bytes>{Writer().U8(59).U8(5).I16(0), named,
                                                   Writer().U8(59).U8(2).I16(0).I16(1)}));
    // The one let in gets the whole member list, where the leader hears only of the newcomer.
    EXPECT_EQ(HeardBy(out, 2), (std::vector<Bytes>{named, Members(0, {0, 1})}));
    // Outsiders hear of the joining too, with the values the other way round: 59/2 carries party
    // then user, 59/6 user then party.
    EXPECT_EQ(HeardBy(out, 3), (std::vector<Bytes>{named, Writer().U8(59).U8(6).I16(1).I16(0)}));
    // PartyOf gives a role and a party number: 1 leads, 2 is a member, and 0 with -1 is in no
    // party.
    EXPECT_EQ(desk.PartyOf(1), std::make_pair(uint8_t{1}, int16_t{0}));
    EXPECT_EQ(desk.PartyOf(2), std::make_pair(uint8_t{2}, int16_t{0}));
    EXPECT_EQ(desk.PartyOf(3), std::make_pair(uint8_t{0}, int16_t{-1}));
}

// user2 asks the leader of the party made on the board; the leader's answer lets it in.
TEST(PartyDesk, AJoinRequestReachesTheLeaderWhoseAcceptanceLetsTheAskerIn) {
    PartyDesk desk;
    const auto inside = Inside(3);
    // A title sent by a user in no party makes one, with no second member needed. User1 leads it,
    // so it is party 1.
    const PartyDesk::Out made = *desk.Answer(2, Writer().U8(107).Str16("Hawks"), inside);
    EXPECT_EQ(HeardBy(made, 2), (std::vector<Bytes>{Writer().U8(59).U8(5).I16(1),
                                                    Writer().U8(62).I16(1).U8(1).I16(1).Str16("Hawks")}));
    EXPECT_EQ(HeardBy(made, 1), std::vector<Bytes>{Writer().U8(62).I16(1).U8(1).I16(1).Str16("Hawks")});
    const PartyDesk::Out asked = *desk.Answer(3, Writer().U8(58).U8(1).U16(1), inside);
    // Comparing the whole output also shows that the asker hears nothing until the leader answers.
    EXPECT_EQ(asked, (PartyDesk::Out{{2, Writer().U8(60).U8(1).I16(2)}}));
    const PartyDesk::Out in = *desk.Answer(2, Writer().U8(58).U8(2).U16(2), inside);
    EXPECT_EQ(HeardBy(in, 2), std::vector<Bytes>{Writer().U8(59).U8(2).I16(1).I16(2)});
    EXPECT_EQ(HeardBy(in, 3), std::vector<Bytes>{Members(1, {1, 2})});
    EXPECT_EQ(HeardBy(in, 1), std::vector<Bytes>{Writer().U8(59).U8(6).I16(2).I16(1)});
    EXPECT_EQ(desk.PartyOf(3), std::make_pair(uint8_t{2}, int16_t{1}));
}

TEST(PartyDesk, RequestsThatDoNotFitThePartiesFailToTheAsker) {
    struct Case {
        const char* what;
        // A connection, not a user number: asker 4 is user3.
        int asker;
        Bytes request;
    };
    // user0 leads user1; user2 and user3 are in no party
    const Case cases[] = {
        {"asking into the party of a user who leads none", 4, Writer().U8(58).U8(1).U16(2)},
        {"asking into a party while in one", 2, Writer().U8(58).U8(1).U16(0)},
        {"letting in a user who did not ask", 1, Writer().U8(58).U8(2).U16(3)},
        {"a member inviting", 2, Writer().U8(57).U8(1).Str16("acct2")},
        {"inviting a user in a party", 3, Writer().U8(57).U8(1).Str16("acct1")},
        {"inviting nobody inside", 1, Writer().U8(57).U8(1).Str16("nobody")},
        {"accepting no invitation", 3, Writer().U8(57).U8(2).U16(0).U64(1000)},
        {"a member titling the party", 2, Writer().U8(107).Str16("Ours")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new desk for each case keeps one request from affecting the next.
        PartyDesk desk;
        const auto inside = Inside(4);
        PartyOfTwo(desk, inside);
        EXPECT_EQ(desk.Answer(c.asker, c.request, inside), (PartyDesk::Out{{c.asker, kFailed}}));
        // A refused request must also leave the standing party as it was.
        EXPECT_EQ(desk.PartyOf(2), std::make_pair(uint8_t{2}, int16_t{0}));
    }
}

// user0 leads user1 and user2 and kicks user1: user2 is asked and agrees.
TEST(PartyDesk, AKickIsPutToTheOtherMembersAndDoneOnceTheyAgree) {
    PartyDesk desk;
    const auto inside = Inside(3);
    PartyOfTwo(desk, inside);
    // User2 joins by asking and being let in, which gives the party a third member; without one
    // the kick would need no vote.
    desk.Answer(3, Writer().U8(58).U8(1).U16(0), inside);
    desk.Answer(1, Writer().U8(58).U8(2).U16(2), inside);
    const PartyDesk::Out asked = *desk.Answer(1, Writer().U8(60).U8(1).Str16("acct1"), inside);
    // Neither the leader nor the one to be kicked is asked, so of three members one vote is left
    // to wait for.
    EXPECT_EQ(asked, (PartyDesk::Out{{3, Writer().U8(63).U8(1).Str16("acct1").Str16("user1")}}));
    // The leader's vote is passed over in silence rather than answered with kFailed, and the kick
    // stays pending.
    EXPECT_EQ(desk.Answer(1, Writer().U8(60).U8(2).Str16("acct1"), inside), PartyDesk::Out{})
        << "the leader has no vote";
    const PartyDesk::Out done = *desk.Answer(3, Writer().U8(60).U8(2).Str16("acct1"), inside);
    // The 1 in both messages is the kicked user's number; the party is 0.
    const Bytes gone = Writer().U8(62).I16(1).U8(0), left = Writer().U8(61).U8(1).I16(1);
    // The kicked user is told by 63/2 in place of the 61 that the remaining members hear.
    EXPECT_EQ(HeardBy(done, 2), (std::vector<Bytes>{Writer().U8(63).U8(2), gone}));
    EXPECT_EQ(HeardBy(done, 1), (std::vector<Bytes>{left, gone}));
    EXPECT_EQ(HeardBy(done, 3), (std::vector<Bytes>{left, gone}));
    EXPECT_EQ(desk.PartyOf(2), std::make_pair(uint8_t{0}, int16_t{-1}));
    EXPECT_EQ(desk.PartyOf(3), std::make_pair(uint8_t{2}, int16_t{0}));
}

TEST(PartyDesk, AKickInAPartyOfTwoNeedsNoVoteAndEmptiesTheParty) {
    PartyDesk desk;
    const auto inside = Inside(2);
    PartyOfTwo(desk, inside);
    // With leader and target left out nobody remains to vote, so the kick is carried out in the
    // same answer.
    const PartyDesk::Out done = *desk.Answer(1, Writer().U8(60).U8(1).Str16("acct1"), inside);
    EXPECT_EQ(HeardBy(done, 2).front(), Writer().U8(63).U8(2).bytes());
    // the leader alone is no party: it leaves the board
    EXPECT_EQ(HeardBy(done, 2).back(), Writer().U8(112).U8(0).U16(0).bytes());
    EXPECT_EQ(desk.PartyOf(1), std::make_pair(uint8_t{0}, int16_t{-1}));
}

// The leader's connection closes: each member hears every other leave, so
// that each is left alone and drops the party itself.
TEST(PartyDesk, TheLeadersLeavingBreaksTheParty) {
    PartyDesk desk;
    const auto inside = Inside(3);
    PartyOfTwo(desk, inside);
    desk.Answer(3, Writer().U8(58).U8(1).U16(0), inside);
    desk.Answer(1, Writer().U8(58).U8(2).U16(2), inside);
    const PartyDesk::Out out = desk.Leave(1, inside);
    for (int member : {2, 3}) {
        std::vector<Bytes> left;
        // Other messages may come along with the leave, so only those of type 61 are compared.
        for (const Bytes& m : HeardBy(out, member))
            if (m[0] == 61) left.push_back(m);
        // The other remaining member's user number: connection 2 is user1 and hears user2 leave,
        // connection 3 is user2 and hears user1.
        const int16_t other = member == 2 ? 2 : 1;
        EXPECT_EQ(left, (std::vector<Bytes>{Writer().U8(61).U8(1).I16(0), Writer().U8(61).U8(1).I16(other)}));
        EXPECT_EQ(desk.PartyOf(member), std::make_pair(uint8_t{0}, int16_t{-1}));
    }
    // a member's leave afterwards finds no party
    EXPECT_EQ(desk.Answer(2, Writer().U8(59).U8(1).U64(1001).U8(1), inside), PartyDesk::Out{});
}

// One who comes in later hears each standing party's number and title, and
// no party once it is gone.
TEST(PartyDesk, TheBoardListsTheStandingPartiesUnderTheirTitles) {
    PartyDesk desk;
    const auto inside = Inside(3);
    EXPECT_EQ(desk.Board(), std::vector<Bytes>{});
    PartyOfTwo(desk, inside);
    // User2 is in no party, so this title makes party 2 beside party 0.
    desk.Answer(3, Writer().U8(107).Str16("Hawks"), inside);
    EXPECT_EQ(desk.Board(), (std::vector<Bytes>{Writer().U8(112).U8(1).U16(0).Str16("user0"),
                                                Writer().U8(112).U8(1).U16(2).Str16("Hawks")}));
    // User0's leaving takes only party 0 off the board, as user2 leads a party of its own.
    desk.Leave(1, inside);
    EXPECT_EQ(desk.Board(), std::vector<Bytes>{Writer().U8(112).U8(1).U16(2).Str16("Hawks")});
}

}  // namespace
