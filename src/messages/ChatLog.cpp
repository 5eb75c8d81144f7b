/*
 * Stores the chat logs and draws them, with a scroll bar and clickable sender names. SetArea must
 * come first, since it fixes the rows and thumb limits that the rest computes with. AddLine
 * appends and moves the view on; Draw with the bar then lets UpdateThumb turn the thumb's place
 * into a first line before the rows are painted. One drag state shared by the logs carries a grab
 * from frame to frame, and a click on a name hands that line's sender to the user menu through
 * g_SelectedUser.
 */
#include "messages/ChatLog.h"

#include <algorithm>

#include "core/Input.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "messages/MessageRows.h"
#include "messages/SelectedUser.h"
#include "platform/TextCodec.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"

namespace {

ChatLog g_ChatLogs[kChatLogCount];

// One thumb drag at a time, whichever log it began on.
struct ThumbDrag {
    bool on = false;
    int grabOffset = 0;
} g_ThumbDrag;

constexpr int kSenderNameWidth = 96;
constexpr int kSenderNameHeight = 13;

// Cuts a name to what fits a buffer of kSelectedNameSize bytes before it goes into g_SelectedUser.
std::string Bounded(const std::string& text) {
    char buf[kSelectedNameSize];
    return std::string(buf, plat::CopyTextBounded(buf, sizeof buf, text));
}

}  // namespace

void ChatLog::SetArea(int left, int top, int right, int bottom, int lineHeight) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    // The field area, 275 to 448, gives 173 / 16 + 1 = 11 rows.
    visibleLines_ = (bottom - top) / kChatLogRowHeight + 1;
    charsPerLine_ = lineHeight / 2 > 0 ? (right - left) / (lineHeight / 2) : 0;
    // Clear places the thumb relative to top_, so it must follow the new area.
    Clear();
}

void ChatLog::Clear() {
    lines_.clear();
    firstVisible_ = 0;
    scrollExtent_ = 0;
    thumbTop_ = top_ + 13;
}

// The thumb shrinks by 15 for each line past the visible rows, but not below 10: in the field log
// it goes from 157 to 142 with the first such line and reaches 10 with the tenth.
int ChatLog::ThumbLength() const { return std::max(kChatThumbMinLength, bottom_ - top_ - scrollExtent_ - 16); }

void ChatLog::AddLineW(std::u16string_view text, int senderRow, COLORREF colour, COLORREF outline) {
    AddLine(plat::Utf16ToCp949(text), senderRow, colour, outline);
}

void ChatLog::AddLine(const std::string& text, int senderRow, COLORREF colour, COLORREF outline) {
    if (lines_.size() >= static_cast<size_t>(kChatLogLines)) lines_.pop_front();
    ChatLine line;
    line.text = text;
    line.colour = colour;
    line.outline = outline;
    line.sender = static_cast<int16_t>(senderRow);
    if (line.sender >= 0 && line.sender < kPlaceUserCount) {
        if (const User* user = MessageUserRow(line.sender)) {
            // Copied now, because the row may hold another player by the time the line is clicked.
            line.accountId = user->accountId;
            line.nickname = user->nickname;
        }
    }
    lines_.push_back(std::move(line));
    if (LineCount() > visibleLines_) {
        // Counts on even when a full log has just dropped a line; Draw limits it to the last full
        // page.
        ++firstVisible_;
        scrollExtent_ = std::min(scrollExtent_ + kChatScrollStep, kChatScrollExtentMax);
        // The thumb goes to its lowest place, so a log drawn with the bar moves back down to new
        // text unless a drag is under way.
        thumbTop_ = bottom_ - 2 - ThumbLength();
    }
}

bool ChatLog::SenderIsAnotherPresentPlayer(const ChatLine& line) const {
    return line.sender != g_localUserIndex && IsPresentPlaceRow(line.sender);
}

void ChatLog::OpenSenderMenu(const ChatLine& line) {
    // A user menu on top is closed and opened again for the new sender; one lying under another
    // menu stays as it is, and the click does nothing.
    if (MenuIdAt(MenuDepth()) == kMenuUserAction) {
        CloseTopMenu();
    } else if (IsMenuOpen(kMenuUserAction)) {
        return;
    }
    g_SelectedUser.g_TargetUserIndex = line.sender;
    g_SelectedUser.g_TargetAccountId = Bounded(line.accountId);
    g_SelectedUser.g_TargetNickname = Bounded(line.nickname);
    OpenMenu(kMenuUserAction);
}

