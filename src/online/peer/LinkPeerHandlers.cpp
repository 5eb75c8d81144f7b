#include "online/peer/LinkPeerHandlers.h"

#include "core/GameState.h"
#include "media/TextTable.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "online/peer/PeerLink.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/UiState.h"
#include "world/LinkMessages.h"
#include "world/Room.h"

namespace {

constexpr int kBoxCountdown = 90000;

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

User* Row(int row) {
    User* users = GameData::Instance()->GetUsers();
    return users && IsPeerRow(row) ? &users[row] : nullptr;
}

}  // namespace

int HandleUdpConnect(PayloadReader&, const PeerDatagram&) {
    if (!g_UdpAuthPending || GAME_SUN >= kStateZone) return -1;
    LogPeerLine("_Connect");
    g_UdpPhaseTime = timeGetTime();
    ShowMessageBox(Text("_TEXT_MSGBOX_LOADING_VILLAGE_DATA__", "마을 데이타 로딩중..."));
    g_MessageBox.mode = kMessageBoxPlain;
    g_MessageBox.MessageBoxCountdown = kBoxCountdown;
    g_UdpAuthPending = 0;
    LogPeerLine("C_ENTER");
    // the fade-out's end sends the village entry request
    if (g_pUiState) {
        g_pUiState->SetFadeAction(kFadeActionEnterRequest, 0, 0, 1);
        g_pUiState->StartFade(kFadeOut);
    }
    return -1;
}

int HandleUdpAddressNotice(PayloadReader& in, const PeerDatagram& datagram) {
    LearnPeerAddress(GetI16(in), datagram.source);
    return -1;
}

int HandleUdpRelayOff(PayloadReader& in, const PeerDatagram&) {
    if (User* u = Row(GetI16(in))) u->viaRelay = 0;
    return -1;
}

int HandleUdpLinkProbe(PayloadReader& in, const PeerDatagram& datagram) {
    const int prober = GetI16(in);
    if (!IsPeerRow(prober)) return -1;
    LearnPeerAddress(prober, datagram.source);
    PayloadWriter w;
    PutU8(w, g_OwnSlot);
    SendUdpToUserDirect(prober, kPeerUdpLinkProbeReply, w);
    return -1;
}

int HandleUdpLinkProbeReply(PayloadReader& in, const PeerDatagram& datagram) {
    const int seat = static_cast<int8_t>(GetU8(in));
    if (seat < 0 || seat >= kRoomSeats) return -1;
    // counted to the datagram's arrival, not to the step that applies it
    const uint32_t at = datagram.receivedMs;
    const int own = g_OwnSlot < kRoomSeats ? g_OwnSlot : 0;
    g_Room.roundTrips[seat] = static_cast<int32_t>(at - g_Room.probeTimes[seat]);
    g_Room.roundTrips[own] = static_cast<int32_t>(at - g_Room.probeTimes[own]);
    g_Room.gauges[seat] = ConnectionGaugeFor(g_Room.roundTrips[seat]);
    g_Room.gauges[own] = ConnectionGaugeFor(g_Room.roundTrips[own]);
    return -1;
}

int HandleUdpSecondConnect(PayloadReader& in, const PeerDatagram& datagram) {
    const int requester = GetI16(in);
    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    const uint8_t fightFlag = GetU8(in);
    User* u = Row(requester);
    // no peer speaks for the local user: its fighter is placed by its own input only
    if (!u || requester == g_localUserIndex) return -1;
    u->x = x;
    u->y = y;
    u->hostile = fightFlag;
    if (!IsRelaySource(datagram.source)) {
        LearnPeerAddress(requester, datagram.source);
        SendUdpAddressReply(datagram.source);
    }
    // A request to a row whose own handshake is over, the first since it came
    // into view: the requester started again (it came back, or took us into
    // its place after our requests were answered) and put us off screen. The
    // echo carries no place; our own request, once, does.
    const bool tellOurPlace = !u->peerConnectPending && !u->peerSecondConnectSeen;
    u->peerSecondConnectSeen = 1;
    SendUdpSecondConnectEcho(datagram.source, requester);
    if (tellOurPlace) SendSecondConnect(requester);
    return requester;
}

int HandleUdpSecondConnectEcho(PayloadReader& in, const PeerDatagram& datagram) {
    const int requester = GetI16(in);  // normally the local user
    const int answerer = GetI16(in);
    User* u = Row(answerer);
    if (!u) return -1;
    LogPeerLine("_SecondConnectEcho");
    LogPeerLine(u->nickname + " " + Text("_TEXT_CONNECT_SUCCESS_UDP__", "UDP 연결 성공"));
    u->SettlePeerLink();
    // the echo is word from the answerer: its silence counts from here, not
    // from before the link existed
    TouchUser(answerer, datagram.receivedMs);
    return requester;
}

int HandleUdpPing(PayloadReader& in, const PeerDatagram&) {
    const int sender = GetI16(in);
    const User* u = Row(sender);
    return u && u->present ? sender : -1;
}
