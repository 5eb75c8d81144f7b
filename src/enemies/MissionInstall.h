// Puts the slow motion and the result board in place at start-up and fills
// the slots through which the frame, the enemy loop and the hit exchange reach
// the missions, drops, gauge and enemy messages.
#pragma once

// The single SlowMotion and MissionResultBoard (once).
void CreateMissionDevices();
void InstallMissionDevices();
// The frame's slow-motion step, and the releases at shut-down.
void UpdateSlowMotion();
void ReleaseSlowMotion();
void ReleaseMissionResult();
