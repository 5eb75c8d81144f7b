// The chat line's memory: the last ten lines sent, recalled with Up and Down
// while typing, and the one-second gate that also holds back the chat macros
// (their texts are g_ChatMacros of the options).
#pragma once
#include <cstdint>
#include <string>

inline constexpr int kChatHistorySize = 10;
inline constexpr uint32_t kChatRepeatGateMs = 1000;

enum ChatRecallDirection : int {
    kRecallOlder = 3,  // Up
    kRecallNewer = 4,  // Down
};

class ChatHistory {
public:
    // Empties the entries and the positions; the gate starts now.
    void Reset();
    void Push(const std::string& line);
    // The recalled line, or an empty one. Within the gate it adds the
    // waiting notice to the current screen's log instead.
    std::string Recall(int direction);
    // False (with the notice) within the gate.
    bool CanUseMacro();
    // The same under the name the chat panel uses.
    bool CanSend() { return CanUseMacro(); }
    // A recalled line was sent: the gate starts again, and the empty chat
    // line holds no recalled line any more.
    void StampInput();

    bool Recalled() const { return recalled_ != 0; }
    int Count() const { return count_; }

private:
    bool WithinGate();

    std::string entries_[kChatHistorySize];
    int count_ = 0;
    int writePos_ = 0;
    int recallPos_ = 0;
    uint32_t lastInputTime_ = 0;
    uint8_t recalled_ = 0;
};

extern ChatHistory g_ChatHistory;
