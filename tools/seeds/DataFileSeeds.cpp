// Writes the fuzz seed corpora with our own writers.
#include <string>
#include <vector>

#include "writers/ArkWriter.h"
#include "media/DataFile.h"
#include "media/NamedFile.h"
#include "seeds/SeedCorpus.h"
#include "writers/DataFileWriter.h"
#include "writers/NameHeaderWriter.h"

namespace {

// Makes seeds for three fuzz targets: data files, text tables and archives. Plain contents are
// turned into bytes here, while enciphered ones come from the data-file writers, which fill one
// buffer that is reused from seed to seed. Each result must therefore be written out before the
// next writer call. Require checks that the writers returned 0 before their bytes are used.
void Put(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteSeed(target, name, bytes);
}
std::vector<uint8_t> V(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
// Writes each unit low byte first, so U+D140 becomes 40 D1. The optional mark FF FE is the UTF-16
// byte order mark for that same order.
std::vector<uint8_t> V16(const std::u16string& s, bool mark) {
    std::vector<uint8_t> v;
    if (mark) v = {0xFF, 0xFE};
    for (char16_t c : s) {
        v.push_back(static_cast<uint8_t>(c));
        v.push_back(static_cast<uint8_t>(c >> 8));
    }
    return v;
}

void WriteSeedCorpora() {
    std::vector<uint8_t> b;
    // Besides one normal row, the table has an empty value and the same key twice with different
    // values.
    const std::u16string table = u"<_TEXT_GAME_TITLE__>\t<\uD140\uBE14>\r\n<_TEXT_A__>\t<>\r\n<_TEXT_A__>\t<b>\r\n";

    Put("datafile_fuzz", "plain_ansi", V("1\t2\t3\r\n\xC5\xD2"));
    Put("datafile_fuzz", "plain_utf16", V16(u"a\tb\r\n\uD140", true));
    Require(MakeAnsiDataFile("10\tsword\t300\r\n", kGameDataStamp)->EncipheredBytes(b) == 0,
            "an enciphered ANSI data file");
    Put("datafile_fuzz", "enciphered_ansi", b);
    Require(MakeUnicodeDataFile(table)->EncipheredBytes(b) == 0, "an enciphered UTF-16 data file");
    Put("datafile_fuzz", "enciphered_utf16", b);
    Put("datafile_fuzz", "definitions",
        V("#define _TEXT_A__\t\"Alpha\"\r\n#define _TEXT_B__ \"Beta\"\r\n#END_OF_HEADER_FILE \"\"\r\n"));

    Require(MakeUnicodeDataFile(table)->EncipheredBytes(b) == 0, "an enciphered UTF-16 data file");
    Put("texttable_fuzz", "enciphered", b);
    Put("texttable_fuzz", "plain", V16(table, true));

    uint8_t header[64];
    WriteNameHeader(header, "Cro.spr");
    std::vector<uint8_t> spr(header, header + 64);
    // The header takes the first 64 bytes, and this adds 8 zero bytes as the body.
    spr.resize(72, 0);
    Put("ark_fuzz", "mixed", BuildArkBytes({{"Cro.spr", spr, false},
                                            {"sub/deep/Cro.col", V(std::string(200, 'c')), true},
                                            {"x.txt", V("x"), true}}));
    Put("ark_fuzz", "one_stored", BuildArkBytes({{"a.spr", V("abc"), false}}));
}

const SeedWriter kWriteSeedCorpora("datafile", &WriteSeedCorpora);

}  // namespace
