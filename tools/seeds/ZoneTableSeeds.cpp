// Writes the zone-table fuzz seeds with our own writers.
#include <string>
#include <vector>

#include "make_sample/ZonePlan.h"
#include "media/DataFile.h"
#include "writers/DataFileWriter.h"
#include "writers/game/ZoneTableWriter.h"
#include "seeds/SeedCorpus.h"

namespace {

void Put(const std::string& name, const std::string& bytes) { WriteSeed("zone_table_fuzz", name, bytes); }

// Each Require makes a failed step stand out, so an empty or half-built table does not pass for a
// seed. EncipheredBytes reports success as 0, hence the comparison.
void WriteSeedCorpus() {
    std::string sample;
    Require(MakeZoneTableText(zone_plan::SampleZones(), sample), "the zone table");
    Put("sample_plain", sample);
    std::vector<uint8_t> bytes;
    Require(MakeAnsiDataFile(sample, kGameDataStamp)->EncipheredBytes(bytes) == 0, "the enciphered zone table");
    // Built from the iterator pair, so zero bytes among the enciphered ones are kept.
    Put("sample_enciphered", std::string(bytes.begin(), bytes.end()));
    // Hand-written oddities: mixed line endings, a tag without a value, records without an opening
    // brace, index 12 repeated, a number above 65535, and a last record that is cut off unclosed.
    Put("quirks",
        "*ZONE_INFO\r\n{\r\n\t*INDEX\t12\r\n\t*EXIT_ZONE 22\r\n\t*LEVEL\r\n\t*LEVEL_LIMIT 30\r\n"
        "\t*PROJECT \"\"\r\n\t*zonename \"a\" \"b\"\r\n}\r\n"
        "*ZONE_INFO\n*INDEX 12\n*BACKGROUNDNAME \"..\\x.spr\"\n}\n"
        "*ZONE_INFO\n*INDEX 12\n}\n*ZONE_INFO\n*LEVEL 4\n}\n"
        "*ZONE_INFO\n*INDEX 37\n*GROUP_MISSION -15\n*NAVI_X 200\n*ZONE_INFO\n*INDEX 38\n*PACK_INDEX 70000");
}

const SeedWriter kWriteSeedCorpus("zone_table", &WriteSeedCorpus);

}  // namespace
