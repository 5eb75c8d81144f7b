// The tutorial course's pictures: "Tutorial.spr" (in "Data/Sprite0011.ark":
// key pictures 0..7, the success picture 12, the robot hint 13 and 14,
// targets 15 and 23, belts 17..19,
// the plus 20, arrows 21 and 22, the leave button 24 and 25, the Enter icon
// 26..28, the message panel 29, the messages 30..68 in Korean, then the guide,
// the marker, the lesson banners and the start sign) and "Tutorial.ani" (in
// "Data/Ani0001.ark", 40 slots: 2 the trap, 3 the marker, 4 the start sign,
// 5..10 the lesson banners, 11 the guide walking). The course grid itself is
// the "maps" step's.
#include <memory>
#include <string>
#include <vector>

#include "FaceLetters.h"
#include "SampleMaker.h"
#include "writers/ArkWriter.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

// The slot count handed to BuildAniFile for "Tutorial.ani". The trap's length is derived from it,
// 40 - 4 = 36 slots, so changing it also lengthens or shortens the trap's sprung part.
constexpr int kSlots = 40;
// First frame of each group after the messages, laid end to end: 30 + 39 messages = 69, then 4
// guide poses, 2 markers, 6 banners and 2 signs reach 83. Adding a picture to one group means
// moving each later start and kFrameCount, since Sheet and Animations both index by these.
constexpr int kGuideFrame = 69, kMarkerFrame = 73, kBannerFrame = 75, kSignFrame = 81, kFrameCount = 83;
const uint16_t kInk = Rgb(255, 255, 255), kEdge = Rgb(20, 20, 40), kKeyFace = Rgb(230, 230, 220);


// Centres by the measured text width and an assumed line height of 28 (large) or 16 (small): small
// text in a 24-high box starts at y 4. Text wider than w gets a negative x and starts left of the
// canvas. A kClear border skips the outline.
SpriteImage Centred(const FaceLetters& l, int w, int h, uint16_t fill, uint16_t border, const std::string& text,
                    uint16_t ink, bool large, uint16_t edge = paint::kClear) {
    Canvas c(w, h, fill);
    if (border != paint::kClear) c.Outline(0, 0, w, h, border, 2);
    const int tw = l.Width(text, large), th = large ? 28 : 16;
    l.Draw(c, (w - tw) / 2, (h - th) / 2, text, ink, large, edge);
    return c.Image();
}

// The darker 56x44 block goes down first, so the 52x40 face leaves a 4-pixel strip of it at the
// right and bottom as the key's side. The key is centred on the face (x 28), the label on the
// whole canvas (x 30).
SpriteImage KeyCap(const FaceLetters& l, const std::string& key, const std::string& label) {
    Canvas c(60, 60);
    c.FillRect(2, 2, 56, 44, paint::Shade(kKeyFace, 70));
    c.FillRect(2, 2, 52, 40, kKeyFace);
    c.Outline(2, 2, 52, 40, kEdge, 2);
    l.Draw(c, 28 - l.Width(key, true) / 2, 8, key, kEdge, true);
    if (!label.empty()) l.Draw(c, 30 - l.Width(label, false) / 2, 44, label, kInk, false, kEdge);
    return c.Image();
}

// The post is painted before the board, which hides its top. Sizes follow w and h: for 52x87 the
// board is centred at y 29 with radii 24 and 27, and the post runs from there to the bottom edge.
SpriteImage Target(int w, int h, uint16_t wood) {
    Canvas c(w, h);
    c.FillRect(w / 2 - 4, h / 3, 8, h - h / 3, paint::Shade(wood, 70));
    c.FillEllipse(w / 2, h / 3, w / 2 - 2, h / 3 - 2, wood);
    c.FillEllipse(w / 2, h / 3, w / 3, h / 5, Rgb(230, 60, 50));
    c.FillEllipse(w / 2, h / 3, w / 6, h / 10, kInk);
    return c.Image();
}

// The chevrons stand 24 pixels apart and each phase shifts them by 8, so a phase 3 would match
// phase 0 and the three frames loop without a jump. Starting at -24 keeps the left edge covered:
// in phase 2 the first one spans x -8 to 4.
SpriteImage Belt(int phase) {
    Canvas c(356, 31, Rgb(70, 70, 80));
    c.Outline(0, 0, 356, 31, kEdge, 2);
    // chevrons pointing left: the belt carries to the left
    for (int x = -24 + phase * 8; x < 356; x += 24) {
        c.Line(x + 12, 6, x, 15, Rgb(240, 200, 60), 3);
        c.Line(x, 15, x + 12, 24, Rgb(240, 200, 60), 3);
    }
    return c.Image();
}

