// The peer messages of the effects a fighter leaves in the world: field
// effects and explosions (53), the after effects of skills and the ride
// motions (54), and pet effects (55). Each returns the sender it applied, or
// -1 (a bad sender or index, or a kind that names nobody).
#pragma once

#include "online/peer/PeerMessageTable.h"

// kind 1 a spent set object, 2 a stun object spent on an enemy, 3 an
// explosion sound, 4 a status icon with its effects, 5 an effect on the map.
int HandleUdpEffectNotice(PayloadReader& in, const PeerDatagram& datagram);
// The sender's after effects (made under ids from its counter, removed by
// id), its placed object and its ride motions.
//
// Kind 3 has a second sender form, the removal of two clashing effects
// (sender, other user, two ids); both share the number and the length, and
// this reads kind 3 as the placement (sender, x, y, facing, id).
int HandleUdpMotionSync(PayloadReader& in, const PeerDatagram& datagram);
// kind 1 the pet acts, 2 a pet effect added, 3 a pet effect removed.
int HandleUdpEffectSync(PayloadReader& in, const PeerDatagram& datagram);
