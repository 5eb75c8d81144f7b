// The real program, headless, walks the online road into the village. The
// game server puts a growth pet into the player's pet slot and sends its
// record; the pet follows the player who walks right and settles behind it.
// In another run the server says the player fishes: the player stands with the
// rod until an arrow key ends the fishing and walks. With TB_SHOT_DIR set each run leaves an F12
// screenshot there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "OneClient.h"
#include "TwoClients.h"

namespace {

using two_clients::Repeat;

using one_client::kUser;
using one_client::Played;
using one_client::Shown;
constexpr int16_t kStandX = 600, kStandY = 2047;
constexpr int32_t kTigerPet = 2005;  // the growth pet of the sample items

// Message 75 sub 4: the pet slot (7) of set 0 written anew with the pet.
wire::Bytes PetIntoSlot() {
    wire::Writer w;
    w.U8(75).U8(4).I16(kUser).U8(7).U8(7).I16(0).I8(7);
    wire::ItemRecord pet;
    pet.index = kTigerPet;
    pet.count = 1;
    pet.character = 0xFF;
    pet.hp = 50;
    wire::PutItem(w, pet);
    return w;
}

// Message 123 code 1: the full pet record (i16 item, name, u8 level, u64 experience, u8 named).
wire::Bytes PetRecord(uint8_t level) {
    return wire::Writer().U8(123).U8(1).I16(kTigerPet).Str16("Tigy").U8(level).U64(5000).U8(1);
}

// Message 70 code 1: a user starts fishing with the fishing byte.
wire::Bytes StartsFishing(uint8_t fishingByte) { return wire::Writer().U8(70).U8(1).I16(kUser).U8(fishingByte); }

one_client::Played PlayOne(const std::string& script, std::vector<wire::Bytes> atEntry) {
    one_client::Setup setup;
    setup.x = kStandX;
    setup.y = kStandY;
    setup.dressUser = [](wire::VillageUser& me) { me.record.level = 5; };
    setup.atEntry = std::move(atEntry);
    setup.moreUnscripted = {66};
    if (const char* shots = std::getenv("TB_SHOT_DIR")) setenv("XDG_DESKTOP_DIR", shots, 1);
    one_client::Played played = one_client::Play(script, std::move(setup));
    unsetenv("XDG_DESKTOP_DIR");
    return played;
}

// The last probe in the village.
std::map<std::string, std::string> LastInVillage(const std::vector<std::string>& probes) {
    for (auto it = probes.rbegin(); it != probes.rend(); ++it) {
        auto fields = ProbeFields(*it);
        if (fields["state"] == "7" && fields.count("pet")) return fields;
    }
    return {};
}

TEST(FishingPetEndToEnd, AGrownPetFollowsThePlayerAcrossTheVillage) {
    const std::string script = Repeat("wait 300\nprobe\n", 3) + "keydown 39\nwait 1200\nkeyup 39\n" +
                               Repeat("wait 300\nprobe\n", 2) + "key 123\nwait 300\nprobe\nclose\n";
    const Played p = PlayOne(script, {PetIntoSlot(), PetRecord(30)});
    SCOPED_TRACE("probes:" + Shown(p.run.probes));
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});
    auto last = LastInVillage(p.run.probes);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last["pet"], std::to_string(kTigerPet) + ",30,4");
    const int x = std::stoi(last["x"]);
    EXPECT_GT(x, kStandX);  // the player walked right
    // standing still, the pet settles 60 px behind (the player faces right)
    EXPECT_EQ(last["petat"], std::to_string(x - 60) + "," + last["y"]);
}

TEST(FishingPetEndToEnd, AFishingPlayerStandsWithTheRodUntilAnArrowKeyEndsIt) {
    const std::string script = Repeat("wait 300\nprobe\n", 3) + "key 123\nwait 300\n" +
                               "keydown 39\nwait 800\nkeyup 39\n" + Repeat("wait 300\nprobe\n", 2) + "close\n";
    const Played p = PlayOne(script, {StartsFishing(3)});
    SCOPED_TRACE("probes:" + Shown(p.run.probes));
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});
    ASSERT_GE(p.run.probes.size(), 5u);
    auto fishing = ProbeFields(p.run.probes[2]);
    EXPECT_EQ(fishing["fishing"], "3");
    EXPECT_EQ(fishing["x"], std::to_string(kStandX));
    auto walked = LastInVillage(p.run.probes);
    ASSERT_FALSE(walked.empty());
    EXPECT_EQ(walked["fishing"], "0");
    EXPECT_GT(std::stoi(walked["x"]), kStandX);
}

}  // namespace
