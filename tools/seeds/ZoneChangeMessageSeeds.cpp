// Writes the seed corpus of the zone-change messages' fuzz target: runs of
// whole game messages (types 111, 90, 112 and 119), each a u16 length and the
// message, for a client in zone 2 waiting for the answer to a zone change.
#include <string>
#include <vector>

#include "servers/Wire.h"
#include "seeds/SeedCorpus.h"

namespace {

using wire::Bytes;
using wire::Writer;

void Put(const std::string& name, const std::vector<Bytes>& messages) {
    WriteSeed("online_zone_change_messages_fuzz", name, MessageRun({}, messages));
}

void WriteZoneChangeSeeds() {
    Put("enter", {Writer().U8(111).U8(1)});
    Put("refusals", {Writer().U8(111).U8(253), Writer().U8(111).U8(254), Writer().U8(111).U8(255),
                     Writer().U8(111).U8(0), Writer().U8(111).U8(5).U8(250), Writer().U8(111).U8(10)});
    Put("confirms", {Writer().U8(111).U8(2), Writer().U8(111).U8(3)});
    Put("arenas", {Writer().U8(111).U8(4).U8(1).U8(1).U8(3).U8(4),
                   Writer().U8(111).U8(6).U8(0).U8(1).U8(0).U8(2).U8(5).U8(0xFF).U8(1).U8(0xFF).U8(2).U8(0xFF).U8(3)
                       .U8(0xFF).U8(4),
                   Writer().U8(111).U8(9).U8(1)});
    Put("revivals", {Writer().U8(111).U8(7).U16(7), Writer().U8(111).U8(8).U16(7), Writer().U8(111).U8(8).U16(411)});
    Put("unlisted", {Writer().U8(111).U8(42)});
    Put("dungeon_join", {Writer().U8(90).U8(1).U16(7).U16(2).U16(180).U16(1),
                         Writer().U8(90).U8(1).U16(0).U16(2).U16(180).U16(1),
                         Writer().U8(90).U8(2).U16(2).U16(180).U16(1), Writer().U8(90).U8(3).U16(2).U16(0).U16(3)});
    Put("party_directory", {Writer().U8(112).U8(1).U16(300).Str16("party"), Writer().U8(112).U8(1).U16(400).Str16("x"),
                            Writer().U8(112).U8(0).U16(300)});
    Put("scenes", {Writer().U8(119).U8(1).U32(0), Writer().U8(119).U8(0).U32(7), Writer().U8(119).U8(0).U32(8)});
}

const SeedWriter kWriteZoneChangeSeeds("online_zone_change_messages", &WriteZoneChangeSeeds);

}  // namespace
