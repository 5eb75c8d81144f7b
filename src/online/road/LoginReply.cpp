/*
 * Carries the login from the server's key to the village, or back to the channel list. The key
 * message installs the key, opens the peer socket and sends the login request; the result message
 * then sets the local row, enters the village or turns the player away. Refusals other than a
 * wrong password first drop the connection and then open their box. The reconnect count in
 * LoginState is shared with the socket's close handling.
 */
#include "online/road/LoginReply.h"

#include "core/GameState.h"
#include "net/LocalAddress.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "net/SessionRequests.h"
#include "net/UdpSocket.h"
#include "online/peer/PeerLink.h"
#include "online/road/GameServerLink.h"
#include "online/road/LoginState.h"
#include "online/road/ServerSockets.h"
#include "online/road/RoadBoxes.h"
#include "online/social/EventMessages.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/UserList.h"

namespace {

constexpr int kLostConnectionCountdown = 50000;
constexpr int kLevelMismatchCountdown = 5000;
constexpr int kFlaggedNoticeFrames = 250;

// Empties the place lists and marks every user row absent.
void ForgetPlace() {
    ClearAllUserLists();
    // The user table may not exist yet; then emptying the lists is all there is to do.
    if (User* users = GameData::Instance()->GetUsers())
        for (int i = 0; i < kUserCount; ++i) users[i].present = 0;
}

void EnterVillage() {
    LoadBackgroundSprite("ChannelSelect.spr", ".\\data\\", "BackArgSpr0001.ark");
    ClearTextInput();
    GetLoginState().iReConnectCount = 0;
    ShowMessageBox(RoadText("_TEXT_MSGBOX_ENTER_VILLAGE__", "마을에 입장합니다."));
    // it stays until the village data arrive
    g_MessageBox.closable = false;
    g_MessageBox.MessageBoxCountdown = kVillageBoxCountdown;
    if (g_pUiState) g_pUiState->loginTime = timeGetTime();
    if (StartVillageLink(SelectedChannelUdpPort())) return;
    // no peer link: back to the channel list rather than a village box that never ends
    LeaveLoginForChannelList(kFirewallTextKey, kFirewallTextDefault, kLostConnectionCountdown);
}

}  // namespace

void HandleServerKey(PayloadReader& in) {
    // eight 16-bit values, kept in the byte order they arrived in
    uint8_t key[16];
    for (int i = 0; i < 8; ++i) {
        const uint16_t value = GetU16(in);
        // Low byte first, whatever the machine's own order: 0x1234 as the first value gives key[0]
        // = 0x34 and key[1] = 0x12.
        key[2 * i] = static_cast<uint8_t>(value);
        key[2 * i + 1] = static_cast<uint8_t>(value >> 8);
    }
    // Must come before SendLogin, so that the login request already goes out under the new key.
    SetGameServerKey(key);
    // the port the peer socket is bound to, which a taken port changes
    const uint16_t wanted = SelectedChannelUdpPort();
    const uint16_t bound = OpenPeerSocket(wanted);
    // When no port was bound (0), the request names the one UdpBindPort gives for the wanted port.
    SendLogin(GetLocalAddress(bound ? bound : UdpBindPort(wanted)), g_Cpcookie, GetLoginState().loginTexts[2]);
}

void HandleLoginResult(PayloadReader& in) {
    // The result is a signed byte: 0xFE on the wire is -2, kLoginVillageFlagged.
    const int8_t result = static_cast<int8_t>(GetU8(in));
    switch (result) {
    case kLoginAccepted: {
        const int16_t row = GetI16(in);
        // the row addresses the players of the place; any other refuses the message
        if (row < 0 || row >= kPlaceUserCount) throw InvalidPacketException();
        g_localUserIndex = row;
        GameServerSocket::SetLoggedIn(true);
        break;
    }
    case kLoginVillage: {
        const uint8_t check = GetU8(in);
        const uint32_t eventValue = GetU32(in);
        // Both fields are read before either is stored, so a message cut short throws and leaves
        // the two globals as they were.
        g_UdpServerCheck = check;
        g_RecommendEventValue = eventValue;
        EnterVillage();
        break;
    }
    case kLoginVillageFlagged:
        g_UdpServerCheck = GetU8(in);
        EnterVillage();
        ShowSystemMessage(RoadText("_TEXT_MSGBOX_BLOCKED_ID_CALL_INFO_CENTER__",
                               "게임접속이 차단된 아이디입니다. 1:1게시판에 문의해 주시기 바랍니다."),
                          kFlaggedNoticeFrames);
        break;
    case kLoginVersionMismatch:
        DisconnectGameServer();
        GAME_SUN = kStateChannelSelect;
        OpenRoadBox("_TEXT_MSGBOX_NOT_MATCH_VERSION__", "버젼이 맞지 않습니다", kLostConnectionCountdown,
                    kMessageBoxLeaveGameServer);
        ForgetPlace();
        break;
    case kLoginServerFull: {
        DisconnectGameServer();
        OpenOtherChannelBox(kLostConnectionCountdown);
        // The same count as for lost connections. The quiet disconnect above adds nothing to it,
        // so a full server counts once, and the eleventh in a row without reaching the village
        // sets the quit flag.
        int& reconnects = GetLoginState().iReConnectCount;
        if (++reconnects > kMaxReConnects) SetQuitFlag(true);
        break;
    }
    case kLoginAlreadyConnected:
        DisconnectGameServer();
        GAME_SUN = kStateChannelSelect;
        OpenRoadBox("_TEXT_MSGBOX_CONNECTED_ALREADY__", "이미 접속되어 있습니다.", kLostConnectionCountdown,
                    kMessageBoxQuit);
        break;
    case kLoginWrongPassword:
        // the connection stays; this edition has no login fields beside the typed text
        ShowMessageBox(RoadText("_TEXT_MSGBOX_DISMATCH_ID_OR_PASSWORD__", "아이디나 패스워드가 맞지 않습니다"));
        GAME_SUN = kStateFighterSelect;
        ClearTextInput();
        break;
    case kLoginLevelMismatch:
        DisconnectGameServer();
        ForgetPlace();
        GAME_SUN = kStateChannelSelect;
        ClearTextInput();
        OpenRoadBox("_TEXT_MSGBOX_DISMATCH_LEVEL_USE_ANOTHER_SERVER__",
                    "             레벨이 맞지 않습니다.             다른 채널을 이용해 주세요", kLevelMismatchCountdown,
                    kMessageBoxPlain);
        break;
    case kLoginFailed:
        DisconnectGameServer();
        GAME_SUN = kStateChannelSelect;
        OpenRoadBox("_TEXT_MSGBOX_FAIL_CONNECT__", "접속에 실패했습니다.", kLostConnectionCountdown,
                    kMessageBoxLeaveGameServer);
        ForgetPlace();
        break;
    // An unlisted result changes nothing here, though OnReceive has already ended the wait for the
    // login.
    default:
        break;
    }
}
