// The chat panel of both play screens: the log of the current chat tab, the
// recall of earlier lines, the chat macros, and while the chat line is open
// the typed line with the tab controls of the zone screen or the room match.
#pragma once
#include <cstdint>
#include <string>

#include "messages/ChatCommand.h"  // g_WhisperReplyName

inline constexpr int kChatTabCount = 6;
inline constexpr size_t kChatLineBytes = 255;

// 0 the screen's main log, 1..5 the logs of chat types 1..5; kept across screens.
extern uint8_t g_ChatTab;
// The room match's tab list is open.
extern uint8_t g_ChatTabListOpen;

void DrawChatPanel();
// The typed line and the six tab buttons of the zone screen.
void DrawZoneChatLine();
// The typed line and the tab list of the room match.
void DrawMatchChatLine();
// "/R" or "/r" alone (shorter than 3 bytes) becomes "/R name " while a reply
// name is known; true when the line was completed.
bool CompleteReplyCommand(std::string& line, const std::string& replyName);
// The tab a release of the room match's tab list selects at the mouse point.
int TabAtListPoint(int x, int y);
// The tab, the latches and the outline counter as at start (tests).
void ResetChatPanel();
