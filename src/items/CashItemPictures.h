// The cash-item pictures (panels, card backs, glow, the cash goods) that the
// reveals, the shops and the revival menu draw.
#pragma once

class Sprite;
extern Sprite g_CashItemPictures;
// Loads them from "CashItem.spr" of the item picture archive; a missing sheet
// draws nothing.
void LoadCashItemPictures();
