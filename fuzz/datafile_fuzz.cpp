// Text data files from arbitrary bytes: header probe, deciphering, checksum,
// UTF-16 conversion, and the header-of-definitions converter.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "OwnFolder.h"
#include "media/DataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<DataFile> file(DataFile::OpenBytes(data, size, "fuzz.dat"));
    if (file) {
        volatile size_t n = file->GetText().size();
        (void)n;
        if (file->GetKind() == DataFile::kUnicode) {
            auto* u = static_cast<UnicodeDataFile*>(file.get());
            volatile size_t w = u->GetWideText().size();
            (void)w;
        }
    }
    // the table check, through a file of the target's own folder
    {
        const fuzzsupport::InOwnFolder folder("datafile_fuzz", "data");
        if (!folder.Entered()) __builtin_trap();
        std::ofstream(std::filesystem::path("data") / "fuzz.dat", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        std::string table;
        LoadGameDataText("data\\fuzz.dat", table);
    }
    if (size <= 8192) {
        std::string converted;
        ConvertHeaderDefinitionsText(std::string(reinterpret_cast<const char*>(data), size), converted);
    }
    return 0;
}
