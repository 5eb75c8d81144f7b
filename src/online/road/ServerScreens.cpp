/*
 * Draws the server and channel selection screens and acts on their clicks in the same pass, so the
 * draw functions are meant to run once per frame. Rows come from LoginState, and requests go out
 * through ServerScreenActions. Picking a server is spread over frames: the click closes the server
 * list and notes the time, and UpdateServerPick connects the channel server after a delay. Picking
 * a channel connects the game server within the click. GAME_SUN tells which screen is active, and
 * an accepted pick moves it to the fade state.
 */
#include "online/road/ServerScreens.h"

#include <cstdlib>
#include <ctime>

#include "core/GameState.h"
#include "core/Input.h"
#include "hud/UserPanels.h"
#include "media/CSound.h"
#include "media/Display.h"
#include "media/ImageButton.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextTable.h"
#include "online/road/LoginState.h"
#include "online/road/RoadBoxes.h"
#include "online/road/ServerScreenActions.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"

namespace {

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// An unfilled action does nothing rather than stop the program.
template <class F, class... A>
auto Call(const F& f, A&&... a) {
    using R = decltype(f(std::forward<A>(a)...));
    // R() is nothing for void and 0 for int, so an unfilled ConnectGameServer reads as success in
    // PickChannel, where only negative results fail.
    if (!f) return R();
    return f(std::forward<A>(a)...);
}

ServerScreenActions& Actions() { return GetServerScreenActions(); }

ImageButton g_ServerButtons[3];   // inactive, refresh, leave
ImageButton g_ChannelButtons[5];  // inactive, refresh, back, leave, delete

// Silent, unlike Leave, because the idle check calls it on every frame past the limit.
void StartLeaving() {
    if (!g_pUiState) return;
    g_pUiState->SetFadeAction(kFadeActionQuit, 0, 0, 1);
    g_pUiState->StartFade(kFadeOutQuit);
}

void Leave() {
    PlaySoundEffect(0);
    StartLeaving();
}

// An idle selection screen ends the program: every frame past the limit
// starts the fade again until it ends.
void CheckIdleLimit() {
    // Counts from the last connect, not the last input: a list refresh moves only
    // lastListRequestTime and does not extend the stay.
    if (timeGetTime() - GetLoginState().lastConnectTime >= kSelectIdleLimitMs) StartLeaving();
}

void RefreshList(const std::function<void()>& send) {
    LoginState& login = GetLoginState();
    const uint32_t now = timeGetTime();
    // A request made too early is dropped, not queued. Connecting stamps the same time, so the gap
    // also holds right after a connect.
    if (now - login.lastListRequestTime < kListRefreshGapMs) return;
    Call(send);
    login.lastListRequestTime = now;
}

void DrawCrowding(int centreX, int y, Crowding c) {
    const char* word = CrowdingWord(c);
    DrawTextRun(CenteredTextX(centreX, word), y, g_Font16, word, CrowdingColour(c), true);
}

void DrawCentred(int centreX, int y, const std::string& text) {
    DrawTextRun(CenteredTextX(centreX, text), y, g_Font16, text, kWhite, true);
}

// A click consumed on a row under the mouse.
bool TakeRowClick(int left, int top, int right, int bottom, int state) {
    // The click is consumed only when all three conditions hold; otherwise it stays for the rows
    // and buttons handled later in the frame.
    if (!IsMouseOver(left, top, right, bottom) || !MouseClicked() || GAME_SUN != state) return false;
    ConsumeMouseClick();
    return true;
}

void PickServer(int row) {
    LoginState& login = GetLoginState();
    const ServerEntry& server = login.servers[static_cast<size_t>(row)];
    // Equality already counts as full: 300 of 300 is refused, and so is 0 of 0.
    if (server.users >= server.capacity) {
        ShowMessageBox(Text("_TEXT_MSGBOX_EXCEED_TOTAL_CONNECTED_USER_FOR_ANOTHER_SERVER_USE__",
                            "접속자가 많아 접속할 수 없습니다. 다른 서버를 이용해 주세요."));
        return;
    }
    login.selectedServer = row;
    // Once the state has left kStateServerSelect, TakeRowClick refuses the remaining rows.
    GAME_SUN = kStateFade;
    Call(Actions().DisconnectServerList);
    // the server list notices the close before the channel server sees us
    login.channelConnectPending = true;
    login.serverPickTime = timeGetTime();
}

void DrawServerRow(int row, int y, bool firstPass) {
    const ServerEntry& server = GetLoginState().servers[static_cast<size_t>(row)];
    const int bottom = y + kServerRowHeight;
    if (IsMouseOver(kServerRowLeft, y, kServerRowRight, bottom)) {
        // Only the highlight moves by a pixel on the first pass; the mouse area and the texts stay
        // put.
        const int shift = firstPass ? 1 : 0;
        g_BackgroundSprite.Draw(kServerRowLeft + shift, y + shift, kServerRowHighlightFrame, kFacingRight);
        if (TakeRowClick(kServerRowLeft, y, kServerRowRight, bottom, kStateServerSelect)) PickServer(row);
    }
    DrawCentred(427, y + 13, std::to_string(server.id));
    DrawCentred(575, y + 13, server.displayName);
    DrawCrowding(694, y + 13, ServerCrowding(server.users));
}

// Returns false when the connect failed at once: the frame draws no more.
bool PickChannel(int row) {
    LoginState& login = GetLoginState();
    const ChannelEntry& channel = login.channels[static_cast<size_t>(row)];
    // A full channel returns true, because nothing was disconnected and the frame can go on
    // drawing.
    if (channel.users >= kChannelFullUsers) {
        ShowMessageBox(Text("_TEXT_MSGBOX_EXCEED_TOTAL_CONNECTED_USER_FOR_ANOTHER_CHANNEL_USE__",
                            "접속자가 많아 접속할 수 없습니다. 다른 채널을 이용해 주세요."));
        return true;
    }
    g_CurrentMusicTrack = -1;
    login.selectedChannel = row;
    GAME_SUN = kStateFade;
    // the user-list panel back on its first page, its first row selected
    g_ZoneMenuPlacePage = 0;
    g_SelectedUserIndex = 0;
    // The channel server is left before the game server is connected, so the two do not overlap.
    Call(Actions().DisconnectChannelServer);
    LogRoadStep("_TEXT_LOG_CONNECT_TRY_GAMESERVER__");
    const int result = Call(Actions().ConnectGameServer, channel.address, static_cast<int>(channel.port));
    if (result < 0) {
        GAME_SUN = kStateChannelSelect;
        ShowMessageBox(Text("_TEXT_MSGBOX_FAIL_CHANNEL_SEVER_CONNECT_USE_ANOTHER_CHANNEL_SERVER__",
                            "채널 서버 접속에 실패했습니다. 다른 채널을 이용해 주세요."));
        return false;
    }
    LogRoadStep("_TEXT_LOG_SUCCESS_CONNECT_IN_GAME_SERVER__");
    ShowMessageBox(Text("_TEXT_MSGBOX_RECEIVE_INFO_FROM_SERVER__", "서버로부터 정보를 받고 있습니다."));
    g_MessageBox.closable = false;
    g_MessageBox.MessageBoxCountdown = 50000;
    Call(Actions().ClearUdpAuthPending);
    return true;
}

void BackToServerList() {
    LoginState& login = GetLoginState();
    // An empty name hides a row. Without this, a row the next list does not mark as listed would
    // keep its old name and still be drawn.
    for (ServerEntry& server : login.servers) server.displayName.clear();
    LoadBackgroundSprite("ServerList.spr", ".\\data\\", "BackArgSpr0001.ark");
    // Set before the connect, because a failed ConnectServerList puts the title state here and a
    // later write would overwrite it.
    GAME_SUN = kStateFade;
    Call(Actions().DisconnectChannelServer);
    const ServerListEndpoint endpoint = GetServerListEndpoint();
    Call(Actions().ConnectServerList, endpoint.address, static_cast<int>(endpoint.port));
}

}  // namespace

