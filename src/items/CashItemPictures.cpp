/*
 * Holds the shared cash-item sheet and reloads it, releasing the old pictures first.
 */
#include "items/CashItemPictures.h"

#include "items/ItemPictures.h"
#include "media/Sprite.h"

Sprite g_CashItemPictures;

void LoadCashItemPictures() {
    g_CashItemPictures.Release();
    g_CashItemPictures.LoadIfPresent(".\\data\\CashItem.spr", "CashItem.spr", ".\\data\\", kItemPictureArchive);
}
