/*
 * Runs the ranking screen as a loop between clicks and the shared row table. Opening it sends a
 * first request and switches the game state; from then on the update step turns clicks into
 * further requests, held apart by a time gate, and a page change empties the rows first. The
 * answer is awaited through the pending flag, which holds back paging and the own-rank button but
 * not the tabs. Drawing changes nothing in the list: it turns the rows into positioned texts and
 * lays them over the sheet, with the buttons on top.
 */
#include "world/RankingList.h"

#include <algorithm>

#include "core/GameState.h"
#include "core/Input.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "platform/Clock.h"
#include "platform/WinTypes.h"
#include "player/User.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "world/RoomRequests.h"
#include "world/WorldRows.h"

RankingList g_RankingList;
Sprite g_RankingSheet;

namespace {

constexpr int kOpeningKind = 3;
constexpr uint8_t kEmptyLevel = 255;
constexpr int kFirstRowY = 128, kRowStep = 24;

// Sheet frames of the tabs, left to right: normal, hover, pressed (the
// pressed frame also marks the current kind).
struct TabFrames {
    int normal, hover, pressed;
};
// Indexed by kind, so the order here must match kRankingTabs. The last tab, kind 4, uses frames 5
// to 7, out of sequence with its neighbours.
constexpr TabFrames kTabFrames[5] = {{2, 3, 4}, {8, 9, 10}, {11, 12, 13}, {14, 15, 16}, {5, 6, 7}};
// The tab a kind is shown under: the sub-rankings 5 and 6 under 1 and 3.
int TabOfKind(int kind) {
    // Kind 5 gives tab 1 and kind 6 gives tab 3, so the parent tab stays lit in a sub-ranking. Any
    // other kind outside 0 to 4 gives -1, and Draw then lights no tab.
    if (kind == 5) return 1;
    if (kind == 6) return 3;
    return kind >= 0 && kind < 5 ? kind : -1;
}

constexpr int kOwnRankFrame = 18, kSubRankingFrame = 17;  // of "Button.spr"
constexpr int kCloseFrame = 3;                            // of "PublicInterface.spr", then hover and pressed

void DrawCloseButton(const ScreenRect& r) {
    const Sprite& sheet = PublicInterfaceSheet();
    sheet.Draw(r.left, r.top, kCloseFrame, kFacingRight);
    DrawButtonHover(r, kCloseFrame + 1, kCloseFrame + 2, sheet);
}

// A page arrow: frame 0, the hover ring over it, frame 2 while held.
void DrawPageArrow(const ScreenRect& r, int facing) {
    const Sprite& sheet = PublicInterfaceSheet();
    // The held frame replaces the normal one, whereas the hover frame further down is laid over
    // it. Both arrows share the same frames and differ by facing.
    if (IsMouseOver(r) && MouseDown()) {
        sheet.Draw(r.left, r.top, 2, facing);
        return;
    }
    sheet.Draw(r.left, r.top, 0, facing);
    if (IsMouseOver(r)) sheet.Draw(r.left, r.top, 1, facing);
}

std::string WinsLosses(const RankingRow& r) { return std::to_string(r.wins) + "/" + std::to_string(r.losses); }

}  // namespace

void RankingList::Reset() {
    for (RankingRow& r : rows) r = RankingRow();
}

void RankingList::Open() {
    // A wait left from an earlier visit would keep paging and the own-rank button blocked, so it
    // is dropped before the new request. This first request does not pass the time gate.
    requestPending = 0;
    kind = kOpeningKind;
    firstRank = 1;
    SendRankingRequest(kind, static_cast<uint32_t>(firstRank));
    CloseAllMenus();
    ClearTextInput();
    // a sheet of its own, so the field's sheet is still there when the screen closes
    g_RankingSheet.Release();
    g_RankingSheet.Load(kRankingSheetPath, kRankingSheetName, ".\\Data\\", kRankingSheetArchive);
    GAME_SUN = kStateRanking;
}

bool RankingList::PassRequestGate() {
    // The unsigned difference stays right when the millisecond clock wraps. With a stamp of 5000,
    // a click at 5999 is refused and one at 6000 passes. A refused click leaves the stamp alone,
    // so repeated clicking does not prolong the wait.
    const uint32_t now = timeGetTime();
    if (now - gateTime_ <= kRankingRequestGapMs) return false;
    gateTime_ = now;
    return true;
}

// Leaves requestPending as it was, unlike RequestPage. The kind must be stored before sending,
// because the request carries it.
void RankingList::RequestFirstPage(int newKind) {
    Reset();
    kind = static_cast<uint8_t>(newKind);
    firstRank = 1;
    SendRankingRequest(kind, 1);
}

// Keeps the kind and blocks further paging until requestPending is cleared. The emptied rows show
// placeholders meanwhile, or nothing in the guild layout.
void RankingList::RequestPage(int newFirstRank) {
    Reset();
    requestPending = 1;
    firstRank = newFirstRank;
    SendRankingRequest(kind, static_cast<uint32_t>(firstRank));
}

