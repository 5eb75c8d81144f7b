// The skill window, game state 18: the points of the played fighter's five
// base stats and skills, the free points, a tooltip with the bonuses of the
// current and the next point, and the raise of one kind by a point, which the
// game server grants (the list changes only by its answer). Space switches the
// fighter; the inventory panel stays usable on the right.
#pragma once
#include <cstdint>
#include <string>

#include "media/ImageButton.h"

class Sprite;

inline constexpr int kSkillWindowButtons = 10;

struct SkillWindow {
    int32_t cachedType = -1;  // the type whose skill sheet is loaded; -1 loads again
    uint8_t keyHeld = 0;      // the hot key acts once per press; set while the menu opens it
    ImageButton buttons[kSkillWindowButtons];  // skills 1..5, then punch, kick, defence, HP, MP
};
extern SkillWindow g_SkillWindow;

// "MySkillWindow.spr" (backgrounds 0, 1 and the stat buttons), "MySkill.spr"
// (digits 0..9, portraits from 10) and the played fighter's skill buttons.
extern Sprite g_SkillWindowSheet;
extern Sprite g_FighterSkillSheet;

// The fighter's skill sheet by character type; "" for type 25 and unknown ones.
const char* FighterSkillSheetName(int type);
// The display names: stat kinds 0..9, and skill 0..4 of a character type
// (null where the type has no such skill).
const char* SkillStatName(int kind);
const char* FighterSkillName(int type, int skill);
// The stat kind a button raises, in button order (tests).
int SkillButtonKind(int button);

// Refused in the guild-war fields; else closes the popup menus, loads the
// sheets and enters state 18.
void OpenSkillWindow();
// The game menu's skill entry: once per press (while the key flag is clear)
// it resets the inventory panel and opens the window on a fresh sheet.
void OpenSkillWindowFromMenu();
void UpdateSkillWindow();
void DrawSkillWindow();
// State 18's handlers as the game-state table names them: the skill window's.
struct SkillPointScreen {
    static void Update() { UpdateSkillWindow(); }
    static void Draw() { DrawSkillWindow(); }
};
// Releases the fighter's sheet and "MySkill.spr".
void CloseSkillWindow();

// " type=T skills=<text form> free=F menu=M" of the local player, for
// the input-script probes of end-to-end tests.
std::string SkillWindowProbeText();

void InstallSkillWindow();
