// Writes the typed amount fuzz seeds: amounts around the money field's ten
// digits and the 64-bit limit, and texts that are not amounts.
#include <string>
#include <utility>

#include "seeds/SeedCorpus.h"

namespace {

void WriteSeedCorpus() {
    const std::pair<const char*, const char*> texts[] = {
        {"empty", ""},
        {"small", "1500"},
        {"field-max", "9999999999"},
        {"past-field", "10000000000"},
        {"int64-max", "9223372036854775807"},
        {"past-int64", "9223372036854775808"},
        {"leading-zeros", "0000000000000000000000000042"},
        {"signed", "-5"},
        {"blank", "12 34"},
        {"letters", "12a"},
    };
    for (const auto& [name, text] : texts) WriteSeed("app_typed_amounts_fuzz", name, std::string(text));
}

const SeedWriter kWriteSeedCorpus("typed_amounts", &WriteSeedCorpus);

}  // namespace
