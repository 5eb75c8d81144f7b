// The field objects' peer messages over arbitrary bytes: the first byte picks
// the message (57 trap, 56 platform, 29 missile HP), the rest is its body.
// Whatever is taken in waits in a bounded inbox and is applied without harm.
#include <cstdint>
#include <span>

#include "enemies/BoobyTraps.h"
#include "enemies/EnemyMissileHits.h"
#include "enemies/MissileManager.h"
#include "enemies/MovingPlatforms.h"
#include "player/User.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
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
        switch (data[0] % 3) {
        case 0: ReceiveBoobyTrapMessage(body); break;
        case 1: ReceivePlatformMessage(body); break;
        default: ReceiveMissileHpMessage(body); break;
        }
    }
    Check(QueuedBoobyTrapCount() <= kMaxQueuedTraps && QueuedPlatformStateCount() <= kMaxQueuedPlatformStates &&
          QueuedMissileHpChangeCount() <= kMaxQueuedMissileHpChanges);
    ApplyReceivedBoobyTraps();
    ApplyReceivedPlatformStates();
    ApplyReceivedMissileHpChanges();
    Check(QueuedBoobyTrapCount() == 0 && QueuedPlatformStateCount() == 0 && QueuedMissileHpChangeCount() == 0);
    for (const auto& trap : GetBoobyTrapManager().Traps()) Check(IsValidTrapType(trap->GetType()));
    for (size_t i = 0; i < GetMovingPlatforms().Count(); ++i) {
        const MovingPlatform& p = GetMovingPlatforms().At(i);
        Check(p.axis == kPlatformHorizontal ? p.state == 1 || p.state == 2 : p.state == 3 || p.state == 4);
    }
    GetBoobyTrapManager().Clear();
    return 0;
}
