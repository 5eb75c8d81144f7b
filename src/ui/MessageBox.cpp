/*
 * Runs the modal message box and the queue of system messages, which share no state.
 * ShowMessageBox fills g_MessageBox, UpdateMessageBox steps it until Escape, the countdown or the
 * OK button closes it, and RunMessageBoxMode then carries out the mode's action through the quit
 * flag or the g_UiSeams hooks. ShowSystemMessage appends to a list of which only the front message
 * is ticked and drawn.
 */
#include "ui/MessageBox.h"

#include <cstring>

#include "ui/UiSeams.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "media/Draw16.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "platform/Clock.h"

namespace {
constexpr uint8_t kEscape = 0x1B;
constexpr int kDefaultCountdown = 140;
constexpr int kOkClickDelay = 10;
}  // namespace

ImageButton& MessageBoxOkButton() {
    static ImageButton button;
    return button;
}

// Resets mode and closable, so a caller's own values must be set after this call. The input delay
// and the Escape latch are not touched: a delay that is still running also holds for the new box.
void ShowMessageBox(std::string_view text) {
    // the text is cut where the box's formatter would cut it
    std::string t(text.substr(0, 2047));
    SplitTextIntoBoxLines(0, 0, 280, 0, t.c_str(), g_MessageBox.lines);
    g_MessageBox.open = true;
    g_MessageBox.closable = true;
    g_MessageBox.MessageBoxCountdown = kDefaultCountdown;
    g_MessageBox.mode = kMessageBoxPlain;
}

void OpenMessageBox(std::string_view text) { ShowMessageBox(text); }

void RunMessageBoxMode(int mode) {
    switch (mode) {
    case kMessageBoxQuit:
        SetQuitFlag(true);
        break;
    case kMessageBoxLeaveGameServer:
        // leave the game server, then the channel server again
        g_UiSeams.LeaveGameServer(false);
        g_UiSeams.ReconnectChannel();
        break;
    case kMessageBoxBackToServerList:
        g_UiSeams.BackToServerList();
        break;
    case kMessageBoxWebItemRequest:
        g_UiSeams.SendWebItemRequest();
        break;
    case kMessageBoxItemOffer:
        g_UiSeams.SendItemOffer();
        break;
    case kMessageBoxGoToZone322:
        g_UiSeams.ChangeZone(322, 0);
        ClearTextInput();
        CloseAllMenus();
        break;
    default:
        break;
    }
}

void UpdateMessageBox() {
    MessageBoxState& box = g_MessageBox;
    // Read before the decrement, so a delay of 10 blocks ten steps and the eleventh takes input.
    const bool takesInput = box.g_MessageBoxDelay <= 0;
    if (!takesInput) --box.g_MessageBoxDelay;
    if (!box.open) return;
    if (!box.closable) {
        // A box that is not closable ignores Escape and the OK button and ends by its countdown
        // alone, without running its mode.
        if (box.MessageBoxCountdown-- < 0) box.open = false;
        return;
    }
    if (takesInput && g_pGame && g_pGame->IsKeyDown(kEscape)) {
        // The latch lets one press close one box. While Escape stays down, a box opened next is
        // not closed by it.
        if (!box.escapeLatch) {
            box.escapeLatch = true;
            box.open = false;
            // Escape runs the action for modes 1 and 2 only; a box of another mode is dismissed
            // without it.
            if (box.mode == kMessageBoxQuit || box.mode == kMessageBoxLeaveGameServer) RunMessageBoxMode(box.mode);
            StampClickGate();
        }
    } else {
        box.escapeLatch = false;
    }
    // a box closes once: what closed it first is the only action that runs
    if (!box.open) return;
    // The test comes before the decrement, so the default of 140 closes the box on step 142, when
    // the value tested is -1.
    if (box.MessageBoxCountdown-- < 0) {
        box.open = false;
        // Running out stands for consent in modes 1 to 5. The zone change of mode 6 is left out
        // here and needs a click on OK.
        if (box.mode >= kMessageBoxQuit && box.mode <= kMessageBoxItemOffer) RunMessageBoxMode(box.mode);
        return;
    }
    if (takesInput && MessageBoxOkButton().CheckClick(2, g_ButtonSprite)) {
        SetClickDelay(kOkClickDelay);
        // closed before its action, so a box the action opens (a reconnect's
        // waiting or failure box) stays
        box.open = false;
        if (box.mode >= kMessageBoxQuit && box.mode <= kMessageBoxGoToZone322) RunMessageBoxMode(box.mode);
        StampClickGate();
    }
}

void DrawMessageBox() {
    const MessageBoxState& box = g_MessageBox;
    if (!box.open) return;
    g_InterfaceSprite.Draw(kMessageBoxX, kMessageBoxY, kMessageBoxPanelFrame, kFacingRight);
    // Each filled line after the first raises the start by 10, half the line pitch of 20, which
    // keeps the block centred: three lines are drawn at 260, 280 and 300.
    int y = 280;
    for (int i = 1; i < 7; ++i)
        if (box.lines[i][0]) y -= 10;
    for (int i = 0; i < 7; ++i, y += 20)
        if (box.lines[i][0]) DrawTextCenteredF(400, y, "%s", box.lines[i]);
    MessageBoxOkButton().Process(2, g_ButtonSprite);
}

void SystemMessage::Set(std::string_view t, int f) {
    text.assign(t.substr(0, 2047));
    frames = f;
    active = true;
}

// A count of 2 is tested as 2, 1, 0 and -1, so the message goes inactive on its fourth tick.
void SystemMessage::Tick() {
    if (!active) return;
    if (frames-- < 0) active = false;
}

void SystemMessage::Draw() const {
    if (!active) return;
    // Half the box width, at 8 pixels a byte: a text of 20 bytes gives 80 and a box from 320 to
    // 480.
    int a = 4 * static_cast<int>(text.size());
    TintBox(400 - a, 120, 400 + a, 160, 30, 30, 30);
    DrawBox(400 - a, 120, 400 + a, 160, MakeColor16(255, 255, 255));
    DrawTextCenteredColorF(400, 135, 0x0000FF00, "%s", text.c_str());
}

int SystemMessageList::Clear() {
    messages_.clear();
    return 0;
}

void SystemMessageList::Add(std::unique_ptr<SystemMessage> message) {
    if (message) messages_.push_back(std::move(message));
}

// Compares addresses only and never reads through the pointer; a message that is not in the list
// changes nothing.
void SystemMessageList::Remove(const SystemMessage* message) {
    messages_.remove_if([message](const std::unique_ptr<SystemMessage>& m) { return m.get() == message; });
}

// A message that went inactive is dropped one update later and the next one waits until then, so
// one step between two messages shows nothing.
void SystemMessageList::Update() {
    if (messages_.empty()) return;
    SystemMessage* first = messages_.front().get();
    if (first->active)
        first->Tick();
    else
        messages_.pop_front();
}

void SystemMessageList::Draw() const {
    if (!messages_.empty()) messages_.front()->Draw();
}

SystemMessageList& GetSystemMessageList() {
    if (SystemMessageList* list = GameData::Instance()->GetSystemMessages()) return *list;
    // before the registry is filled (and in tests without it)
    static SystemMessageList early;
    return early;
}

void ShowSystemMessage(std::string_view text, int frames) {
    auto m = std::make_unique<SystemMessage>();
    m->Set(text, frames);
    GetSystemMessageList().Add(std::move(m));
}

