// The room lobby's sheet "GameLobby.spr" (a loose file in Data): the screen
// with its panels (0), the grade tabs (1..15), the user-list tabs (16..24),
// the leave, page, list, create and quick-join buttons (25..48), the room
// cards (52, 53, quiz 101), the lock and item marks (68, 69), the mode
// pictures of the cards, and what the lobby's popup menus draw from the same
// sheet: the creation panels (70, quiz 109), the mode buttons (71..120) and
// the member panel (98). The search button's frames 39..41 go into
// "Button.spr". Every picture carries a readable label.
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "platform/Files.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::LabelledBox;
using paint::Rgb;
using paint::Shade;

const uint16_t kInk = Rgb(240, 240, 240);
const uint16_t kEdge = Rgb(250, 200, 60);
const uint16_t kPanel = Rgb(28, 36, 60);
const uint16_t kDeep = Rgb(16, 20, 36);
constexpr int kFrames = 122;

// A button face in one of its three looks (0 normal, 1 hover, 2 pressed or selected).
SpriteImage Face(int w, int h, uint16_t base, const std::string& label, int look, int scale = 1) {
    static const int kShade[3] = {70, 100, 45};
    Canvas c(w, h, Shade(base, kShade[look]));
    c.Outline(0, 0, w, h, look == 1 ? kEdge : kInk, look == 0 ? 1 : 2);
    const int tw = Canvas::TextWidth(label, scale);
    c.OutlinedText((w - tw) / 2, (h - Canvas::TextHeight(scale)) / 2, label, kInk, scale);
    return c.Image();
}

// A see-through frame with only an outline: hover marks that leave the label below visible.
SpriteImage Ring(int w, int h, uint16_t colour, int thickness = 2) {
    Canvas c(w, h);
    c.Outline(0, 0, w, h, colour, thickness);
    return c.Image();
}

void Label(Canvas& c, int x, int y, const std::string& text, uint16_t colour = kInk, int scale = 1) {
    c.OutlinedText(x, y, text, colour, scale);
}

SpriteImage Background() {
    Canvas c(800, 600, Rgb(22, 30, 52));
    // room cards
    c.FillRect(8, 46, 510, 300, kDeep);
    c.Outline(8, 46, 510, 300, kEdge, 2);
    // lower button bar
    c.FillRect(14, 348, 412, 84, kDeep);
    c.Outline(14, 348, 412, 84, Rgb(90, 100, 140), 1);
    // lobby chat
    c.FillRect(16, 437, 488, 110, kDeep);
    c.Outline(16, 437, 488, 110, Rgb(90, 100, 140), 1);
    Label(c, 20, 552, "LOBBY CHAT", Rgb(170, 180, 210));
    // user list with the search field and its arrows
    c.FillRect(528, 42, 264, 306, kDeep);
    c.Outline(528, 42, 264, 306, kEdge, 2);
    Label(c, 540, 56, "PLAYERS HERE", Rgb(170, 180, 210));
    c.FillRect(539, 323, 106, 21, Rgb(50, 56, 80));
    c.Outline(539, 323, 106, 21, kInk, 1);
    Label(c, 542, 310, "FIND A PLAYER", Rgb(170, 180, 210));
    // the player information panel and its two choices
    c.FillRect(532, 434, 258, 160, kDeep);
    c.Outline(532, 434, 258, 160, kEdge, 2);
    c.FillRect(538, 437, 123, 22, Rgb(50, 70, 120));
    c.Outline(538, 437, 123, 22, kInk, 1);
    Label(c, 562, 445, "MY INFO");
    c.FillRect(663, 437, 120, 22, Rgb(50, 70, 120));
    c.Outline(663, 437, 120, 22, kInk, 1);
    Label(c, 683, 445, "SELECTED");
    Label(c, 20, 584, "ROOM LOBBY", kEdge, 2);
    return c.Image();
}

