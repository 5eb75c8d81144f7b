/*
 * Lets the user paint a guild mark and pick its colours, and runs the yes/no dialogs for creating
 * a guild, leaving it and clearing the join requests. The drawing functions also take mouse input:
 * they write pixels, picker positions and the three colours into g_GuildMarkEditor, from which the
 * create dialog builds its request. Each dialog waits for a yes, sends its request through the
 * guild request functions and closes itself. RegisterGuildMenus has to run before the menus can be
 * opened by their ids.
 */
#include "app/social/GuildMarkEditor.h"

#include <string>

#include "app/social/GuildWindow.h"
#include "app/kit/YesNoMenus.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "media/Draw16.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/WordFilter.h"
#include "world/GuildRequests.h"
#include "world/GuildState.h"
#include "world/WorldRows.h"

namespace {

constexpr int kRefusalFrames = 50;
constexpr int kDialogWaitFrames = 50000;
constexpr int kCrossReach = 5;

struct Palette {
    int left, size;
};
// Paint, name and outline colour.
constexpr Palette kPalettes[3] = {{61, 12}, {229, 12}, {363, 14}};

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

void Box(const std::string& text, int frames) {
    ShowMessageBox(text);
    // Written after the box is shown, so this count stands whatever ShowMessageBox left there.
    g_MessageBox.MessageBoxCountdown = frames;
}

void Line(int y, const char* key, const char* utf8) { DrawTextCenteredF(400, y, "%s", Text(key, utf8)); }

// Returns a reference so that DrawColourPickers can store the colour it reads. Any index other
// than 0 or 1 gives the outline colour.
uint16_t& PickedColour(int picker) {
    GuildMarkEditor& e = g_GuildMarkEditor;
    return picker == 0 ? e.paintColour : picker == 1 ? e.nameColour : e.outlineColour;
}

// The creation rules in their order; true when one refused (the dialog then closes).
bool RefuseCreation(const std::string& name) {
    const WordFilter* names = GameData::Instance()->GetNameFilter();
    // Without a loaded filter the name check is skipped and the other rules still apply.
    if (names && !names->IsAllowed(name)) {
        ShowMessageBox(Text("_TEXT_MSGBOX_CAN_NOT_CREATE_NAME__", "사용할 수 없는 이름입니다"));
        return true;
    }
    const User* me = LocalUser();
    // With no local user the creation is refused without a message, and the dialog still closes.
    if (!me) return true;
    if (me->level < kGuildMinLevel) {
        Box(FormatText("%1% %2%", std::string(Text("_TEXT_MSGBOX_CAN_MAKE_OVER__", "길드는 다음 레벨부터 만들 수 있습니다")),
                       kGuildMinLevel),
            kRefusalFrames);
        return true;
    }
    // Only compares: 999999 is refused and 1000000 passes, but nothing is deducted here.
    if (me->money < kGuildPrice) {
        Box(FormatText(Text("_TEXT_NEED_A_TUBO_FOR_MAKEGUILD__", "길드를 만들려면 %1%투보가 필요합니다"), kGuildPrice),
            kRefusalFrames);
        return true;
    }
    if (me->guildId >= 1) {
        Box(Text("_TEXT_MSGBOX_JOINED_GUILD_ALREADY__", "이미 길드에 가입되어 있습니다"), kRefusalFrames);
        return true;
    }
    return false;
}

}  // namespace

void DrawMarkEditor(int x, int y, int edit) {
    GuildMarkEditor& e = g_GuildMarkEditor;
    if (edit == 0) {
        for (int r = 0; r < kMarkSide; ++r)
            for (int c = 0; c < kMarkSide; ++c) {
                const uint16_t pixel = e.pixels[r * kMarkSide + c];
                if (pixel != kMarkTransparent) PutPixel(x + c, y + r, pixel);
            }
        return;
    }
    const int mx = MouseX(), my = MouseY();
    for (int r = 0; r < kMarkSide; ++r)
        for (int c = 0; c < kMarkSide; ++c) {
            const int left = x + kMarkEditorCell * c, top = y + kMarkEditorCell * r;
            // A reference into the stored mark, so painting changes it at once and the cell below
            // is already drawn in its new colour.
            uint16_t& pixel = e.pixels[r * kMarkSide + c];
            // Right and bottom edges are exclusive, so neighbouring cells never both match. With x
            // at 75, column 0 covers 75 to 80 and column 1 starts at 81.
            const bool over = mx >= left && mx < left + kMarkEditorCell && my >= top && my < top + kMarkEditorCell;
            // The left button wins when both are held.
            if (over && MouseDown()) pixel = e.paintColour;
            else if (over && RightMouseDown()) pixel = MakeColor16(0, 255, 255);
            if (pixel != kMarkTransparent)
                FillBox(left, top, left + kMarkEditorCell, top + kMarkEditorCell, pixel);
            if (over)
                DrawBox(left, top, left + kMarkEditorCell, top + kMarkEditorCell, MakeColor16(255, 255, 255));
        }
}

