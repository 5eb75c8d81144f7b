/*
 * Runs the full-screen guild window: a guild list, join requests, members, guild creation and the
 * user's own guild, each behind a tab. EnterGuildWindow picks the first section, sends its
 * request, loads the graphics and switches the game state; from then on UpdateGuildWindow and
 * DrawGuildWindow dispatch on the section number. All sections share g_GuildWindow and the single
 * typed text, which is why changing section often clears one or both. Actions usually empty the
 * local entries and send a request, and handlers and drawing skip empty entries.
 * InstallGuildWindow must run first, since it registers the screen, the dialogs and the card's
 * source.
 */
#include "app/social/GuildWindow.h"

#include <cstdlib>
#include <string>

#include "app/social/GuildInfoCard.h"
#include "app/social/GuildMarkEditor.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "items/ItemScreen.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "ui/InputField.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "ui/WordFilter.h"
#include "world/GuildMarks.h"
#include "world/GuildRequests.h"
#include "world/GuildState.h"
#include "world/WorldRows.h"

namespace {
// The two edit buttons of the own guild's section.
ImageButton g_GuildNoticeButton, g_GuildMessageButton;

constexpr const char* kSheetName = "Guild.spr";
constexpr const char* kSheetArchive = "Sprite0002.ark";
constexpr const char* kSheetFolder = ".\\Data\\";
constexpr int kShortBox = 20, kConfirmBox = 30;
constexpr int kChangeMessageFrames = 50;
// Keeps pageDepth at kGuildPageKeys - 1 or less, because UpdateRowPages raises it only while it is
// below this limit.
constexpr int kPageStackLimit = kGuildPageKeys - 1;
constexpr int kMarkScale = 2;
// Nine digits reach 999999999 at most, which still fits the int32_t cursor a search is stored in.
constexpr int kSearchDigits = 9, kNameChars = 12, kNoticeChars = 34;
constexpr int kMessageWidth = 260;
constexpr COLORREF kCyan = 0xFFFF00;

struct Rect {
    int left, top, right, bottom;
    bool Over() const { return IsMouseOver(left, top, right, bottom); }
    bool Clicked() const { return IsMouseClicked(left, top, right, bottom); }
    // A release over the rectangle, taken.
    bool Released() const {
        // The position is tested first, so a release elsewhere stays available to other controls.
        // Taking the release keeps rectangles tested later in the frame from acting on it too.
        if (!Over() || !MouseClicked()) return false;
        ConsumeMouseClick();
        return true;
    }
};

constexpr Rect kClose = {713, 557, 788, 593};
constexpr Rect kTabList = {18, 23, 111, 56}, kTabCreate = {116, 23, 209, 56}, kTabMembers = {214, 23, 307, 56},
               kTabRequests = {312, 23, 405, 56}, kTabMine = {410, 23, 503, 56};
constexpr Rect kSearch = {685, 507, 766, 533};
constexpr Rect kPrevPage = {205, 550, 247, 582}, kNextPage = {265, 550, 307, 582};
constexpr Rect kDeleteAll = {395, 561, 476, 587};
constexpr Rect kClearMark = {69, 561, 150, 587}, kCreate = {392, 561, 473, 587};
constexpr Rect kLeave = {392, 550, 473, 576};
constexpr Rect kNoticeArea = {128, 349, 397, 375}, kMessageArea = {128, 415, 397, 481};

Sprite& Sheet() { return g_SingleModeSprite; }

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

void Box(const char* key, const char* utf8, int frames = 0) {
    ShowMessageBox(Text(key, utf8));
    // With 0 frames the countdown stays as ShowMessageBox left it.
    if (frames > 0) g_MessageBox.MessageBoxCountdown = frames;
}

void NoGuildBox(int frames = 0) { Box("_TEXT_MSGBOX_NO_JOINED_GUILD__", "가입한 길드가 없습니다", frames); }
void AlreadyInGuildBox(int frames) {
    Box("_TEXT_MSGBOX_JOINED_GUILD_ALREADY2__", "이미 가입한 길드가 있습니다", frames);
}

User* Me() { return LocalUser(); }
int32_t OwnGuild() {
    const User* me = Me();
    // No local user counts as guild 0, so the tests for an id below 1 treat it like a user without
    // a guild.
    return me ? me->GetGuildId() : 0;
}
int OwnRank() {
    const User* me = Me();
    return me ? me->guildRank : 0;
}

GuildWindowState& W() { return g_GuildWindow; }

// The page clock's 1000 ms gate; an action that passes restarts it.
bool PageGate() {
    const uint32_t now = timeGetTime();
    // A refused click does not restart the wait: after a pass at 5000 ms, a click at 5900 is
    // refused and one at 6000 passes. Callers test Released() first, so only a real release
    // reaches the gate, and that release is used up even when the gate refuses it.
    if (now - W().pageClock < kGuildPageGapMs) return false;
    W().pageClock = now;
    return true;
}

int RowY(int i) { return kGuildRowY0 + kGuildRowStep * i; }

void RequestRowPage(uint32_t key) {
    // The page buttons serve two sections; anything but the join requests asks for members.
    if (W().section == kGuildSectionJoinRequests) SendGuildApplicantListRequest(key);
    else SendGuildMemberListRequest(key);
}

void ShowOwnGuild() {
    // Drops an edit left open on an earlier visit, so the section starts with both texts shown
    // plainly.
    W().editingNotice = W().editingMessage = 0;
    // UpdateMine ignores all input unless the selected guild is the user's own, so this must be
    // set on the way in.
    W().selectedGuild = OwnGuild();
    SendGuildInfoRequest(static_cast<uint32_t>(OwnGuild()));
    W().section = kGuildSectionMine;
}

void ShowGuildList() {
    W().section = kGuildSectionList;
    W().listCursor = 0;
    // -1 means no guild is selected; the card treats it like any id below 1 and shows only its
    // button.
    W().selectedGuild = -1;
    W().EmptyList();
    SendGuildListRequest(0);
}

// Sections 2 and 3 start from their first page.
void StartRows(int8_t section) {
    W().pageDepth = 0;
    W().nextKey = -1;
    W().EmptyRows();
    // The typed text is shared with the search field, the guild name and the text edits, so
    // leftovers from another section must not carry over.
    ClearTextInput();
    W().section = section;
}

// Returns true when the update ends for this frame.
bool UpdateTabs() {
    if (kTabMine.Clicked()) {
        if (OwnGuild() < 1) NoGuildBox();
        else ShowOwnGuild();
    }
    if (kTabList.Clicked()) ShowGuildList();
    if (kTabRequests.Clicked()) {
        const int rank = OwnRank();
        // Rank is tested before membership, so a guild member without the rank is told about the
        // rank, and only a user without a guild gets the other message.
        if (rank == kGuildRankMaster || rank == kGuildRankSubMaster) {
            StartRows(kGuildSectionJoinRequests);
            AwaitGuildReply(SendGuildApplicantListRequest(0), kGuildWaitFrames);
        } else if (OwnGuild() >= 1) {
            Box("_TEXT_MSGBOX_CAN_USE_ONLY_GUILDMASTER_OR_GUILDSUBMASTER__", "길드마스터나 부마스터만 사용할 수 있습니다",
                kConfirmBox);
        } else {
            NoGuildBox(kShortBox);
        }
    }
    if (kTabMembers.Clicked()) {
        if (OwnGuild() < 1) {
            NoGuildBox(kShortBox);
            // The one case that ends the frame's update. After any other tab click the update goes
            // on with the handler of the section now set.
            return true;
        }
        W().listCursor = 0;
        StartRows(kGuildSectionMembers);
        // the screen keeps running under the box
        if (SendGuildMemberListRequest(0)) {
            Box("_TEXT_MSGBOX_WAITING_SERVER_RESPONSE__", "서버의 응답을 기다리고 있습니다", kGuildWaitFrames);
            g_MessageBox.closable = false;
        }
    }
    if (kTabCreate.Clicked()) {
        if (OwnGuild() < 1) {
            ClearTextInput();
            W().section = kGuildSectionCreate;
        } else {
            AlreadyInGuildBox(kShortBox);
        }
    }
    return false;
}

bool AllDigits(const char* text) {
    // An empty text passes, and the search then reads it as 0. Signs and spaces are refused, so
    // the parsed number cannot be negative.
    for (const char* p = text; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

void UpdateGuildList() {
    for (int i = 0; i < kGuildListShown; ++i) {
        const GuildListSlot& slot = W().list[i];
        if (slot.Empty()) continue;
        const int x = GuildEntryX(i), y = GuildEntryY(i);
        // These offsets are repeated in DrawGuildListSection; change both together or the
        // clickable area and the picture drift apart.
        if (Rect{x + 51, y + 109, x + 133, y + 136}.Released()) {
            // Set before the card opens, because SelectedGuildCard reads the selection each time
            // the card is drawn. If the card is already open, only the selection changes.
            W().selectedGuild = slot.guildId;
            if (!IsMenuOpen(kMenuGuildInfo)) {
                SendGuildInfoRequest(static_cast<uint32_t>(slot.guildId));
                OpenMenu(kMenuGuildInfo);
            }
        }
        if (Rect{x + 136, y + 109, x + 218, y + 136}.Released()) {
            W().selectedGuild = slot.guildId;
            if (OwnGuild() >= 1) {
                AlreadyInGuildBox(kConfirmBox);
            } else if (slot.guildId == -1) {
                Box("_TEXT_MSGBOX_SELECT_GUILD__", "길드를 선택하세요", kConfirmBox);
            } else {
                SendGuildJoinRequest(static_cast<uint32_t>(slot.guildId));
                Box("_TEXT_MSGBOX_GUILD_JOIN_REQUEST__", "길드 가입을 신청했습니다", kConfirmBox);
            }
        }
    }
    if (kSearch.Released() && PageGate()) {
        if (!AllDigits(TypedText())) {
            Box("_TEXT_MSGBOX_INPUT_ONLY_NUMBER__", "숫자만 입력하세요");
        } else {
            // Emptied before the request goes out, so entries of the old page are neither drawn
            // nor clickable in the meantime.
            W().EmptyList();
            W().listCursor = static_cast<int32_t>(std::strtol(TypedText(), nullptr, 10));
            SendGuildListRequest(static_cast<uint32_t>(W().listCursor));
            ClearTextInput();
        }
    }
    if (kPrevPage.Released() && PageGate()) {
        W().listCursor -= kGuildListShown;
        // Stepping back stops at 1: a cursor of 4 less a page of 4 gives 0, which becomes 1.
        if (W().listCursor < 1) W().listCursor = 1;
        W().EmptyList();
        SendGuildListRequest(static_cast<uint32_t>(W().listCursor));
    }
    if (kNextPage.Released() && PageGate()) {
        W().listCursor += kGuildListShown;
        W().EmptyList();
        SendGuildListRequest(static_cast<uint32_t>(W().listCursor + 1));
    }
}

void UpdateRowPages() {
    GuildWindowState& w = W();
    if (kPrevPage.Released() && PageGate()) {
        if (w.section == kGuildSectionJoinRequests && w.listCursor < 0) w.listCursor = 0;
        w.EmptyRows();
        // At the first level the depth stays 0, so pageKeys[0] is requested again.
        if (--w.pageDepth < 0) w.pageDepth = 0;
        RequestRowPage(static_cast<uint32_t>(w.pageKeys[w.pageDepth]));
    }
    if (kNextPage.Released() && PageGate()) {
        // pageKeys works as a stack for the way back. With nextKey 50 at depth 0, this stores 50
        // in pageKeys[0] and raises the depth to 1; a later step back lowers it to 0 and asks for
        // key 50.
        if (w.nextKey != -1 && w.pageDepth < kPageStackLimit) w.pageKeys[w.pageDepth++] = w.nextKey;
        // Reset so that another click before a new key is set pushes nothing.
        w.nextKey = -1;
        w.EmptyRows();
        RequestRowPage(static_cast<uint32_t>(w.listCursor + 1));
    }
}

void UpdateJoinRequests() {
    for (int i = 0; i < kGuildRowSlots; ++i) {
        GuildRow& row = W().rows[i];
        if (row.Empty()) continue;
        const int y = RowY(i);
        if (Rect{309, y, 390, y + 26}.Released()) {
            SendGuildApplicantAccept(row.userId);
            // Blanked without waiting for an answer, so the row disappears and the same request
            // cannot be answered twice.
            row = GuildRow{};
        } else if (Rect{395, y, 476, y + 26}.Released()) {
            SendGuildApplicantReject(row.userId);
            Box("_TEXT_MSGBOX_REJECT__", "거절했습니다", kConfirmBox);
            row = GuildRow{};
        }
    }
    // Only opens the confirmation; UpdateJoinListClearDialog does the clearing after a yes.
    if (kDeleteAll.Released() && !W().rows[0].Empty()) OpenMenu(kMenuGuildJoinListClear);
    UpdateRowPages();
}

void UpdateMembers() {
    const int rank = OwnRank();
    for (int i = 0; i < kGuildRowSlots; ++i) {
        GuildRow& row = W().rows[i];
        if (row.Empty()) continue;
        const int y = RowY(i);
        // Rank is checked before Released(), so a click by someone without the right is not used
        // up.
        if (rank >= kGuildRankMaster && Rect{309, y, 390, y + 26}.Released()) {
            // Only plain members can be kicked; a sub-master has to be dismissed with the other
            // button first.
            if (row.rank != kGuildRankMember) {
                Box("_TEXT_MSGBOX_CAN_NOT_KICK_GUILD_MEMBER__", "강퇴할 수 없는 길드원입니다");
            } else {
                SendGuildMemberKick(row.userId);
                Box("_TEXT_MSGBOX_KICK_GUILD_MEMBER__", "길드원을 강퇴했습니다", kConfirmBox);
                row = GuildRow{};
            }
            // The release has been taken by now, so the appoint button of this row need not be
            // tested.
            continue;
        }
        if (rank == kGuildRankMaster && Rect{395, y, 476, y + 26}.Released()) {
            if (row.rank != kGuildRankSubMaster) {
                SendGuildSubmasterAppoint(row.userId);
                Box("_TEXT_MSGBOX_APPOINTMENT_GUILDSUBMASTER__", "부마스터로 임명했습니다", kConfirmBox);
                // Changed locally right away: the row turns cyan, its button shows the dismiss
                // frames, and the next click dismisses instead of appointing.
                row.rank = kGuildRankSubMaster;
            } else {
                SendGuildSubmasterDismiss(row.userId);
                Box("_TEXT_MSGBOX_DISMISS_GUILDSUBMASTER__", "부마스터에서 해임했습니다", kConfirmBox);
                row.rank = kGuildRankMember;
            }
        }
    }
    UpdateRowPages();
}

void UpdateCreate() {
    if (kClearMark.Clicked()) g_GuildMarkEditor.ClearPixels();
    if (kCreate.Clicked()) {
        // Membership is checked before the dialog opens and again in RefuseCreation when the user
        // confirms.
        if (OwnGuild() >= 1) AlreadyInGuildBox(kShortBox);
        else if (!IsMenuOpen(kMenuGuildCreate)) OpenMenu(kMenuGuildCreate);
    }
}

// Starts or ends the edit of one of the guild's texts.
void ToggleEdit(uint8_t& editing, std::string& text, std::string& saved, GuildTextKind kind) {
    if (!editing) {
        // Kept so that finishing with nothing typed brings the old text back. The shown text is
        // then emptied because the input field is drawn in the same place.
        saved = text;
        ClearTextInput();
        text.clear();
        editing = 1;
        return;
    }
    editing = 0;
    // Copied before the filter and the request use it. An empty entry sends nothing and restores
    // the saved text.
    const std::string typed = TypedText();
    if (typed.empty()) {
        text = saved;
        return;
    }
    const WordFilter* symbols = GetSymbolFilter();
    if (symbols && !symbols->IsAllowed(typed)) return;
    SendGuildMessageChange(kind, typed);
    // Shown at once, without waiting for an answer to the change request.
    text = typed;
    ShowSystemMessage(Text("_TEXT_MSGBOX_CHANGE_GUILD_MESSAGE__", "길드 메시지를 바꿨습니다"), kChangeMessageFrames);
}

void UpdateMine() {
    GuildWindowState& w = W();
    if (w.selectedGuild != OwnGuild()) return;
    if (kLeave.Clicked()) {
        if (OwnGuild() < 1) Box("_TEXT_MSGBOX_NO_JOINED_GUILD2__", "가입한 길드가 없습니다", kShortBox);
        else if (!IsMenuOpen(kMenuGuildLeave)) OpenMenu(kMenuGuildLeave);
    }
    // Only the guild master edits the texts, and not while a menu is open above the window.
    if (OwnRank() != kGuildRankMaster || MenuDepth() != 0) return;
    // Both edits use the same typed text, so neither can start while the other is open. A click on
    // the button or on the text itself starts the edit, and a second one ends it.
    if (!w.editingMessage &&
        (g_GuildNoticeButton.CheckClick(kMouseClick, Sheet()) || kNoticeArea.Clicked()))
        ToggleEdit(w.editingNotice, w.record.notice, w.savedNotice, kGuildTextNotice);
    if (!w.editingNotice &&
        (g_GuildMessageButton.CheckClick(kMouseClick, Sheet()) || kMessageArea.Clicked()))
        ToggleEdit(w.editingMessage, w.record.message, w.savedMessage, kGuildTextMessage);
}

// ---- drawing

void DrawFrameButton(const Rect& r, int frame, int hover, int pressed) {
    // The normal frame goes down first; the hover or pressed frame is then drawn over it when the
    // mouse calls for it.
    Sheet().Draw(r.left, r.top, frame, kFacingRight);
    DrawButtonHover(r.left, r.top, r.right, r.bottom, hover, pressed, Sheet());
}

void DrawPageButtons() {
    Sprite& sheet = PublicInterfaceSheet();
    // Both arrows use the same frames; facing left mirrors them for the previous page.
    sheet.Draw(kPrevPage.left, kPrevPage.top, 0, kFacingLeft);
    DrawButtonHoverMirrored(kPrevPage.left, kPrevPage.top, kPrevPage.right, kPrevPage.bottom, 1, 2, sheet);
    sheet.Draw(kNextPage.left, kNextPage.top, 0, kFacingRight);
    DrawButtonHover(kNextPage.left, kNextPage.top, kNextPage.right, kNextPage.bottom, 1, 2, sheet);
}

void DrawGuildName(int x, int y, int guildId, const std::string& name, bool centre) {
    GuildMarkList& marks = TheGuildMarkList();
    DrawTextColor16(x, y, marks.GetNameColor(guildId), marks.GetNameOutlineColor(guildId), centre, name);
}

void DrawGuildListSection() {
    for (int i = 0; i < kGuildListShown; ++i) {
        const GuildListSlot& slot = W().list[i];
        if (slot.Empty()) continue;
        const int x = GuildEntryX(i), y = GuildEntryY(i);
        DrawGuildName(x + 129, y + 43, slot.guildId, slot.name, true);
        DrawGuildMarkScaled(x + 21, y + 42, slot.guildId, kMarkScale);
        DrawTextCenteredF(x + 129, y + 62, "%d", slot.guildId);
        DrawTextCenteredF(x + 129, y + 24, "%s", slot.masterName);
        DrawTextCenteredF(x + 129, y + 81, "%d", slot.number);
        DrawFrameButton({x + 51, y + 109, x + 133, y + 136}, 20, 21, 22);
        DrawFrameButton({x + 136, y + 109, x + 218, y + 136}, 23, 24, 25);
    }
    DrawFrameButton(kSearch, 26, 27, 28);
    DrawPageButtons();
    DrawInputField(615, 514, kSearchDigits, kWhite);
}

void DrawJoinRequestSection() {
    for (int i = 0; i < kGuildRowSlots; ++i) {
        const GuildRow& row = W().rows[i];
        if (row.Empty()) continue;
        const int y = RowY(i);
        DrawTextF(35, y + 6, "Lv.%d", static_cast<int>(row.level));
        DrawTextCenteredF(195, y + 6, "%s", row.name);
        DrawFrameButton({309, y, 390, y + 26}, 29, 30, 31);
        DrawFrameButton({395, y, 476, y + 26}, 32, 33, 34);
    }
    DrawFrameButton(kDeleteAll, 44, 45, 46);
    DrawPageButtons();
}

void DrawMemberSection() {
    for (int i = 0; i < kGuildRowSlots; ++i) {
        const GuildRow& row = W().rows[i];
        if (row.Empty()) continue;
        const int y = RowY(i);
        const bool sub = row.rank == kGuildRankSubMaster;
        DrawTextF(80, y + 6, "Lv.%d", static_cast<int>(row.level));
        DrawTextCenteredColorF(195, y + 6, sub ? kCyan : kWhite, "%s", row.name);
        // The row buttons are drawn whatever the viewer's rank; UpdateMembers decides whose clicks
        // count.
        DrawFrameButton({309, y, 390, y + 26}, 35, 36, 37);
        if (sub) DrawFrameButton({395, y, 476, y + 26}, 41, 42, 43);
        else DrawFrameButton({395, y, 476, y + 26}, 38, 39, 40);
    }
    DrawPageButtons();
}

void DrawCreateSection() {
    DrawFrameButton(kClearMark, 47, 48, 49);
    // The editor comes before the small preview, so a cell painted in this frame already shows in
    // the preview.
    DrawMarkEditor(75, 119, 1);
    DrawMarkEditor(56, 119, 0);
    DrawInputField(293, 147, kNameChars, kWhite);
    const GuildMarkEditor& e = g_GuildMarkEditor;
    // Shows the typed name in the chosen colours. The pickers read their colours in the call
    // below, so a change shows here one draw later.
    DrawTextColor16(293, 171, e.nameColour, e.outlineColour, false, TypedText());
    DrawColourPickers();
    DrawFrameButton(kCreate, 50, 51, 52);
}

void DrawMineSection() {
    const GuildWindowState& w = W();
    const GuildRecord& r = w.record;
    const bool own = w.selectedGuild == OwnGuild();
    DrawGuildName(216, 143, w.selectedGuild, r.name, false);
    DrawTextF(216, 172, "%s", r.masterName);
    DrawTextF(216, 204, "%d", OwnGuild());
    DrawTextF(216, 236, "%d", r.firstValue);
    DrawTextF(216, 268, "%d / %d", r.memberCount, r.memberLimit);
    DrawTextF(216, 300, "%d", r.secondValue);
    DrawTextF(135, 353, "%s", r.notice);
    DrawTextWrapped(133, 419, kMessageWidth, r.message.c_str(), static_cast<int>(r.message.size()));
    DrawGuildMarkScaled(63, 136, w.selectedGuild, kMarkScale);
    if (own) DrawFrameButton(kLeave, 53, 54, 55);
    if (OwnRank() != kGuildRankMaster) return;
    g_GuildNoticeButton.Process(kMouseHeld, Sheet());
    g_GuildMessageButton.Process(kMouseHeld, Sheet());
    // ToggleEdit has emptied the record's text by now, so the field does not overlap it.
    if (w.editingNotice) DrawInputField(133, 353, kNoticeChars, kWhite);
    else if (w.editingMessage) DrawInputFieldWrapped(133, 419, static_cast<int>(kTypedTextSize) - 1, kMessageWidth);
}

struct SectionFrames {
    int background, tabActive;
};
// The active tab frame is the tab's normal frame plus 2: the list tab is 5 and 7, the own guild's
// tab 17 and 19. A new section needs a case here, in TabOf and in both dispatch switches, or it is
// drawn with the list's background and tab.
SectionFrames FramesOf(int section) {
    switch (section) {
    case kGuildSectionJoinRequests: return {3, 16};
    case kGuildSectionMembers: return {2, 13};
    case kGuildSectionCreate: return {1, 10};
    case kGuildSectionMine: return {4, 19};
    default: return {0, 7};
    }
}
const Rect& TabOf(int section) {
    switch (section) {
    case kGuildSectionJoinRequests: return kTabRequests;
    case kGuildSectionMembers: return kTabMembers;
    case kGuildSectionCreate: return kTabCreate;
    case kGuildSectionMine: return kTabMine;
    default: return kTabList;
    }
}

// The card (menu 16) shows the selected guild's information page.
GuildCardView SelectedGuildCard() {
    const GuildRecord& r = W().record;
    GuildCardView v;
    // The id comes from the selection and the rest from the record, copied anew for each draw, so
    // a changed record appears on the next one.
    v.guildId = W().selectedGuild;
    v.name = r.name;
    v.masterName = r.masterName;
    v.firstValue = r.firstValue;
    v.memberCount = r.memberCount;
    v.memberLimit = r.memberLimit;
    v.secondValue = r.secondValue;
    v.notice = r.notice;
    v.message = r.message;
    return v;
}

}  // namespace

// Two columns, filled row by row: entry 3 is in column 1 of row 1, at x 262 and y 243.
int GuildEntryX(int i) { return 27 + 235 * (i % 2); }
int GuildEntryY(int i) { return 90 + 153 * (i / 2); }

void AwaitGuildReply(bool sent, int frames) {
    // A request that was not sent leaves the game state alone and shows no box.
    if (!sent) return;
    // Moves the game out of kStateGuildWindow, the state this window's screen is registered for;
    // nothing here sets it back.
    GAME_SUN = kStateFade;
    ShowMessageBox(Text("_TEXT_MSGBOX_WAITING_SERVER_RESPONSE__", "서버의 응답을 기다리고 있습니다"));
    g_MessageBox.closable = false;
    g_MessageBox.MessageBoxCountdown = frames;
}

void OpenGuildWindow() {
    CloseAllMenus();
    Sheet().Release();
    // The card of menu 16 draws its frame from this same sprite, so it too depends on the sheet
    // being loaded here.
    Sheet().Load((std::string(kSheetFolder) + kSheetName).c_str(), kSheetName, kSheetFolder, kSheetArchive);
    g_GuildNoticeButton.Init(404, 349, 56, 57, 58, 0, 0);
    g_GuildMessageButton.Init(317, 490, 59, 60, 61, 0, 0);
    ClearTextInput();
}

void EnterGuildWindow() {
    if (OwnGuild() < 1) {
        ShowGuildList();
    } else {
        ShowOwnGuild();
    }
    OpenGuildWindow();
    // Set last, once the sheet and the edit buttons are ready for the first draw.
    GAME_SUN = kStateGuildWindow;
}

void UpdateGuildWindow() {
    GuildWindowState& w = W();
    // Started by the first update ever run, so the page buttons have to wait out the gap once;
    // later visits keep the running clock.
    if (!w.pageClockSet) {
        w.pageClockSet = true;
        w.pageClock = timeGetTime();
    }
    // With a menu open the key is not even taken, which leaves Escape to that menu. The close
    // button is tested in either case.
    if ((MenuDepth() == 0 && TakeKeyPress(VK_ESCAPE)) || IsCloseButtonClicked(kClose.left, kClose.top, kClose.right,
                                                                              kClose.bottom)) {
        GAME_SUN = kStateZone;
        return;
    }
    if (UpdateTabs()) return;
    switch (w.section) {
    case kGuildSectionList: UpdateGuildList(); break;
    case kGuildSectionJoinRequests: UpdateJoinRequests(); break;
    case kGuildSectionMembers: UpdateMembers(); break;
    case kGuildSectionCreate: UpdateCreate(); break;
    case kGuildSectionMine: UpdateMine(); break;
    default: break;
    }
    // Skipped when the window was closed or UpdateTabs ended the frame.
    ProcessMenuInput();
}

void DrawGuildWindow() {
    const int section = W().section;
    const SectionFrames frames = FramesOf(section);
    Sheet().Draw(0, 0, frames.background, kFacingRight);
    Sheet().Draw(kTabList.left, kTabList.top, 5, kFacingRight);
    Sheet().Draw(kTabCreate.left, kTabCreate.top, 8, kFacingRight);
    Sheet().Draw(kTabMembers.left, kTabMembers.top, 11, kFacingRight);
    Sheet().Draw(kTabRequests.left, kTabRequests.top, 14, kFacingRight);
    Sheet().Draw(kTabMine.left, kTabMine.top, 17, kFacingRight);
    const Rect& tab = TabOf(section);
    // Drawn over the normal frame of the same tab. The background has to come first and the menus
    // last, so that they lie on top of the section.
    Sheet().Draw(tab.left, tab.top, frames.tabActive, kFacingRight);
    switch (section) {
    case kGuildSectionList: DrawGuildListSection(); break;
    case kGuildSectionJoinRequests: DrawJoinRequestSection(); break;
    case kGuildSectionMembers: DrawMemberSection(); break;
    case kGuildSectionCreate: DrawCreateSection(); break;
    case kGuildSectionMine: DrawMineSection(); break;
    default: break;
    }
    DrawCloseButton(kClose.left, kClose.top, kClose.right, kClose.bottom);
    DrawMenus();
}

std::string GuildWindowProbeText() {
    const User* me = Me();
    int rows = 0;
    for (const GuildRow& row : W().rows) rows += row.Empty() ? 0 : 1;
    int listed = 0;
    for (const GuildListSlot& slot : W().list) listed += slot.Empty() ? 0 : 1;
    // Starts with a space so it can be appended to other probe text, as in " section=2 guild=7
    // rank=1 rows=3 list=0". Without a local user guild and rank read 0.
    return " section=" + std::to_string(W().section) + " guild=" + std::to_string(me ? me->guildId : 0) +
           " rank=" + std::to_string(me ? me->guildRank : 0) + " rows=" + std::to_string(rows) +
           " list=" + std::to_string(listed);
}

std::string GuildRowsProbeText() {
    std::string rows;
    for (int i = 0; i < kPlaceUserCount; ++i) {
        const User* u = UserRow(i);
        if (!u || !u->present || u->guildId < 1) continue;
        // Pairs of row and guild id: users in rows 3 and 8 of guild 12 give "
        // guildrows=3:12,8:12", and no match gives " guildrows=-".
        rows += (rows.empty() ? "" : ",") + std::to_string(i) + ":" + std::to_string(u->guildId);
    }
    return " guildrows=" + (rows.empty() ? std::string("-") : rows);
}

void InstallGuildWindow() {
    RegisterScreen(kStateGuildWindow, &UpdateGuildWindow, &DrawGuildWindow);
    RegisterGuildMenus();
    // Without this the card would find no source and show only its close button.
    SetGuildCardSource(&SelectedGuildCard);
}

void ResetGuildWindow() {
    // Puts back blank buttons, so OpenGuildWindow must initialise them again before use. The
    // window's shared state is left as it is.
    g_GuildNoticeButton = ImageButton();
    g_GuildMessageButton = ImageButton();
}
