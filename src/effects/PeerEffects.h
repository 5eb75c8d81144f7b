// Effects that peer messages start. The peer receive thread only queues them;
// the main thread applies the queue once a step, so the effect lists and the
// dust records are never touched by two threads.
#pragma once
#include <cstddef>

// Callable from any thread. Beyond kMaxQueuedPeerEffects waiting the request is dropped.
void QueuePeerAfterEffect(int x, int y, int index, bool looping, bool followFacing, int durationMs, int owner);
// The dust of one of a row's three emitters; rows outside 0..410 or emitters
// outside 0..2 are dropped when applied.
void QueuePeerDust(int row, int emitter, int x, int y, int facing);
// Main thread: applies and empties the queue, in arrival order.
void ApplyPeerEffects();
size_t QueuedPeerEffectCount();
void ClearPeerEffects();

inline constexpr size_t kMaxQueuedPeerEffects = 512;
