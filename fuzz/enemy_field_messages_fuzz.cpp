// The field objects' peer messages over arbitrary bytes: the first byte picks
// the message (odd 56 platform, even 29 missile HP), the rest is its body
// (the target index first). Both apply at once, without harm.
#include <cstdint>
#include <span>

#include "TargetBasics.h"
#include "enemies/EnemySync.h"
#include "enemies/MissileManager.h"
#include "enemies/MovingPlatforms.h"
#include "net/Packet.h"
#include "player/User.h"

namespace {

// Message 56 kind 1 or message 29 as the peer dispatcher hands them over.
void ApplyFieldMessage(bool platform, std::span<const uint8_t> body) {
    PayloadReader in(body);
    try {
        GetI16(in);  // the target
        if (!platform) {
            ApplyEnemyPeerMessage(kPeerEnemyHp, in);
            return;
        }
        if (GetU8(in) != kFieldObjectPlatform) return;
        const int id = GetI16(in), x = GetI16(in), y = GetI16(in);
        ApplyPlatformSync(id, x, y, GetU8(in));
    } catch (const InvalidPacketException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const bool ready = [] {
        CreateUserRows();
        GetMovingPlatforms().LoadForMap(671);
        return true;
    }();
    (void)ready;
    const std::span<const uint8_t> body(data + 1, size - 1);
    for (int i = 0; i < 3; ++i) {
        ApplyFieldMessage(data[0] % 2 == 1, body);
    }
    for (size_t i = 0; i < GetMovingPlatforms().Count(); ++i) {
        const MovingPlatform& p = GetMovingPlatforms().At(i);
        Check(p.axis == kPlatformHorizontal ? p.state == 1 || p.state == 2 : p.state == 3 || p.state == 4);
    }
    return 0;
}
