#include "fight/GateJewelModes.h"

void KeepGatePassage(Room&) {}
void HitTestGatekeepers(Room&) {}
void StepGatekeeperShake() {}
void SendUdpGatekeeperHpTo(int, int) {}
void SendUdpGatekeeperHp(int) {}
void CheckGemPickUp(Room&) {}
void UpdateGemGame(Room&) {}
void SendUdpGemHolder(int) {}
void SendUdpRoomCountdownTo(int) {}
void SendUdpRoomCountdown() {}
void UpdateRaceCountdown(Room&) {}
