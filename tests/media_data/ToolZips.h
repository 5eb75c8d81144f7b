// Archives laid out byte by byte the way other tools write them: Info-ZIP's
// forced zip64 (-fz), Python's zipfile folder entries without the folder
// attribute, member names longer than the old 260-byte limit; for the archive
// tests and the archive seeds.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/LittleEndian.h"
#include "writers/ArkWriter.h"

enum class Zip64 {
    None,
    InfoZip,    // what zip -fz writes: 0xFFFFFFFF for the uncompressed size only in the directory
    BothSizes,  // both sizes 0xFFFFFFFF in the directory, both in its extra
};

struct RawMember {
    std::string name;
    std::string data;
    bool deflate = false;
    Zip64 zip64 = Zip64::None;
    uint32_t externalAttributes = 0;  // Python's zipfile leaves it 0 for a bare ZipInfo
};

inline std::string RawDeflate(const std::string& data) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int done = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (done != Z_STREAM_END) throw std::runtime_error("deflate");
    return out;
}

// A whole archive written byte by byte. With any zip64 member it ends as
// zip -fz ends it: zip64 end record, its locator, then an end record whose
// directory offset is 0xFFFFFFFF.
inline std::string BuildZip(const std::vector<RawMember>& members, uint32_t damageCrcOf = ~0u) {
    std::string out, dir;
    bool anyZip64 = false;
    for (size_t i = 0; i < members.size(); ++i) {
        const RawMember& m = members[i];
        const std::string packed = m.deflate ? RawDeflate(m.data) : m.data;
        uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(m.data.data()), static_cast<uInt>(m.data.size())));
        if (i == damageCrcOf) crc ^= 1;
        const bool z64 = m.zip64 != Zip64::None;
        anyZip64 = anyZip64 || z64;
        const uint32_t offset = static_cast<uint32_t>(out.size());
        // local header: zip -fz always puts both sizes into its zip64 extra
        Put32(out, 0x04034b50);
        Put16(out, z64 ? 45 : 20);
        Put16(out, 0);
        Put16(out, m.deflate ? 8 : 0);
        Put32(out, kArkDefaultDosTime);
        Put32(out, crc);
        Put32(out, z64 ? 0xFFFFFFFF : static_cast<uint32_t>(packed.size()));
        Put32(out, z64 ? 0xFFFFFFFF : static_cast<uint32_t>(m.data.size()));
        Put16(out, static_cast<uint32_t>(m.name.size()));
        Put16(out, z64 ? 20 : 0);
        out += m.name;
        if (z64) {
            Put16(out, 0x0001);
            Put16(out, 16);
            Put64(out, m.data.size());
            Put64(out, packed.size());
        }
        out += packed;

        std::string extra;
        if (z64) {
            Put16(extra, 0x0001);
            Put16(extra, m.zip64 == Zip64::BothSizes ? 16 : 8);
            Put64(extra, m.data.size());
            if (m.zip64 == Zip64::BothSizes) Put64(extra, packed.size());
        }
        Put32(dir, 0x02014b50);
        Put16(dir, 0x031E);
        Put16(dir, z64 ? 45 : 20);
        Put16(dir, 0);
        Put16(dir, m.deflate ? 8 : 0);
        Put32(dir, kArkDefaultDosTime);
        Put32(dir, crc);
        Put32(dir, m.zip64 == Zip64::BothSizes ? 0xFFFFFFFF : static_cast<uint32_t>(packed.size()));
        Put32(dir, z64 ? 0xFFFFFFFF : static_cast<uint32_t>(m.data.size()));
        Put16(dir, static_cast<uint32_t>(m.name.size()));
        Put16(dir, static_cast<uint32_t>(extra.size()));
        Put16(dir, 0);  // comment
        Put16(dir, 0);  // disk
        Put16(dir, 0);  // internal attributes
        Put32(dir, m.externalAttributes);
        Put32(dir, offset);
        dir += m.name + extra;
    }
    const uint64_t dirOffset = out.size();
    out += dir;
    if (anyZip64) {
        const uint64_t endOffset = out.size();
        Put32(out, 0x06064b50);
        Put64(out, 44);
        Put16(out, 0x031E);
        Put16(out, 45);
        Put32(out, 0);
        Put32(out, 0);
        Put64(out, members.size());
        Put64(out, members.size());
        Put64(out, dir.size());
        Put64(out, dirOffset);
        Put32(out, 0x07064b50);
        Put32(out, 0);
        Put64(out, endOffset);
        Put32(out, 1);
    }
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(members.size()));
    Put16(out, static_cast<uint32_t>(members.size()));
    Put32(out, static_cast<uint32_t>(dir.size()));
    Put32(out, anyZip64 ? 0xFFFFFFFF : static_cast<uint32_t>(dirOffset));
    Put16(out, 0);
    return out;
}

inline std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

inline std::vector<RawMember> Zip64Members() {
    return {
        {"a.txt", "hello zip64", false, Zip64::InfoZip},
        {"maps/field.map", Repeat("field row 0123456789\n", 300), true, Zip64::InfoZip},
        {"both.txt", "both sizes in the extra", false, Zip64::BothSizes},
        {"sub/both.spr", Repeat("sprite", 500), true, Zip64::BothSizes},
    };
}
