// What another player's thrown objects and vehicle rams do to the local
// player. As with attack boxes, only the victim's client decides: it tests the
// attacker's slots against its own body and announces the outcome.
#pragma once

// Each slot is a box of its own size with the slot's x, y as its top-left
// corner; it counts while active and while the local player is not in a hit
// reaction. The hit lock plays no part.
void CheckAction20ObjectOnLocalPlayer(int attackerRow, int kx, int ky);
// The other slots in turn: 22, the three 19s, 21, 27, 23/24, the vehicle
// shot, 25 and 26.
void ApplyHitsOnLocalPlayer(int attackerRow, int kx, int ky);

// A rider's ram meeting the local rider in the sky-zone arena: the local box
// comes from its own mobile, team mates never ram.
void CheckArenaMobileRamOnLocalPlayer(int userRow);

// The steps of guarded contact counted towards the next guard reaction,
// cleared (tests).
void ResetGuardContactCounters();
