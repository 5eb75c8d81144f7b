/*
 * Opens and closes the login road's message boxes, looks up their texts and writes the road's log.
 * The openers share the one global g_MessageBox: ShowMessageBox runs first, and the fields that
 * decide how the box closes are written after it, so these values are the ones that stand.
 */
#include "online/road/RoadBoxes.h"

#include <cstdio>
#include <set>
#include <utility>

#include "core/GameState.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "ui/MessageBox.h"

const char* RoadText(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

void OpenRoadBox(const char* key, const char* defaultUtf8, int countdown, int mode, bool closable) {
    ShowMessageBox(RoadText(key, defaultUtf8));
    g_MessageBox.MessageBoxCountdown = countdown;
    g_MessageBox.mode = static_cast<uint8_t>(mode);
    g_MessageBox.closable = closable;
}

void OpenOtherChannelBox(int countdown) {
    GAME_SUN = kStateChannelSelect;
    ShowMessageBox("");
    plat::CopyTextBounded(g_MessageBox.lines[0], kBoxLineSize,
                          RoadText("_TEXT_MSGBOX_FAIL_CHANNEL_SEVER_CONNECT_USE_ANOTHER_CHANNEL_SERVER__",
                                   "채널접속에 실패하였습니다."));
    plat::CopyTextBounded(g_MessageBox.lines[1], kBoxLineSize,
                          RoadText("_TEXT_MSGBOX_EXCEED_TOTAL_CONNECTED_USER_FOR_ANOTHER_CHANNEL_USE2__",
                                   "다른 채널을 이용해 주세요"));
    g_MessageBox.MessageBoxCountdown = countdown;
    g_MessageBox.mode = kMessageBoxLeaveGameServer;
}

void OpenPlainRoadBox(const char* text, int countdown, int mode) {
    ShowMessageBox(text);
    g_MessageBox.MessageBoxCountdown = countdown;
    g_MessageBox.mode = static_cast<uint8_t>(mode);
}

void OpenWaitingBox(int countdown) {
    OpenRoadBox("_TEXT_MSGBOX_WAITING_SERVER_RESPONSE__", "서버의 응답을 기다리고 있습니다.", countdown,
                kMessageBoxPlain, false);
}

// Clears the open flag of the shared box without looking at which box is up, so call it before
// opening a new one.
void CloseWaitingBox() { g_MessageBox.open = false; }

// Unsigned subtraction survives the wrap of the clock: since 0xFFFFFF00 and now 0x100 give 512 ms.
bool RoadElapsed(uint32_t since, uint32_t period) { return timeGetTime() - since > period; }

void LogRoadStep(const char* key, const std::string& detail) {
    // The key doubles as the default, so a text missing from the table logs its key.
    const std::string text = plat::Cp949ToUtf8(RoadText(key, key));
    std::fprintf(stderr, "[road] %s%s%s\n", text.c_str(), detail.empty() ? "" : " ", detail.c_str());
}

void LogDroppedMessage(const char* connection, int opcode) {
    // Kept for the whole run, so a repeat of the same pair stays silent after a reconnect too.
    static std::set<std::pair<std::string, int>> logged;
    if (!logged.insert({connection, opcode}).second) return;
    std::fprintf(stderr, "%s: message %d dropped (does not decode)\n", connection, opcode);
}
