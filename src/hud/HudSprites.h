// The sheets the player drawing and the status bar use beyond the shared
// interface sheets. Each is optional: a file that is not there leaves its sheet
// empty, and an empty sheet draws nothing.
#pragma once
#include "media/Sprite.h"

struct HudSprites {
    Sprite gradeA;       // grade marks 5..8 of the base types (20 frames)
    Sprite gradeB;       // the other grade marks (88 frames)
    Sprite levelUp;      // the level-up burst (22 frames)
    Sprite balloon;      // the three-row stretchable chat balloon (9 frames)
    Sprite bigBalloon;   // one frame per base type, then 12 for the waiting room
    Sprite throws;       // the thrown objects of item actions
    Sprite backEffect;   // the back items' effect animations
    Sprite companion;    // Sarb's bird
    Sprite effect;       // frame 0 the heal sparkle
    Sprite countdown;    // zone 433's stay countdown: digits 0..9, frames 10..12
    Sprite face;         // the local player's portrait
};

HudSprites& Hud();

// The archive that holds the sheets above (except the faces).
inline constexpr const char* kHudArchive = "HudSprite.ark";
inline constexpr const char* kFaceArchive = "Face.ark";
inline constexpr int kGradeASheetFrames = 20, kGradeBSheetFrames = 88, kLevelUpFrames = 22;

// Loads every sheet whose archive member exists; releases them all.
void LoadHudSprites();
void ReleaseHudSprites();
// Names the sheet in the archive in ".\data\" only when the archive holds the
// member, so a missing optional picture never brings up the loader's box.
bool LoadOptionalSheet(Sprite& sheet, const char* member, const char* archive);

// The shared sheets loaded with the interface (empty sheets while they are not).
const Sprite& InterfaceSprite();
const Sprite& BarSheet();
const Sprite& PartySheet();
