// The real program, headless, walks the online road into the village of the
// loopback servers with a broom (a ridden mobile of kind 0) in its inventory.
// A double click on it in the field inventory asks the game server to put it
// on; the server's equipment answer (75 sub 1, slot 8) mounts it. Held right,
// the broom flies across the village; a second double click asks for it to be
// taken off and the answer puts the player back on its feet.
// The same for a legged mount. With TB_SHOT_DIR set, F12 leaves a screenshot
// of each ride there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "OneClient.h"
#include "TwoClients.h"
#include "make_sample/ItemPlan.h"
#include "servers/Items.h"

namespace {

using one_client::DoubleClick;
using one_client::Find;
using one_client::Played;
using two_clients::Repeat;

using one_client::kUser;
constexpr int16_t kStandX = 5600, kStandY = 2047;
constexpr int16_t kBroom = item_plan::kBroomMobile;  // mobile kind 0, an inertial flyer
constexpr int16_t kArc = item_plan::kArcMount;       // mobile kind 15, a legged mount
constexpr int16_t kMountSlot = 8;
constexpr int kCell0X = 543, kCellY = 105;  // the field inventory's first cell

struct ItemUse {
    uint16_t kind = 0, page = 0, slot = 0;
};

// The item-use requests (35 sub 1) the server took, in order.
struct Uses {
    std::mutex mutex;
    std::vector<ItemUse> taken;
    void Take(const wire::Bytes& request) {
        wire::Reader r(request);
        r.U8();  // type
        r.U8();  // sub
        ItemUse use;
        use.kind = r.U16();
        use.page = r.U16();
        use.slot = r.U16();
        std::lock_guard lock(mutex);
        taken.push_back(use);
    }
};

// One client on the road into the village with the broom in its first inventory place.
one_client::Played Ride(const std::string& script, int16_t mount, Uses& uses) {
    one_client::Setup setup;
    setup.x = kStandX;
    setup.y = kStandY;
    setup.dressUser = [](wire::VillageUser& me) { me.record.level = 5; };
    setup.dressInfo = [mount](wire::MyInfo& info) {
        info.pages[0][0].slot = 0;
        info.pages[0][0].item.index = mount;
        info.pages[0][0].item.count = 1;
        info.pages[0][0].item.character = 0xFF;  // a mobile belongs to no fighter
    };
    // put on: the broom goes into slot 8 of set 0 and the look says it is ridden
    wire::GameStep mountStep = wire::GameStep::ExpectType(35);
    mountStep.answer = [&uses, mount](const wire::Bytes& request) {
        uses.Take(request);
        return std::vector<wire::Bytes>{wire::EquipmentPutOn(0, kMountSlot, 0, 0, 0),
                                        wire::EquipmentLook(kUser, kMountSlot, mount, -1, 1559)};
    };
    wire::GameStep dismount = wire::GameStep::ExpectType(35);
    dismount.answer = [&uses, mount](const wire::Bytes& request) {
        uses.Take(request);
        return std::vector<wire::Bytes>{wire::EquipmentTakeOff(0, kMountSlot, 0, 0),
                                        wire::EquipmentLook(kUser, kMountSlot, -1, mount, 1559)};
    };
    setup.afterEntry.push_back(std::move(mountStep));
    setup.afterEntry.push_back(std::move(dismount));
    return one_client::Play(script, std::move(setup));
}

int IntField(const std::string& probe, const char* key) { return std::atoi(ProbeValue(probe, key).c_str()); }

constexpr const char* kInventoryKey = "key 73\nwait 1000\n";  // I: the field inventory slides in or out
constexpr const char* kScreenshot = "key 123\nwait 300\n";    // F12

// Mounts the item from the first inventory place, holds right for 3.2 s
// (F12 on the way), lets go and takes the mobile off again.
void RideRightAndGetOff(int16_t mount, const std::string& kind) {
    if (const char* dir = std::getenv("TB_SHOT_DIR")) setenv("XDG_DESKTOP_DIR", dir, 1);
    using two_clients::Until;
    const std::string script = Repeat("wait 300\nprobe\n", 3) + kInventoryKey + DoubleClick(kCell0X, kCellY) +
                               "key 13\n" + Until("mobile", kind) + "probe\n" + kInventoryKey + "probe\n" +
                               "keydown 39\n" + Repeat("wait 400\nprobe\n", 8) + kScreenshot +
                               "keyup 39\nwait 500\nprobe\n" + kInventoryKey + DoubleClick(kCell0X, kCellY) +
                               "key 13\n" + Until("mobile", "-1") + "probe\nwait 500\nprobe\nclose\n";
    Uses uses;
    const Played p = Ride(script, mount, uses);
    const std::vector<std::string>& probes = p.run.probes;
    std::string shown;
    for (const std::string& s : probes) shown += "\n  " + s;
    SCOPED_TRACE("probes:" + shown);
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});
    EXPECT_EQ(p.udpFailures, std::vector<std::string>{});

    const size_t inVillage = Find(probes, 0, {{"state", "7"}, {"x", std::to_string(kStandX)}, {"mobile", "-1"}});
    ASSERT_LT(inVillage, probes.size()) << "not in the village on foot";
    const size_t mounted = Find(probes, inVillage, {{"state", "7"}, {"mobile", kind}});
    ASSERT_LT(mounted, probes.size()) << "the mobile was never ridden";
    // riding right: x grows while the key is held
    size_t last = mounted;
    for (size_t i = mounted; i < probes.size() && ProbeValue(probes[i], "mobile") == kind; ++i) last = i;
    EXPECT_GT(IntField(probes[last], "x"), IntField(probes[mounted], "x") + 100) << "the mobile did not go right";
    const size_t off = Find(probes, last, {{"state", "7"}, {"mobile", "-1"}});
    ASSERT_LT(off, probes.size()) << "the player never got off";
    EXPECT_EQ(ProbeValue(probes[off], "action").substr(0, 2), "0,");  // standing

    std::lock_guard lock(uses.mutex);
    ASSERT_EQ(uses.taken.size(), 2u);
    EXPECT_EQ(uses.taken[0].kind, kMountSlot);
    EXPECT_EQ(uses.taken[0].page, 0);
    EXPECT_EQ(uses.taken[0].slot, 0);
    EXPECT_EQ(uses.taken[1].kind, kMountSlot);
    EXPECT_EQ(uses.taken[1].page, 0xFFFF);  // a take-off names no place
    EXPECT_EQ(uses.taken[1].slot, 0xFFFF);
}

TEST(VehicleEndToEnd, MountsTheBroomRidesAcrossTheVillageAndGetsOff) { RideRightAndGetOff(kBroom, "0"); }

// The legged mount walks on the village's ground.
TEST(VehicleEndToEnd, MountsTheArcWalksAcrossTheVillageAndGetsOff) { RideRightAndGetOff(kArc, "15"); }

}  // namespace
