/*
 * Lets the items code start the sign-on browser and use the reuse prompt without knowing the app.
 * The sign-on texts are taken from the login state when the browser is started, so they must be
 * filled in before that call.
 */
#include "app/frame/seams/ItemsSeamsInstall.h"

#include "app/items/RandomItemReuse.h"
#include "items/ItemsSeams.h"
#include "online/road/LoginState.h"
#include "platform/SignOn.h"

void InstallItemsSeams() {
    g_ItemsSeams.StartSignOnBrowser.Install(
        [](HWND window) { return SsoWebInitialize(window, g_AuthCookie, g_LaunchDataText, g_Cpcookie); });
    g_ItemsSeams.ReusePromptOpen.Install(&ReuseFinderBusy);
    g_ItemsSeams.OfferNextOfFamily.Install(
        [](int family, int openedItem) { MakeReuseFinder().FindFamily(family, openedItem); });
}
