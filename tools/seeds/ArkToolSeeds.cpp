// Writes the archive fuzz target's seeds laid out as other tools write them:
// Info-ZIP's forced zip64 and a bare folder entry before a very long name.
#include "media_data/ToolZips.h"
#include "seeds/SeedCorpus.h"

namespace {

void WriteArkToolSeeds() {
    WriteSeed("ark_fuzz", "zip64_infozip", BuildZip(Zip64Members()));
    WriteSeed("ark_fuzz", "bare_folder_long_name",
              BuildZip({{"maps/", ""}, {Repeat("long/", 56) + "x.spr", "x"}}));
}

const SeedWriter kWriteArkToolSeeds("ark_tools", &WriteArkToolSeeds);

}  // namespace
