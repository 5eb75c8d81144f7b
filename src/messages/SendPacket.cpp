/*
 * Turns chat lines, memos, invitations and knock-outs into request payloads for the game server. A
 * chat line goes through two steps: EchoChatLine first shows it locally, and only when the kind's
 * condition holds and sendFlag is set is the request built and sent. The narrow and the wide chat
 * function share that echo through a callback, so a change to a kind's rule reaches both. The
 * other senders check their input, build one payload, and return without a word to the caller when
 * a check fails.
 */
#include "messages/SendPacket.h"

#include "core/Game.h"
#include "core/GameState.h"
#include "messages/ChatCommand.h"
#include "messages/ChatMessage.h"
#include "messages/MessageRows.h"
#include "media/TextTable.h"
#include "net/Send.h"
#include "net/SessionRequests.h"
#include "platform/TextCodec.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserUpkeep.h"
#include "ui/MessageBox.h"

namespace {
constexpr uint8_t kKnockOutOfUser = 1;
constexpr int kWaitingRoomBalloonSteps = 400;
// type, balloon style, kind and the text's count before the text
constexpr size_t kChatRequestHead = 5;
constexpr size_t kInviteAccountIdBytes = 49;
constexpr int kInviteBoxSteps = 20;
constexpr uint8_t kWideChatFlag = 1;

// Tells the player the invitation left; the box goes by itself.
void ShowInviteBox(const std::string& nickname) {
    const char* format = TextTable::GetInstance()->GetText("_TEXT_INVITE_USER__", "%1% 님을 초청했습니다");
    ShowMessageBox(FormatText(format, nickname));
    g_MessageBox.closable = false;
    g_MessageBox.MessageBoxCountdown = kInviteBoxSteps;
}

// The own balloon of a party, friends or guild line: in the field and the waiting room.
void Balloon(int row, const std::string& text, int steps) {
    // A row without a user is passed over: no balloon, and the line still counts as echoed.
    if (User* u = FighterRow(row)) u->SetChatBalloon(text.c_str(), steps);
}

// Both screens get the same number of steps here, unlike kind 0, whose waiting-room balloon has a
// count of its own. In any other state there is no balloon.
void ChannelBalloon(int row, const std::string& text) {
    if (GAME_SUN == kStateZone || GAME_SUN == kStateWaitingRoom) Balloon(row, text, kChatBalloonSteps);
}

// The own line by its kind into the logs (echo takes the chat type and the
// target) and the own balloon; false when the kind's condition fails: party
// chat without a party, guild chat without a guild. Kind 4 is echoed by the
// wide line only.
template <class Echo>
bool EchoChatLine(const User& local, int kind, bool wide, const std::string& balloonText, Echo&& echo) {
    const int me = g_localUserIndex;
    switch (kind) {
    case 0:
        echo(kChatNormal, kChatTargetCurrent);
        echo(kChatLobbyOwn, kChatTargetLobby);
        if (GAME_SUN == kStateZone) Balloon(me, balloonText, kChatBalloonSteps);
        if (GAME_SUN == kStateWaitingRoom) Balloon(me, balloonText, kWaitingRoomBalloonSteps);
        break;
    case 1:
        // Party ids count from 0, so only a negative id means no party; the guild test below
        // differs, as there 0 also means none.
        if (local.partyId < 0) return false;
        echo(kChatParty, kChatTargetCurrent);
        ChannelBalloon(me, balloonText);
        break;
    case 2:
        echo(kChatFriends, kChatTargetCurrent);
        ChannelBalloon(me, balloonText);
        break;
    case 3:
        if (local.guildId < 1) return false;
        echo(kChatGuild, kChatTargetCurrent);
        ChannelBalloon(me, balloonText);
        break;
    case 4:
        if (wide) echo(kChatChannel4, kChatTargetCurrent);
        break;
    case 8:
        echo(kChatTrade, kChatTargetTrade);
        break;
    // The same two log lines as kind 0, but without a balloon.
    case 9:
        echo(kChatNormal, kChatTargetCurrent);
        echo(kChatLobbyOwn, kChatTargetLobby);
        break;
    // A kind not listed, such as 5, shows nothing yet still returns true, so its request is sent.
    default:
        break;
    }
    return true;
}
}  // namespace

