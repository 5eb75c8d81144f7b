// The objects of a room match that one client decides and the others mirror:
// the ball, the two gatekeepers, the jewel, the mode countdown, the throwing
// stars and the item slots. The match screens step and draw them; the peer
// messages write them.
#pragma once
#include <cstdint>

class Sprite;

// The ball of the ball modes, in map pixels.
struct BallState {
    int16_t x = 0, y = 0;
    int16_t vx = 0;  // always positive: the motion gives the direction
    int16_t vy = 0;  // up in the flying and bouncing motions, down while falling
    int16_t bounce = 0;
    int16_t kickGate = 0;  // steps of contact since the last kick; 10 while resting
    int16_t stepCounter = 0;
    // 0 rest, 4 rolling left, 6 rolling right, 22 falling, 48 flying up-left,
    // 68 flying up-right, 88 bouncing straight up
    int16_t motion = 0;
    uint8_t goalPending = 0;
    int16_t lastSender = -1;  // the user who touched it last, -1 none
};
extern BallState g_Ball;

// A team's castle gate: index 0 is team 'A''s on the left, 1 team 'B''s.
struct Gatekeeper {
    int16_t x = 0;
    int16_t hp = 0;
    int16_t alive = 0;
    int16_t shake = 0;  // shaking steps left after a hit
    int16_t hitGate = 0;
    int16_t shakePhase = 0;
};
inline constexpr int kGatekeeperCount = 2;
inline constexpr int16_t kGatekeeperTop = 704;
inline constexpr int16_t kGatekeeperSize = 160;
inline constexpr int16_t kGatekeeperFullHp = 30000;
inline constexpr int16_t kGatekeeperShakeSteps = 10;
extern Gatekeeper g_Gatekeepers[kGatekeeperCount];

// The jewel of the jewel map.
struct GemState {
    int16_t x = 0, y = 0;
    int16_t motion = 0;  // 0 rest, 8 thrown up, 22 falling
    int16_t visible = 0;
    int16_t speed = 0;
    int16_t stepCounter = 0;
};
inline constexpr int16_t kGemThrownUp = 8;
inline constexpr int16_t kGemThrowSpeed = 8;
extern GemState g_Gem;
extern int16_t g_GemHolder;  // user index, -1 none
extern int16_t g_ModeCountdown;
extern uint8_t g_CountdownReported;  // the host reported the countdown's winner

// A throwing star (or missile); frame is the record's state byte.
struct FallingObject {
    int16_t x = 0, y = 0, dx = 0, dy = 0;
    uint8_t frame = 0, tick = 0, active = 0;

    // Placed on the room map, aimed at a living player of the first six
    // seats or flying a random way, and active (the host's throw).
    void Spawn();
    // One step of flight; a wall or leaving the map ends it.
    void Move();
    // At its map point from the match sheet, frames 9, 10 and 11 four steps each.
    void Draw(const Sprite& sheet);
};
inline constexpr int kFallingObjectCount = 20;
inline constexpr uint8_t kFirstFallingObjectFrame = 9;

// The room match's throwing stars. The host throws them and tells the other
// members (peer message 33); every client moves and draws them, and each is
// hurt only by those touching its own player.
struct ThrowingStars {
    FallingObject records[kFallingObjectCount];

    void Clear();
    // Host only: once the room's star interval has passed since the last
    // throw, throws the first free record of the first 10 (20 on the missile
    // map) and announces it to the other seats.
    void HostStep();
    // Every client: moves the stars; one touching the local player on the
    // ground costs it 500 HP.
    void SharedStep();
    // The missile map: the same at 250 HP a touch, none while dashing; the
    // host's mode clock counts up each second and every 31 s the throws come
    // 50 ms sooner, never closer than 50 ms.
    void MissileModeStep();
    void Draw(const Sprite& sheet);
    void DrawMissileMode(const Sprite& sheet) { Draw(sheet); }
};
extern ThrowingStars g_ThrowingStars;
extern uint32_t g_LastFallingSpawn;  // the host's last throw

// The room drops of the maps with the drop flag: six records that nothing in
// this edition fills, so their host and shared steps do nothing. Every
// match's reset clears them.
inline constexpr int kRoomDropCount = 6;
struct RoomDrops {
    struct Record {
        uint8_t active = 0;
    };
    Record records[kRoomDropCount];

    void Clear();
    void HostStep() {}
    void SharedStep() {}
};
extern RoomDrops g_RoomDrops;

// The same steps under the names of the battle objects.
inline void SpawnFallingObjects() { g_ThrowingStars.HostStep(); }
inline void UpdateSuddenDeathObjects() { g_ThrowingStars.SharedStep(); }
inline void UpdateMissileObjects() { g_ThrowingStars.MissileModeStep(); }
inline void ClearFallingObjects() { g_ThrowingStars.Clear(); }

// An item lying on the match map, placed by the UDP server.
struct RoomItemSlot {
    int16_t item = 0;
    int16_t values[3] = {};
    uint8_t present = 0;
    uint8_t value = 0;
};
inline constexpr int kRoomItemSlotCount = 6;
extern RoomItemSlot g_RoomItemSlots[kRoomItemSlotCount];

// The map of the match (inside the room's arena category), set by the
// loading message; the match in play and the local fighter's frames down.
extern int16_t g_MatchMapIndex;
extern uint8_t g_MatchInPlay;
extern int32_t g_DownFrames;
// The loading hand-shake: 0 nothing loaded, -1 loaded, -10 reported, -2 peer
// addresses in (the peer link's room phase runs), -3 peers reported, -4 start
// asked for; the time of the last step.
extern int8_t g_LoadingPhase;
extern uint32_t g_LoadingTime;

// How the match ended (the server's word or the practice room's own end):
// set when the end is known, its time, 1 the local team won or 2 it lost,
// the winner's letter; and the teams' scores (goals, knock-outs or kills).
extern uint8_t g_MatchEnded;
extern uint32_t g_MatchEndTime;
extern uint8_t g_MatchOutcome;
extern char g_WinningTeam;
extern int16_t g_TeamScoreA, g_TeamScoreB;


// The ball on its start point over the middle of a map this many cells wide,
// resting, with the kick gate open and no goal pending (loading and every goal).
void PlaceBallAtStart(int mapWidthCells);
// Both castle gates standing at full strength (loading of the castle map).
void PlaceGatekeepersAtStart();
// The jewel at its drop point, visible, with nobody holding it (loading of the jewel map).
void PlaceGemAtStart();
