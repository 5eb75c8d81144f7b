// The state of the direct link to one peer. The receive thread hands its
// datagrams to the main thread, so these fields are only touched there.
#include "platform/Clock.h"
#include "player/User.h"

void User::BeginPeerConnect() {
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

void User::UpdatePeerAddressDiffers() { peerAddressesDiffer = peerLanAddress.address != peerAddress.address ? 1 : 0; }
