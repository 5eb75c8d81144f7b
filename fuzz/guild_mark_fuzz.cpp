// A guild-mark file from arbitrary bytes: only exactly 454 bytes make a mark,
// and a mark draws in every mode, size and place without leaving the page.
#include <cstdlib>
#include <memory>

#include "media/Display.h"
#include "world/GuildMarks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        OpenDisplayInMemory(5);
        CreatePage(1, 800, 600);
        FetchPagePointer(1);
        return true;
    }();
    (void)ready;
    auto mark = std::make_unique<GuildMark>();
    const bool parsed = mark->Parse(7, data, size);
    if (parsed != (size == kGuildMarkFileSize)) std::abort();
    if (!parsed) return 0;

    GuildMarkList list;
    list.Insert(std::move(mark));
    if (!list.IsLoaded(7)) std::abort();
    if (list.GetNameColor(7) != (data[450] | data[451] << 8)) std::abort();
    if (list.GetNameOutlineColor(7) != (data[452] | data[453] << 8)) std::abort();
    static const int kPlaces[][2] = {{0, 0}, {-14, -14}, {790, 590}, {800, 600}, {-15, 300}, {400, -16}};
    for (const auto& p : kPlaces) {
        for (int mode = -1; mode <= 2; ++mode)
            for (int scale : {-1, 0, 1, 3}) list.DrawMark(p[0], p[1], 7, mode, scale);
        for (int w : {-5, 0, 1, 7, 100, 220})
            for (int h : {-5, 0, 1, 100, 220}) list.DrawMarkPercent(p[0], p[1], 7, w, h);
    }
    return 0;
}
