// The game server's word on moving between places: the answer to a zone-change
// request (type 111), a party member's dungeon entry (90), the party-name list
// of the place (112) and the visual scenes (119).
#pragma once
#include <cstdint>

class PayloadReader;

// How long an answer of an unknown kind leaves the asking screen waiting
// before it runs again.
inline constexpr uint32_t kZoneChangeAnswerWaitMs = 3000;

void HandleDungeonJoin(PayloadReader& in);
void HandleZoneChangeResult(PayloadReader& in);
void HandlePartyDirectory(PayloadReader& in);
void HandleSceneMessage(PayloadReader& in);

// Once per step: the asking screen back after an unknown answer's wait.
void UpdateZoneChangeWait();
// Forgets a pending wait (tests).
void ResetZoneChangeWait();
