/*
 * Carries after-effect and dust requests from any calling thread to ApplyPeerEffects through one
 * mutex-guarded vector. Both request kinds share a record, whose dust flag decides how index and
 * row are read. Applying swaps the vector out and works on that private batch, so requests
 * arriving meanwhile wait for the next call.
 */
#include "effects/PeerEffects.h"

#include <mutex>
#include <vector>

#include "core/GameData.h"
#include "effects/AfterEffectList.h"
#include "effects/Dust.h"
#include "player/User.h"

namespace {

struct PeerEffect {
    bool dust = false;
    int x = 0, y = 0;
    int index = 0;  // template, or the dust emitter
    bool looping = false, followFacing = false;
    int durationMs = 0;
    int row = 0;  // owner, or the dust row
    int facing = 0;
};

std::mutex g_mutex;
std::vector<PeerEffect> g_queue;

void Push(const PeerEffect& e) {
    std::lock_guard lock(g_mutex);
    // The size is tested under the same lock as the append, so concurrent callers cannot exceed
    // the limit.
    if (g_queue.size() < kMaxQueuedPeerEffects) g_queue.push_back(e);
}

}  // namespace

void QueuePeerAfterEffect(int x, int y, int index, bool looping, bool followFacing, int durationMs, int owner) {
    Push({false, x, y, index, looping, followFacing, durationMs, owner, 0});
}

void QueuePeerDust(int row, int emitter, int x, int y, int facing) {
    Push({true, x, y, emitter, false, false, 0, row, facing});
}

void ApplyPeerEffects() {
    std::vector<PeerEffect> batch;
    {
        // The lock covers only the swap, so senders do not wait while effects are created.
        std::lock_guard lock(g_mutex);
        batch.swap(g_queue);
    }
    User* users = GetUsers();
    for (const PeerEffect& e : batch) {
        if (!e.dust) {
            AfterEffectList::Instance().Add(e.x, e.y, e.index, e.looping, e.followFacing, e.durationMs, e.row);
        } else if (users && IsValidUserIndex(e.row) && e.index >= 0 && e.index < 3) {
            SpawnDust(users[e.row].dustEffects[e.index], e.x, e.y, e.facing);
        }
    }
}

size_t QueuedPeerEffectCount() {
    std::lock_guard lock(g_mutex);
    return g_queue.size();
}

void ClearPeerEffects() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
}
