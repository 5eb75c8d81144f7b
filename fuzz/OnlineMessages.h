// The online message targets' shared parts: the set-up every one of them
// needs, and the walk over an input that holds a run of messages, each a u16
// length (low byte first) and the message, type byte first; the last message
// takes what is left when fewer bytes remain.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>
#define TB_FUZZ_ASAN 1
#endif
#endif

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

// Two blocks of user rows used in turn. Each input gets fresh rows in one
// block while the other, the input before's, lies destroyed and poisoned
// under ASan, so that a pointer one input kept into its rows faults when the
// next uses it, as it would in freed rows. A fresh row is a copy of the row
// as first built in that place (building 411 rows, 23,000 cards, took most of
// an input's time), and only a row whose bytes differ from that copy is
// destroyed and copied again; this holds when building allocates nothing and
// gives the same bytes each time, else every row is built again for every
// input. (A poisoned row may own nothing: the leak checker ignores pointers
// in poisoned memory.)
class RowBlocks {
public:
    RowBlocks() {
        for (Block& b : blocks_) {
            b.rows = static_cast<User*>(::operator new(kBytes, std::align_val_t{alignof(User)}));
            b.image = std::make_unique<std::byte[]>(kBytes);
            b.stale.reserve(kUserCount);
        }
        copies_ = TakeImages();
        for (Block& b : blocks_) Poison(b.rows);
    }
    RowBlocks(const RowBlocks&) = delete;
    RowBlocks& operator=(const RowBlocks&) = delete;

    // Destroys and poisons the live rows; fresh rows in the other block.
    User* Next() {
        if (live_) {
            Retire(*live_);
            Poison(live_->rows);
        }
        live_ = &blocks_[turn_ ^= 1];
        Unpoison(live_->rows);
        if (!copies_) {
            Build(live_->rows);
        } else if (!live_->built) {
            std::memcpy(static_cast<void*>(live_->rows), live_->image.get(), kBytes);
        } else {
            for (const int row : live_->stale)
                std::memcpy(static_cast<void*>(live_->rows + row), Image(*live_, row), sizeof(User));
        }
        live_->stale.clear();
        live_->built = true;
        return live_->rows;
    }

private:
    static constexpr size_t kBytes = sizeof(User) * kUserCount;
    struct Block {
        User* rows = nullptr;
        std::unique_ptr<std::byte[]> image;  // its rows as first built, byte for byte
        bool built = false;                  // its rows were made once
        std::vector<int> stale;              // rows destroyed since
    };

    static const std::byte* Image(const Block& b, int row) { return b.image.get() + row * sizeof(User); }
    // The rows that differ from their copy go (all of them without copies).
    void Retire(Block& b) {
        if (!copies_) {
            std::destroy_n(b.rows, kUserCount);
            return;
        }
        for (int row = 0; row < kUserCount; ++row) {
            if (std::memcmp(static_cast<const void*>(b.rows + row), Image(b, row), sizeof(User)) == 0) continue;
            std::destroy_at(b.rows + row);
            b.stale.push_back(row);
        }
    }
    // Fresh rows on a zeroed block, so that padding and unset bytes are zero too.
    static void Build(User* rows) {
        std::memset(static_cast<void*>(rows), 0, kBytes);
        for (int row = 0; row < kUserCount; ++row) new (rows + row) User();
    }
    // Takes each block's image; whether the images may stand for building.
    bool TakeImages() {
#if TB_FUZZ_ASAN
        bool same = true;
        for (Block& b : blocks_) {
            const size_t before = __sanitizer_get_current_allocated_bytes();
            Build(b.rows);
            same = same && __sanitizer_get_current_allocated_bytes() == before;
            std::memcpy(b.image.get(), static_cast<const void*>(b.rows), kBytes);
            std::destroy_n(b.rows, kUserCount);
            Build(b.rows);
            same = same && std::memcmp(b.image.get(), static_cast<const void*>(b.rows), kBytes) == 0;
            std::destroy_n(b.rows, kUserCount);
        }
        return same;
#else
        return false;
#endif
    }
    static void Poison([[maybe_unused]] User* rows) {
#if TB_FUZZ_ASAN
        ASAN_POISON_MEMORY_REGION(rows, kBytes);
#endif
    }
    static void Unpoison([[maybe_unused]] User* rows) {
#if TB_FUZZ_ASAN
        ASAN_UNPOISON_MEMORY_REGION(rows, kBytes);
#endif
    }

    Block blocks_[2];
    Block* live_ = nullptr;
    int turn_ = 1;
    bool copies_ = false;
};

// Every input starts from fresh user rows and empty lists, so that what one
// input wrote does not decide what the next finds (a crash then replays alone).
inline void FreshRowsAndLists() {
    static RowBlocks blocks;
    // the registry holds the rows without owning them: the blocks keep them
    SetUsers(Owned<User[]>(blocks.Next(), OwnedDeleter<User[]>{}));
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
