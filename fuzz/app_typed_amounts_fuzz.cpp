// The amounts a player types: the trade's money and a stall's price, over
// arbitrary text (the whole input). Both take only digits (an empty text is
// 0); the price takes only what fits 64 bits and reads it exactly; the money
// reads exactly up to the field's largest amount and, past it, stays above it.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/shops/PersonalShop.h"
#include "app/shops/TradeWindow.h"

namespace {

constexpr int64_t kMoneyFieldMax = 9'999'999'999;  // the trade's money field holds ten digits

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool digits = text.find_first_not_of("0123456789") == std::string::npos;
    // the exact value when it fits, by the standard reader
    int64_t exact = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), exact);
    const bool fits = text.empty() || (error == std::errc() && end == text.data() + text.size());

    int64_t price = -1;
    Check(ParseStallPrice(text, price) == (digits && fits));
    if (digits && fits) Check(price == exact);

    int64_t money = -1;
    Check(ParseTradeMoney(text, money) == digits);
    if (digits) {
        Check(money >= 0);
        if (fits && exact <= kMoneyFieldMax) Check(money == exact);
        else Check(money > kMoneyFieldMax);
    }
    return 0;
}
