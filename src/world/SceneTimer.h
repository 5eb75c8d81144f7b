// The timer that ties the scenes to the game server: armed, it reports to the
// server when its delay has passed, and the server's word starts the scene for
// every player; the end or the skipping of a scene is reported the same way.
// While its darken flag is set the frame paints the whole page black.
#pragma once
#include <cstdint>

#include "core/GameData.h"

class SceneTimer {
public:
    void Start(int kind, int delayMs);
    void Update();
    void OnSceneEnd();
    // Blacks out the floor zones 91..94 and 423..426 until the server starts
    // or ends their scene.
    void DarkenForFloorZone(int zone);
    // The same under the name the zone-change handler uses.
    void ArmForZone(int zone) { DarkenForFloorZone(zone); }
    void SetKind(int kind) { kind_ = kind; }

    uint8_t darken = 0;
    bool Active() const { return active_ != 0; }
    int Kind() const { return kind_; }
    int Delay() const { return delay_; }

private:
    uint8_t active_ = 0;
    int32_t delay_ = 0;
    uint32_t startTime_ = 0;
    int32_t kind_ = 0;
};

// The registry's timer; null before the start-up made it.

// The frame's blackout of the whole page while the timer darkens.
void DrawSceneBlackout();
