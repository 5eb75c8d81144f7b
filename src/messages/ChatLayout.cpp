/*
 * Sets the log areas, which empties the logs, then resets the history.
 */
#include "messages/ChatHistory.h"
#include "messages/ChatLog.h"

void LayoutChatLogs() {
    LayoutChatLogAreas();
    g_ChatHistory.Reset();
}
