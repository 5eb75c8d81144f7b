// The zone table from arbitrary bytes: the blocks as plain text and, when the
// bytes form an enciphered game-data file (read from a folder of the target's
// own), its text. Every record kept must come back equal through the writer,
// whenever the writer takes it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "OwnFolder.h"
#include "TargetBasics.h"
#include "media/DataFile.h"
#include "world/ZoneTable.h"
#include "writers/game/ZoneTableWriter.h"

namespace {

void Check(const ZoneTable& table) {
    for (const auto& [zone, record] : table.GetRecords()) {
        if (record->GetBase()->INDEX != zone) std::abort();
        volatile int g = table.GetMissionGroup(zone) + table.GetMissionStage(zone);
        (void)g;
        std::string text;
        if (!AppendZoneBlock(*record, text)) continue;
        ZoneTable again;
        again.ParseText(text);
        const ZoneRecord* back = again.Get(zone);
        if (!back || !(*back == *record) || again.GetRecords().size() != 1) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzzsupport::AnswerBoxesOk(), true);
    (void)quiet;
    ZoneTable table;
    table.ParseText(std::string_view(reinterpret_cast<const char*>(data), size));
    Check(table);
    const fuzzsupport::InOwnFolder folder("zone_table_fuzz", "data");
    if (!folder.Entered()) __builtin_trap();
    std::ofstream(std::filesystem::path("data") / "zone.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string text;
    if (LoadGameDataText("data\\zone.dat", text)) {
        ZoneTable enciphered;
        enciphered.ParseText(text);
        Check(enciphered);
    }
    return 0;
}
