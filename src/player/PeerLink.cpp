// The state of the direct link to one peer. The receive thread hands its
// datagrams to the main thread, so these fields are only touched there.
#include "platform/Clock.h"
#include "player/User.h"

void User::BeginPeerConnect() {
    peerSecondConnectSeen = 0;
    viaRelay = 0;
    peerLinkSettled = 0;
    peerConnectPending = 1;
    peerConnectStart = timeGetTime();
    peerConnectLastTry = peerConnectStart;
}

void User::SettlePeerLink() {
    peerLinkSettled = 1;
    peerConnectPending = 0;
}

bool User::IsPeerTimedOut(uint32_t now) const {
    if (!present) return false;
    const uint32_t silent = now - lastReceiveTime;
    if (viaRelay) return silent > kRelayedTimeoutMs;
    return peerLinkSettled && silent > kEstablishedTimeoutMs;
}

void User::UpdatePeerAddressDiffers() { peerAddressesDiffer = peerLanAddress.address != peerAddress.address ? 1 : 0; }
