// Writes the zone-table fuzz seeds with our own writers. Run on purpose:
//   test_world --gtest_also_run_disabled_tests --gtest_filter='*WriteSeedCorpus*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../tools/make_sample/ZonePlan.h"
#include "media/DataFile.h"
#include "world/ZoneTableWriter.h"
#include "seeds/SeedCorpus.h"

namespace {

void Put(const std::string& name, const std::string& bytes) { WriteSeed("zone_table_fuzz", name, bytes); }

TEST(ZoneCorpus, DISABLED_WriteSeedCorpus) {
    ASSERT_NE(std::getenv("TB_SOURCE_DIR"), nullptr);
    std::string sample;
    ASSERT_TRUE(MakeZoneTableText(zone_plan::SampleZones(), sample));
    Put("sample_plain", sample);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(AnsiDataFile::FromText(sample, kGameDataStamp)->EncipheredBytes(bytes), 0);
    Put("sample_enciphered", std::string(bytes.begin(), bytes.end()));
    Put("quirks",
        "*ZONE_INFO\r\n{\r\n\t*INDEX\t12\r\n\t*EXIT_ZONE 22\r\n\t*LEVEL\r\n\t*LEVEL_LIMIT 30\r\n"
        "\t*PROJECT \"\"\r\n\t*zonename \"a\" \"b\"\r\n}\r\n"
        "*ZONE_INFO\n*INDEX 12\n*BACKGROUNDNAME \"..\\x.spr\"\n}\n"
        "*ZONE_INFO\n*INDEX 12\n}\n*ZONE_INFO\n*LEVEL 4\n}\n"
        "*ZONE_INFO\n*INDEX 37\n*GROUP_MISSION -15\n*NAVI_X 200\n*ZONE_INFO\n*INDEX 38\n*PACK_INDEX 70000");
}

}  // namespace