ServerScreenActions& GetServerScreenActions() {
    static ServerScreenActions actions;
    return actions;
}

Crowding ServerCrowding(int users) {
    // Each limit belongs to the next step: 499 is Smooth, 500 Normal, 1800 Crowded.
    if (users < 500) return Crowding::Smooth;
    if (users < 1800) return Crowding::Normal;
    return Crowding::Crowded;
}

Crowding ChannelCrowding(int users) {
    // Channels use smaller steps: 149 is Smooth, 150 Normal, 350 Crowded.
    if (users < 150) return Crowding::Smooth;
    if (users < 350) return Crowding::Normal;
    return Crowding::Crowded;
}

const char* CrowdingWord(Crowding c) {
    switch (c) {
    case Crowding::Smooth:
        return Text("_TEXT_SERVER_STATE_SMOOTH__", "원활");
    case Crowding::Normal:
        return Text("_TEXT_SERVER_STATE_NORMAL__", "보통");
    default:
        return Text("_TEXT_SERVER_STATE_CONFUSION__", "혼잡");
    }
}

COLORREF CrowdingColour(Crowding c) {
    switch (c) {
    case Crowding::Smooth:
        // COLORREF holds blue, green, red from the high byte down, so 0x53E096 is red 0x96, green
        // 0xE0, blue 0x53: a green.
        return 0x53E096;
    case Crowding::Normal:
        return 0x6BC0FF;
    default:
        return 0x325AFF;
    }
}

