// The peer messages about the place (fight flag, dungeon choice, typing
// words, taken items and drops) and the zone host every client agrees on.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GameState.h"
#include "support/SendRecorder.h"
#include "player/User.h"
#include "support/SeatedRoom.h"
#include "support/WireBytes.h"
#include "world/PlaceMessages.h"
#include "world/Room.h"
#include "world/UserList.h"
#include "world/ZoneHost.h"
#include "support/CoreReset.h"

namespace {

// Fixture whose lists overlap in the local row alone. The zone list holds rows 5 and 6, the party
// 5 and 12, and a test may seat 9 in a room. A recipient of 6, 9 or 12 therefore tells which list
// a message was sent along, and a 5 would mean the sender had sent to itself.
class PlaceMessages : public ::testing::Test {
protected:
    static constexpr int kLocal = 5, kPeer = 6, kSeated = 9, kMember = 12;
    static constexpr int kZone = 3;
    void SetUp() override {
        ResetCoreState();
        // The user array has to exist before Join writes into a row, and the lists are cleared
        // first so that no row from an earlier test is still addressed.
        SetUsers(MakeOwnedArray<User>(kUserCount));
        ClearAllUserLists();
        g_PartyList.Clear();
        savedLocal = g_localUserIndex;
        g_localUserIndex = kLocal;
        for (int row : {kLocal, kPeer}) Join(row);
        g_PartyList.AddUser("m", "m", kMember);
        g_PartyList.AddUser("me", "me", kLocal);
        GAME_SUN = kStateZone;
    }
    void TearDown() override {
        ClearAllUserLists();
        g_PartyList.Clear();
        g_localUserIndex = savedLocal;
        GAME_SUN = 0;
    }
    // Sets both records of a user's place: the row's own present and zone fields, and the entry in
    // the zone's list. Peer messages go along the list, while the host lookup follows the row
    // fields, so a test can change one and leave the other.
    static void Join(int row, int zone = kZone) {
        User& u = GameData::Instance()->GetUsers()[row];
        u.present = 1;
        u.zone = static_cast<int16_t>(zone);
        ZoneUserList(zone)->AddUser(("u" + std::to_string(row)).c_str(), "", row);
    }
    int16_t savedLocal = 0;
};

TEST_F(PlaceMessages, BytesAndRecipientsByGameState) {
    SeatedRoom room({{0, kLocal}, {4, kSeated}});
    // This flag is the second word of the fight message, hence the u16(1) expected in its body.
    GameData::Instance()->GetUsers()[kLocal].hostile = 1;
    using V = std::vector<int>;
    struct Case {
        const char* what;
        std::function<void()> send;
        uint16_t opcode;
        Bytes body;
        V field, match, dungeonMap;
    };
    // The three recipient lists stand for the field, a match and the dungeon map, and an empty
    // list means nothing may be sent in that state. Negative arguments are expected as 16-bit
    // two's complement, so -1 becomes 0xFFFF and -2 becomes 0xFFFE.
    const Case cases[] = {
        {"fight flag: the zone list", [] { SendUdpFightFlag(); }, 51, Bytes().u16(kLocal).u16(1), V{kPeer}, V{kPeer},
         V{kPeer}},
        {"dungeon choice: the party, on the dungeon map only", [] { SendUdpPartyDungeonChoice(-1); }, 50,
         Bytes().u16(0xFFFF), V{}, V{}, V{kMember}},
        {"typing word to one", [] { SendUdpTypingWordShowTo(4, 95, 29, 300, kPeer); }, 35,
         Bytes().u16(4).u16(95).u16(29).u16(300), V{kPeer}, V{kPeer}, V{kPeer}},
        {"typing word: the seats in a match", [] { SendUdpTypingWordShow(4, 95, 29, 300); }, 35,
         Bytes().u16(4).u16(95).u16(29).u16(300), V{}, V{kSeated}, V{}},
        {"typing word cleared to one", [] { SendUdpTypingWordClearTo(4, 29, kPeer); }, 36, Bytes().u16(4).u16(29),
         V{kPeer}, V{kPeer}, V{kPeer}},
        {"typing word cleared: the seats in a match", [] { SendUdpTypingWordClear(4, 29); }, 36,
         Bytes().u16(4).u16(29), V{}, V{kSeated}, V{}},
        {"room item taken: the seats in a match", [] { SendUdpRoomItemTaken(5); }, 31, Bytes().u8(5), V{},
         V{kSeated}, V{}},
        {"enemy drop taken: the zone list in the field", [] { SendUdpEnemyDropTaken(49, 2); }, 32,
         Bytes().u16(49).u8(2), V{kPeer}, V{}, V{}},
        {"enemy drop: the zone list in the field", [] { SendUdpEnemyDrop(4, 2, 349, 1000, 559, -2, 5); }, 45,
         Bytes().u16(4).u8(2).u16(349).u16(1000).u16(559).u16(0xFFFE).u16(5), V{kPeer}, V{}, V{}},
    };
    for (const Case& c : cases) {
        for (const auto& [state, want] : {std::pair{int(kStateZone), c.field}, std::pair{int(kStateMatch), c.match},
                                          std::pair{int(kStateDungeonWorldMap), c.dungeonMap}}) {
            SCOPED_TRACE(std::string(c.what) + " in state " + std::to_string(state));
            GAME_SUN = state;
            SendRecorder sent;
            c.send();
            std::vector<int> to;
            for (const SentPeerMessage& m : sent.PeerMessages()) {
                ASSERT_EQ(m.opcode, c.opcode);
                EXPECT_FALSE(m.direct);
                to.push_back(m.userIndex);
                // Each body opens with the recipient's own row, low byte first, so it differs from
                // copy to copy. The payload that must be equal for all recipients starts at byte
                // 2.
                EXPECT_EQ(m.body[0] | m.body[1] << 8, m.userIndex);
                EXPECT_EQ(std::vector<uint8_t>(m.body.begin() + 2, m.body.end()), c.body.v);
            }
            // Comparing whole vectors also catches a missing recipient, a duplicate or a send in a
            // state that should be silent, which the loop above would pass without a check.
            EXPECT_EQ(to, want);
        }
    }
}

TEST_F(PlaceMessages, TheZoneHostIsTheLowestRowInUseThereOrTheRoomsHostSeat) {
    Join(1, kZone + 1);  // lower, but in another zone
    GameData::Instance()->GetUsers()[2].zone = kZone;  // lower, but not in use
    EXPECT_EQ(FindPresentUserInZone(kZone), kLocal);
    EXPECT_TRUE(IsZoneHostPeer(kLocal));
    EXPECT_FALSE(IsZoneHostPeer(kPeer));
    Join(4);
    EXPECT_TRUE(IsZoneHostPeer(4));
    EXPECT_FALSE(IsZoneHostPeer(kLocal));
    // Row 4 stays in the zone list here. Clearing its present flag is enough to hand the host role
    // back to row 5.
    GameData::Instance()->GetUsers()[4].present = 0;  // gone: the next one decides
    EXPECT_TRUE(IsZoneHostPeer(kLocal));
    EXPECT_EQ(FindPresentUserInZone(kZone + 5), 0);  // nobody there

    // a room match: the player in the host seat, whatever the rows
    SeatedRoom room({{0, kSeated}, {7, kPeer}, {2, kLocal}});
    GAME_SUN = kStateMatch;
    // Slot 7 holds row 6, although row 5 is lower and was host by the zone rule a moment ago.
    g_HostSlot = 7;
    EXPECT_TRUE(IsZoneHostPeer(kPeer));
    EXPECT_FALSE(IsZoneHostPeer(kLocal));
    EXPECT_FALSE(IsZoneHostPeer(kSeated));
    g_HostSlot = 3;  // an empty seat: nobody
    EXPECT_FALSE(IsZoneHostPeer(-1));
}

}  // namespace