void RankingList::Update() {
    // The gate starts at the first update, so clicks in the first 999 ms after it send nothing.
    // The flag is never lowered here, so a later opening keeps the old stamp.
    if (!gateStarted_) {
        gateStarted_ = true;
        gateTime_ = timeGetTime();
    }
    if (KeyPressed(VK_ESCAPE) || IsMouseClicked(kRankingClose)) {
        // The key press is used up here and the step ends at once, so the click that closes the
        // screen cannot also send a request.
        ConsumeKeyPress(VK_ESCAPE);
        GAME_SUN = kStateZone;
        return;
    }
    // the guild tab is tested first
    for (int tab : {4, 0, 1, 2, 3})
        if (IsMouseClicked(kRankingTabs[tab]) && PassRequestGate()) RequestFirstPage(tab);
    // the echoed first rank comes from the server: page without overflowing
    if (!requestPending && IsMouseClicked(kRankingPrevPage) && PassRequestGate())
        RequestPage(static_cast<int32_t>(std::max<int64_t>(1, int64_t{firstRank} - kRankingRowsShown)));
    // Pages advance by the 17 rows shown: rank 1 leads to 18, then 35. Going back from 10 would
    // give -7 and is held at 1. PassRequestGate stands last in these conditions because it stamps
    // the time; tested earlier, it would use up the gap without a click.
    if (!requestPending && IsMouseClicked(kRankingNextPage) && PassRequestGate())
        RequestPage(static_cast<int32_t>(static_cast<uint32_t>(firstRank) + kRankingRowsShown));
    // The rows stay on screen while the answer is awaited, since no Reset is made here.
    if (!requestPending && kind != kGuildRanking && IsMouseClicked(kRankingOwnRank) && PassRequestGate()) {
        requestPending = 1;
        SendRankingSecondRequest(kind);
    }
    if (!requestPending && (kind == 1 || kind == 3) && IsMouseClicked(kRankingSubRanking) && PassRequestGate())
        RequestFirstPage(kind == 1 ? 5 : 6);
}

std::vector<RankingText> RankingRowTexts(const RankingList& list, int row, std::string_view localName) {
    std::vector<RankingText> out;
    // Row 17 exists in the table but is refused, as the screen has no line for it. The last line,
    // row 16, lies at y 128 + 24 * 16 = 512.
    if (row < 0 || row >= kRankingRowsShown) return out;
    const RankingRow& r = list.rows[row];
    const int y = kFirstRowY + kRowStep * row;
    auto add = [&](int x, std::string text, COLORREF colour = kWhite, int dy = 0) {
        out.push_back({x, y + dy, std::move(text), colour});
    };
    // Guild rows place groupName in the first name column and name in the second. A zero or
    // negative value turns the score into dashes, and the record needs a positive rank.
    if (list.kind == kGuildRanking) {
        if (r.groupName.empty()) return out;
        add(67, std::to_string(r.rank));
        add(157, r.groupName);
        add(306, r.name);
        add(236, std::to_string(r.value));
        add(386, r.value > 0 ? std::to_string(r.score) : "--");
        add(475, r.rank > 0 ? WinsLosses(r) : "---");
        return out;
    }
    add(67, r.rank == -1 ? "-" : std::to_string(r.rank));
    add(157, r.name, r.name == localName ? kRankingOwnNameColour : kWhite);
    add(307, r.groupName.empty() ? "----" : r.groupName);
    // An empty level is left out rather than dashed. The -3 lifts the text three pixels above the
    // rest of its row.
    if (r.level != kEmptyLevel) add(228, "Lv." + std::to_string(r.level), kWhite, -3);
    add(386, r.score < 0 ? "-" : std::to_string(r.score));
    add(479, r.wins == -1 || r.losses == -1 ? "----" : WinsLosses(r));
    return out;
}

void RankingList::Draw() const {
    FetchPagePointer(1);
    g_RankingSheet.Draw(0, 0, kind == kGuildRanking ? 1 : 0, kFacingRight);
    // The passes build on each other: normal frames first, the current tab's pressed frame over
    // its own, and hover last so that it also covers the current tab.
    for (int tab = 0; tab < 5; ++tab)
        g_RankingSheet.Draw(kRankingTabs[tab].left, kRankingTabs[tab].top, kTabFrames[tab].normal, kFacingRight);
    if (const int current = TabOfKind(kind); current >= 0)
        g_RankingSheet.Draw(kRankingTabs[current].left, kRankingTabs[current].top, kTabFrames[current].pressed,
                            kFacingRight);
    for (int tab = 0; tab < 5; ++tab)
        DrawButtonHover(kRankingTabs[tab], kTabFrames[tab].hover, kTabFrames[tab].pressed, g_RankingSheet);

    const User* local = LocalUser();
    const std::string localName = local ? local->nickname : std::string();
    // The text is handed over as an argument of the format, so a percent sign in a player's name
    // is not read as a placeholder.
    for (int row = 0; row < kRankingRowsShown; ++row)
        for (const RankingText& t : RankingRowTexts(*this, row, localName))
            DrawTextCenteredColorF(t.x, t.y, t.colour, "%1%", t.text);

    if (kind != kGuildRanking) {
        g_ButtonSprite.Draw(kRankingOwnRankFace.left, kRankingOwnRankFace.top, kOwnRankFrame, kFacingRight);
        DrawButtonHover(kRankingOwnRankFace, kOwnRankFrame + 1, kOwnRankFrame + 2, g_ButtonSprite);
        // The condition matches the one in Update, so the button is shown just where its click is
        // taken. From kinds 5 and 6 the way back is a tab.
        if (kind == 1 || kind == 3) {
            g_ButtonSprite.Draw(kRankingSubRankingFace.left, kRankingSubRankingFace.top, kSubRankingFrame,
                                kFacingRight);
            DrawButtonHover(kRankingSubRankingFace, kSubRankingFrame + 1, kSubRankingFrame + 2, g_ButtonSprite);
        }
    }
    DrawPageArrow(kRankingPrevPage, kFacingLeft);
    DrawPageArrow(kRankingNextArrow, kFacingRight);
    DrawCloseButton(kRankingClose);
}
