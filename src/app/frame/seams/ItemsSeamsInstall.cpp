#include "app/frame/seams/ItemsSeamsInstall.h"

#include "app/items/RandomItemReuse.h"
#include "items/ItemsSeams.h"

void InstallItemsSeams() {
    g_ItemsSeams.ReusePromptOpen.Install(&IsReusePromptOpen);
    g_ItemsSeams.OfferNextOfFamily.Install(
        [](int family, int openedItem) { MakeReuseFinder().FindFamily(family, openedItem); });
}
