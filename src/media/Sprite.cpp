// Loading of sprite sheets and the shared blend tables.
#include "media/Sprite.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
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

// The name header, a skipped int32 and the frame count.
constexpr size_t kSheetHeadSize = kNameHeaderSize + 8;

// The frame count a sheet's head gives (0 when the head is cut short).
int32_t HeadFrameCount(const std::vector<uint8_t>& head) {
    return head.size() >= kSheetHeadSize ? ReadInt32(&head[kNameHeaderSize + 4]) : 0;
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

// The frame's pixels out of the file (little-endian RGB565) in the display's
// format, and its runs; the frame has its size already.
void DecodeFrameFrom(SpriteFrame& f, const uint8_t* src) {
    const size_t count = size_t(f.width) * size_t(f.height);
    // every pixel is written below: no zero fill first
    f.pixels.reset(new uint16_t[count]);
    if constexpr (std::endian::native == std::endian::little) {
        if (count) std::memcpy(f.pixels.get(), src, count * 2);
    } else {
        for (size_t k = 0; k < count; ++k) f.pixels[k] = static_cast<uint16_t>(src[2 * k] | src[2 * k + 1] << 8);
    }
    if (!g_Rgb565) ConvertPixels565To555(f.pixels.get(), count);
    f.BuildRuns();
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

namespace {
// The slot GetFrame gives past the frames a sheet holds.
const SpriteFrame kNoFrame;

void ShowMissingSprite(const char* path) {
    plat::SystemMessageBox(path ? path : "",
                           TextTable::GetInstance()->GetText("_TEXT_MSGBOX_NO_SPRITE_FILE__", "스프라이트 파일 없음"),
                           MB_OK);
    SetQuitFlag(true);
}

std::string Str(const char* s) { return s ? s : ""; }

// A relative game path joined onto the folder it was named from.
std::string Anchored(const std::string& from, const std::string& path) {
    if (from.empty() || (!path.empty() && (path[0] == '/' || path[0] == '\\'))) return path;
    return from + "/" + path;
}
}  // namespace

Sprite::~Sprite() = default;

void Sprite::Release() {
    source_.reset();
    std::vector<SpriteFrame>().swap(frames_);
    std::vector<uint8_t>().swap(sheetBytes_);
    std::vector<size_t>().swap(pendingAt_);
    pendingCount_ = 0;
    frameCount_ = 0;
}

void Sprite::Load(const char* path, const char* memberName, const char* folder, const char* archiveName) {
    if (Name(path, memberName, folder, archiveName) == Named::Missing) ShowMissingSprite(path);
    BuildMaxBlendTables();
}

bool Sprite::LoadIfPresent(const char* path, const char* memberName, const char* folder, const char* archiveName) {
    return Name(path, memberName, folder, archiveName) == Named::Ready;
}

Sprite::Named Sprite::Name(const char* path, const char* memberName, const char* folder, const char* archiveName) {
    // the header is a few bytes: a foreign file is caught here, not at its
    // first draw in the middle of a fight
    std::vector<uint8_t> head;
    if (!LoadMemberOrFileHead(path, memberName, folder, archiveName, kSheetHeadSize, head)) return Named::Missing;
    if (!HasNameHeader(head, memberName)) {
        ShowForeignSprite(path, memberName);
        return Named::Foreign;
    }
    const int32_t count = HeadFrameCount(head);
    ReadUnreadBeyond(count);
    std::error_code ec;
    source_ = std::make_unique<Source>(Source{Str(path), Str(memberName), Str(folder), Str(archiveName),
                                              std::filesystem::current_path(ec).string(), count});
    return Named::Ready;
}

void Sprite::ReadUnreadBeyond(int32_t count) const {
    if (source_ && source_->frameCount > count) Decode();
}

void Sprite::DecodeSource() const {
    // taken first: a refused file is not read again on every draw
    const std::unique_ptr<Source> source = std::move(source_);
    const std::string& from = source->namedFrom;
    const std::string path = source->path.empty() ? source->path : Anchored(from, source->path);
    const std::string folder = Anchored(from, source->folder);
    std::vector<uint8_t> bytes;
    if (!LoadMemberOrFile(path.c_str(), source->memberName.c_str(), folder.c_str(), source->archiveName.c_str(),
                          bytes)) {
        ShowMissingSprite(source->path.c_str());
        return;
    }
    std::vector<size_t> at;
    if (!TakeSizes(source->path.c_str(), source->memberName.c_str(), bytes, at)) return;
    // the pixels stay in the file's bytes until their frame is asked for
    sheetBytes_ = std::move(bytes);
    pendingAt_ = std::move(at);
    pendingCount_ = pendingAt_.size();
    if (pendingCount_ == 0) std::vector<uint8_t>().swap(sheetBytes_);
}

bool Sprite::LoadFromMemory(const char* path, const char* memberName, const std::vector<uint8_t>& bytes) {
    if (HasNameHeader(bytes, memberName)) ReadUnreadBeyond(HeadFrameCount(bytes));
    std::vector<size_t> at;
    if (!TakeSizes(path, memberName, bytes, at)) return false;
    for (size_t i = 0; i < at.size(); ++i) DecodeFrameFrom(frames_[i], bytes.data() + at[i]);
    source_.reset();
    BuildMaxBlendTables();
    return true;
}

bool Sprite::TakeSizes(const char* path, const char* memberName, const std::vector<uint8_t>& bytes,
                       std::vector<size_t>& at) const {
    std::vector<FramePlan> plan;
    if (!HasNameHeader(bytes, memberName) || !PlanFrames(bytes, plan)) {
        ShowForeignSprite(path, memberName);
        return false;
    }
    // slots past the new sheet keep what they hold: any still waiting in the
    // old bytes are decoded before those go
    for (size_t i = plan.size(); i < pendingAt_.size(); ++i) DecodeFrame(i);
    std::vector<uint8_t>().swap(sheetBytes_);
    std::vector<size_t>().swap(pendingAt_);
    pendingCount_ = 0;
    frameCount_ = static_cast<int32_t>(plan.size());
    if (frames_.size() < plan.size()) frames_.resize(plan.size());
    at.resize(plan.size());
    for (size_t i = 0; i < plan.size(); ++i) {
        SpriteFrame& f = frames_[i];
        f.Reset();
        f.width = plan[i].width;
        f.height = plan[i].height;
        at[i] = plan[i].offset;
    }
    return true;
}

void Sprite::DecodePending(size_t frame) const {
    DecodeFrameFrom(frames_[frame], sheetBytes_.data() + pendingAt_[frame]);
    pendingAt_[frame] = 0;
    // the last frame out lets the file's bytes go
    if (--pendingCount_ == 0) {
        std::vector<uint8_t>().swap(sheetBytes_);
        std::vector<size_t>().swap(pendingAt_);
    }
}

void Sprite::SetFrame(int frame, int width, int height, const uint16_t* pixels565) {
    if (frame < 0 || frame >= kMaxFrames || width < 0 || height < 0) return;
    Decode();
    // a frame still waiting in the sheet's bytes is replaced, not decoded
    if (size_t(frame) < pendingAt_.size() && pendingAt_[frame]) {
        pendingAt_[frame] = 0;
        if (--pendingCount_ == 0) {
            std::vector<uint8_t>().swap(sheetBytes_);
            std::vector<size_t>().swap(pendingAt_);
        }
    }
    if (frames_.size() <= size_t(frame)) frames_.resize(size_t(frame) + 1);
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
    Decode();
    DecodeFrame(size_t(frame));
    return size_t(frame) < frames_.size() ? &frames_[frame] : &kNoFrame;
}

// Sizes are known before the pixels are decoded.
int Sprite::GetWidth(int frame) const {
    if (frame < 0) return 0;
    Decode();
    return size_t(frame) < frames_.size() ? frames_[frame].width : 0;
}

int Sprite::GetHeight(int frame) const {
    if (frame < 0) return 0;
    Decode();
    return size_t(frame) < frames_.size() ? frames_[frame].height : 0;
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
