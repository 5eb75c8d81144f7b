// The pictures and animations of the missiles the sample's enemies and
// bosses throw beyond the spear and the spit (their records: EnemyPlan.h).
// The missile step writes them into the missile manager's templates and the
// missile sheet table's files.
#pragma once
#include <vector>

#include "writers/SpriteWriter.h"

// Sheet 4, the purple wisp: three frames that flicker, three that fade.
std::vector<SpriteImage> WispSheet();
// Sheet 7, the goblins': the knife in frames 0..2, then the curse flask and its splash.
std::vector<SpriteImage> GoblinSheet();
// Sheet 9, the giant's rock: three turns in the air and one lying.
std::vector<SpriteImage> RockSheet();
// Sheet 10, the golem's boulder: four turns.
std::vector<SpriteImage> BoulderSheet();
// Sheet 33, the storm witch's: rain, ice shard, frost floor, crystal orb, storm.
std::vector<SpriteImage> WitchSheet();

// The motions of "EnemyMissile00.ani": the spear (sheet 1), the boulder and the rock.
std::vector<AniRecord> Template00Motions();
// The motions of "EnemyMissile01.ani": the spit (sheet 2), the flask and the wisp.
std::vector<AniRecord> Template01Motions();
// The motions of "KingLetonaMissile.ani", over sheet 33: the rain, the ice
// shard, the frost floor, the orb, the storm and the sweeping rain.
std::vector<AniRecord> WitchTemplateMotions();

// Sheet 8, the trap giants': dizzy stars, a blow mark and a walking bomb.
std::vector<SpriteImage> TrapGiantSheet();
// The motions of "KingMercuryMissile.ani", over sheet 8: the stars, the mark
// and the bomb.
std::vector<AniRecord> TrapGiantTemplateMotions();

// The motions of "KingEnigmaMissile.ani", over sheet 8: the giants' and the
// hall bosses' further missiles, one motion a row of boss_plan::BossMissiles.
std::vector<AniRecord> HallMissileMotions();
