// Loading of sprite sheets and the shared blend tables.
#include "media/Sprite.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/GameState.h"
#include "media/Display.h"
#include "media/ArkArchive.h"
#include "media/NamedFile.h"
#include "media/TextTable.h"
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"

uint16_t g_MaxBlendRed[32 * 32];
uint16_t g_MaxBlendGreen[64 * 64];
uint16_t g_MaxBlendBlue[32 * 32];

namespace {

int32_t ReadInt32(const uint8_t* p) {
    uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return static_cast<int32_t>(v);
}

struct FramePlan {
    int32_t width, height;
    size_t offset;  // of the first pixel
};

// Checks the whole file before anything is kept: every count and size must fit
// the slots and the bytes that are there.
bool PlanFrames(const std::vector<uint8_t>& bytes, std::vector<FramePlan>& plan) {
    size_t pos = 64;
    if (bytes.size() < pos + 8) return false;
    int32_t count = ReadInt32(&bytes[pos + 4]);
    pos += 8;
    if (count < 0 || count > Sprite::kMaxFrames) return false;
    plan.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        if (bytes.size() - pos < 8) return false;
        int32_t w = ReadInt32(&bytes[pos]);
        int32_t h = ReadInt32(&bytes[pos + 4]);
        pos += 8;
        if (w < 0 || h < 0) return false;
        uint64_t need = uint64_t(w) * uint64_t(h) * 2;
        if (need > bytes.size() - pos) return false;
        plan.push_back({w, h, pos});
        pos += static_cast<size_t>(need);
    }
    return true;
}

void ShowForeignSprite(const char* path, const char* memberName) {
    std::string text = std::string(path ? path : "") + ", " + (memberName ? memberName : "") + " " +
                       TextTable::GetInstance()->GetText("_TEXT_NO_SPRITE_FILE__", "스프라이트 파일이 아닙니다");
    plat::SystemMessageBox(text, "", MB_OK);
    SetQuitFlag(true);
}

}  // namespace

bool HasNameHeader(const std::vector<uint8_t>& bytes, const char* memberName) {
    return bytes.size() >= kNameHeaderSize && CheckNameHeader(bytes.data(), memberName);
}

void SpriteFrame::Reset() {
    width = 0;
    height = 0;
    pixels.reset();
    rowRuns.reset();
    runs.reset();
}

void SpriteFrame::BuildRuns() {
    rowRuns.reset();
    runs.reset();
    // A frame without area draws nothing; its height alone may be anything the
    // file says, so it gets no per-row table.
    if (!pixels || width <= 0 || height <= 0) return;
    size_t total = 0;
    for (int r = 0; r < height; ++r) {
        const uint16_t* row = &pixels[size_t(r) * size_t(width)];
        for (int c = 0; c < width;) {
            while (c < width && row[c] == kSpriteKeyColor) ++c;
            if (c == width) break;
            while (c < width && row[c] != kSpriteKeyColor) ++c;
            ++total;
        }
    }
    rowRuns = std::make_unique<uint32_t[]>(size_t(height) + 1);
    runs = std::make_unique<uint32_t[]>(total * 2 + 1);
    size_t n = 0;
    for (int r = 0; r < height; ++r) {
        rowRuns[r] = static_cast<uint32_t>(n);
        const uint16_t* row = &pixels[size_t(r) * size_t(width)];
        for (int c = 0; c < width;) {
            while (c < width && row[c] == kSpriteKeyColor) ++c;
            if (c == width) break;
            int start = c;
            while (c < width && row[c] != kSpriteKeyColor) ++c;
            runs[2 * n] = static_cast<uint32_t>(start);
            runs[2 * n + 1] = static_cast<uint32_t>(c - start);
            ++n;
        }
    }
    rowRuns[height] = static_cast<uint32_t>(n);
}

Sprite g_VisualSprite;

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

void Sprite::Release() {
    for (auto& f : frames_) f.Reset();
    frameCount_ = 0;
}