// Entry m becomes frame 30 + m, so the order is part of the sheet's numbering. The last three
// entries fill frames 66..68; dropping entries without changing the size would leave null pointers
// for Sheet to draw.
const char* const kMessages[39] = {
    "튜토리얼에 오신 것을 환영합니다! 기본 조작을 하나씩 배워 봅시다.",
    "메시지를 읽은 뒤 Enter 키를 누르면 다음으로 넘어갑니다.",
    "먼저 걷기입니다. 오른쪽 화살표 키로 표시된 곳까지 걸어가세요.",
    "잘했습니다! 이번에는 왼쪽 화살표 키로 왼쪽 표시까지 걸어가세요.",
    "좋습니다. 걷기를 익혔습니다.",
    "안내원을 따라 오른쪽으로 이동하세요.",
    "공격을 배워 봅시다. 앞에 있는 표적이 보이나요?",
    "Z 키(펀치)로 표적을 부수세요.",
    "훌륭합니다! 다음 표적으로 가세요.",
    "이번에는 X 키(킥)로 표적을 부수세요.",
    "다음은 방어입니다. 오른쪽에서 기공탄이 날아옵니다.",
    "C 키를 누르고 있으면 방어합니다. 기공탄을 막아 보세요.",
    "방어 성공! 안내원을 따라가세요.",
    "점프를 배워 봅시다. 위쪽 화살표 키로 발판 위로 뛰어오르세요.",
    "좋습니다! 점프를 익혔습니다.",
    "이번에는 더 높은 발판입니다.",
    "점프 중에 위쪽 화살표 키를 한 번 더 누르면 2단 점프를 합니다.",
    "2단 점프 성공! 안내원을 따라가세요.",
    "달리기를 배워 봅시다. 앞의 컨베이어가 뒤로 밀어냅니다.",
    "오른쪽 화살표 키를 빠르게 두 번 누르면 달립니다. 컨베이어를 건너세요.",
    "달리기 성공! 안내원을 따라가세요.",
    "달리면서 Z 키를 누르면 달리기 공격입니다. 표적을 부수세요.",
    "달리기 공격 성공! 안내원을 따라가세요.",
    "대시를 배워 봅시다. 앞에 함정이 있습니다.",
    "달리면서 C 키를 누르면 대시로 함정을 지나갑니다.",
    "대시 성공! 안내원을 따라가세요.",
    "아래 화살표 키로 앉은 뒤 C 키를 누르면 발판 아래로 내려갑니다.",
    "연습 로봇에게 Z와 X를 동시에 눌러 기술 1을 맞히세요.",
    "좋습니다! 이어서 다른 기술들도 차례로 맞혀 보세요.",
    "마지막 기술입니다. V 키로 기술 5를 맞히세요. 기는 계속 채워집니다.",
    "모든 기술을 익혔습니다!",
    "마지막으로 당신과 똑같은 격투가와 겨루어 봅시다.",
    "축하합니다! 튜토리얼을 모두 마쳤습니다.",
    "이제 아케이드 모드에서 실력을 뽐내 보세요.",
    "언제든 다시 연습할 수 있습니다.",
    "화이팅!",
    "튜토리얼",
    "튜토리얼",
    "튜토리얼",
};

std::vector<SpriteImage> Sheet() {
    const FaceLetters l;
    // Each frame starts as a blank 8x8 picture, so the numbers not assigned below (8..11 and 16)
    // still exist and the later ones keep their places.
    std::vector<SpriteImage> f(kFrameCount, Canvas(8, 8).Image());
    const char* keys[8][2] = {{"←", "왼쪽"}, {"→", "오른쪽"}, {"↑", "점프"}, {"↓", "앉기"},
                              {"Z", "펀치"}, {"X", "킥"},     {"C", "가드"}, {"V", "기술"}};
    for (int k = 0; k < 8; ++k) f[k] = KeyCap(l, keys[k][0], keys[k][1]);
    f[12] = Centred(l, 190, 60, paint::kClear, paint::kClear, "성공!", Rgb(255, 230, 60), true, kEdge);
    {
        // the robot hint over the final bout: a panel drawn see-through, then its words
        Canvas panel(330, 96, Rgb(20, 24, 50));
        panel.Outline(0, 0, 330, 96, Rgb(230, 200, 90), 2);
        f[13] = panel.Image();
        Canvas words(290, 52);
        l.Draw(words, 0, 0, "로봇을 쓰러뜨리세요!", Rgb(255, 230, 60), false, kEdge);
        l.Draw(words, 0, 26, "배운 기술을 모두 써 보세요", kInk, false, kEdge);
        f[14] = words.Image();
    }
    f[15] = Target(52, 87, Rgb(170, 120, 70));
    for (int p = 0; p < 3; ++p) f[17 + p] = Belt(p);
    f[20] = Centred(l, 30, 30, paint::kClear, paint::kClear, "+", kInk, true, kEdge);
    f[21] = Centred(l, 80, 40, paint::kClear, paint::kClear, "→", Rgb(255, 230, 60), true, kEdge);
    f[22] = Centred(l, 80, 40, paint::kClear, paint::kClear, "→", Rgb(255, 150, 40), true, kEdge);
    f[23] = Target(75, 68, Rgb(120, 140, 170));
    f[24] = Centred(l, 71, 33, Rgb(120, 40, 40), kEdge, "나가기", kInk, false);
    f[25] = Centred(l, 71, 33, Rgb(170, 60, 60), kEdge, "나가기", kInk, false);
    // drawn at (708, 145): low enough to end above the server caption (y 170)
    for (int i = 0; i < 3; ++i)
        f[26 + i] = Centred(l, 70, 24, paint::Shade(Rgb(60, 90, 160), 80 + 25 * i), kInk, "Enter", kInk, false);
    {
        // The panel holds just the speaker's name; the words are separate clear frames, so one
        // panel serves all 39 messages.
        Canvas panel(738, 150, Rgb(25, 30, 60));
        panel.Outline(0, 0, 738, 150, Rgb(230, 200, 90), 3);
        l.Draw(panel, 14, 10, "안내원", Rgb(255, 230, 60), false);
        f[29] = panel.Image();
    }
    for (int m = 0; m < 39; ++m) {
        Canvas c(660, 90);
        l.Draw(c, 0, 8, kMessages[m], kInk, false, kEdge);
        f[30 + m] = c.Image();
    }
    // Must stay at four poses: Animations lists kGuideFrame to kGuideFrame + 3, and the marker
    // frames follow directly.
    for (int p = 0; p < 4; ++p) f[kGuideFrame + p] = paint::FigureFrame(60, 90, Rgb(240, 150, 40), p, "GUIDE");
    for (int p = 0; p < 2; ++p)
        f[kMarkerFrame + p] = Centred(l, 40, 40, paint::kClear, paint::kClear, "▼", p ? Rgb(255, 120, 40) : Rgb(255, 230, 60),
                                      true, kEdge);
    const char* banners[6] = {"걷기 연습", "점프 연습", "2단 점프 연습", "달리기 연습", "대시 연습", "내려가기 연습"};
    for (int b = 0; b < 6; ++b)
        f[kBannerFrame + b] = Centred(l, 260, 34, Rgb(40, 60, 110), Rgb(230, 200, 90), banners[b], kInk, false);
    for (int p = 0; p < 2; ++p)
        f[kSignFrame + p] = Centred(l, 72, 60, p ? Rgb(90, 140, 60) : Rgb(70, 120, 50), kInk, "출발", kInk, false);
    return f;
}

