/*
 * Loads animation sets from a fixed-width table file, steps through their frames and draws the
 * frame that is due. Load fetches the bytes from an archive or a loose file, and LoadFromMemory
 * checks them and splits them into motions with their frames. Play and PlayOnce then move one
 * shared position and tick counter call by call and switch the current animation. The draws other
 * than DrawFrameTinted take the frame which that state points at, so they show the result of the
 * latest playback call and do nothing when there is no frame to show.
 */
#include "media/Ani.h"

#include <algorithm>
#include <string>

#include "core/GameState.h"
#include "media/ArkArchive.h"
#include "media/Sprite.h"
#include "media/TextTable.h"
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"

namespace {

// Widening each byte to unsigned first keeps the shift by 24 out of a signed int's sign bit. The
// bytes are little-endian: FE FF FF FF gives 0xFFFFFFFE, which is -2, the value of kAniBlankFrame.
int32_t ReadInt32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// Callers do their sums in 64 bits and narrow them here, so INT32_MAX plus 1 stays INT32_MAX
// instead of overflowing.
int32_t Saturate(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The blinking draw shows every second call, counted over all animations.
int g_blinkToggle = 0;

}  // namespace

// Null names become empty strings, since a std::string cannot be built from null. Control returns
// to the caller after the quit flag is set, so the caller still has to leave its own data
// consistent.
void ShowForeignAnimationFile(const char* path, const char* memberName) {
    std::string text = std::string(path ? path : "") + ", " + (memberName ? memberName : "") + " " +
                       TextTable::GetInstance()->GetText("_TEXT_NO_ANI_FILE__", "애니 파일이 아닙니다");
    plat::SystemMessageBox(text, "", MB_OK);
    SetQuitFlag(true);
}

void Ani::Load(const char* path, const char* memberName, int slotsPerAnimation, const char* folder,
               const char* archiveName) {
    Clear();
    std::vector<uint8_t> bytes;
    if (LoadMemberOrFile(path, memberName, folder, archiveName, bytes))
        LoadFromMemory(path, memberName, slotsPerAnimation, bytes);
    framePos_ = 0;
    tick_ = 0;
}

// Layout for n animations of s slots: 72 header bytes with n in the last four, n*s sprite numbers,
// n last-frame numbers, n*s offset triples, then n*s delays. With s = 10 an animation takes 4 +
// 200 = 204 bytes, so 3 of them need 72 + 612 = 684. The slot count comes from the caller, not
// from the file. A refused file leaves the set empty.
bool Ani::LoadFromMemory(const char* path, const char* memberName, int slotsPerAnimation,
                         const std::vector<uint8_t>& bytes) {
    Clear();
    const int64_t s = slotsPerAnimation;
    // A file shorter than its header gets -1 here, and the n < 0 test below then ends the
    // condition before bytes.size() - 72 can wrap.
    int32_t n = bytes.size() >= 72 ? ReadInt32(&bytes[68]) : -1;
    // Every count is checked against the file's length before anything is kept:
    // each animation takes 4 + 20 S bytes, and dividing keeps that from wrapping.
    if (!HasNameHeader(bytes, memberName) || s < 0 || n < 0 ||
        uint64_t(n) > (bytes.size() - 72) / (4 + 20 * uint64_t(s))) {
        ShowForeignAnimationFile(path, memberName);
        return false;
    }
    motions_.resize(size_t(n));
    count_ = n;
    tick_ = 0;
    const uint8_t* p = bytes.data() + 72;
    for (auto& m : motions_)
        for (int64_t k = 0; k < s; ++k, p += 4) {
            // A slot with any other negative number adds no frame, so frames can end up shorter
            // than s.
            int32_t sprite = ReadInt32(p);
            if (sprite >= 0 || sprite == kAniBlankFrame) m.frames.push_back(AniFrame{sprite, 0, 0, 0, 0});
        }
    for (auto& m : motions_) {
        // Taken as it stands, without comparing it to frames.size(); playback therefore tests the
        // position against both.
        m.lastFrame = ReadInt32(p);
        p += 4;
    }
    // p moves on for every slot, even one without a frame, because the tables have a fixed width
    // and the next one starts right behind.
    for (auto& m : motions_)
        for (int64_t k = 0; k < s; ++k, p += 12)
            if (k < int64_t(m.frames.size())) {
                m.frames[k].xOffsetRight = ReadInt32(p);
                m.frames[k].xOffsetLeft = ReadInt32(p + 4);
                m.frames[k].yOffset = ReadInt32(p + 8);
            }
    for (auto& m : motions_)
        for (int64_t k = 0; k < s; ++k, p += 4)
            if (k < int64_t(m.frames.size())) m.frames[k].delay = ReadInt32(p);
    framePos_ = 0;
    return true;
}

void Ani::Clear() {
    motions_.clear();
    motions_.shrink_to_fit();
    count_ = 0;
    framePos_ = 0;
    tick_ = 0;
    currentAnim_ = 0;
}

// Copies the frames themselves, so changing delays in one set leaves the other alone. The tick and
// current animation are not taken over; Clear has put both at 0. Without the self test, Clear
// would empty the source before it is copied.
void Ani::Assign(const Ani& other) {
    if (&other == this) return;
    Clear();
    count_ = other.count_;
    framePos_ = other.framePos_;
    motions_ = other.motions_;
}

// Goes back to the start of the same animation, while Restart also switches to another one.
void Ani::Reset() {
    framePos_ = 0;
    tick_ = 0;
}

void Ani::Restart(int animation) {
    currentAnim_ = animation;
    framePos_ = 0;
    tick_ = 0;
}

// The pointer leads into motions_, so a Load, Assign or Clear makes it invalid.
const AniMotion* Ani::GetMotion(int animation) const {
    if (animation < 0 || animation >= count_) return nullptr;
    return &motions_[size_t(animation)];
}

// Loops an animation, one call per step. The old tick is compared with the delay, so a frame with
// delay 3 sees ticks 0, 1, 2, 3 and 4 and the fifth call moves on: delay + 2 calls in all. With
// advance false the tick still grows but the frame stays, so a later call with advance true may
// move on at once.
void Ani::Play(int animation, bool advance) {
    if (animation < 0 || animation >= count_) return;
    const AniMotion& m = motions_[size_t(animation)];
    if (framePos_ > m.lastFrame) framePos_ = 0;
    // Passing this test also proves that the motion has at least one frame, so index 0 is valid if
    // Restart resets the position below.
    if (framePos_ < 0 || framePos_ >= int(m.frames.size())) return;
    if (animation != currentAnim_) Restart(animation);
    int32_t d = m.frames[size_t(framePos_)].delay;
    int32_t t = tick_;
    tick_ = t == INT32_MAX ? t : t + 1;
    if (advance && t > d) {
        tick_ = 0;
        ++framePos_;
        if (framePos_ > m.lastFrame) framePos_ = 0;
    }
}

// Keeps the same timing as Play but stops on the last frame instead of wrapping. True comes on the
// call where that frame's time runs out: with lastFrame 2 the position reaches 3 and is put back
// to 2. The tick is 0 again by then, so further calls report the end once more each time the delay
// has passed.
bool Ani::PlayOnce(int animation) {
    if (animation < 0 || animation >= count_) return false;
    const AniMotion& m = motions_[size_t(animation)];
    // Switching first: a position left over from a longer animation must not
    // keep the new one from ever starting.
    if (animation != currentAnim_) Restart(animation);
    if (framePos_ < 0 || framePos_ >= int(m.frames.size())) return false;
    int32_t d = m.frames[size_t(framePos_)].delay;
    int32_t t = tick_;
    tick_ = t == INT32_MAX ? t : t + 1;
    if (t <= d) return false;
    tick_ = 0;
    ++framePos_;
    if (framePos_ <= m.lastFrame) return false;
    framePos_ = m.lastFrame;
    return true;
}

// Works on the animation passed in, not the current one, and leaves the tick alone. With 6 frames
// and lastFrame 3, position 5 becomes 3 and gives true, while position 3 gives false.
bool Ani::ClampToLastFrame(int animation) {
    const AniMotion* m = GetMotion(animation);
    // a position outside the motion's frames is not one to clamp
    if (!m || framePos_ < 0 || framePos_ >= int(m->frames.size())) return false;
    if (framePos_ <= m->lastFrame) return false;
    framePos_ = m->lastFrame;
    return true;
}

// Null stands for a bad animation, a bad position and a blank frame alike, so one test in the
// callers covers all three.
const AniFrame* Ani::FindFrame(int animation, int position) const {
    const AniMotion* m = GetMotion(animation);
    if (!m || position < 0 || position >= int(m->frames.size())) return nullptr;
    const AniFrame& f = m->frames[size_t(position)];
    if (f.spriteFrame == kAniBlankFrame) return nullptr;
    return &f;
}

// Unlike FindFrame this also returns blank frames, since they take up time and their delay can be
// changed.
AniFrame* Ani::FrameAt(int animation, int position) {
    if (animation < 0 || animation >= count_) return nullptr;
    AniMotion& m = motions_[size_t(animation)];
    if (position < 0 || position >= int(m.frames.size())) return nullptr;
    return &m.frames[size_t(position)];
}

int Ani::GetXOffset(int facing) const { return GetXOffsetAt(framePos_, facing); }

int Ani::GetXOffsetAt(int position, int facing) const {
    const AniFrame* f = FindFrame(currentAnim_, position);
    if (!f) return 0;
    if (facing == kFacingRight) return f->xOffsetRight;
    if (facing == kFacingLeft) return f->xOffsetLeft;
    return 0;
}

int Ani::GetYOffset() const {
    const AniFrame* f = GetCurrentFrameRecord();
    return f ? f->yOffset : 0;
}

// 0 can also be a real sprite number. GetSpriteFrame answers -1 instead, a number that
// LoadFromMemory never stores.
int Ani::GetSpriteIndex() const {
    const AniFrame* f = GetCurrentFrameRecord();
    return f ? f->spriteFrame : 0;
}

int Ani::GetSpriteFrame() const {
    const AniFrame* f = GetCurrentFrameRecord();
    return f ? f->spriteFrame : -1;
}

void Ani::SetDelay(int animation, int position, int amount) {
    if (AniFrame* f = FrameAt(animation, position)) f->delay = amount;
}

void Ani::IncreaseDelay(int animation, int position, int amount) {
    if (AniFrame* f = FrameAt(animation, position)) f->delay = Saturate(int64_t(f->delay) + amount);
}

// Stops at 0: delay 3 less 5 gives 0, and such a frame still lasts two calls of Play.
void Ani::DecreaseDelay(int animation, int position, int amount) {
    if (AniFrame* f = FrameAt(animation, position)) f->delay = Saturate(std::max<int64_t>(0, int64_t(f->delay) - amount));
}

// The floor of 0 is needed here too, because a negative amount shortens the delays.
void Ani::IncreaseAllDelays(int amount) {
    for (auto& m : motions_)
        for (auto& f : m.frames) f.delay = Saturate(std::max<int64_t>(0, int64_t(f.delay) + amount));
}

void Ani::DecreaseAllDelays(int amount) {
    for (auto& m : motions_)
        for (auto& f : m.frames) f.delay = Saturate(std::max<int64_t>(0, int64_t(f.delay) - amount));
}

// Every draw puts the frame's top-left corner at the position less the
// facing's offsets.
namespace {
// With x = 100 and a right offset of 30 the frame starts at 70. Each facing has its own stored
// offset, and a facing that is neither gives 0, as in GetXOffsetAt.
int Left(int x, const AniFrame& f, int facing) {
    int64_t off = facing == kFacingRight ? f.xOffsetRight : facing == kFacingLeft ? f.xOffsetLeft : 0;
    return Saturate(int64_t(x) - off);
}
int Top(int y, const AniFrame& f) { return Saturate(int64_t(y) - f.yOffset); }
}  // namespace

void Ani::Draw(int x, int y, int facing, const Sprite* sprite) const {
    const AniFrame* f = GetCurrentFrameRecord();
    if (f && sprite) sprite->Draw(Left(x, *f, facing), Top(y, *f), f->spriteFrame, facing);
}

void Ani::DrawAlpha(int x, int y, int facing, const Sprite* sprite, int transparency) const {
    const AniFrame* f = GetCurrentFrameRecord();
    if (f && sprite) sprite->DrawAlpha(Left(x, *f, facing), Top(y, *f), f->spriteFrame, facing, transparency);
}

void Ani::DrawTinted(int x, int y, int facing, const Sprite* sprite, int transparency, uint16_t colour) const {
    const AniFrame* f = GetCurrentFrameRecord();
    if (f && sprite)
        sprite->DrawTintedAlpha(Left(x, *f, facing), Top(y, *f), f->spriteFrame, facing, transparency, colour);
}

// Draws a frame chosen by number, independent of playback. The plain sprite goes down first and
// the tint is laid over it, so the order of the two calls matters.
void Ani::DrawFrameTinted(int x, int y, int facing, const Sprite* sprite, int transparency, uint16_t colour,
                          int animation, int position) const {
    const AniFrame* f = FindFrame(animation, position);
    if (!f || !sprite) return;
    int left = Left(x, *f, facing), top = Top(y, *f);
    sprite->Draw(left, top, f->spriteFrame, facing);
    sprite->DrawTintedAlpha(left, top, f->spriteFrame, facing, transparency, colour);
}

void Ani::DrawSilhouette(int x, int y, int facing, const Sprite* sprite, uint16_t colour) const {
    const AniFrame* f = GetCurrentFrameRecord();
    if (f && sprite) sprite->DrawSilhouette(Left(x, *f, facing), Top(y, *f), f->spriteFrame, facing, colour);
}

void Ani::DrawBlinking(int x, int y, int facing, const Sprite* sprite) const {
    const AniFrame* f = GetCurrentFrameRecord();
    if (!f || !sprite) return;
    // Flipped before the test, so the first call of the program draws and the second does not.
    // Calls without a frame or sprite have returned by now and do not count.
    g_blinkToggle ^= 1;
    if (g_blinkToggle == 1) sprite->Draw(Left(x, *f, facing), Top(y, *f), f->spriteFrame, facing);
}

// No facing is passed, so the offset for facing right is used.
void Ani::DrawLighten(int x, int y, const Sprite* sprite) const {
    const AniFrame* f = GetCurrentFrameRecord();
    if (f && sprite) sprite->DrawLighten(Left(x, *f, kFacingRight), Top(y, *f), f->spriteFrame);
}

// The offsets are subtracted at full size; the percentages reach only the sprite call.
void Ani::DrawScaledAlpha(int x, int y, int facing, const Sprite* sprite, int xPercent, int yPercent,
                          int alpha) const {
    const AniFrame* f = GetCurrentFrameRecord();
    if (f && sprite)
        sprite->DrawScaledAlpha(Left(x, *f, facing), Top(y, *f), f->spriteFrame, xPercent, yPercent, facing, alpha);
}

void Ani::DrawPalette5(int x, int y, int facing, const Sprite* sprite, int paletteSet, int colourRow) const {
    const AniFrame* f = GetCurrentFrameRecord();
    if (f && sprite)
        sprite->DrawPalette5(Left(x, *f, facing), Top(y, *f), f->spriteFrame, facing, paletteSet, colourRow);
}

void Ani::DrawPalette8(int x, int y, int facing, const Sprite* sprite, int paletteSet, int colourRow) const {
    const AniFrame* f = GetCurrentFrameRecord();
    if (f && sprite)
        sprite->DrawPalette8(Left(x, *f, facing), Top(y, *f), f->spriteFrame, facing, paletteSet, colourRow);
}

void Ani::DrawPalette14(int x, int y, int facing, const Sprite* sprite, int paletteSet, int colourRow) const {
    const AniFrame* f = GetCurrentFrameRecord();
    if (f && sprite)
        sprite->DrawPalette14(Left(x, *f, facing), Top(y, *f), f->spriteFrame, facing, paletteSet, colourRow);
}

// Rows outside 0 to 2 draw nothing.
void Ani::DrawPalette10(int x, int y, int facing, const Sprite* sprite, int colourRow) const {
    if (colourRow < 0 || colourRow > 2) return;
    const AniFrame* f = GetCurrentFrameRecord();
    if (f && sprite) sprite->DrawPalette10(Left(x, *f, facing), Top(y, *f), f->spriteFrame, facing, colourRow);
}

void Ani::DrawPalette52(int x, int y, int facing, const Sprite* sprite, int colourRow) const {
    const AniFrame* f = GetCurrentFrameRecord();
    if (f && sprite) sprite->DrawPalette52(Left(x, *f, facing), Top(y, *f), f->spriteFrame, facing, colourRow);
}
