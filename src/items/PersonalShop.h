// The personal shops of the market zone: the 40 stall spots with their owners
// and captions, the goods of the one shop the player looks at, and for the
// player's own shop the copies of what was listed (the inventory places of
// listed goods are in PersonalShopListing, so the inventory keeps them still).
// The game server decides every step; this is the client's copy, with the
// market's stalls on the map and the shop's price (75) and own-stall (77)
// menus. Game state 42 and the buy menu (76) are the screen's (app/shops).
#pragma once
#include <cstdint>
#include <string>

#include "items/Card.h"
#include "items/Item.h"
#include "items/PersonalShopListing.h"

inline constexpr int kPersonalShopStalls = 40;
// Owners are user rows 0..399.
inline constexpr int kStallOwnerLimit = 400;
// How far a stall's picture reaches around its spot (the spot is its foot).
inline constexpr int kStallHalfWidth = 65, kStallHeight = 190;
// A player stands at a spot when closer than this on both axes.
inline constexpr int kStallReach = 80;
// The view request and the seller's requests give up after this long.
inline constexpr uint32_t kPersonalShopWaitMs = 10000;
inline constexpr const char* kMarketSheetPath = ".\\Data\\Market.spr";
inline constexpr const char* kMarketSheetName = "Market.spr";
inline constexpr const char* kMarketArchive = "Sprite0012.ark";
// The stall picture of the market: a sheet of its own in the market's archive.
inline constexpr const char* kStallSheetPath = ".\\Data\\MarketStall.spr";
inline constexpr const char* kStallSheetName = "MarketStall.spr";

enum PersonalShopMenu : int {
    kMenuStallPrice = 75,
    kMenuStallBuy = 76,
    kMenuOwnStall = 77,
};

enum StallState : uint8_t {
    kStallNone = 0,
    kStallPreparing = 1,  // the owner is listing goods
    kStallOpen = 2,       // open for business
};

// FindShopPosition's answers besides a stall index.
inline constexpr int kNoFreeStall = -1, kStallAlreadyOwned = -2;

struct Stall {
    int32_t x = 0, y = 0;  // the spot: the stall's foot, centred
    int32_t owner = -1;
    uint8_t state = kStallNone;
    std::string caption;    // CP949
    std::string ownerName;  // CP949
};

struct StallPosition {
    int32_t x, y;
};

inline bool IsStallIndex(int stall) { return stall >= 0 && stall < kPersonalShopStalls; }
inline bool IsShopSlot(int slot) { return slot >= 0 && slot < kPersonalShopSlots; }

class PersonalShop {
public:
    Stall stalls[kPersonalShopStalls];

    int32_t viewedStall = -1;
    int32_t ownStall = -1;
    bool ownView = false;
    int32_t selectedSlot = 0;
    uint8_t selectedKind = 0;  // 0 an inventory item, 1 a card
    // Where the thing being registered lies: kept from the drop to the answer,
    // so a page switched meanwhile cannot list something else.
    int32_t selectedPage = -1, selectedItemSlot = -1, selectedCardSlot = -1;
    int64_t earnings = 0;
    std::string expiryText;

    Item slotItems[kPersonalShopSlots];
    Card slotCards[kPersonalShopSlots];
    int64_t slotPrices[kPersonalShopSlots] = {};
    Item ownerItems[kPersonalShopSlots];
    Card ownerCards[kPersonalShopSlots];
    uint8_t sold[kPersonalShopSlots] = {};

    bool titleEditing = false;
    bool titleWait = false;
    bool entering = false;
    uint32_t enteringTime = 0;
    std::string savedCaption;

    PersonalShop();
    void Init();
    // The start-up's name for it: the stalls' places come from Init.
    void InitLayout() { Init(); }
    // Clears the three flags and the shown goods; with `both` the owner's
    // copies and sold flags too.
    void ClearSlots(bool both);
    // -1: every shown slot. A slot: frees the source of what it shows and
    // empties it, its owner's copy and its sold flag.
    void ClearSlot(int slot);
    void ResetListedSources();
    // Whether an inventory place or a card-box index is listed for sale.
    bool IsRegistered(bool cardFlag, int page, int slot) const {
        return g_PersonalShopListing.IsRegistered(cardFlag, page, slot);
    }
    // The free spot the player at (x, y) stands at; kStallAlreadyOwned when
    // the local player owns a stall, kNoFreeStall when none is near and free.
    int FindShopPosition(int x, int y, int localUser) const;
    int FindFreeStall(int x, int y, int localUser) const { return FindShopPosition(x, y, localUser); }
    void SetStandOwner(int stall, int owner);
    void SetStallOwner(int stall, int owner) { SetStandOwner(stall, owner); }
    void MarkSlotSold(int slot, int seller);
    // Answer to a registration: the item or card (whichever is given) goes
    // into the selected slot, its place becomes the slot's source.
    void CommitRegistration(const Item* item, const Card* card);
    void ConfirmRegistration(const Item* item, const Card* card) { CommitRegistration(item, card); }
    bool SlotHoldsGoods(int slot) const;
    // The own stall is set: exchanges and sorting wait until it closes.
    bool OwnShopOpen() const { return ownStall >= 0; }
    // Shows a stall in game state 42, in the seller view with `own`.
    void Enter(int stall, bool own);
    // Every frame: a view request without an answer gives up.
    void CheckEnterTimeout();

    // Game state 42's drop of an inventory item (card flag 0, at page and item
    // slot) or a card (flag 1, at the card-box slot given as page) on shop slot
    // `slot`: checks, then the price menu.
    void BeginRegister(int slot, int cardFlag, int pageOrCardSlot, int itemSlot);
    // Menu 75: the price of the listing being registered.
    void ProcessPriceMenu(int menuSlot);
    void DrawPriceMenu(int menuSlot);
    // Menu 77, a click on the own stall in the market: view it, close it, or leave it.
    void ProcessStallMenu(int menuSlot);
    void DrawStallMenu(int menuSlot);
    void ProcessShopMenu(int menuSlot) { ProcessStallMenu(menuSlot); }
    void DrawShopMenu(int menuSlot) { DrawStallMenu(menuSlot); }
    // The market zone's step (clicks on the open stalls) and drawing (the
    // stalls and their signs), over the map seen from (viewX, viewY).
    void UpdateMarket(int viewX, int viewY);
    void DrawMarket(int viewX, int viewY);
    void UpdateStalls(int viewX, int viewY) { UpdateMarket(viewX, viewY); }
    void DrawStalls(int viewX, int viewY) { DrawMarket(viewX, viewY); }
};

// The registry's shop (GameData::GetPersonalShop).
PersonalShop& ThePersonalShop();

// The caption of a stall that just opened: the owner's name and the two texts.
std::string OpenedStallCaption(const std::string& nickname);

// A typed price: every character a digit (an empty text is 0) that fits 64 bits.
bool ParseStallPrice(const std::string& text, int64_t& price);
// The OK and cancel buttons of the price and buy menus at height y, drawn
// only while the menu is on top.
void DrawStallMenuButtons(int y, int menuSlot);
// The menus' OK button at (x, y) clicked, or the Enter key pressed (taken).
bool StallMenuOkOrEnter(int x, int y);
