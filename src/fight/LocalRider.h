// The local player's keys while it rides a mobile: the ride states, jumps,
// crouches and attacks of each mobile group, and the pet that acts by itself.
#pragma once

// Once per step of the zone screen while the local player rides.
void UpdateLocalRider();
// The key latches and the first-call timer start afresh (tests).
void ResetLocalRider();
