/*
 * Draws the chat log of the selected tab and handles the keys and clicks around it, all inside the
 * draw calls. g_ChatTab links the parts: the zone's buttons or the match's pop-up list set it, and
 * DrawChatPanel picks the log from it. Recalled lines, macros and completed reply commands all end
 * up in the one shared typed text. Key latches keep a held key from repeating its action in every
 * draw.
 */
#include "app/social/ChatPanel.h"

#include "core/Game.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Options.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "messages/ChatCommand.h"
#include "messages/ChatHistory.h"
#include "messages/ChatLog.h"
#include "player/User.h"
#include "ui/InputField.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "world/WorldRows.h"
#include "world/Zone.h"
#include "world/ZoneTable.h"

uint8_t g_ChatTab = 0;
uint8_t g_ChatTabListOpen = 0;

namespace {
constexpr int kTypedLineFrame = 18;
constexpr int kFirstTabFrame = 26;
// F1 to F10 have consecutive key codes, so adding 0 to 9 reaches the key of each macro.
constexpr uint8_t kVkF1 = 0x70;

// Latches: an action runs once per press of its key.
bool g_UpLatch = false, g_DownLatch = false;
bool g_MacroLatch[10] = {};
// the current tab's outline blinks: on for 21 draws of every 42
uint8_t g_OutlineCounter = 0;

// True only on the call where the key goes from up to down. It has to be called with the released
// state too, or the latch stays set and the next press is missed.
bool Pressed(bool& latch, bool down) {
    const bool edge = down && !latch;
    latch = down;
    return edge;
}

bool ChatLineOpen() { return g_pGame && g_pGame->inputDisabled; }

// Relies on DrawChatPanel having checked g_pGame. An empty result leaves the typed text as it is,
// so running out of history does not erase it.
void RecallLines() {
    if (Pressed(g_UpLatch, g_pGame->IsUpHeldAlt())) {
        const std::string line = g_ChatHistory.Recall(kRecallOlder);
        if (!line.empty()) SetTypedText(line);
    }
    if (Pressed(g_DownLatch, g_pGame->IsDownHeldAlt())) {
        const std::string line = g_ChatHistory.Recall(kRecallNewer);
        if (!line.empty()) SetTypedText(line);
    }
}

// False when Ctrl and Shift together hide the panel this frame.
bool RunMacros() {
    // Letting go of Ctrl clears the latches, so a function key still held counts as a new press
    // once Ctrl is down again.
    if (!IsPhysicalKeyDown(VK_CONTROL)) {
        for (bool& l : g_MacroLatch) l = false;
        return true;
    }
    if (IsPhysicalKeyDown(VK_SHIFT)) return false;
    for (int i = 0; i < 10; ++i) {
        // The latch is set even if CanUseMacro then refuses, so a held key does not try again. An
        // accepted macro replaces the whole typed text.
        if (!Pressed(g_MacroLatch[i], IsPhysicalKeyDown(static_cast<uint8_t>(kVkF1 + i)))) continue;
        if (g_ChatHistory.CanUseMacro()) SetTypedText(g_ChatMacros[i]);
    }
    return true;
}

// A room match has logs only for tabs 0 and 3; the other tabs give null there, and DrawChatPanel
// then draws no log.
ChatLog* LogOfTab(bool match) {
    switch (g_ChatTab) {
    case 0: return &GetChatLog(match ? ChatLogId::kRoomMatch : ChatLogId::kField);
    case 3: return &GetChatLog(ChatLogId::kGuild);
    case 1: return match ? nullptr : &GetChatLog(ChatLogId::kParty);
    case 2: return match ? nullptr : &GetChatLog(ChatLogId::kFriends);
    case 4: return match ? nullptr : &GetChatLog(ChatLogId::kChannel4);
    case 5: return match ? nullptr : &GetChatLog(ChatLogId::kPersonal);
    default: return nullptr;
    }
}

void CompleteTypedReply() {
    std::string line = TypedText();
    if (CompleteReplyCommand(line, g_WhisperReplyName)) SetTypedText(line);
}
}  // namespace

// Runs on every draw of a chat line, yet completes only once, because the result is longer than
// the bare command. The typed letter is kept: "/r" with the name Kim becomes "/r Kim ".
bool CompleteReplyCommand(std::string& line, const std::string& replyName) {
    if (replyName.empty() || line.size() >= 3 || (line != "/R" && line != "/r")) return false;
    line += " " + replyName + " ";
    if (line.size() > kChatLineBytes) line.resize(kChatLineBytes);
    return true;
}

