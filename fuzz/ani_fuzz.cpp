// Animations from arbitrary bytes: the name check and the record layout for a
// few slot counts, then playback, queries, delays and draws of what loaded.
#include <cstdint>
#include <memory>
#include <vector>

#include "NamedFileFuzz.h"
#include "media/Ani.h"
#include "media/Sprite.h"

namespace {

// The slot count that makes the file exactly as long as its count says, so the
// seeds (written with their own slot counts) load whole.
int FittedSlots(const std::vector<uint8_t>& b) {
    int64_t n = fuzzsupport::Int32At(b, 68);
    if (n <= 0 || b.size() < 72 + 4 * uint64_t(n)) return 0;
    uint64_t rest = b.size() - 72 - 4 * uint64_t(n);
    if (rest % (20 * uint64_t(n)) != 0 || rest / (20 * uint64_t(n)) > 1000) return 0;
    return int(rest / (20 * uint64_t(n)));
}

void Exercise(Ani& a, const Sprite& sprite) {
    const int count = a.AnimationCount() < 6 ? a.AnimationCount() : 6;
    for (int anim = -1; anim <= count; ++anim) {
        for (int step = 0; step < 12; ++step) {
            a.Play(anim, step % 5 != 4);
            a.Draw(400, 300, 1 + step % 2, &sprite);
            a.DrawAlpha(10, 590, 2, &sprite, 128);
            a.DrawScaledAlpha(400, 300, 2, &sprite, 80, 120, 64);
            a.DrawPalette10(400, 300, 1, &sprite, step % 4);
            (void)a.GetXOffset(1 + step % 3);
            (void)a.GetYOffset();
            (void)a.GetSpriteIndex();
        }
        for (int step = 0; step < 12 && !a.PlayOnce(anim); ++step) a.DrawLighten(0, 0, &sprite);
        a.ClampToLastFrame(anim);
        a.DrawFrameTinted(100, 100, 1, &sprite, 100, 0x001F, anim, 1);
        a.IncreaseDelay(anim, 0, 3);
        a.DecreaseDelay(anim, 1, 7);
    }
    a.IncreaseAllDelays(-2);
    a.DecreaseAllDelays(1);
    Ani copy;
    copy.Assign(a);
    copy.SetFrame(-3);
    copy.Play(0, true);
    (void)copy.GetXOffsetAt(1, 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::SetUpOnce();
    // a few small frames so the draws reach the blitters
    static const std::unique_ptr<Sprite> sprite = [] {
        auto s = std::make_unique<Sprite>();
        const uint16_t px[6] = {0xFFFF, 0x07FF, 0xF800, 0x001F, 0x07E0, 0x07FF};
        for (int f = 0; f < 8; ++f) s->SetFrame(f, 3, 2, px);
        return s;
    }();
    Ani a;
    a.LoadFromMemory("fuzz.ani", "Fuzz.ani", 21, fuzzsupport::Raw(data, size));
    const std::vector<uint8_t> named = fuzzsupport::WithHeader(data, size, "FUZZ.ANI");
    for (int slots : {FittedSlots(named), 0, 1, 21}) {
        if (a.LoadFromMemory("fuzz.ani", "Fuzz.ani", slots, named)) Exercise(a, *sprite);
    }
    return 0;
}
