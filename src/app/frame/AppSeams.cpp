#include "app/frame/AppSeams.h"

#include "media/TextTable.h"
#include "ui/MessageBox.h"

AppSeams g_AppSeams;

void ShowServiceNotReady() {
    ShowMessageBox(TextTable::GetInstance()->GetText("_TEXT_MSGBOX_BEING_PREPARE__", "준비중입니다"));
}
