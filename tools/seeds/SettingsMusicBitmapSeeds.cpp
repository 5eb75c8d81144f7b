// Writes the seed corpora of the options, settings, music and bitmap-page fuzz
// targets; the settings and the music are cut from the sample game folder.
#include <string>
#include <vector>

#include "core/Options.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "seeds/SeedCorpus.h"

namespace {

std::vector<uint8_t> SampleFile(const std::string& relPath) {
    std::vector<uint8_t> data;
    const std::string path = SampleGameDir() + "/" + relPath;
    Require(plat::ReadWholeFile(path, data), path.c_str());
    return data;
}

void Le(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A BMP with a BITMAPINFOHEADER: rows as given (already padded), the palette
// before them; compression 3 takes the three 565 masks as its palette words.
std::vector<uint8_t> Bmp(int w, int h, int bits, uint32_t compression, const std::vector<uint32_t>& palette,
                         const std::vector<uint8_t>& rows) {
    std::vector<uint8_t> b = {'B', 'M'};
    const uint32_t offset = 14 + 40 + 4 * static_cast<uint32_t>(palette.size());
    Le(b, offset + static_cast<uint32_t>(rows.size()), 4);
    Le(b, 0, 4);
    Le(b, offset, 4);
    Le(b, 40, 4);
    Le(b, static_cast<uint32_t>(w), 4);
    Le(b, static_cast<uint32_t>(h), 4);  // negative: rows top-down
    Le(b, 1, 2);
    Le(b, static_cast<uint32_t>(bits), 2);
    Le(b, compression, 4);
    Le(b, static_cast<uint32_t>(rows.size()), 4);
    Le(b, 2835, 4);
    Le(b, 2835, 4);
    Le(b, compression == 3 ? 0 : static_cast<uint32_t>(palette.size()), 4);
    Le(b, 0, 4);
    for (uint32_t c : palette) Le(b, c, 4);
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

void WriteSeedCorpora() {
    // options: a full image, one cut inside the switches, one with a macro slot filled to its end
    g_MusicMode = 2;
    g_SoundOn = 0;
    g_KeyScheme = 1;
    g_ChatMacros[0] = plat::Utf8ToCp949("안녕하세요");
    g_ChatMacros[9] = std::string(kChatMacroBytes - 1, 'm');
    uint8_t image[kOptionsFileSize];
    EncodeOptions(image);
    WriteSeed("options_fuzz", "full", std::string_view(reinterpret_cast<const char*>(image), sizeof image));
    WriteSeed("options_fuzz", "short", std::string_view(reinterpret_cast<const char*>(image), 22));
    std::fill(image + 48, image + sizeof image, uint8_t{0xB0});
    WriteSeed("options_fuzz", "unterminated", std::string_view(reinterpret_cast<const char*>(image), sizeof image));

    // settings: as the maker writes them, as a Windows editor saves them, and odd lines
    WriteSeed("settings_fuzz", "sample", SampleFile("Settings.ini"));
    WriteSeed("settings_fuzz", "edited",
              "\xEF\xBB\xBF; keys\r\nPacketKey = 00112233445566778899AABBCCDDEEFF\r\nFileBodyKey=0011\r\n"
              "FontFile = .\\Fonts\\Face.TTF\r\nHomePage = http://localhost/#top\r\n");
    WriteSeed("settings_fuzz", "odd", "= 1\n  name\t=\t\n#x = 2\nname = a = b\nname = last\nno equals\n\n\r\n");

    // music: a sample track, the same without its last page, two tracks of different rates
    // chained, a damaged last page
    const std::vector<uint8_t> first = SampleFile("BGM/tb_maul.ogg"), second = SampleFile("BGM/Tb_Boss01.ogg");
    const std::string_view firstText(reinterpret_cast<const char*>(first.data()), first.size());
    const size_t lastPage = firstText.rfind("OggS");
    Require(lastPage != std::string_view::npos && lastPage > 0 && lastPage + 100 < first.size(),
            "a sample track of several pages");
    WriteSeed("music_fuzz", "track", first);
    WriteSeed("music_fuzz", "cut", std::vector<uint8_t>(first.begin(), first.begin() + static_cast<long>(lastPage)));
    std::vector<uint8_t> chained = first;
    chained.insert(chained.end(), second.begin(), second.end());
    WriteSeed("music_fuzz", "chained", chained);
    std::vector<uint8_t> damaged = first;
    for (size_t i = lastPage + 40; i < lastPage + 100; ++i) damaged[i] ^= 0x5A;
    WriteSeed("music_fuzz", "damaged", damaged);

    // bitmap pages: the depths and codings a page may come in
    const std::vector<uint32_t> grey = {0x000000, 0x555555, 0xAAAAAA, 0xFFFFFF};
    WriteSeed("bmp_page_fuzz", "pal1", Bmp(9, 2, 1, 0, {0x000000, 0xFFFFFF}, {0xAA, 0x80, 0, 0, 0x55, 0x00, 0, 0}));
    WriteSeed("bmp_page_fuzz", "pal4", Bmp(3, 2, 4, 0, grey, {0x01, 0x20, 0, 0, 0x32, 0x10, 0, 0}));
    WriteSeed("bmp_page_fuzz", "pal8", Bmp(3, 2, 8, 0, grey, {0, 1, 2, 0, 3, 2, 1, 0}));
    // RLE8: a run of three, an absolute run of two, end of line, end of bitmap
    WriteSeed("bmp_page_fuzz", "rle8", Bmp(5, 2, 8, 1, grey, {3, 1, 0, 2, 2, 3, 0, 0, 5, 3, 0, 1}));
    WriteSeed("bmp_page_fuzz", "rgb16_565", Bmp(2, 2, 16, 3, {0xF800, 0x07E0, 0x001F}, {0x00, 0xF8, 0xE0, 0x07,
                                                                                          0x1F, 0x00, 0xFF, 0xFF}));
    WriteSeed("bmp_page_fuzz", "rgb24_topdown",
              Bmp(2, -2, 24, 0, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0}));
    WriteSeed("bmp_page_fuzz", "rgb32", Bmp(1, 2, 32, 0, {}, {1, 2, 3, 0, 4, 5, 6, 0}));
}

const SeedWriter kWriteSeedCorpora("settings_music_bitmaps", &WriteSeedCorpora);

}  // namespace