bool PaletteCellAt(int picker, int x, int y) {
    if (picker < 0 || picker >= kColourPickers) return false;
    const Palette& p = kPalettes[picker];
    for (int c = 0; c < kPaletteColumns; ++c)
        for (int r = 0; r < kPaletteRows; ++r) {
            const int left = p.left + kPaletteStep * c, top = kPaletteTop + kPaletteStep * r;
            // The gaps between cells match nothing. In the paint palette column 0 covers x 61 to
            // 72 and column 1 starts at 79, so x 75 hits no cell.
            if (x >= left && x < left + p.size && y >= top && y < top + p.size) return true;
        }
    return false;
}

void DrawColourPickers() {
    GuildMarkEditor& e = g_GuildMarkEditor;
    const uint16_t white = MakeColor16(255, 255, 255);
    for (int i = 0; i < kColourPickers; ++i) {
        const int px = e.pickerX[i], py = e.pickerY[i];
        // The arms start one pixel away from the centre, so the ReadPixel below finds the
        // palette's colour and not the white cross. The page background must therefore be drawn
        // before the pickers.
        for (int d = 1; d <= kCrossReach; ++d) {
            PutPixel(px + d, py, white);
            PutPixel(px - d, py, white);
            PutPixel(px, py + d, white);
            PutPixel(px, py - d, white);
        }
        PickedColour(i) = ReadPixel(px, py);
    }
    if (!MouseDown()) return;
    const int mx = MouseX(), my = MouseY();
    for (int i = 0; i < kColourPickers; ++i)
        if (PaletteCellAt(i, mx, my)) {
            // Moved after the colours were read, so the new colour is picked up on the next draw.
            // The three palettes do not overlap, so one press moves at most one picker.
            e.pickerX[i] = mx;
            e.pickerY[i] = my;
        }
}

// ---- 42: create the guild

void UpdateGuildCreateDialog(int slot) {
    if (!AnsweredYes(slot)) return;
    // Copied into a string because the input is cleared further down.
    const std::string name = TypedText();
    if (name.empty()) {
        ShowMessageBox(Text("_TEXT_MSGBOX_FILL_GUILD_NAME__", "길드 이름을 입력하세요"));
        // An empty name leaves the dialog open; every other outcome closes it.
        return;
    }
    if (!RefuseCreation(name)) {
        const GuildMarkEditor& e = g_GuildMarkEditor;
        AwaitGuildReply(SendGuildCreate(name, e.pixels, e.nameColour, e.outlineColour), kDialogWaitFrames);
    }
    // Reached after a refusal as well as after a request, so in both cases the typed name is
    // dropped.
    ClearTextInput();
    CloseTopMenu();
}

void DrawGuildCreateDialog(int slot) {
    DrawYesNoPanel();
    Line(260, "_TEXT_IF_ONCE_SET_GUILD_MARK_GUILD_COLOR__", "길드마크와 길드색은 한번 정하면");
    Line(275, "_TEXT_CANT_CHANGE_TRY_YES_OR_NO__", "바꿀 수 없습니다. 만드시겠습니까?");
    Line(290, "_TEXT_CONSUM_10MAN_TUBO__", "100만투보가 소진됩니다.");
    if (MenuOnTop(slot)) DrawYesNoButtons();
}

// ---- 43: leave the guild

void UpdateGuildLeaveDialog(int slot) {
    if (!AnsweredYes(slot)) return;
    AwaitGuildReply(SendGuildLeave(), kDialogWaitFrames);
    ClearTextInput();
    CloseTopMenu();
}

void DrawGuildLeaveDialog(int slot) {
    DrawYesNoPanel();
    Line(260, "_TEXT_CANT_GUILD_BENEFIT_IF_LEAVE__", "탈퇴하면 길드 혜택을 받을 수 없습니다.");
    Line(275, "_TEXT_LEAVE_YES_OR_NO__", "탈퇴하시겠습니까?");
    if (MenuOnTop(slot)) DrawYesNoButtons();
}

// ---- 49: delete every join request

void UpdateJoinListClearDialog(int slot) {
    if (!AnsweredYes(slot)) return;
    ClearTextInput();
    CloseTopMenu();
    // With an empty first row the dialog just closes and nothing is sent.
    if (g_GuildWindow.rows[0].Empty()) return;
    // The rows are emptied here without waiting for an answer to the request.
    g_GuildWindow.EmptyRows();
    SendGuildApplicantListClear();
    ShowMessageBox(Text("_TEXT_MSGBOX_DELETE_ALL_JOIN_ACCEPT_LIST__", "가입 신청 목록을 모두 지웠습니다"));
}

void DrawJoinListClearDialog(int slot) {
    DrawYesNoPanel();
    Line(275, "_TEXT_DELETE_YES_OR_NO_JOIN_ACCEPT_LIST__", "가입 신청 목록을 모두 지우시겠습니까?");
    if (MenuOnTop(slot)) DrawYesNoButtons();
}

void RegisterGuildMenus() {
    RegisterMenu(kMenuGuildCreate, &UpdateGuildCreateDialog, &DrawGuildCreateDialog);
    RegisterMenu(kMenuGuildLeave, &UpdateGuildLeaveDialog, &DrawGuildLeaveDialog);
    RegisterMenu(kMenuGuildJoinListClear, &UpdateJoinListClearDialog, &DrawJoinListClearDialog);
}
