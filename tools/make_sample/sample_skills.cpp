// The skill window's sheets in "Data/Sprite0004.ark": "MySkillWindow.spr"
// (the backgrounds of the base and the upgraded fighters, frames 0 and 1,
// and the stat buttons' hover and pressed frames 2..11), "MySkill.spr" (the
// digits 0..9 and a portrait per fighter from frame 10) and one
// "MySkill_<Fighter>.spr" per fighter with its five skill buttons.
#include <algorithm>
#include <string>
#include <vector>

#include "EquipmentPanel.h"
#include "SampleMaker.h"
#include "app/arcade/SkillWindow.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

const uint16_t kPanel = Rgb(34, 44, 66), kSlot = Rgb(58, 72, 104), kGold = Rgb(230, 190, 90),
               kInk = Rgb(240, 240, 240), kDim = Rgb(150, 160, 190);

// named as the status bar names them
const char* const kStatLabels[] = {"PUNCH", "KICK", "DEFENCE", "HP", "KI"};
constexpr int kStatY[] = {77, 162, 247, 331, 417};
constexpr int kSkillY[] = {77, 162, 247, 331, 415};

// A 40 x 40 button with a plus: a point more for the stat beside it.
SpriteImage RaiseButton(uint16_t fill, uint16_t edge) {
    Canvas c(40, 40, fill);
    c.Outline(0, 0, 40, 40, edge, 2);
    c.OutlinedText(12, 10, "+", kInk, 3);
    return c.Image();
}

SpriteImage Background(bool upgraded) {
    Canvas c(800, 600, Rgb(20, 24, 36));
    c.FillRect(0, 0, 500, 600, kPanel);
    c.Outline(4, 4, 492, 592, kGold, 2);
    c.OutlinedText(16, 16, "SKILLS", kGold, 3);
    if (upgraded) c.OutlinedText(16, 46, "UPGRADED", kDim, 1);
    const int skills = upgraded ? 5 : 4;
    for (int i = 0; i < 5; ++i) {
        // the skill's slot: button, name line and the points box below the button
        if (i < skills) {
            c.FillRect(26, kSkillY[i] - 4, 220, 76, kSlot);
            c.Outline(26, kSkillY[i] - 4, 220, 76, kDim);
        }
        c.FillRect(256, kStatY[i] - 4, 220, 76, kSlot);
        c.Outline(256, kStatY[i] - 4, 220, 76, kDim);
        // the stat button has no normal frame: the background shows it; the
        // button raises the stat named whole beside it
        c.Paste(RaiseButton(Rgb(80, 96, 140), kGold), 262, kStatY[i]);
        c.OutlinedText(320, kStatY[i] + 12, kStatLabels[i], kInk, 2);
    }
    c.OutlinedText(300, 496, "FREE POINTS", kGold, 2);
    c.FillRect(410, 512, 70, 26, Rgb(14, 18, 30));
    // the right half, under the inventory panel, which writes the fighter's
    // equipment, level, stats and money into its cells
    c.FillRect(501, 0, 299, 600, Rgb(40, 40, 60));
    c.Paste(EquipmentPanel(kSkillWindowEquipmentLayout), kSkillWindowEquipmentLayout.ox,
            kSkillWindowEquipmentLayout.oy);
    return c.Image();
}

SpriteImage StatButton(bool pressed) {
    return pressed ? RaiseButton(Rgb(40, 50, 90), kDim) : RaiseButton(Rgb(130, 150, 210), Rgb(255, 255, 255));
}

SpriteImage Digit(int d) {
    Canvas c(12, 16);
    c.OutlinedText(1, 1, std::to_string(d), Rgb(255, 230, 120), 2);
    return c.Image();
}

SpriteImage Portrait(const std::string& name) {
    Canvas c(120, 40, Rgb(60, 40, 80));
    c.Outline(0, 0, 120, 40, kGold, 2);
    c.OutlinedText(8, 14, name, kInk, 2);
    return c.Image();
}

// The part of the sheet name between "MySkill_" and ".spr".
std::string FighterOf(const std::string& sheet) { return sheet.substr(8, sheet.size() - 12); }

// The skill's number on its button; the window writes the skill's name beside
// it and the portrait names the fighter.
std::vector<SpriteImage> FighterSheet() {
    std::vector<SpriteImage> frames;
    const uint16_t fills[3] = {Rgb(90, 70, 140), Rgb(150, 120, 220), Rgb(50, 40, 90)};
    for (int skill = 0; skill < 5; ++skill)
        for (int look = 0; look < 3; ++look) {
            Canvas c(40, 40, fills[look]);
            c.Outline(0, 0, 40, 40, look == 1 ? Rgb(255, 255, 255) : kGold, 2);
            c.OutlinedText(9, 13, "S" + std::to_string(skill + 1), kInk, 2);
            PlaceFrame(frames, skill * 3 + look, c.Image());
        }
    return frames;
}

bool WriteSkillSheets(const SampleContext&) {
    std::vector<SpriteImage> window;
    PlaceFrame(window, 0, Background(false));
    PlaceFrame(window, 1, Background(true));
    for (int stat = 0; stat < 5; ++stat) {
        PlaceFrame(window, 2 + stat * 2, StatButton(false));
        PlaceFrame(window, 3 + stat * 2, StatButton(true));
    }
    std::vector<SpriteImage> digits;
    for (int d = 0; d < 10; ++d) PlaceFrame(digits, d, Digit(d));
    std::vector<ArkMember> members = {
        {"MySkillWindow.spr", BuildSpriteFile("MySkillWindow.spr", window)},
    };
    std::vector<std::string> written;
    // portraits: frames 10..21 for types 0..11, 22 for type 24
    for (int type = 0; type < 12; ++type)
        PlaceFrame(digits, 10 + type, Portrait(FighterOf(FighterSkillSheetName(type))));
    PlaceFrame(digits, 22, Portrait(FighterOf(FighterSkillSheetName(24))));
    members.push_back({"MySkill.spr", BuildSpriteFile("MySkill.spr", digits)});
    for (int type = 0; type < 26; ++type) {
        const std::string sheet = FighterSkillSheetName(type);
        if (sheet.empty() || std::find(written.begin(), written.end(), sheet) != written.end()) continue;
        written.push_back(sheet);
        members.push_back({sheet, BuildSpriteFile(sheet, FighterSheet())});
    }
    return MergeIntoArchive("Data/Sprite0004.ark", std::move(members));
}

// after the interface step, which first writes the archive
SampleStep step("skill window", 77, &WriteSkillSheets);

}  // namespace
