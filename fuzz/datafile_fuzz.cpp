// Text data files from arbitrary bytes: header probe, deciphering, checksum,
// UTF-16 conversion, and the header-of-definitions converter.
#include <cstdint>
#include <memory>
#include <string>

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
    std::string table;
    LoadGameDataTextFromBytes(data, size, table);
    if (size <= 8192) {
        std::string converted;
        ConvertHeaderDefinitionsText(std::string(reinterpret_cast<const char*>(data), size), converted);
    }
    return 0;
}
