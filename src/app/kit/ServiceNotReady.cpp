/*
 * Checks that a send sink exists, is connected and is logged in, and shows a notice box when any
 * of these fails.
 */
#include "app/kit/ServiceNotReady.h"

#include "media/TextTable.h"
#include "net/Send.h"
#include "ui/MessageBox.h"

void ShowServiceNotReady() {
    ShowMessageBox(TextTable::GetInstance()->GetText("_TEXT_MSGBOX_BEING_PREPARE__", "준비중입니다"));
}

bool ServerReachable() {
    const SendSink* sink = CurrentSendSink();
    if (sink && sink->GameServerConnected() && GameServerLoggedIn()) return true;
    ShowServiceNotReady();
    return false;
}
