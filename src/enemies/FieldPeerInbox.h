// Peer messages of the field objects (traps, platforms, breakable missiles)
// land on the receive thread; they wait here until the main thread takes
// them, so the lists they change are only ever touched there.
#pragma once
#include <cstddef>
#include <mutex>
#include <vector>

template <class T, size_t Limit>
class FieldPeerInbox {
public:
    // Any thread; beyond Limit waiting the item is dropped.
    void Push(const T& item) {
        std::lock_guard lock(mutex_);
        if (items_.size() < Limit) items_.push_back(item);
    }
    // Everything waiting, in arrival order; the inbox is then empty.
    std::vector<T> Take() {
        std::vector<T> out;
        std::lock_guard lock(mutex_);
        out.swap(items_);
        return out;
    }
    size_t Count() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        items_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<T> items_;
};
