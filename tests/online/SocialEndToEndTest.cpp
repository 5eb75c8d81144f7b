// Two real programs, headless, in a village that allows parties: user0 clicks
// user1 and invites it from the user action menu, user1 accepts the question,
// and the loopback game server, working from the wire tables alone, forms the
// party on both; then user0 sends user1 a note from the same menu, which the
// server brings as a whisper, and user1's log shows the line.
#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "TwoClients.h"
#include "servers/Wire.h"
#include "support/GameProcess.h"

namespace {

using two_clients::kClients;
using wire::Bytes;
using wire::Writer;

constexpr int16_t kPartyVillage = 640;
constexpr uint8_t kPartyInvite = 57, kMemo = 37, kPartyMessage = 59, kWhisper = 41;
constexpr int16_t kParty = 4;
constexpr uint64_t kInviterSerial = 1000;  // user0's serial in the sample records

// The server's side of the party and the whisper.
class PartyDesk {
public:
    explicit PartyDesk(two_clients::Loopback& net) : net_(net) {}

    std::vector<Bytes> Answer(int connection, const Bytes& request) {
        std::lock_guard lock(mutex_);
        wire::Reader r(request);
        const uint8_t type = r.U8();
        if (type == kPartyInvite) {
            const uint8_t sub = r.U8();
            if (sub == 1 && connection == 1 && r.Str16() == "acct1") {
                invited_ = true;
                net_.game->PushTo(2, {Writer().U8(kPartyMessage).U8(1).U16(kParty).U16(0)});
            } else if (sub == 2 && connection == 2 && invited_) {
                const uint16_t party = r.U16();
                const uint64_t low = r.U32();
                const uint64_t serial = low | static_cast<uint64_t>(r.U32()) << 32;
                if (party != kParty || serial != kInviterSerial) return {};
                formed_ = true;
                net_.game->PushTo(1, {Writer().U8(kPartyMessage).U8(5).U16(kParty),
                                      Writer().U8(kPartyMessage).U8(2).U16(kParty).U16(1)});
                return {Writer().U8(kPartyMessage).U8(3).U16(kParty).U16(0).U16(1).U16(0xFFFF).U16(0xFFFF)
                            .U16(0xFFFF).U16(0xFFFF)};
            }
        } else if (type == kMemo && connection == 1) {
            const std::string to = r.Str16();
            const std::string text = r.Str16();
            if (to != "acct1") return {};
            whispered_ = true;
            net_.game->PushTo(2, {Writer().U8(kWhisper).U16(0).Str16("user0").Str16("").Str16(text)});
        }
        return {};
    }
    bool Formed() const { return formed_; }
    bool Whispered() const { return whispered_; }

private:
    two_clients::Loopback& net_;
    std::mutex mutex_;
    bool invited_ = false, formed_ = false, whispered_ = false;
};

TEST(SocialEndToEnd, AnInvitedUserJoinsThePartyAndHearsAWhisper) {
    two_clients::Loopback net;
    PartyDesk desk(net);
    two_clients::Setup setup;
    setup.zone = kPartyVillage;
    setup.prepareFolder = [](const std::string& folder) {
        ASSERT_TRUE(two_clients::AddVillageLikeZone(folder, kPartyVillage, "PartyVillage", true));
    };
    for (int connection = 1; connection <= kClients; ++connection) {
        std::vector<wire::GameStep> steps;
        for (const uint8_t type : connection == 1 ? std::vector<uint8_t>{kPartyInvite, kMemo}
                                                  : std::vector<uint8_t>{kPartyInvite}) {
            wire::GameStep step = wire::GameStep::ExpectType(type);
            step.answer = [&desk, connection](const Bytes& request) { return desk.Answer(connection, request); };
            steps.push_back(step);
        }
        setup.afterEntry[connection - 1] = steps;
    }
    using two_clients::Until;
    const std::string probe = "probe\n";
    // user0 clicks user1 (450, 543 on the map, seen from 0, 307) once it
    // shows there, then the party row of the menu; once the party is formed,
    // the note row and its text
    const std::string clickUser1 = "move 450 216\nwait 300\nclick 450 216\nwait 700\n";
    setup.afterRoad[0] = two_clients::Sees(1, 450, two_clients::kVillageStandY[1]) + probe + clickUser1 + probe +
                         "move 400 361\nwait 300\nclick 400 361\n" + Until("members", "0,1") + probe + clickUser1 +
                         "move 400 338\nwait 300\nclick 400 338\nwait 700\n" +
                         "text hello there\nwait 300\nkey 13\nwait 1000\n" + probe + "close\n";
    // user1 answers the invitation with Enter and waits for the note
    setup.afterRoad[1] = probe + Until("menu", "23") + "key 13\n" + Until("members", "0,1") + probe +
                         Until("lastline", "user0_:_hello_there") + probe + "close\n";
    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), static_cast<size_t>(kClients));
    const auto dump = [&] {
        for (int side = 0; side < kClients; ++side)
            for (const std::string& p : runs[side].probes) std::printf("user%d: %s\n", side, p.c_str());
    };
    if (!desk.Formed() || !desk.Whispered()) dump();
    ASSERT_TRUE(desk.Formed());
    for (int side = 0; side < kClients; ++side) {
        SCOPED_TRACE("user" + std::to_string(side));
        EXPECT_EQ(runs[side].status, 0);
        const std::string& last = runs[side].probes.back();
        EXPECT_EQ(ProbeValue(last, "members"), side == 0 ? "0,1" : "0,1") << last;
        EXPECT_EQ(ProbeValue(last, "party"), side == 0 ? "4,1" : "4,2") << last;
    }
    EXPECT_TRUE(desk.Whispered());
    EXPECT_EQ(ProbeValue(runs[1].probes.back(), "lastline"), "user0_:_hello_there") << runs[1].probes.back();
}

}  // namespace