// Builds a record with one slot per listed frame, all sharing one position and delay. lastFrame is
// an inclusive index, so four frames give 3. The same x fills both of the slot's x fields.
AniRecord Frames(std::vector<int> frames, int x, int y, int delay) {
    AniRecord r;
    r.lastFrame = static_cast<int>(frames.size()) - 1;
    for (int frame : frames) r.slots.push_back(AniSlot{frame, x, x, y, delay});
    return r;
}

std::vector<uint8_t> Animations() {
    // Twelve records, 0..11, each starting as a single slot of frame -2. Records 0 and 1 keep
    // that; the rest are replaced below, and a[11] needs the full twelve.
    std::vector<AniRecord> a(12, Frames({-2}, 0, 0, 4));
    // the trap of the jang sheet: set for frames 0..26, sprung from 27
    AniRecord trap;
    // Gives 36 slots: 0..26 show frame 0 with delay 0, 27..35 show frame 1 with delay 2. These
    // frame numbers belong to the jang sheet, not to "Tutorial.spr", where 0 and 1 are key
    // pictures.
    for (int i = 0; i < kSlots - 4; ++i) trap.slots.push_back(AniSlot{i < 27 ? 0 : 1, 20, 20, 40, i < 27 ? 0 : 2});
    trap.lastFrame = static_cast<int>(trap.slots.size()) - 1;
    a[2] = trap;
    a[3] = Frames({kMarkerFrame, kMarkerFrame + 1}, 20, 70, 8);
    // An odd number of slots makes the blinking sign end on the face it began with.
    a[4] = Frames({kSignFrame, kSignFrame + 1, kSignFrame, kSignFrame + 1, kSignFrame}, 0, 0, 8);
    // Banner b pairs record 5 + b with frame 75 + b, so the last, b = 5, is record 10 showing
    // frame 80.
    for (int b = 0; b < 6; ++b) a[5 + b] = Frames({kBannerFrame + b}, -270, -170, 8);
    // The position matches the 60x90 guide picture: 30 is half its width and 89 its bottom row.
    // Resizing the figure in Sheet means changing these too.
    a[11] = Frames({kGuideFrame, kGuideFrame + 1, kGuideFrame + 2, kGuideFrame + 3}, 30, 89, 5);
    return BuildAniFile("Tutorial.ani", kSlots, a);
}

// The sprite sheet is merged first, and a failure there skips the animations. If the second merge
// fails, the step returns false with the new sheet already merged.
bool WriteTutorial(const SampleContext&) {
    return MergeIntoArchive("Data/Sprite0011.ark", {{"Tutorial.spr", BuildSpriteFile("Tutorial.spr", Sheet())}}) &&
           MergeIntoArchive("Data/Ani0001.ark", {{"Tutorial.ani", Animations()}});
}

// after the interface sheets, whose placeholder sheet it replaces
SampleStep step("tutorial pictures", 65, &WriteTutorial);

}  // namespace
