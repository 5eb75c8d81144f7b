// The sample scene "CrystalPrison.VSL": a prison backdrop (object 0, one frame
// of the sheet) and a walking figure (object 1, "CrystalPrison.ani"), moved by
// a script that uses every command once or more.
#pragma once

namespace scene_plan {

inline constexpr const char* kSceneFile = "CrystalPrison.VSL";
inline constexpr const char* kSheetFile = "CrystalPrison.spr";
inline constexpr const char* kScriptFile = "CrystalPrison.txt";
inline constexpr const char* kAniFile = "CrystalPrison.ani";
inline constexpr int kAniSlots = 8;
inline constexpr int kWalkFrames = 4;  // sheet frames 1..4; frame 0 is the backdrop

inline constexpr const char* kScript =
    "VAR step, none\r\n"
    "START\r\n"
    "SELECTOBJECT(0, 0, 1, 0)\r\n"
    "OBJECTXY(0, 0)\r\n"
    "SELECTOBJECT(1, 0, 1, 0)\r\n"
    "OBJECTXY(120, 420)\r\n"
    "HIDE(1)\r\n"
    "DARK(1)\r\n"
    "FADESPEED(5)\r\n"
    "FADEIN(20)\r\n"
    "USERSHOW(1)\r\n"
    "USERXY(700, 470, 1)\r\n"
    "SHOW(1)\r\n"
    "PLAYWAV(\".\\Sound\\scene door.wav\")\r\n"
    "IF(step, <, 1001)\r\n"
    "OBJECTMOVE(40, 0)\r\n"
    "OBJECTMOVE(40, -10)\r\n"
    "ENDIF\r\n"
    "IF(step, >, 1001)\r\n"
    "HIDE(1)\r\n"
    "ENDIF\r\n"
    "GOTO walk\r\n"
    "HIDE(0)\r\n"
    "@walk\r\n"
    "OBJECTMOVE(40, 10)\r\n"
    "DELAY(300)\r\n"
    "OBJECTMOVE(40, 0)\r\n"
    "DELAY(3000)\r\n"
    "DARK(0)\r\n"
    "FADEOUT(20)\r\n"
    "GAMESUN(38)\r\n"
    "DELAY(1000)\r\n"
    "END\r\n";

}  // namespace scene_plan