const char* BeginnerServerName() { return Text("_TEXT_PRACTICE_EXCLUSIVEUSE_SERVER__", "초보 전용 서버"); }

const char* BroadcastServerName() {
    // Converted once and kept static, so the returned pointer stays valid after the call.
    static const std::string label = plat::Utf8ToCp949("텀블TV 방송 서버");
    return label.c_str();
}

bool InBroadcastHours() {
    const std::time_t now = static_cast<std::time_t>(CalendarTimeNow());
    const std::tm* local = std::localtime(&now);  // main thread only
    // Saturday from 11:00 to 13:59 local time, as the hour 13 is included whole. A failed
    // conversion counts as outside the hours.
    return local && local->tm_wday == 6 && local->tm_hour >= 11 && local->tm_hour <= 13;
}

void DrawServerSelectScreen() {
    const Sprite& sheet = g_BackgroundSprite;
    g_ServerButtons[0].Init(kServerInactiveX, kServerInactiveY, -1, kServerInactiveHoverFrame,
                            kServerInactiveHoverFrame + 1, 0, 0);
    g_ServerButtons[1].Init(kServerRefreshX, kServerRefreshY, -1, kServerRefreshHoverFrame,
                            kServerRefreshHoverFrame + 1, 0, 0);
    g_ServerButtons[2].Init(kServerLeaveX, kServerLeaveY, -1, kServerLeaveHoverFrame, kServerLeaveHoverFrame + 1, 0,
                            0);
    FetchPagePointer(1);
    DrawBackgroundSprite();
    LoginState& login = GetLoginState();
    const std::string beginner = BeginnerServerName();
    int y = kBeginnerRowsTop;
    // Two passes, beginner rows first; y moves only for a drawn row, so skipped rows leave no gap.
    for (int row = 0; row < kServerRows; ++row) {
        if (login.servers[static_cast<size_t>(row)].displayName != beginner) continue;
        DrawServerRow(row, y, true);
        y += kServerRowStep;
    }
    // the broadcast row keeps a listed name only during its hours
    std::string& broadcast = login.servers[kBroadcastRow].displayName;
    // Clearing has to come before the second pass, which skips empty names. Once cleared, the row
    // stays hidden until a list message names it again, even if the hours begin meanwhile.
    if (!InBroadcastHours()) broadcast.clear();
    else if (!broadcast.empty()) broadcast = BroadcastServerName();
    y = kOtherRowsTop;
    for (int row = 0; row < kServerRows; ++row) {
        const std::string& name = login.servers[static_cast<size_t>(row)].displayName;
        if (name.empty() || name == beginner) continue;
        DrawServerRow(row, y, false);
        y += kServerRowStep;
    }
    g_ServerButtons[0].Process(kMouseClick, sheet);
    if (g_ServerButtons[1].Process(kMouseClick, sheet)) RefreshList(Actions().SendServerListInfo);
    if (g_ServerButtons[2].Process(kMouseClick, sheet)) Leave();
    CheckIdleLimit();
    ProcessMenuInput();
    DrawMenus();
}

