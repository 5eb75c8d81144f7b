// The peer messages of effects that fighters leave in the world: field
// effects and explosions (53), the after-effects of skills and the ride
// motions (54), and pet effects (55).
#pragma once
#include <cstdint>

inline constexpr uint16_t kPeerEffectNotice = 53;
inline constexpr uint16_t kPeerMotionSync = 54;
inline constexpr uint16_t kPeerEffectSync = 55;

// Message 53 to the place: kinds 1 and 2 carry the user and the value
// (set-object slot, stunned enemy), kinds 3 and 5 the position, kind 4 the
// user and the position.
void SendUdpEffectNotice(int user, int kind, int value, int x, int y);
// Message 54 to the user's zone list without the user, the fields of the kind
// taken from the user's row: 0 the placed object's position; 1, 3, 6..14 x,
// y, facing and the effect counter; 2 the effect id given; 5 facing and the
// effect counter; 55 x, y and the action id. Other kinds: the kind alone.
void SendUdpMotionSync(int user, int kind, int effectId);
// Message 54 kind 4: an after-effect of the owner ended on the user's side.
void SendUdpMotionSyncValue(int user, int owner, int effectId);
// Message 54 kind 3 with the two-effect layout (a, b, a's id, b's id) to a's
// zone list without a and b. Receivers read kind 3 as a placement, so the
// removal does not take effect there; the wire is kept as peers speak it.
void SendUdpAfterEffectClash(int userA, int userB, int effectIdA, int effectIdB);
// Message 55 to the zone list: sender and kind; kind 2 adds the effect kind,
// position, value and id of a placed pet effect, kind 3 the effect kind,
// position and id of an ended one; kind 1 (the pet's idle action) nothing.
void SendUdpEffectSync(int kind, int effectKind, int x, int y, int value, int effectId);
