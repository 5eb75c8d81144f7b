// Player and server text through the layout and the drawers: four bytes of
// placement, then the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "media/Display.h"
#include "media/TextDraw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The page outlives the call because g_DrawPixels keeps pointing into it between inputs.
    static std::vector<uint16_t> page(800 * 600);
    static bool fonts = CreateUiFonts();
    (void)fonts;
    g_DrawPixels = page.data();
    if (size < 4) return 0;
    // The bytes are read as signed, so x runs from -1024 to 1016 and y from -768 to 762, well past
    // every edge of the page. Width is 0 to 510 and limit 0 to 7, so zero is covered for both.
    const int x = static_cast<int8_t>(data[0]) * 8;
    const int y = static_cast<int8_t>(data[1]) * 6;
    const int width = data[2] * 2;
    const int limit = data[3] % 8;
    const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);
    // As a C string this ends at the first zero byte, while the calls given text itself get every
    // byte, zeros included.
    const char* c = text.c_str();

    WrapText(x, width, text, limit);
    WrapChatText(text, width);
    char lines[7][kBoxLineSize];
    SplitTextIntoBoxLines(x, y, width, 0, c, lines);
    DrawTextWrapped(x, y, width, c, limit);
    DrawTextOutlined(x, y, c, 0xFFFFFF, 0);
    DrawTextCenteredF(x, y, "%s", text);
    DrawTextChars(x, y, width, g_Font16, c);
    DrawTextCharsSized(x, y, width, g_FontBold20, c, 0xFF, limit * 4);
    DrawMaskedText(x, y, c);
    GetTextDrawer()->DrawLines(c, x, y, 0xFFFF, 14, data[3]);
    std::u16string w;
    // Bytes pair up low byte first, so 0x41 0x00 becomes 0x0041; an odd last byte is dropped.
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        w.push_back(static_cast<char16_t>(static_cast<uint8_t>(text[i]) | static_cast<uint8_t>(text[i + 1]) << 8));
    WrapChatTextW(w, width);
    DrawTextOutlinedW(x, y, w.c_str(), 0xFFFFFF, 0);
    // Random texts rarely repeat, so without this the cache would keep growing over a long run.
    if (TextCacheSize() > 200) ClearTextCache();
    return 0;
}
