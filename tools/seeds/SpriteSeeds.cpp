// Writes the seed corpora of the sheet, animation and collision fuzz targets
// with our own writers.
#include <string>
#include <vector>

#include "sprites/SpriteTestUtil.h"
#include "seeds/SeedCorpus.h"

namespace {

void Put(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteSeed(target, name, bytes);
}

// Takes the bytes by value, so the caller's header stays as it was. Values go low byte first:
// 0x7FFFFFFF is added as FF FF FF 7F.
std::vector<uint8_t> Int32s(std::vector<uint8_t> bytes, std::initializer_list<int32_t> values) {
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    return bytes;
}

void WriteSpriteSeedCorpora() {

    // The tests hold on every third diagonal, in the two leftmost columns, and nowhere.
    Put("spr_fuzz", "three_frames",
        BuildSpriteFile("fuzz.spr", {PatternFrame(8, 6, [](int c, int r) { return (c + r) % 3 == 0; }),
                                     PatternFrame(5, 4, [](int c, int) { return c < 2; }),
                                     PatternFrame(4, 3, [](int, int) { return false; })}));
    Put("spr_fuzz", "empty_and_keyed",
        BuildSpriteFile("FUZZ.SPR", {SpriteImage{0, 3, {}}, SpriteImage{2, 0, {}},
                                     PatternFrame(6, 2, [](int, int) { return true; })}));
    // Built with no frames and brought to exactly 64 bytes, so that the four numbers added next
    // start at offset 64 and the seed is 80 bytes long.
    std::vector<uint8_t> header = BuildSpriteFile("fuzz.spr", {});
    header.resize(64);
    // a frame with no columns but very many rows: nothing to read, nothing to keep
    Put("spr_fuzz", "zero_width_tall", Int32s(header, {0, 1, 0, 0x7FFFFFFF}));

    // In each of the three records the row before the last starts with a negative number, so there
    // is still a row behind it.
    AniRecord a0{2, {{3, 1, 2, 3, 4}, {4, 5, 6, 7, 8}, {-1, 9, 10, 11, 12}, {5, 13, 14, 15, 16}}};
    AniRecord a1{3, {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 1}, {2, 0, 0, 0, 0}, {-2, 0, 0, 0, 2}, {7, 0, 0, 0, 0}}};
    AniRecord a2{2, {{20, 0, 0, 0, 1}, {-2, 0, 0, 0, 2}, {21, 0, 0, 0, 0}}};
    Put("ani_fuzz", "slots8", BuildAniFile("fuzz.ani", 8, {a0, a1, a2}));
    // Uses two of the records in the opposite order, with the slot count raised from 8 to 21.
    Put("ani_fuzz", "slots21", BuildAniFile("Fuzz.ani", 21, {a1, a0}));

    // Two lists for the three slots of slots3; the second, which opens with a -1 row, is used
    // alone for slots21.
    std::vector<std::vector<ColRecord>> boxes = {
        {{1, -5, -10, 5, 0}, {0, 1, 1, 1, 1}, {2, 3, 4, 5, 6}},
        {{-1, 9, 9, 9, 9}, {3, -20, -40, 20, 0}},
    };
    Put("col_fuzz", "slots3", BuildColFile("fuzz.col", 3, boxes));
    Put("col_fuzz", "slots21", BuildColFile("FUZZ.col", 21, {boxes[1]}));
}

const SeedWriter kWriteSpriteSeedCorpora("sprites", &WriteSpriteSeedCorpora);

}  // namespace
