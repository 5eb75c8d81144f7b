// Block blitters: the frame's rectangle is clipped to the screen once, then
// the opaque runs of each row (found at load) are written to the page. This
// gives exactly the pixels of a per-pixel key test, without the test.
#include <algorithm>
#include <cstring>

#include "media/Display.h"
#include "media/Sprite.h"

namespace {

// Pixel fields by the RGB565 layout; the blends use them on both formats.
inline int Blue(unsigned p) { return p & 31; }
inline int Green(unsigned p) { return (p >> 5) & 63; }
inline int Red(unsigned p) { return p >> 11; }
inline uint16_t Join(int r, int g, int b) { return static_cast<uint16_t>((r << 11) | (g << 5) | b); }

// a + (b - a) * t / 256 per field, the product shifted (rounding down).
inline uint16_t Mix(unsigned a, unsigned b, int t) {
    int r = Red(a) + (((Red(b) - Red(a)) * t) >> 8);
    int g = Green(a) + (((Green(b) - Green(a)) * t) >> 8);
    int bl = Blue(a) + (((Blue(b) - Blue(a)) * t) >> 8);
    return Join(r, g, bl);
}

// Per-pixel writers. Forward: dst[i] from src[i]; Reverse: dst[i] from src[-i].
struct CopyOp {
    static void Forward(uint16_t* dst, const uint16_t* src, int n) { std::memcpy(dst, src, size_t(n) * 2); }
    static void Reverse(uint16_t* dst, const uint16_t* src, int n) {
        for (int i = 0; i < n; ++i) dst[i] = src[-i];
    }
};

template <class PixelOp>
struct PerPixel {
    PixelOp op;
    void Forward(uint16_t* dst, const uint16_t* src, int n) const {
        for (int i = 0; i < n; ++i) dst[i] = op(dst[i], src[i]);
    }
    void Reverse(uint16_t* dst, const uint16_t* src, int n) const {
        for (int i = 0; i < n; ++i) dst[i] = op(dst[i], src[-i]);
    }
};

struct SolidPixel {
    uint16_t colour;
    uint16_t operator()(uint16_t, uint16_t) const { return colour; }
};
struct AlphaPixel {
    int t;
    uint16_t operator()(uint16_t page, uint16_t src) const { return Mix(src, page, t); }
};
struct TintPixel {
    int t;
    uint16_t colour;
    uint16_t operator()(uint16_t page, uint16_t) const { return Mix(colour, page, t); }
};
struct Lighten565 {
    uint16_t operator()(uint16_t d, uint16_t s) const {
        return static_cast<uint16_t>(g_MaxBlendRed[(d >> 11) * 32 + (s >> 11)] |
                                     g_MaxBlendGreen[((d >> 5) & 63) * 64 + ((s >> 5) & 63)] |
                                     g_MaxBlendBlue[(d & 31) * 32 + (s & 31)]);
    }
};
struct Lighten555 {
    uint16_t operator()(uint16_t d, uint16_t s) const {
        return static_cast<uint16_t>(g_MaxBlendRed[((d >> 10) & 31) * 32 + ((s >> 10) & 31)] |
                                     g_MaxBlendGreen[((d >> 5) & 31) * 64 + ((s >> 5) & 31)] |
                                     g_MaxBlendBlue[(d & 31) * 32 + (s & 31)]);
    }
};

template <class Op>
void BlitRuns(const SpriteFrame& f, int x, int y, int facing, const Op& op) {
    if (facing != 1 && facing != 2) return;
    if (!g_DrawPixels) return;
    Sprite::Rect d, s;
    if (!Sprite::ClipRect(x, y, f.width, f.height, d, s)) return;
    const int stride = g_PagePitch / 2;
    const int rows = s.bottom - s.top;
    const int w = f.width;
    if (facing == 1) {
        for (int r = 0; r < rows; ++r) {
            const int sr = s.top + r;
            const uint16_t* srcRow = &f.pixels[size_t(sr) * size_t(w)];
            uint16_t* dstRow = g_DrawPixels + size_t(d.top + r) * stride + d.left - s.left;
            for (uint32_t k = f.rowRuns[sr], end = f.rowRuns[sr + 1]; k < end; ++k) {
                int a = static_cast<int>(f.runs[2 * k]);
                if (a >= s.right) break;
                int lo = std::max(a, s.left);
                int hi = std::min(a + static_cast<int>(f.runs[2 * k + 1]), s.right);
                if (lo < hi) op.Forward(dstRow + lo, srcRow + lo, hi - lo);
            }
        }
    } else {
        Sprite::Rect m = s;
        Sprite::MirrorSourceRect(w, m);
        // page column d.left + c shows source column w - 1 - s.left - c
        const int flip = d.left + w - 1 - s.left;
        for (int r = 0; r < rows; ++r) {
            const int sr = s.top + r;
            const uint16_t* srcRow = &f.pixels[size_t(sr) * size_t(w)];
            uint16_t* dstRow = g_DrawPixels + size_t(d.top + r) * stride;
            for (uint32_t k = f.rowRuns[sr], end = f.rowRuns[sr + 1]; k < end; ++k) {
                int a = static_cast<int>(f.runs[2 * k]);
                if (a >= m.right) break;
                int lo = std::max(a, m.left);
                int hi = std::min(a + static_cast<int>(f.runs[2 * k + 1]), m.right);
                if (lo < hi) op.Reverse(dstRow + (flip - (hi - 1)), srcRow + hi - 1, hi - lo);
            }
        }
    }
}

template <class PixelOp>
PerPixel<PixelOp> Each(PixelOp op) {
    return PerPixel<PixelOp>{op};
}

}  // namespace

