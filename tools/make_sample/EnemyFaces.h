// The sample enemies' portraits on the HP gauge ("BossFace.spr"), made from
// the standing frame of each enemy's own sheet.
#pragma once
#include <vector>

#include "enemies/EnemyInfo.h"
#include "writers/SpriteWriter.h"

// The standing frame of an ordinary sample enemy's sheet.
SpriteImage EnemyStandFrame(const EnemyRecord& r);
// The standing frame of a sample boss's sheet.
SpriteImage BossStandFrame(const EnemyRecord& r);
// The gauge's face sheet: frame FACE_INDEX of every sample enemy is its portrait.
std::vector<SpriteImage> EnemyFaceFrames();
