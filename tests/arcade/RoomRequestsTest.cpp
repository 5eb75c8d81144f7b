/*
 * Pins the exact bytes of the room and match requests, and the cases in which nothing may be sent.
 * A table pairs a call with its expected body, and one loop runs the calls against the fixture's
 * recorder. Room creation has its own tests because it also returns whether it was accepted and
 * moves GAME_SUN to the fade state while it waits for an answer.
 */
#include <functional>

#include "arcade/ArcadeFixture.h"
#include "ui/MessageBox.h"
#include "ui/UiResources.h"
#include "world/Room.h"
#include "world/RoomRequests.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct RequestCase {
    const char* name;
    // A std::function and not a plain pointer, because the start case captures the teams array.
    std::function<void()> send;
    Bytes bytes;
};

class RoomRequests : public ArcadeTest {};

// The first byte is the request type, and wider numbers follow low byte first: room 300 is 44, 1
// because 44 + 1 * 256 = 300. Changing a field's width or order here means changing what goes over
// the wire.
TEST_F(RoomRequests, EachBuilderSendsItsExactBytesOnce) {
    // The B in the last of the 20 seats shows that the whole array is sent, empty seats included.
    const uint8_t teams[20] = {'A', 'B', 'A', 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'B'};
    const RequestCase cases[] = {
        {"join", [] { SendRoomJoin(0x0102, 1); }, {3, 2, 1, 1}},
        {"detail", [] { SendRoomDetailRequest(300); }, {15, 44, 1}},
        {"ready", [] { SendRoomReady(5, 1); }, {5, 5, 0, 1}},
        {"start", [&] { SendMatchStart(teams, 2, 1); },
         {6, 'A', 'B', 'A', 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'B', 2, 1}},
        {"character", [] { SendRoomCharacterChoice(3, 2, 25); }, {10, 3, 0, 2, 25}},
        {"slot setting", [] { SendRoomSlotSetting(1, 2, 3); }, {11, 1, 0, 2, 3}},
        {"team", [] { SendRoomTeamChange(4, 'A', 'B'); }, {12, 4, 0, 'A', 'B'}},
        {"variant", [] { SendRoomVariantChange(2); }, {17, 2}},
        {"kind", [] { SendRoomKindChange(127, 1); }, {20, 127, 1}},
        {"kick", [] { SendRoomKick(0x0807060504030201ull); }, {21, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"slot toggle", [] { SendRoomSlotToggle(12, 0); }, {99, 12, 0}},
        {"loading", [] { SendLoadingStarted(); }, {7}},
        {"loading done", [] { SendMatchLoadingDone(); }, {65}},
        {"loading settled", [] { SendLoadingSettled(); }, {93}},
        {"countdown", [] { SendRoomCountdownEnd(); }, {8}},
        {"seat win", [] { SendSeatWinClaim(0x0203); }, {16, 1, 3, 2}},
        {"team win", [] { SendTeamWinClaim('B'); }, {16, 2, 'B'}},
        {"ball", [] { SendBallScore(0x0105, 'A'); }, {19, 5, 1, 'A'}},
        {"bot knock-out", [] { SendBotKnockOut(0x11, 3); }, {22, 2, 0x11, 0, 0, 0, 0, 0, 0, 0, 3}},
        {"43", [] { SendRequest43(9); }, {43, 9}},
        {"all down", [] { SendAllFightersDown(); }, {44, 0}},
        {"45", [] { SendRequest45(4); }, {45, 4}},
        {"sky board", [] { SendSkyBoardFull(1); }, {69, 1}},
        {"tag", [] { Room::SendTagRequest(1, 2, 1, 0x0304); }, {84, 1, 0, 2, 0, 1, 4, 3}},
        {"quiz answer", [] { SendQuizAnswer(3); }, {98, 3}},
        {"quiz step", [] { SendQuizStep(2); }, {103, 2}},
        {"ranking", [] { SendRankingRequest(3, 18); }, {14, 3, 18, 0, 0, 0}},
        {"ranking second", [] { SendRankingSecondRequest(2); }, {88, 2}},
        {"tutorial stage", [] { SendTutorialProgress(1); }, {49, 1, 0}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = sent->Requests().size();
        c.send();
        const std::vector<SentRequest> all = sent->Requests();
        // Stops the test when nothing was recorded, since back() on an empty list is undefined.
        ASSERT_EQ(all.size(), before + 1);
        EXPECT_EQ(all.back().body, c.bytes);
        EXPECT_EQ(all.back().opcode, c.bytes[0]);
    }
}

// The kind is judged as a signed byte: 128 reads as -128 and 255 as -1, so both are dropped, while
// 127 in the table above is the highest that goes out.
TEST_F(RoomRequests, ANegativeRoomKindIsNeverSent) {
    SendRoomKindChange(128, 0);
    SendRoomKindChange(255, 0);
    EXPECT_TRUE(sent->Requests().empty());
}

TEST_F(RoomRequests, RoomCreationWritesTheSettingsAndWaits) {
    me->zone = 0;
    GAME_SUN = kStateZone;
    RoomCreateSettings s;
    s.playerLimit = 6;
    s.kind = 3;
    s.modeOption = 1;
    s.title = "ab";
    s.password = "";
    s.gradeFlag = 1;
    EXPECT_TRUE(SendRoomCreate(s));
    EXPECT_EQ(GAME_SUN, kStateFade);
    // After the type come limit 6, kind 3 and mode option 1, then the title as a two-byte length
    // and its text, the empty password as length 0 alone, and the grade flag.
    EXPECT_EQ(RequestsOfType(2), (std::vector<Bytes>{{2, 6, 3, 1, 2, 0, 'a', 'b', 0, 0, 1}}));
}

TEST_F(RoomRequests, RoomCreationIsRefusedInAFieldBeforeTheStateChanges) {
    // The zone text is what makes zone 470 a field.
    zones.ParseText(Zone(470, "*FIELD_MOP_ZONE 2\n"));
    me->zone = 470;
    GAME_SUN = kStateZone;
    RoomCreateSettings s;
    EXPECT_FALSE(SendRoomCreate(s));
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_TRUE(g_MessageBox.open);
    // The second refusal needs its own cause, so the zone goes back to 0 and only the kind is bad:
    // 200 is -56 as a signed byte.
    s.kind = 200;
    me->zone = 0;
    EXPECT_FALSE(SendRoomCreate(s));
    EXPECT_TRUE(sent->Requests().empty());
}

TEST_F(RoomRequests, OfflineTheBuildersAreDroppedAndNothingWaits) {
    sent.reset();
    // The drop counter is global, so it is zeroed for the count of exactly 1 below.
    ResetSendDropCounts();
    SendRoomCountdownEnd();
    EXPECT_EQ(GetSendDropCounts().noConnection, 1u);
    GAME_SUN = kStateZone;
    // Creation still reports true, but the state must stay as it was: without a connection no
    // answer would come to end the wait.
    EXPECT_TRUE(SendRoomCreate(RoomCreateSettings{}));
    EXPECT_EQ(GAME_SUN, kStateZone);
}

TEST_F(RoomRequests, SingleModeLoadingReturnsToTheArcadeMenu) {
    GAME_SUN = kStateMatch;
    StartSingleModeLoading();
    EXPECT_EQ(GAME_SUN, kStateArcadeMenu);
}

}  // namespace
