#include "app/kit/JpegPictures.h"

#include <cstdio>
#include <vector>

#include "media/Display.h"
#include "media/LabelLog.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Jpeg.h"
#include "platform/TextCodec.h"

ScreenshotState g_Screenshots;

namespace {

constexpr int kScreenshotPage = 1;
constexpr int kAnnounceChatType = 7;
constexpr int kAnnounceTarget = 255;  // the log of the screen that is up
constexpr int kScreenshotNameTries = 100;

std::string ScreenshotName(const std::string& folder, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "Tumblebrawl%02d.jpg", number);
    return folder + "/" + name;
}

// The drawing page as blue, green, red bytes; black where it cannot be read.
// The pixels are taken as 565 also on a 555 display, as the picture always was.
plat::JpegPicture CapturePage() {
    plat::JpegPicture picture;
    picture.width = g_ScreenWidth;
    picture.height = g_ScreenHeight;
    picture.bgr.assign(static_cast<size_t>(picture.width) * picture.height * 3, 0);
    if (!LockPage(kScreenshotPage)) return picture;
    const DrawPage* page = GetPage(kScreenshotPage);
    for (int y = 0; y < picture.height; ++y) {
        const uint16_t* row = page->Row(y);
        uint8_t* out = picture.bgr.data() + static_cast<size_t>(y) * picture.width * 3;
        for (int x = 0; x < picture.width; ++x) {
            const uint16_t p = row[x];
            out[x * 3 + 0] = static_cast<uint8_t>((p & 0x1F) << 3);
            out[x * 3 + 1] = static_cast<uint8_t>(((p >> 5) & 0x3F) << 2);
            out[x * 3 + 2] = static_cast<uint8_t>(((p >> 11) & 0x1F) << 3);
        }
    }
    UnlockPage(kScreenshotPage);
    return picture;
}

}  // namespace

std::string NextScreenshotName(const std::string& folder) {
    std::string name = ScreenshotName(folder, g_Screenshots.counter);
    while (plat::FileExists(name)) name = ScreenshotName(folder, ++g_Screenshots.counter);
    return name;
}

int SaveScreenshot() {
    const uint32_t now = timeGetTime();
    if (now - g_Screenshots.lastTime < kScreenshotIntervalMs) return 0;
    g_Screenshots.lastTime = now;
    std::vector<uint8_t> file;
    if (!plat::EncodeJpeg(CapturePage(), kScreenshotQuality, file)) return -1;
    // Another game on the same desktop may take a number between the look and
    // the write: its picture stays, and this one goes on to the next number.
    std::string name;
    for (int tries = 0;; ++tries) {
        name = NextScreenshotName(plat::DesktopFolder());
        if (plat::WriteNewFile(name, file.data(), file.size())) break;
        if (tries >= kScreenshotNameTries || !plat::FileExists(name)) return -1;
    }
    // the end-to-end runs' label check reads beside the picture what ran past its place
    if (label_log::Enabled()) {
        std::string lines;
        for (const std::string& l : label_log::Overflows()) lines += l + "\n";
        const std::string sidecar = name.substr(0, name.size() - 4) + ".labels";
        plat::WriteFileAtomic(sidecar, lines.data(), lines.size());
    }
    const std::string text = FormatText(
        TextTable::GetInstance()->GetText("_TEXT_SAVED_A_FILE__", "%1% 파일이 저장되었습니다."),
        plat::Utf8ToCp949(name));
    AddChatMessage(-1, text, kAnnounceChatType, kAnnounceTarget);
    return 0;
}

int ReadJpegFile(const char* path) {
    std::vector<uint8_t> file;
    plat::JpegPicture picture;
    if (!path || !plat::ReadWholeFile(path, file) || !plat::DecodeJpeg(file.data(), file.size(), picture)) return 0;
    std::vector<uint16_t> pixels(static_cast<size_t>(picture.width) * picture.height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* p = picture.bgr.data() + i * 3;
        pixels[i] = static_cast<uint16_t>((p[2] >> 3) << 11 | (p[1] >> 2) << 5 | (p[0] >> 3));
    }
    g_VisualSprite.Release();
    g_VisualSprite.SetFrame(0, picture.width, picture.height, pixels.data());
    return 1;
}
