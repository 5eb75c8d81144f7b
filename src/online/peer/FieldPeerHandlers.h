// The peer messages of the world state that one client decides and the
// others mirror: the enemies of a zone (28, 29, 32, 45, 46, 47, 49), the
// party leader's falling missiles (52) and dungeon choice (50), and the field
// objects of the zone host (56: moving platforms, sky-zone item spots). They
// stamp nobody: each returns -1.
#pragma once

#include "online/peer/PeerMessageTable.h"

// 28, 29, 32, 45, 46, 47, 49 and 52, by the datagram's number.
int HandleUdpEnemyMessage(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpPartyDungeonChoice(PayloadReader& in, const PeerDatagram& datagram);
// kind 1 one moving platform, 2 all nine sky-zone spots, 3 one spot.
int HandleUdpPlatformSync(PayloadReader& in, const PeerDatagram& datagram);
