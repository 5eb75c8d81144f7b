// The guide book: its topic menu (popup menu 74, opened by the guide book
// item) and the guide screen (game state 41) that shows a topic's pages one at
// a time beside a page list. And the web guide, which opens the configured
// guide page in the system browser.
#pragma once
#include <cstdint>
#include <string>

#include "platform/SignOn.h"

struct GuideTopic {
    const char* pictureFile;
    int pages;
    int firstListFrame;
};
inline constexpr int kGuideTopicCount = 9;
extern const GuideTopic kGuideTopics[kGuideTopicCount];

// The menu's cells: four columns of 92 x 30 buttons; the first nine are the topics.
inline constexpr int kGuideMenuCells = 15;
inline constexpr int GuideCellX(int k) { return 161 + 101 * (k % 4); }
inline constexpr int GuideCellY(int k) { return 257 + 39 * (k / 4); }
// The page list's rows on the guide screen.
inline constexpr int GuidePageRowY(int p) { return 85 + 37 * p; }

class GuideBook {
public:
    void ProcessMenu(int slot);
    void DrawMenu(int slot);
    void Update();
    void Draw();
    void OpenTopic(const char* pictureFile, int pageCount, int firstListFrame);
    // Reads the current topic's pictures again.
    void ReloadPicture();

    int8_t topic = 0;
    int32_t page = 0;
    int32_t pageCount = 0;
    std::string pictureFile;
    int32_t firstListFrame = 0;
};

// The registry's guide book.
GuideBook& TheGuideBook();

// The web guide: the guide page opens in the system browser from the
// configured https address ("GuideAddress" in the settings). Nothing opens it
// yet; while open, Escape marks it closed.
class WebGuideWindow {
public:
    // False, after the game's box, when no https address is configured or the
    // browser cannot be started.
    bool Open();
    void Close();
    void Update();
    bool IsOpen() const { return open_; }
    // The page's navigation count starts again (the window was made).
    void ResetNavigatedCount() { browser_.ResetNavigatedCount(); }

private:
    static constexpr SsoRect kGuidePageRect{0, 0, 800, 600};
    static constexpr int kGuidePageControl = 103;
    SsoWebBrowser browser_;
    bool open_ = false;
};
extern WebGuideWindow g_WebGuideWindow;

inline constexpr const char* kGuideAddressSetting = "GuideAddress";

// Registers menu 74 and state 41.
void InstallGuideBook();
