// The text table from arbitrary bytes: the data-file reader, then the entry
// parser over the UTF-16 text, then lookups.
#include <cstdint>
#include <memory>
#include <string>

#include "media/DataFile.h"
#include "media/TextTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TextTable table;
    std::unique_ptr<DataFile> file(DataFile::OpenBytes(data, size, "Text(kor).dat"));
    if (file && file->GetKind() == DataFile::kUnicode)
        table.ParseEntries(static_cast<UnicodeDataFile*>(file.get())->GetWideText());
    // the raw bytes as UTF-16 too, so the parser sees inputs the header would hide
    std::u16string wide;
    for (size_t i = 0; i + 1 < size; i += 2) wide.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    table.ParseEntries(wide);
    table.GetText("_TEXT_GAME_TITLE__", "텀블 브롤 온라인");
    table.GetText("K", nullptr);
    return 0;
}