// The rows run upwards from tab 1 at the bottom to tab 5 at the top: y 340 gives 5 and y 440 gives
// 1. Anything else, including the edge pixels between rows, gives 0.
int TabAtListPoint(int x, int y) {
    if (x <= 10 || x >= 44) return 0;
    static const int kTops[5] = {339, 363, 387, 411, 435};
    for (int i = 0; i < 5; ++i)
        if (y > kTops[i] && y < kTops[i] + 23) return 5 - i;
    return 0;
}

// Recall and macros run from here, so a hidden HUD or the tutorial zone switches them off along
// with the log.
void DrawChatPanel() {
    const User* local = LocalUser();
    if (!g_pGame || !local || local->zone == kTutorialZone || !g_pGame->hudVisible) return;
    const ZoneBase* base = FindZoneBase(local->zone);
    if (!base) return;
    // Comes before RunMacros, so recall still works in a frame where Ctrl and Shift hide the log.
    if (ChatLineOpen()) RecallLines();
    if (!RunMacros()) return;
    const bool match = GAME_SUN == kStateMatch;
    ChatLog* log = LogOfTab(match);
    if (!log) return;
    if (!match && base->ENABLE_CHATBG && ChatLineOpen()) {
        TintBox(10, 273, 370, 460, 40, 40, 40);
        log->Draw(true);
    } else {
        log->Draw(false);
    }
}

void DrawZoneChatLine() {
    g_InterfaceSprite.DrawAlpha(10, 461, kTypedLineFrame, kFacingRight, 100);
    DrawInputField(13, 467, 46, 0xFFFFFF);
    CompleteTypedReply();
    // The counter runs from 0 to 40, so a blink lasts 41 draws: 21 with the outline (0 to 20) and
    // 20 without.
    if (++g_OutlineCounter > 40) g_OutlineCounter = 0;
    const uint16_t green = MakeColor16(0, 255, 0);
    for (int n = 0; n < kChatTabCount; ++n) {
        const int x = 10 + 50 * n, frame = kFirstTabFrame + n;
        if (n == g_ChatTab && g_OutlineCounter <= 20) {
            // Four green silhouettes, each shifted by one pixel, leave a thin rim once the normal
            // frame is drawn over them below; the order matters.
            g_InterfaceSprite.DrawSilhouette(x - 1, 485, frame, kFacingRight, green);
            g_InterfaceSprite.DrawSilhouette(x + 1, 485, frame, kFacingRight, green);
            g_InterfaceSprite.DrawSilhouette(x, 484, frame, kFacingRight, green);
            g_InterfaceSprite.DrawSilhouette(x, 486, frame, kFacingRight, green);
        }
        g_InterfaceSprite.Draw(x, 485, frame, kFacingRight);
        if (IsMouseClicked(x, 485, 57 + 50 * n, 509)) g_ChatTab = static_cast<uint8_t>(n);
    }
}

// The tab list works by press and release: pressing the tab picture opens it, and letting go over
// a row selects that tab.
void DrawMatchChatLine() {
    g_InterfaceSprite.Draw(10, 459, kFirstTabFrame + g_ChatTab, kFacingRight);
    g_InterfaceSprite.DrawAlpha(47, 460, kTypedLineFrame, kFacingRight, 100);
    DrawInputField(55, 466, 60, 0xFFFFFF);
    CompleteTypedReply();
    if (!g_ChatTabListOpen) {
        if (IsMouseOver(10, 459, 44, 482) && MouseDown()) g_ChatTabListOpen = 1;
        // The list is first drawn, and a release first checked, on the next call.
        return;
    }
    // Row i shows tab 5 - i, in line with TabAtListPoint. The last row, at y 459, is tab 0 and
    // covers the current tab's picture.
    for (int i = 0; i < kChatTabCount; ++i)
        g_InterfaceSprite.Draw(10, 339 + 24 * i, kFirstTabFrame + 5 - i, kFacingRight);
    if (!MouseDown()) {
        g_ChatTabListOpen = 0;
        g_ChatTab = static_cast<uint8_t>(TabAtListPoint(MouseX(), MouseY()));
    }
}

// Also forgets the whisper reply name and closes the tab list.
void ResetChatPanel() {
    g_ChatTab = 0;
    g_WhisperReplyName.clear();
    g_ChatTabListOpen = 0;
    g_UpLatch = g_DownLatch = false;
    for (bool& l : g_MacroLatch) l = false;
    g_OutlineCounter = 0;
}
