/*
 * Lets the chat commands find a name's lobby page by searching g_PlaceUsers through UserPanels.
 */
#include "hud/MessagesSeamsInstall.h"

#include "hud/UserPanels.h"
#include "messages/MessagesSeams.h"
#include "world/UserList.h"

void InstallMessagesSeamsFromHud() {
    g_MessagesSeams.FindLobbyUserPage.Install(
        [](const char* name) { return UserPanels::FindPageOfName(g_PlaceUsers, name); });
}