void ChatLog::UpdateThumb() {
    const int length = ThumbLength();
    if (g_ThumbDrag.on) {
        thumbTop_ = MouseY() - g_ThumbDrag.grabOffset;
        if (!MouseDown()) g_ThumbDrag.on = false;
    } else if (MouseDown() && IsMouseOver(right_, thumbTop_, right_ + 11, thumbTop_ + length)) {
        g_ThumbDrag.on = true;
        g_ThumbDrag.grabOffset = MouseY() - thumbTop_;
    }
    thumbTop_ = std::max(thumbTop_, top_ + 13);
    thumbTop_ = std::min(thumbTop_, bottom_ - 2 - length);
    // The thumb's travel becomes a percentage of the height, then a share of the line counts. With
    // twelve lines in the field log the thumb is at 304: 16 * 100 / 173 = 9, and 9 * (1 + 12 + 11)
    // / 100 = 2, which Draw cuts to 1. The test keeps an area of no height from dividing by zero.
    if (bottom_ > top_)
        firstVisible_ = (thumbTop_ - top_ - 13) * 100 / (bottom_ - top_) * (firstVisible_ + LineCount() + visibleLines_) / 100;
}

void ChatLog::Draw(bool withScrollBar) {
    if (withScrollBar) {
        g_CursorSprite.Draw(right_, top_, 15, kFacingRight);
        g_CursorSprite.Draw(right_, bottom_, 16, kFacingRight);
        DrawBox(right_, thumbTop_, right_ + 10, thumbTop_ + ThumbLength(), MakeColor16(115, 125, 114));
        UpdateThumb();
    }
    firstVisible_ = std::max(firstVisible_, 0);
    if (LineCount() > visibleLines_) firstVisible_ = std::min(firstVisible_, LineCount() - visibleLines_);

    int y = top_;
    for (int i = firstVisible_; i < LineCount() && i < firstVisible_ + visibleLines_; ++i, y += kChatLogRowHeight) {
        const ChatLine& line = lines_[static_cast<size_t>(i)];
        const bool bySomeoneElse = !line.text.empty() && SenderIsAnotherPresentPlayer(line);
        const int nameRight = left_ + kSenderNameWidth, nameBottom = y + kSenderNameHeight;
        // Filled before the text is drawn, so the highlight lies behind it.
        if (bySomeoneElse && IsMouseOver(left_, y, nameRight, nameBottom))
            FillBox(left_, y - 2, right_ - 12, y + 14, MakeColor16(0, 114, 255));
        DrawTextOutlined(left_, y, line.text.c_str(), line.colour, line.outline);
        if (bySomeoneElse && IsMouseClicked(left_, y, nameRight, nameBottom)) OpenSenderMenu(line);
    }
}

ChatLog& GetChatLog(ChatLogId id) {
    const int i = static_cast<int>(id);
    // An id out of range gets the field log, so the reference is always to an existing log.
    return g_ChatLogs[i >= 0 && i < kChatLogCount ? i : 0];
}

void LayoutChatLogAreas() {
    struct Area {
        ChatLogId id;
        int left, top, right, bottom;
    };
    constexpr int kField[4] = {16, 275, 356, 448};
    const Area areas[] = {
        {ChatLogId::kField, kField[0], kField[1], kField[2], kField[3]},
        {ChatLogId::kWaitingRoom, 15, 440, 461, 520},
        {ChatLogId::kRoomMatch, 16, 359, 517, 450},
        {ChatLogId::kSmall, 55, 110, 255, 190},
        {ChatLogId::kParty, kField[0], kField[1], kField[2], kField[3]},
        {ChatLogId::kFriends, kField[0], kField[1], kField[2], kField[3]},
        {ChatLogId::kGuild, kField[0], kField[1], kField[2], kField[3]},
        {ChatLogId::kChannel4, kField[0], kField[1], kField[2], kField[3]},
        {ChatLogId::kPersonal, kField[0], kField[1], kField[2], kField[3]},
        {ChatLogId::kTrade, 20, 431, 463, 548},
        {ChatLogId::kLobby, 19, 440, 500, 544},
    };
    for (const Area& a : areas) GetChatLog(a.id).SetArea(a.left, a.top, a.right, a.bottom, 12);
    g_ThumbDrag = ThumbDrag{};
}

void ClearAllChatLogs() {
    for (ChatLog& log : g_ChatLogs) log.Clear();
}
