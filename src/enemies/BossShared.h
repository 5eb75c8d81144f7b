// What the boss attack and event routines share: one step of an attack slot,
// their missiles, and their hold on the local player and the camera.
#pragma once

struct Enemy;
class EnemyRecord;

// One step of attack slot k: its power and invincibility, the routine, and
// the rebase of the attack times on the step the attack ended.
using BossAttackRoutine = void (*)(Enemy& e, int n);
void RunBossAttackSlot(Enemy& e, int n, const EnemyRecord& r, int k, BossAttackRoutine routine);

// Where the boss routines' missiles go: the missile manager unless a
// recorder is set (tests); null puts the manager back.
using BossMissileSink = void (*)(int x, int y, int facing, int kind, int power, int king, int slot);
void SetBossMissileSink(BossMissileSink sink);
// A missile of the slot with the enemy's power and king flag.
void SpawnBossMissile(const Enemy& e, int n, int x, int y, int kind, int facing);

// x + d facing right, x - d facing left.
int BossAhead(const Enemy& e, int d);
// Missile 60 in a row of count columns from x 136, 80 apart, at frame
// lowFrame and missile 61 above them at frame 8, tick 30, leaving out the
// columns actionChoice and actionChoice + 1.
void BossColumnsWithGap(Enemy& e, int n, int count, int lowFrame);
// The local player's x kept within 104 px of the enemy's.
void HoldLocalPlayerNear(const Enemy& e);
// The local player loses that much HP (the enemy's blows).
void HurtLocalPlayer(int amount);
// The camera locked on the boss, or released.
void LockCameraOnBoss(const Enemy& e);
void ReleaseBossCamera();
void StartBossQuake(int durationMs);
