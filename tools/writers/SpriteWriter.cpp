/*
 * Serialises sprites, animations and collision boxes as a name header followed by little-endian
 * numbers, 32 bits each except for the 16-bit pixels. Counts are written ahead of the data they
 * govern. Animations and boxes are padded or cut to slotsPerAnimation, which is not written as a
 * field, so a reader has to know it already.
 */
#include "writers/SpriteWriter.h"

#include "media/NamedFile.h"
#include "writers/NameHeaderWriter.h"

namespace {
std::vector<uint8_t> MakeNameHeader(const std::string& fileName) {
    std::vector<uint8_t> header(kNameHeaderSize);
    WriteNameHeader(header.data(), fileName.c_str());
    return header;
}

void PutInt32(std::vector<uint8_t>& out, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(u >> (8 * i)));
}
}  // namespace

std::vector<uint8_t> BuildSpriteFile(const std::string& fileName, const std::vector<SpriteImage>& frames) {
    std::vector<uint8_t> out = MakeNameHeader(fileName);
    PutInt32(out, 0);
    PutInt32(out, int32_t(frames.size()));
    for (const auto& f : frames) {
        PutInt32(out, f.width);
        PutInt32(out, f.height);
        size_t count = size_t(f.width) * size_t(f.height);
        // written in place: a byte at a time, the sample's build spent most
        // of its time growing the vector
        const size_t at = out.size();
        out.resize(at + 2 * count);
        // Taken after the resize, which may move the buffer.
        uint8_t* d = out.data() + at;
        for (size_t i = 0; i < count; ++i) {
            // Width and height decide how much is written, not the pixel list: a 2 x 2 frame with
            // three pixels gets a see-through fourth, stored as FF 07, and surplus pixels are left
            // out.
            uint16_t p = i < f.pixels.size() ? f.pixels[i] : 0x07FF;
            d[2 * i] = uint8_t(p);
            d[2 * i + 1] = uint8_t(p >> 8);
        }
    }
    return out;
}

std::vector<uint8_t> BuildAniFile(const std::string& fileName, int slotsPerAnimation,
                                  const std::vector<AniRecord>& animations) {
    std::vector<uint8_t> out = MakeNameHeader(fileName);
    PutInt32(out, 0);
    PutInt32(out, int32_t(animations.size()));
    // Past the end of a record this gives a default slot, frame -1 with zero offsets and delay, so
    // short records keep the tables rectangular.
    auto slot = [&](const AniRecord& a, int s) { return s < int(a.slots.size()) ? a.slots[size_t(s)] : AniSlot{}; };
    // Each group of fields is a table over all animations, not one record per slot, so the order
    // of these loops is the format. Two animations of 3 slots give 6 frames, 2 last frames, 18
    // offsets and 6 delays.
    for (const auto& a : animations)
        for (int s = 0; s < slotsPerAnimation; ++s) PutInt32(out, slot(a, s).spriteFrame);
    for (const auto& a : animations) PutInt32(out, a.lastFrame);
    for (const auto& a : animations)
        for (int s = 0; s < slotsPerAnimation; ++s) {
            AniSlot v = slot(a, s);
            PutInt32(out, v.xOffsetRight);
            PutInt32(out, v.xOffsetLeft);
            PutInt32(out, v.yOffset);
        }
    for (const auto& a : animations)
        for (int s = 0; s < slotsPerAnimation; ++s) PutInt32(out, slot(a, s).delay);
    return out;
}

std::vector<uint8_t> BuildColFile(const std::string& fileName, int slotsPerAnimation,
                                  const std::vector<std::vector<ColRecord>>& animations) {
    std::vector<uint8_t> out = MakeNameHeader(fileName);
    PutInt32(out, int32_t(animations.size()));
    // Unlike the animation file, a box is stored whole, five numbers or 20 bytes per slot, and no
    // zero stands before the count.
    for (const auto& a : animations)
        for (int s = 0; s < slotsPerAnimation; ++s) {
            ColRecord r = s < int(a.size()) ? a[size_t(s)] : ColRecord{};
            PutInt32(out, r.kind);
            PutInt32(out, r.left);
            PutInt32(out, r.top);
            PutInt32(out, r.right);
            PutInt32(out, r.bottom);
        }
    return out;
}