// A room card: number box, title line, mode picture place, player count.
SpriteImage Card(bool quiz) {
    const uint16_t base = quiz ? Rgb(70, 40, 90) : Rgb(34, 56, 96);
    Canvas c(248, 71, base);
    c.Outline(0, 0, 248, 71, quiz ? Rgb(220, 150, 250) : Rgb(130, 160, 220), 2);
    c.FillRect(4, 8, 48, 22, Shade(base, 60));
    c.FillRect(190, 8, 52, 22, Shade(base, 60));
    c.Line(4, 34, 244, 34, Shade(base, 140), 1);
    if (quiz) Label(c, 190, 58, "QUIZ", Rgb(220, 150, 250));
    return c.Image();
}

struct Named {
    int frame;
    const char* label;
};

// The mode pictures of the cards, by the frames the list picks.
const Named kModePictures[] = {
    {54, "KO MATCH"},   {55, "KO 4 MIN"},   {56, "TEAM BRAWL"}, {57, "1:1 TEAM"},   {58, "SOCCER"},
    {59, "VOLLEYBALL"}, {60, "GATEKEEPER"}, {61, "GUILD WAR"},  {62, "1 VS MANY"},  {63, "FREE BRAWL"},
    {64, "BOSS KO"},    {65, "JEWEL"},      {66, "RACE"},       {67, "SPECIAL"},    {108, "QUIZ"},
    {112, "2 CHARS"}, {115, "BATTLE QUIZ"}, {118, "SURVIVAL QUIZ"}, {121, "AI PRACTICE"},
};

// The creation menu's mode buttons: the hover frame, then the selected one.
const Named kModeButtons[] = {
    {71, "1:1 TEAM"},   {73, "TEAM BRAWL"}, {75, "1 VS MANY"}, {77, "FREE BRAWL"}, {79, "GUILD"},
    {81, "KO 4 MIN"},   {83, "BOSS KO"},    {85, "JEWEL"},     {110, "2 CHARS"}, {89, "SOCCER"},
    {91, "VOLLEYBALL"}, {93, "RACE"},       {95, "GATEKEEPER"}, {119, "AI PRACTICE"},
};
const Named kQuizButtons[] = {{99, "QUIZ"}, {113, "BATTLE QUIZ"}, {116, "SURVIVAL QUIZ"}};

SpriteImage CreationPanel(bool quiz) {
    Canvas c(504, 420, kPanel);
    c.Outline(0, 0, 504, 420, kEdge, 3);
    Label(c, 150, 14, quiz ? "CREATE A QUIZ ROOM" : "CREATE A ROOM", kEdge, 2);
    // title and password fields (menu positions less the panel's 148, 93)
    Label(c, 138, 80, "TITLE");
    c.FillRect(138, 94, 168, 21, Rgb(50, 56, 80));
    c.Outline(138, 94, 168, 21, kInk, 1);
    Label(c, 389, 80, "PASSWORD");
    c.FillRect(389, 94, 62, 21, Rgb(50, 56, 80));
    c.Outline(389, 94, 62, 21, kInk, 1);
    if (!quiz) {
        c.Outline(137, 125, 20, 20, kInk, 1);
        Label(c, 162, 132, "ANY LEVEL");
        c.Outline(389, 125, 20, 20, kInk, 1);
        Label(c, 414, 132, "OPTION");
    }
    Label(c, 59, 165, quiz ? "PICK A QUIZ:" : "PICK A MODE:");
    // the buttons' resting look: the menu draws only their hover and selected frames
    auto cell = [&](int x, int y, int w, int h, const std::string& label, int scale) {
        c.FillRect(x, y, w, h, Rgb(40, 52, 86));
        c.Outline(x, y, w, h, Rgb(90, 100, 140), 1);
        c.OutlinedText(x + (w - Canvas::TextWidth(label, scale)) / 2, y + (h - Canvas::TextHeight(scale)) / 2, label,
                       Rgb(190, 200, 225), scale);
    };
    if (quiz) {
        for (int b = 0; b < 3; ++b) cell(59 + 200 * (b % 2), 183 + 80 * (b / 2), 194, 74, kQuizButtons[b].label, 2);
    } else {
        for (int n = 0; n < 14; ++n) cell(59 + 100 * (n % 4), 183 + 40 * (n / 4), 94, 34, kModeButtons[n].label, 1);
    }
    return c.Image();
}

