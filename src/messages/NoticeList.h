// The game and event notices: the next game notice goes into the chat every
// 30 minutes of zone play.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr uint32_t kNoticeIntervalMs = 1800000;
inline constexpr size_t kNoticeLineMax = 255;
inline constexpr const char* kGameNoticeFile = "Data\\GameNotice.txt";
inline constexpr const char* kEventNoticeFile = "Data\\EventNotice.txt";

class NoticeList {
public:
    NoticeList();
    // Empties both lists, then reads the game notices and the event notices,
    // a line each (cut to 255 bytes); a file that cannot be read ends the load there.
    void Load();
    // Called every zone step: 30 minutes after the last post, the next game
    // notice (wrapping round) goes to the chat of the screen that is up.
    void Update();

    const std::vector<std::string>& GameNotices() const { return gameNotices_; }
    const std::vector<std::string>& EventNotices() const { return eventNotices_; }
    void SetGameNotices(std::vector<std::string> lines) { gameNotices_ = std::move(lines); }
    size_t NextIndex() const { return next_; }

private:
    uint32_t lastPost_;
    std::vector<std::string> gameNotices_;
    std::vector<std::string> eventNotices_;
    size_t next_ = 0;
};

extern NoticeList g_NoticeList;
