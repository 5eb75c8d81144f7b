// The castle gates, the jewel and the host's mode countdown. Each client hits
// the enemy gate with its own fighter and tells the others the gate's HP; the
// host alone decides the jewel's holder and runs the countdown.
#pragma once

struct Room;

// While a gate stands, the other team cannot pass it.
void KeepGatePassage(Room& room);
// The local fighter's attack box against the enemy gate.
void HitTestGatekeepers(Room& room);
// The gates' shaking after a hit (part of drawing them).
void StepGatekeeperShake();
// Peer message 18 (gate 0 or 1) to one user; to every other seated player.
void SendUdpGatekeeperHpTo(int gate, int user);
void SendUdpGatekeeperHp(int gate);
// The host's jewel pick-up and drop, before UpdateGemGame.
void CheckGemPickUp(Room& room);
// The jewel's fall on every client; the countdown and its report on the host.
void UpdateGemGame(Room& room);
// Peer message 22 (the holder, -1 none) to every other seated player.
void SendUdpGemHolder(int holder);
// Peer message 23 (the countdown) to one user; to every other seated player.
void SendUdpRoomCountdownTo(int user);
void SendUdpRoomCountdown();
// The race map's countdown on the host, and the report of its leader at the end.
void UpdateRaceCountdown(Room& room);
