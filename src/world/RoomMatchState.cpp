#include "world/RoomMatchState.h"

BallState g_Ball;
Gatekeeper g_Gatekeepers[kGatekeeperCount];
GemState g_Gem;
int16_t g_GemHolder = -1;
int16_t g_ModeCountdown = 0;
uint8_t g_CountdownReported = 0;
FallingObject g_FallingObjects[kFallingObjectCount];
RoomItemSlot g_RoomItemSlots[kRoomItemSlotCount];

int16_t g_MatchMapIndex = 0;
uint8_t g_MatchInPlay = 0;
int32_t g_DownFrames = 0;
int8_t g_LoadingPhase = 0;
uint32_t g_LoadingTime = 0;
uint8_t g_MatchEnded = 0;
uint32_t g_MatchEndTime = 0;
uint8_t g_MatchOutcome = 0;
char g_WinningTeam = 0;
int16_t g_TeamScoreA = 0, g_TeamScoreB = 0;

void PlaceBallAtStart(int mapWidthCells) {
    const int16_t lastSender = g_Ball.lastSender;
    g_Ball = BallState();
    g_Ball.x = static_cast<int16_t>((mapWidthCells - 1) * 32 / 2);
    g_Ball.y = 50;
    g_Ball.kickGate = 10;
    g_Ball.lastSender = lastSender;
}

void PlaceGatekeepersAtStart() {
    constexpr int16_t kLeftX[kGatekeeperCount] = {416, 2560};
    for (int i = 0; i < kGatekeeperCount; ++i) {
        g_Gatekeepers[i] = Gatekeeper();
        g_Gatekeepers[i].x = kLeftX[i];
        g_Gatekeepers[i].hp = kGatekeeperFullHp;
        g_Gatekeepers[i].alive = 1;
    }
}

void PlaceGemAtStart() {
    g_Gem = GemState();
    g_Gem.x = 395;
    g_Gem.y = 142;
    g_Gem.visible = 1;
    g_GemHolder = -1;
}
