// The skill list's text form from arbitrary bytes: the parse never fails, its
// written form reads back to the same entries, and the free points stay.
#include <cstdint>
#include <string>
#include <string_view>

#include "items/SkillList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SkillList list;
    list.SetFreePoints(7);
    if (list.Parse(text) != 0) __builtin_trap();
    const std::string written = list.ToText();
    SkillList again;
    again.Parse(written);
    if (again.ToText() != written || again.Count() != list.Count() || list.GetFreePoints() != 7) __builtin_trap();
    return 0;
}
