// The fifty slots once a step on the zone play screen, and their drawing.
#pragma once
#include <cstdint>

class Sprite;

// One step of all 50 slots: effects, the local player's hits, the action
// update, the enemy's hit on the local player, and on the zone host the
// decisions, the move-state broadcast and the platforms' turn check; then
// the dropped items. Nothing in the team battle zone.
void UpdateEnemies();
// The older loop that the frame still calls every step; it does nothing.
void UpdateEnemiesLegacy();

// Slot n at map point (x, y) with the type's sheet, in its life state:
// name plate, outlines, body, death flash, fade, hit flash, dust, stun mark,
// team gauge, then the mirrored clone of type 166.
void DrawEnemy(int n, int x, int y, const Sprite* sheet);
// The zone screen's enemy layer: every slot with its drops, between the
// slow-motion stage update and the boss gauge.
void DrawEnemies();
// The zone screen's later layer (after the players) for every slot.
void DrawEnemiesExtraLayers();
// The sheet of the slot's type, or null.
const Sprite* EnemySheet(int n);

// The name plate's colour (COLORREF) by the level gap to the local user.
uint32_t EnemyNamePlateColour(int enemyLevel, int userLevel);

// The shared dying-draw values (flash counter, king death-sound flag) of the
// slots and of the mirrored clone back to their start (the tests' reset point).
void ResetEnemyDrawState();
