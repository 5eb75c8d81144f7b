/*
 * Loads notice lines from files and posts the game notices in rotation. Load fills the lists and
 * restarts at the first line; Update is meant to be called repeatedly and posts at most one line
 * per interval.
 */
#include "messages/NoticeList.h"

#include <utility>

#include "messages/ChatMessage.h"
#include "platform/Clock.h"
#include "platform/Files.h"

NoticeList g_NoticeList;

namespace {

constexpr int kNoticeChatType = 10;
constexpr int kNoticeTarget = 255;  // the log of the screen that is up

bool ReadLines(const char* file, std::vector<std::string>& out) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(file, bytes)) return false;
    std::string line;
    auto flush = [&] {
        out.push_back(line.substr(0, kNoticeLineMax));
        line.clear();
    };
    for (uint8_t b : bytes) {
        if (b == '\n') flush();
        else if (b != '\r') line += static_cast<char>(b);
    }
    // A last line without a newline still counts, while a file that ends in one gains no empty
    // entry.
    if (!line.empty()) flush();
    return true;
}

}  // namespace

NoticeList::NoticeList() : lastPost_(timeGetTime()) {}

void NoticeList::Load() {
    gameNotices_.clear();
    eventNotices_.clear();
    next_ = 0;
    // Without the game notices the event file is not read, and both lists stay empty.
    if (!ReadLines(kGameNoticeFile, gameNotices_)) return;
    ReadLines(kEventNoticeFile, eventNotices_);
}

void NoticeList::Update() {
    const uint32_t now = timeGetTime();
    if (now - lastPost_ < kNoticeIntervalMs) return;
    // Stamped even when the list is empty, so notices loaded later wait for the running interval
    // to end.
    lastPost_ = now;
    if (gameNotices_.empty()) return;
    if (next_ >= gameNotices_.size()) next_ = 0;
    AddChatMessage(-1, gameNotices_[next_], kNoticeChatType, kNoticeTarget);
    next_ = (next_ + 1) % gameNotices_.size();
}