void UpdateServerPick() {
    LoginState& login = GetLoginState();
    // Does nothing unless a pick is pending and the delay since it has passed, so it can be called
    // every frame.
    if (!login.channelConnectPending || timeGetTime() - login.serverPickTime < kServerPickConnectDelayMs) return;
    // Cleared before the connect so that one pick makes one attempt.
    login.channelConnectPending = false;
    if (login.selectedServer < 0 || login.selectedServer >= kServerRows) return;
    const ServerEntry& server = login.servers[static_cast<size_t>(login.selectedServer)];
    LogRoadStep("_TEXT_LOG_CONNECT_TRY_IN_SERVER_LIST__", server.address + ":" + std::to_string(server.port));
    Call(Actions().ConnectChannelServer, server.address, static_cast<int>(server.port));
    Call(Actions().ClearUdpAuthPending);
}

void DrawChannelSelectScreen() {
    const Sprite& sheet = g_BackgroundSprite;
    auto init = [](ImageButton& b, int x, int y, int hover) { b.Init(x, y, -1, hover, hover + 1, 0, 0); };
    init(g_ChannelButtons[0], kChannelInactiveX, kChannelInactiveY, kChannelInactiveHoverFrame);
    init(g_ChannelButtons[1], kChannelRefreshX, kChannelButtonsY, kChannelRefreshHoverFrame);
    init(g_ChannelButtons[2], kChannelBackX, kChannelButtonsY, kChannelBackHoverFrame);
    init(g_ChannelButtons[3], kChannelLeaveX, kChannelButtonsY, kChannelLeaveHoverFrame);
    init(g_ChannelButtons[4], kChannelDeleteX, kChannelButtonsY, kChannelDeleteHoverFrame);
    FetchPagePointer(1);
    DrawBackgroundSprite();
    LoginState& login = GetLoginState();
    int x = kChannelRowsLeft, y = kChannelRowsTop;
    for (int row = 0; row < kChannelRows; ++row) {
        const ChannelEntry& channel = login.channels[static_cast<size_t>(row)];
        // A row without a port is unused and takes no place in the grid.
        if (channel.port <= 0) continue;
        const int right = x + kChannelRowWidth, bottom = y + kChannelRowHeight;
        // While a menu is open, rows neither light up nor take clicks.
        if (MenuDepth() == 0 && IsMouseOver(x, y, right, bottom)) {
            // Rows 0 to 3 have highlight frames of their own, row 2 using the base plus 2; from
            // row 4 on the base frame serves.
            const int frame = row < 4 ? kChannelRowHighlightFrame + row : kChannelRowHighlightFrame;
            sheet.Draw(x + 1, y + 1, frame, kFacingRight);
            // A false from PickChannel ends the frame here, with the buttons, idle check and menus
            // skipped.
            if (TakeRowClick(x, y, right, bottom, kStateChannelSelect) && !PickChannel(row)) return;
        }
        DrawCentred(x + 190, y + 13, channel.name);
        DrawCrowding(x + 315, y + 13, ChannelCrowding(channel.users));
        x += kChannelColumnStep;
        // x already holds the next place; past the limit it returns to the first column, one line
        // down.
        if (x > kChannelSecondColumnLimit) {
            x = kChannelRowsLeft;
            y += kChannelRowStep;
        }
    }
    g_ChannelButtons[0].Process(kMouseClick, sheet);
    if (g_ChannelButtons[1].Process(kMouseClick, sheet)) RefreshList(Actions().SendChannelInfo);
    if (g_ChannelButtons[2].Process(kMouseClick, sheet)) BackToServerList();
    if (g_ChannelButtons[3].Process(kMouseClick, sheet)) Leave();
    // The depth is tested first, so the button is not processed while a menu, its own confirmation
    // included, is open.
    if (MenuDepth() == 0 && g_ChannelButtons[4].Process(kMouseClick, sheet)) {
        ClearTextInput();
        OpenMenu(kDeleteConfirmMenu);
    }
    CheckIdleLimit();
    ProcessMenuInput();
    DrawMenus();
}