void SendChatMessage(const std::string& text, int kind, bool sendFlag) {
    User* local = LocalMessageUser();
    // Measured before the echo, so a refused text does not show up locally as if it had been said.
    // The head's 5 bytes are three single bytes and a 2-byte count: a text of 10 bytes needs 15.
    if (!local || kChatRequestHead + text.size() > kChatRequestCapacity) return;
    local->bigBalloon = g_pGame ? g_pGame->chatDisplay : 0;
    // the own line is shown as others will see it; the text is never a format
    const std::string line = "[" + local->nickname + "] : " + text;
    const auto echo = [&](int type, int target) { AddChatMessage(g_localUserIndex, line, type, target); };
    // The echo stands first in the condition because it must run even with sendFlag off; with the
    // operands swapped, a line that is not sent would not be shown either.
    if (!EchoChatLine(*local, kind, false, text, echo) || !sendFlag) return;
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kChatMessage));
    PutU8(request, local->bigBalloon);
    PutU8(request, static_cast<uint8_t>(kind));
    // Only the bare text travels; the nickname prefix belongs to the local line.
    PutString(request, text.c_str());
    SendToGameServer(request);
}

void SendChatMessageW(const std::u16string& text, int kind, bool sendFlag) {
    User* local = LocalMessageUser();
    if (!local) return;
    local->bigBalloon = g_pGame ? g_pGame->chatDisplay : 0;
    const std::u16string line = u"[" + plat::Cp949ToUtf16(local->nickname) + u"] : " + text;
    const auto echo = [&](int type, int target) { AddChatMessageW(g_localUserIndex, line, type, target); };
    // The logs take the UTF-16 line, while the balloon takes CP949 text, hence the conversion for
    // the shared echo.
    if (!EchoChatLine(*local, kind, true, plat::Utf16ToCp949(text), echo) || !sendFlag) return;
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kChatMessage));
    PutU8(request, local->bigBalloon);
    PutU8(request, kWideChatFlag);
    PutU8(request, static_cast<uint8_t>(kind));
    PutWString(request, text.c_str());
    SendToGameServer(request);
}

void SendMemo(const std::string& accountId, const std::string& text) {
    if (!PassesFilter(GameData::Instance()->GetChatFilter(), text)) return;
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kMemo));
    PutString(request, accountId.c_str());
    PutString(request, text.c_str());
    // The finished payload is measured, so the account id and the text share one limit and a long
    // id leaves less room for the text.
    if (request.Size() > kMemoRequestCapacity) return;
    SendToGameServer(request);
}

void SendInviteUser(int row) {
    const User* user = row >= 0 && row < kPlaceUserCount ? MessageUserRow(row) : nullptr;
    // An id over the limit is refused, not cut, since a shortened id could name another account.
    if (!user || user->accountId.size() > kInviteAccountIdBytes) return;
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kInviteUser));
    PutCString(request, user->accountId);
    SendToGameServer(request);
    ShowInviteBox(user->nickname);
}

// The row number has meaning only in this client's lists and is not sent; the request carries the
// user's serial and position instead.
void SendKnockOut(int row) {
    const User* user = row >= 0 && row < kPlaceUserCount ? MessageUserRow(row) : nullptr;
    if (!user) return;
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kKnockOut));
    PutU8(request, kKnockOutOfUser);
    PutU64(request, user->serial);
    PutU16(request, static_cast<uint16_t>(user->x));
    PutU16(request, static_cast<uint16_t>(user->y));
    SendToGameServer(request);
}
