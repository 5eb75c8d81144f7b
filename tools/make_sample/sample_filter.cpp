// The word list of the chat and name filters, "Data/Filter.dat": plain CP949
// text, one word a line.
#include <string>

#include "SampleMaker.h"
#include "core/GameData.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"

namespace {

const char* const kWords[] = {
    "바보", "멍청이", "얼간이", "idiot", "stupid", "moron",
};

bool WriteFilterWords(const SampleContext&) {
    std::string text;
    for (const char* w : kWords) text += plat::Utf8ToCp949(w) + "\r\n";
    return plat::WriteFileAtomic(kFilterWordFile, text.data(), text.size());
}

SampleStep step("word filter", 10, &WriteFilterWords);

}  // namespace
