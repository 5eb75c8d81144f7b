// Puts a test's fake into a seam for one scope and gives the seam back what it
// held before (the production install or nothing), so that no test leaves a
// seam changed:  SeamOverride fake(g_UiSeams.ChangeZone, [](int, int) {...});
// A fixture that fakes several seams after its reset keeps a SeamOverrides
// member and puts them in SetUp; they go back when the fixture goes.
#pragma once
#include <functional>
#include <vector>

#include "core/Hooks.h"

template <class Sig>
class SeamOverride {
public:
    SeamOverride(Hook<Sig>& hook, typename Hook<Sig>::Fn fn) : hook_(hook), previous_(hook.Swap(fn)) {}
    SeamOverride(const SeamOverride&) = delete;
    SeamOverride& operator=(const SeamOverride&) = delete;
    ~SeamOverride() { hook_.Swap(previous_); }

private:
    Hook<Sig>& hook_;
    typename Hook<Sig>::Fn previous_;
};

template <class Sig, class F>
SeamOverride(Hook<Sig>&, F) -> SeamOverride<Sig>;

class SeamOverrides {
public:
    SeamOverrides() = default;
    SeamOverrides(const SeamOverrides&) = delete;
    SeamOverrides& operator=(const SeamOverrides&) = delete;
    ~SeamOverrides() {
        for (auto it = restores_.rbegin(); it != restores_.rend(); ++it) (*it)();
    }

    template <class Sig>
    void Put(Hook<Sig>& hook, typename Hook<Sig>::Fn fn) {
        const typename Hook<Sig>::Fn previous = hook.Swap(fn);
        restores_.push_back([&hook, previous] { hook.Swap(previous); });
    }

private:
    std::vector<std::function<void()>> restores_;
};
