// Collision sets from arbitrary bytes: the name check and the record layout
// for a few slot counts, then box queries and copies.
#include <cstdint>
#include <vector>

#include "NamedFileFuzz.h"
#include "media/CollisionSet.h"

namespace {

// Solves the file length for the slot count: 68 bytes come before the boxes, and each of the n
// animations takes 20 bytes a slot. With n = 2 and 148 bytes, 80 remain and 80 / 40 gives 2 slots.
// A length that does not divide evenly, or more than 1000 slots, gives 0.
int FittedSlots(const std::vector<uint8_t>& b) {
    int64_t n = fuzzsupport::Int32At(b, 64);
    if (n <= 0 || b.size() < 68) return 0;
    uint64_t rest = b.size() - 68;
    if (rest % (20 * uint64_t(n)) != 0 || rest / (20 * uint64_t(n)) > 1000) return 0;
    return int(rest / (20 * uint64_t(n)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::SetUpOnce();
    CollisionSet set;
    set.LoadFromMemory("fuzz.col", "Fuzz.col", 21, fuzzsupport::Raw(data, size));
    const std::vector<uint8_t> named = fuzzsupport::WithHeader(data, size, "fuzz.COL");
    for (int slots : {FittedSlots(named), 0, 1, 21}) {
        if (!set.LoadFromMemory("fuzz.col", "Fuzz.col", slots, named)) continue;
        const int count = set.AnimationCount() < 16 ? set.AnimationCount() : 16;
        int64_t sum = 0;
        // Both loops start at -1 and run up to the count itself, so the getters also meet indexes
        // just outside the set.
        for (int a = -1; a <= count; ++a)
            for (int s = -1; s <= slots && s < 64; ++s)
                sum += int64_t(set.GetKind(a, s)) + set.GetLeft(a, s) + set.GetTop(a, s) + set.GetRight(a, s) +
                       set.GetBottom(a, s);
        volatile int64_t keep = sum;
        (void)keep;
        CollisionSet copy;
        copy.Assign(set);
        // The set is emptied before the copy is queried, so a copy still leaning on the set's
        // boxes would show here.
        set.Clear();
        (void)copy.FindBox(count, 0);
    }
    return 0;
}
