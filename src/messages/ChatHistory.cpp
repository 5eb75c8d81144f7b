/*
 * Keeps sent lines in a ring of ten and steps through them for recall. Push stores a line and
 * points recall at it, so the next Up starts with the newest. Recall and the macro check share one
 * time gate, which Reset and StampInput start; Push leaves it alone.
 */
#include "messages/ChatHistory.h"

#include <algorithm>

#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "platform/Clock.h"

ChatHistory g_ChatHistory;

void ChatHistory::Reset() {
    for (std::string& entry : entries_) entry.clear();
    count_ = writePos_ = recallPos_ = 0;
    lastInputTime_ = timeGetTime();
}

void ChatHistory::Push(const std::string& line) {
    entries_[writePos_] = line;
    recallPos_ = writePos_;
    if (++writePos_ >= kChatHistorySize) writePos_ = 0;
    count_ = std::min(count_ + 1, kChatHistorySize);
}

bool ChatHistory::WithinGate() {
    // The unsigned difference stays right when the millisecond clock wraps to zero.
    if (timeGetTime() - lastInputTime_ >= kChatRepeatGateMs) return false;
    // the notice speaks of three seconds; the gate is one
    AddChatMessage(-1, TextTable::GetInstance()->GetText("_TEXT_SAVECHAT_LIMIT_TIME__", "3초간 입력하실수 없습니다"),
                   kChatSystem, kChatTargetCurrent);
    return true;
}

std::string ChatHistory::Recall(int direction) {
    if (WithinGate()) {
        recalled_ = 0;
        return {};
    }
    if (direction == kRecallOlder && !entries_[recallPos_].empty()) {
        std::string line = entries_[recallPos_];
        // Older reads first and then steps back, wrapping to the last filled slot: with three
        // lines in slots 0 to 2, Up gives 2, 1, 0, then 2 again.
        if (--recallPos_ < 0) recallPos_ = count_ - 1;
        recallPos_ = std::clamp(recallPos_, 0, kChatHistorySize - 1);
        recalled_ = 1;
        return line;
    }
    if (direction == kRecallNewer && !entries_[recallPos_].empty()) {
        // Newer steps before it reads, because the position already rests one line older than the
        // one just recalled.
        if (++recallPos_ >= count_) recallPos_ = 0;
        recallPos_ = std::clamp(recallPos_, 0, kChatHistorySize - 1);
        if (entries_[recallPos_].empty()) {
            recalled_ = 0;
            return {};
        }
        recalled_ = 1;
        return entries_[recallPos_];
    }
    return {};
}

bool ChatHistory::CanUseMacro() { return !WithinGate(); }

void ChatHistory::StampInput() {
    lastInputTime_ = timeGetTime();
    recalled_ = 0;
}