bool Sprite::ClipRect(int x, int y, int width, int height, Rect& dst, Rect& src) {
    int64_t dl = x, dt = y, dr = int64_t(x) + width, db = int64_t(y) + height;
    int64_t sl = 0, st = 0, sr = width, sb = height;
    if (dl < 0) {
        sl = -dl;
        dl = 0;
    }
    if (dt < 0) {
        st = -dt;
        dt = 0;
    }
    if (dr > g_ScreenWidth) {
        sr -= dr - g_ScreenWidth;
        dr = g_ScreenWidth;
    }
    if (db > g_ScreenHeight) {
        sb -= db - g_ScreenHeight;
        db = g_ScreenHeight;
    }
    if (sr - sl < 1 || sb - st < 1) return false;
    dst = {int(dl), int(dt), int(dr), int(db)};
    src = {int(sl), int(st), int(sr), int(sb)};
    return true;
}

void Sprite::MirrorSourceRect(int width, Rect& src) {
    int left = width - src.right;
    int right = width - src.left;
    src.left = left;
    src.right = right;
}

const SpriteFrame* Sprite::DrawableFrame(int frame) const {
    if (frame < 0 || frame >= kMaxFrames) return nullptr;
    const SpriteFrame& f = frames_[frame];
    if (!f.pixels || !f.rowRuns) return nullptr;
    return &f;
}

void Sprite::Draw(int x, int y, int frame, int facing) const {
    if (const SpriteFrame* f = DrawableFrame(frame)) BlitRuns(*f, x, y, facing, CopyOp{});
}

void Sprite::DrawSilhouette(int x, int y, int frame, int facing, uint16_t colour) const {
    if (const SpriteFrame* f = DrawableFrame(frame)) BlitRuns(*f, x, y, facing, Each(SolidPixel{colour}));
}

void Sprite::DrawAlpha(int x, int y, int frame, int facing, int transparency) const {
    const SpriteFrame* f = DrawableFrame(frame);
    if (!f) return;
    int t = std::clamp(transparency, 0, 256);
    if (t == 256) return;  // leaves the page as it is
    if (t == 0)
        BlitRuns(*f, x, y, facing, CopyOp{});
    else
        BlitRuns(*f, x, y, facing, Each(AlphaPixel{t}));
}

void Sprite::DrawTintedAlpha(int x, int y, int frame, int facing, int transparency, uint16_t colour) const {
    const SpriteFrame* f = DrawableFrame(frame);
    if (!f) return;
    // Out of 0..256 the fields would spill into each other.
    int t = std::clamp(transparency, 0, 256);
    BlitRuns(*f, x, y, facing, Each(TintPixel{t, colour}));
}

void Sprite::DrawLighten(int x, int y, int frame) const {
    const SpriteFrame* f = DrawableFrame(frame);
    if (!f) return;
    if (g_Rgb565)
        BlitRuns(*f, x, y, 1, Each(Lighten565{}));
    else
        BlitRuns(*f, x, y, 1, Each(Lighten555{}));
}

void Sprite::DrawCentered(int x, int y, int frame, int facing, bool centreX, bool centreY) const {
    const SpriteFrame* f = DrawableFrame(frame);
    if (!f) return;
    int64_t left = int64_t(x) - (centreX ? f->width / 2 : 0);
    int64_t top = int64_t(y) - (centreY ? f->height / 2 : 0);
    if (left < INT32_MIN || top < INT32_MIN) return;  // nothing of it can reach the screen
    BlitRuns(*f, int(left), int(top), facing, CopyOp{});
}
