// The peer messages of the local player's ridden mobile: its state (40) to
// the zone list and its velocity (34) to the first room seats. Each ride
// state goes out at most once per change of the action state or velocity.
#pragma once
#include <cstdint>

inline constexpr uint16_t kPeerRideVelocity = 34;
inline constexpr uint16_t kPeerRideState = 40;

// Kind 1 (position, both ride velocities, action state, facing) when the
// action state changed; it marks the state and both velocities sent.
void SendUdpRideStateIfChanged();
// Kind 1 when the horizontal ride velocity changed; marks it sent.
void SendUdpRideSpeedIfChanged();
// Kind 1 every call (the boost key holds the state).
void SendUdpRideState();
// Kind 3 (position, action state, facing) when the action state changed;
// marks it sent and arms the item pick-up.
void SendUdpRideActionIfChanged();
// In a room match, to the occupied seats 0..5: kind 1 with the horizontal and
// then kind 2 with the vertical ride velocity, each only when it changed.
void SendUdpRideVelocity();
