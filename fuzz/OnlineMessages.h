// The online message targets' shared parts: the set-up every one of them
// needs, and the walk over an input that holds a run of messages, each a u16
// length (low byte first) and the message, type byte first; the last message
// takes what is left when fewer bytes remain.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "net/Send.h"
#include "online/road/GameDispatcher.h"
#include "platform/MessageBox.h"
#include "player/User.h"
#include "world/UserList.h"

namespace online_fuzz {

// Message boxes answer themselves, the user rows exist and nothing is sent.
inline void SetUp() {
    plat::SetMessageBoxHook([](const plat::MessageBoxCall& c) { return plat::DefaultAnswer(c.buttons); });
    CreateUserRows();
    SetSendSink(nullptr);
}

// Every input starts from fresh user rows and empty lists, so that what one
// input wrote does not decide what the next finds (a crash then replays alone).
inline void FreshRowsAndLists() {
    SetUsers(MakeOwnedArray<User>(kUserCount));
    ClearAllUserLists();
}

// SetUp, then the target's own `more`, once per process; fresh rows and
// lists on every call.
template <class More>
void SetUpOnce(More more) {
    static const bool ready = (SetUp(), more(), true);
    (void)ready;
    FreshRowsAndLists();
}
inline void SetUpOnce() {
    SetUpOnce([] {});
}

// Dispatches every message from `at` on whose type `ours` takes (empty ones
// are skipped); `after` runs after each message, dispatched or not.
template <class Ours, class After>
void DispatchRun(const uint8_t* data, size_t size, size_t at, Ours ours, After after) {
    while (at < size) {
        size_t length = data[at];
        if (at + 1 < size) length |= static_cast<size_t>(data[at + 1]) << 8;
        at = std::min(at + 2, size);
        length = std::min(length, size - at);
        if (length > 0 && ours(data[at])) DispatchGameMessage(std::span<const uint8_t>(data + at, length));
        at += length;
        after();
    }
}

}  // namespace online_fuzz