void Sprite::Load(const char* path, const char* memberName, const char* folder, const char* archiveName) {
    std::vector<uint8_t> bytes;
    if (!LoadMemberOrFile(path, memberName, folder, archiveName, bytes)) {
        plat::SystemMessageBox(path ? path : "",
                               TextTable::GetInstance()->GetText("_TEXT_MSGBOX_NO_SPRITE_FILE__", "스프라이트 파일 없음"),
                               MB_OK);
        SetQuitFlag(true);
        BuildMaxBlendTables();
        return;
    }
    LoadFromMemory(path, memberName, bytes);
}

bool Sprite::LoadFromMemory(const char* path, const char* memberName, const std::vector<uint8_t>& bytes) {
    std::vector<FramePlan> plan;
    if (!HasNameHeader(bytes, memberName) || !PlanFrames(bytes, plan)) {
        ShowForeignSprite(path, memberName);
        return false;
    }
    frameCount_ = static_cast<int32_t>(plan.size());
    for (size_t i = 0; i < plan.size(); ++i) {
        SpriteFrame& f = frames_[i];
        f.Reset();
        f.width = plan[i].width;
        f.height = plan[i].height;
        size_t count = size_t(f.width) * size_t(f.height);
        f.pixels = std::make_unique<uint16_t[]>(count);
        const uint8_t* src = &bytes[plan[i].offset];
        for (size_t k = 0; k < count; ++k) f.pixels[k] = static_cast<uint16_t>(src[2 * k] | src[2 * k + 1] << 8);
        if (!g_Rgb565) ConvertPixels565To555(f.pixels.get(), count);
        f.BuildRuns();
    }
    BuildMaxBlendTables();
    return true;
}

void Sprite::SetFrame(int frame, int width, int height, const uint16_t* pixels565) {
    if (frame < 0 || frame >= kMaxFrames || width < 0 || height < 0) return;
    SpriteFrame& f = frames_[frame];
    f.Reset();
    f.width = width;
    f.height = height;
    size_t count = size_t(width) * size_t(height);
    f.pixels = std::make_unique<uint16_t[]>(count);
    if (count) std::memcpy(f.pixels.get(), pixels565, count * 2);
    if (!g_Rgb565) ConvertPixels565To555(f.pixels.get(), count);
    f.BuildRuns();
    frameCount_ = std::max(frameCount_, frame + 1);
}

const SpriteFrame* Sprite::GetFrame(int frame) const {
    if (frame < 0 || frame >= kMaxFrames) return nullptr;
    return &frames_[frame];
}

int Sprite::GetWidth(int frame) const {
    const SpriteFrame* f = GetFrame(frame);
    return f ? f->width : 0;
}

int Sprite::GetHeight(int frame) const {
    const SpriteFrame* f = GetFrame(frame);
    return f ? f->height : 0;
}

void ConvertPixels565To555(uint16_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        uint16_t p = pixels[i];
        if (p == kSpriteKeyColor) continue;
        unsigned r = p >> 11, g = (p >> 5) & 63, b = p & 31;
        pixels[i] = static_cast<uint16_t>(r * 1024 + (g / 2) * 32 + b);
    }
}

void Sprite::BuildMaxBlendTables() {
    const unsigned redShift = g_Rgb565 ? 11 : 10;
    for (unsigned i = 0; i < 32; ++i)
        for (unsigned j = 0; j < 32; ++j) {
            unsigned m = std::max(i, j);
            g_MaxBlendRed[i * 32 + j] = static_cast<uint16_t>(m << redShift);
            g_MaxBlendBlue[i * 32 + j] = static_cast<uint16_t>(m);
        }
    for (unsigned i = 0; i < 64; ++i)
        for (unsigned j = 0; j < 64; ++j) g_MaxBlendGreen[i * 64 + j] = static_cast<uint16_t>(std::max(i, j) << 5);
}
