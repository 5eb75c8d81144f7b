// The test servers' frames against the known-answer frames of an independent
// implementation (shared/vectors/frames.txt beside the source tree).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "servers/Wire.h"

namespace {

using wire::Bytes;

// One line of the vector file: sealing plain under key must give exactly sealed.
struct Vector {
    wire::Key key;
    Bytes plain, sealed;
};

// Looks for shared/vectors/frames.txt in the source tree's parent folders,
// else takes the copy kept in tests/vectors for a checkout without them.
std::filesystem::path VectorFile() {
    const std::filesystem::path source = std::getenv("TB_SOURCE_DIR");
    for (std::filesystem::path p = source; !p.empty(); p = p.parent_path()) {
        const auto f = p / "shared" / "vectors" / "frames.txt";
        if (std::filesystem::exists(f)) return f;
        // The parent of a root directory is the root itself, so on an absolute path the loop would
        // never end without this.
        if (p == p.parent_path()) break;
    }
    const auto copy = source / "tests" / "vectors" / "frames.txt";
    // An empty path means that neither file exists; the first test checks for that before reading.
    return std::filesystem::exists(copy) ? copy : std::filesystem::path{};
}

std::vector<Vector> ReadVectors() {
    std::vector<Vector> out;
    std::ifstream in(VectorFile());
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string key, plain, sealed;
        fields >> key >> plain >> sealed;
        Vector v;
        const Bytes k = wire::FromHex(key);
        // EXPECT records the failure but goes on, so the entry is skipped next: copying a key of
        // another length would leave v.key part-filled or run past its end.
        EXPECT_EQ(k.size(), 16u) << line;
        if (k.size() != 16) continue;
        std::copy(k.begin(), k.end(), v.key.begin());
        v.plain = wire::FromHex(plain);
        v.sealed = wire::FromHex(sealed);
        out.push_back(v);
    }
    return out;
}

TEST(FrameVectors, SealingGivesTheKnownFramesAndOpeningGivesThePlainFrameBack) {
    ASSERT_FALSE(VectorFile().empty()) << "shared/vectors/frames.txt not found above " << std::getenv("TB_SOURCE_DIR");
    const auto vectors = ReadVectors();
    // A short or empty file would otherwise let the loop below pass with little or nothing
    // checked.
    ASSERT_GE(vectors.size(), 20u);
    for (const Vector& v : vectors) {
        SCOPED_TRACE(wire::Hex(v.plain));
        EXPECT_EQ(wire::Hex(wire::Seal(v.plain, v.key)), wire::Hex(v.sealed));

        const auto opened = wire::Open(v.sealed, v.key);
        ASSERT_TRUE(opened);
        // Open keeps the pad, so its result is as long as the sealed frame and can be longer than
        // the plain one.
        ASSERT_EQ(opened->size(), v.sealed.size());
        // The first two bytes are the same sealed and opened. The comparison below starts at byte
        // 4, so bytes 2 and 3 take no part.
        EXPECT_EQ(Bytes(opened->begin(), opened->begin() + 2), Bytes(v.sealed.begin(), v.sealed.begin() + 2));
        Bytes rest(v.plain.begin() + 4, v.plain.end());
        rest.resize(v.sealed.size() - 4, 0);  // the zero pad
        EXPECT_EQ(Bytes(opened->begin() + 4, opened->end()), rest);
    }
}

TEST(FrameVectors, AChangedByteOrAnotherKeyDoesNotOpen) {
    const auto vectors = ReadVectors();
    ASSERT_FALSE(vectors.empty());
    for (const Vector& v : vectors) {
        Bytes changed = v.sealed;
        // A single flipped bit, here in the last byte and below in the key, must be enough for
        // Open to give no frame.
        changed[changed.size() - 1] ^= 0x01;
        EXPECT_FALSE(wire::Open(changed, v.key)) << wire::Hex(v.sealed);
        wire::Key other = v.key;
        other[0] ^= 0x80;
        EXPECT_FALSE(wire::Open(v.sealed, other)) << wire::Hex(v.sealed);
    }
}

TEST(FrameVectors, SealedSizesFollowTheBody) {
    // 7 + body, evened out so that length - 2 is a multiple of 8
    const std::pair<size_t, size_t> cases[] = {{0, 10}, {3, 10}, {4, 18}, {11, 18}, {12, 26}, {4083, 4090}};
    // A body of 3 gives 7 + 3 = 10, and 10 - 2 = 8 fits as it is; a body of 4 gives 11 and grows
    // to 18, since 16 is the next multiple of 8. Each size is checked against a real Seal too, so
    // the two cannot drift apart.
    for (auto [body, sealed] : cases) {
        EXPECT_EQ(wire::SealedSize(body), sealed) << body;
        EXPECT_EQ(wire::Seal(wire::PlainFrame(1, 2, Bytes(body, 0xAB)), wire::DefaultPacketKey()).size(), sealed);
    }
}

}  // namespace