SpriteImage MemberPanel() {
    Canvas c(306, 260, kPanel);
    c.Outline(0, 0, 306, 260, kEdge, 3);
    Label(c, 70, 12, "ROOM MEMBERS", kEdge, 2);
    c.Line(153, 36, 153, 212, Rgb(90, 100, 140), 1);
    return c.Image();
}

std::vector<SpriteImage> LobbySheet() {
    std::vector<SpriteImage> f;
    for (int i = 0; i < kFrames; ++i) f.push_back(paint::NumberedFrame(24, 24, i, Rgb(90, 90, 90)));
    f[0] = Background();
    // grade tabs: normal, hover, selected
    const char* grades[5] = {"BEGINNER", "MIDDLE", "EXPERT", "SUPREME", "ALL ROOMS"};
    for (int t = 0; t < 5; ++t) {
        f[1 + 3 * t] = Face(91, 30, Rgb(60, 80, 130), grades[t], 0);
        f[2 + 3 * t] = Ring(76, 33, kEdge);
        f[3 + 3 * t] = Face(91, 30, Rgb(200, 140, 40), grades[t], 2);
    }
    // user-list tabs: normal, hover, current
    const char* users[3] = {"USERS", "FRIENDS", "GUILD"};
    for (int t = 0; t < 3; ++t) {
        f[16 + 3 * t] = Face(85, 30, Rgb(60, 80, 130), users[t], 0);
        f[17 + 3 * t] = Ring(85, 30, kEdge);
        f[18 + 3 * t] = Face(85, 30, Rgb(200, 140, 40), users[t], 2);
    }
    for (int k = 0; k < 3; ++k) f[25 + k] = Face(k == 2 ? 163 : 169, k == 2 ? 60 : 64, Rgb(150, 50, 50), "LEAVE", k, 2);
    for (int k = 0; k < 3; ++k) {
        f[28 + k] = Face(66, 40, Rgb(60, 110, 90), "< PREV", k);
        f[31 + k] = Face(62, 40, Rgb(60, 110, 90), "NEXT >", k);
        f[40 + k] = Face(76, 77, Rgb(70, 90, 150), "OPEN ONLY", k);
        f[43 + k] = Face(76, 77, Rgb(60, 130, 70), "CREATE", k);
        f[46 + k] = Face(80, 77, Rgb(160, 110, 40), "QUICK JOIN", k);
    }
    f[52] = Card(false);
    f[53] = Ring(248, 71, kEdge, 3);
    f[101] = Card(true);
    f[68] = LabelledBox(26, 20, Rgb(150, 110, 30), "LOCK");
    f[69] = LabelledBox(30, 12, Rgb(40, 140, 60), "ITEM");
    for (const Named& m : kModePictures) f[m.frame] = LabelledBox(110, 22, Rgb(50, 70, 110), m.label);
    f[70] = CreationPanel(false);
    f[109] = CreationPanel(true);
    for (const Named& m : kModeButtons) {
        f[m.frame] = Face(94, 34, Rgb(60, 80, 130), m.label, 1);
        f[m.frame + 1] = Face(94, 34, Rgb(200, 140, 40), m.label, 2);
    }
    for (const Named& m : kQuizButtons) {
        f[m.frame] = Face(194, 74, Rgb(110, 60, 140), m.label, 1, 2);
        f[m.frame + 1] = Face(194, 74, Rgb(200, 140, 40), m.label, 2, 2);
    }
    f[98] = MemberPanel();
    return f;
}

bool WriteLobby(const SampleContext&) {
    const std::vector<uint8_t> lobby = BuildSpriteFile("GameLobby.spr", LobbySheet());
    if (!WriteGameFile("Data/GameLobby.spr", lobby)) return false;
    // the name search button: find, hovered, pressed
    return MergeIntoArchive("Data/Sprite0006.ark", {}, MergeOrder::AddedLast, [](ArkMember& m) {
        if (m.name != "Button.spr") return;
        std::vector<SpriteImage> frames = FramesOf(m.name, m.data);
        if (frames.empty()) return;
        for (int k = 0; k < 3; ++k) PlaceFrame(frames, 39 + k, Face(44, 22, Rgb(60, 110, 150), "FIND", k));
        m.data = BuildSpriteFile(m.name, frames);
    });
}

SampleStep step("room lobby sheet", 73, &WriteLobby);

}  // namespace
