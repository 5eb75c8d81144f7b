// The client that decides for a place's enemies and field objects: in a zone
// the lowest user index 0..399 whose row is in use there, in a room match the
// player in the room's host seat. Every client derives the same answer from
// the rows it shares, so exactly one of them decides.
#pragma once

// The lowest row in use whose zone is the given one (0 when there is none).
int FindPresentUserInZone(int zone);
// The row decides for the local player's place.
bool IsZoneHostPeer(int row);
