// The one way a lower layer calls up into a higher one. Each slot is a typed
// function pointer with a neutral answer while it is empty. A lower library
// keeps its slots in one interface struct (core/CoreSeams.h, ...), which the
// library implementing them fills once at start-up. A slot that nothing fills
// yet is a seam waiting for its subsystem.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/WinTypes.h"

class HookSlot {
public:
    explicit HookSlot(const char* name);
    HookSlot(const HookSlot&) = delete;
    HookSlot& operator=(const HookSlot&) = delete;
    const char* Name() const { return name_; }
    virtual bool Installed() const = 0;
    virtual void Clear() = 0;

protected:
    ~HookSlot() = default;
    // A second install is a bug: start-up order would decide which one wins.
    [[noreturn]] void AbortFilled() const;
    // Debug builds say once which empty slot was asked, so that a seam that
    // nobody installed does not answer its neutral value unseen.
    void NoteEmptyCall() const;

private:
    const char* name_;
#ifndef NDEBUG
    mutable bool emptyCallNoted_ = false;
#endif
};

template <class Sig>
class Hook;

template <class R, class... A>
class Hook<R(A...)> final : public HookSlot {
public:
    using Fn = R (*)(A...);
    // The neutral answer of an empty slot: the fallback's, else R's default.
    explicit Hook(const char* name, Fn fallback = nullptr) : HookSlot(name), fallback_(fallback) {}

    void Install(Fn fn) {
        if (fn_) AbortFilled();
        fn_ = fn;
    }
    // Puts fn in (null empties the slot) and returns what was there; for the
    // tests' scoped override (tests/support/SeamOverride.h).
    Fn Swap(Fn fn) {
        Fn previous = fn_;
        fn_ = fn;
        return previous;
    }
    bool Installed() const override { return fn_ != nullptr; }
    void Clear() override { fn_ = nullptr; }

    R operator()(A... args) const {
        if (fn_) return fn_(args...);
        NoteEmptyCall();
        if (fallback_) return fallback_(args...);
        if constexpr (!std::is_void_v<R>) return R{};
    }

private:
    Fn fn_ = nullptr;
    Fn fallback_;
};

// The names of the slots nothing has filled.
std::vector<std::string> EmptyHooks();
// Empties every slot (tests).
void ClearHooks();
