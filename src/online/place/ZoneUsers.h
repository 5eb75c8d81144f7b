// Game-server messages about the users of the local zone and the peer links
// to them: 43 (records, arrivals, the end of the own zone entry, a page
// value), 42 (zone moves, war sides), 93 (a link is up) and 94 (connect).
#pragma once

class PayloadReader;

void HandleZoneEnter(PayloadReader& in);
void HandleUserPlace(PayloadReader& in);
void HandleUdpConnectSuccess(PayloadReader& in);
void HandlePeerConnectRequest(PayloadReader& in);
