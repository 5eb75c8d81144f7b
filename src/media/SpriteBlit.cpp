// Block blitters: the frame's rectangle is clipped to the screen once, then
// the opaque runs of each row (found at load) are written to the page. This
// gives exactly the pixels of a per-pixel key test, without the test.
#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Runs are mostly short (a fighter's row holds a few of 5 to 30 pixels), where
// a call to memcpy costs more than the copy: blocks of 8, 4 or 2 pixels are
// moved inline, the last block overlapping the one before it.
inline void CopyRun(uint16_t* dst, const uint16_t* src, int n) {
    if (n >= 8) {
        if (n > 64) {
            std::memcpy(dst, src, size_t(n) * 2);
            return;
        }
        int i = 0;
        for (; i + 8 <= n; i += 8) std::memcpy(dst + i, src + i, 16);
        if (i < n) std::memcpy(dst + n - 8, src + n - 8, 16);
    } else if (n >= 4) {
        std::memcpy(dst, src, 8);
        std::memcpy(dst + n - 4, src + n - 4, 8);
    } else if (n >= 2) {
        std::memcpy(dst, src, 4);
        std::memcpy(dst + n - 2, src + n - 2, 4);
    } else if (n == 1) {
        dst[0] = src[0];
    }
}

// dst[i] = src[-i]: eight pixels at a time turned round in a register.
inline void ReverseRun(uint16_t* dst, const uint16_t* src, int n) {
#if defined(__SSE2__)
    if (n >= 8) {
        auto block = [&](int i) {  // dst[i .. i + 7] from src[-i - 7 .. -i]
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src - i - 7));
            v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
            v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
            v = _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
        };
        int i = 0;
        for (; i + 8 <= n; i += 8) block(i);
        if (i < n) block(n - 8);
        return;
    }
#endif
    for (int i = 0; i < n; ++i) dst[i] = src[-i];
}

// Per-pixel writers. Forward: dst[i] from src[i]; Reverse: dst[i] from src[-i].
struct CopyOp {
    static void Forward(uint16_t* dst, const uint16_t* src, int n) { CopyRun(dst, src, n); }
    static void Reverse(uint16_t* dst, const uint16_t* src, int n) { ReverseRun(dst, src, n); }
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
    if (facing != kFacingRight && facing != kFacingLeft) return;
    if (!g_DrawPixels) return;
    Sprite::Rect d, s;
    if (!Sprite::ClipRect(x, y, f.width, f.height, d, s)) return;
    const int stride = g_PagePitch / 2;
    const int rows = s.bottom - s.top;
    const int w = f.width;
    // Most frames lie wholly inside the screen's width: their runs need no cut.
    const bool whole = s.left == 0 && s.right == w;
    if (facing == kFacingRight) {
        for (int r = 0; r < rows; ++r) {
            const int sr = s.top + r;
            const uint16_t* srcRow = &f.pixels[size_t(sr) * size_t(w)];
            // page column d.left shows source column s.left
            uint16_t* dstRow = g_DrawPixels + size_t(d.top + r) * stride + d.left;
            const uint32_t* k = &f.runs[2 * size_t(f.rowRuns[sr])];
            const uint32_t* end = &f.runs[2 * size_t(f.rowRuns[sr + 1])];
            if (whole) {
                for (; k < end; k += 2) op.Forward(dstRow + k[0], srcRow + k[0], int(k[1]));
                continue;
            }
            for (; k < end; k += 2) {
                int a = static_cast<int>(k[0]);
                if (a >= s.right) break;
                int lo = std::max(a, s.left);
                int hi = std::min(a + static_cast<int>(k[1]), s.right);
                if (lo < hi) op.Forward(dstRow + (lo - s.left), srcRow + lo, hi - lo);
            }
        }
    } else {
        Sprite::Rect m = s;
        Sprite::MirrorSourceRect(w, m);
        // page column d.left + c shows source column w - 1 - s.left - c, so
        // source column j lands on page column flip - j
        const int flip = d.left + w - 1 - s.left;
        for (int r = 0; r < rows; ++r) {
            const int sr = s.top + r;
            const uint16_t* srcRow = &f.pixels[size_t(sr) * size_t(w)];
            uint16_t* dstRow = g_DrawPixels + size_t(d.top + r) * stride;
            const uint32_t* k = &f.runs[2 * size_t(f.rowRuns[sr])];
            const uint32_t* end = &f.runs[2 * size_t(f.rowRuns[sr + 1])];
            if (whole) {
                for (; k < end; k += 2) {
                    int last = int(k[0] + k[1]) - 1;
                    op.Reverse(dstRow + (flip - last), srcRow + last, int(k[1]));
                }
                continue;
            }
            for (; k < end; k += 2) {
                int a = static_cast<int>(k[0]);
                if (a >= m.right) break;
                int lo = std::max(a, m.left);
                int hi = std::min(a + static_cast<int>(k[1]), m.right);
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
    if (frame < 0) return nullptr;
    Decode();
    if (size_t(frame) >= frames_.size()) return nullptr;
    DecodeFrame(size_t(frame));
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
        BlitRuns(*f, x, y, kFacingRight, Each(Lighten565{}));
    else
        BlitRuns(*f, x, y, kFacingRight, Each(Lighten555{}));
}

void Sprite::DrawCentered(int x, int y, int frame, int facing, bool centreX, bool centreY) const {
    const SpriteFrame* f = DrawableFrame(frame);
    if (!f) return;
    int64_t left = int64_t(x) - (centreX ? f->width / 2 : 0);
    int64_t top = int64_t(y) - (centreY ? f->height / 2 : 0);
    if (left < INT32_MIN || top < INT32_MIN) return;  // nothing of it can reach the screen
    BlitRuns(*f, int(left), int(top), facing, CopyOp{});
}
