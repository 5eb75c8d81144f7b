// The chat logs: each keeps the last 300 lines of one screen area with their
// colours and senders, draws them with a scroll bar, and opens the user menu
// for a click on a line written by another present player. Eleven logs exist
// for the whole run; only their areas are set at start-up.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "media/TextDraw.h"

inline constexpr int kChatLogLines = 300;
inline constexpr int kChatLogRowHeight = 16;
inline constexpr int kChatScrollStep = 15;
inline constexpr int kChatScrollExtentMax = 90000;
inline constexpr int kChatThumbMinLength = 10;

struct ChatLine {
    std::string text;       // CP949
    std::string accountId;  // of the sender, empty without one
    std::string nickname;
    COLORREF colour = 0;
    COLORREF outline = 0;
    int16_t sender = -1;    // a row 0..399, -1 none
};

class ChatLog {
public:
    // Sets the area and empties the log.
    void SetArea(int left, int top, int right, int bottom, int lineHeight);
    void Clear();
    // Appends one line, dropping the oldest of a full log. A sender row 0..399
    // lends the line its account id and nickname as they are now.
    void AddLine(const std::string& text, int senderRow, COLORREF colour, COLORREF outline);
    // The same for a UTF-16 line, which the log keeps in the game's code page
    // beside the others, so it is drawn and scrolled with them.
    void AddLineW(std::u16string_view text, int senderRow, COLORREF colour, COLORREF outline);
    void Draw(bool withScrollBar);
    // The UTF-16 lines are kept among the others, so they draw the same way.
    void DrawW(bool withScrollBar) { Draw(withScrollBar); }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Right() const { return right_; }
    int Bottom() const { return bottom_; }
    int VisibleLines() const { return visibleLines_; }
    int ThumbTop() const { return thumbTop_; }
    int ThumbLength() const;
    int LineCount() const { return static_cast<int>(lines_.size()); }
    int FirstVisibleLine() const { return firstVisible_; }
    int ScrollExtent() const { return scrollExtent_; }
    int CharsPerLine() const { return charsPerLine_; }
    const ChatLine& Line(int i) const { return lines_.at(static_cast<size_t>(i)); }

private:
    void UpdateThumb();
    bool SenderIsAnotherPresentPlayer(const ChatLine& line) const;
    void OpenSenderMenu(const ChatLine& line);

    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    int visibleLines_ = 1;
    int thumbTop_ = 13;
    std::deque<ChatLine> lines_;
    int firstVisible_ = 0;
    int scrollExtent_ = 0;
    int charsPerLine_ = 0;
};

// The eleven logs. The five chat-type logs share the field log's area; the
// field screen shows the one of its current chat tab.
enum class ChatLogId : int {
    kField,
    kWaitingRoom,
    kRoomMatch,
    kSmall,
    kParty,     // chat type 1
    kFriends,   // chat type 2
    kGuild,     // chat type 3
    kChannel4,  // chat type 4
    kPersonal,  // chat type 5
    kTrade,
    kLobby,
};
inline constexpr int kChatLogCount = 11;

ChatLog& GetChatLog(ChatLogId id);
// The areas of the eleven logs, and an empty chat history whose repeat gate
// starts now (start-up; ChatLayout.cpp, which sits above the log and the history).
void LayoutChatLogs();
// The areas alone, with no thumb drag under way.
void LayoutChatLogAreas();
void ClearAllChatLogs();
