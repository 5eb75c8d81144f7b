/*
 * Each slot enters itself in one process-wide list as it is constructed, and the empty-slot report
 * and the clearing walk that list.
 */
#include "core/Hooks.h"

namespace {
// A function-local static is made on first use, so slots constructed during static initialisation
// of other units already find the list.
std::vector<HookSlot*>& Slots() {
    static std::vector<HookSlot*> slots;
    return slots;
}
}  // namespace

HookSlot::HookSlot(const char* name) : name_(name) { Slots().push_back(this); }

void HookSlot::AbortFilled() const {
    std::fprintf(stderr, "seam %s installed twice\n", name_);
    std::abort();
}

void HookSlot::NoteEmptyCall() const {
#ifndef NDEBUG
    if (emptyCallNoted_) return;
    emptyCallNoted_ = true;
    std::fprintf(stderr, "seam %s called while empty\n", name_);
#endif
}

std::vector<std::string> EmptyHooks() {
    std::vector<std::string> names;
    for (const HookSlot* slot : Slots())
        if (!slot->Installed()) names.emplace_back(slot->Name());
    return names;
}

void ClearHooks() {
    for (HookSlot* slot : Slots()) slot->Clear();
}
