/*
 * Carries a trade between two players in both directions. The Send functions build a request and
 * hand it to SendToGameServer without touching cells, money or side flags; those change when the
 * server's message reaches HandleTradeMessage. That handler reads a sub-type, checks the numbers
 * that will serve as indexes and then updates the trade, the local user's row or the screen.
 * OpenTradeScreen records the state LeaveTradeScreen goes back to and clears the flag by which
 * CancelTrade sends only once.
 */
#include "online/items/TradeMessages.h"

#include <cstring>

#include "core/GameState.h"
#include "core/Options.h"
#include "items/Card.h"
#include "items/Item.h"
#include "items/ItemRecords.h"
#include "items/QuestRequests.h"
#include "items/TradeState.h"
#include "media/TextTable.h"
#include "messages/ChatLog.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "online/OnlineSeams.h"
#include "online/place/UserRecordWire.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserUpkeep.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/RoomLobby.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {

// Throwing leaves the handler at once, so nothing after a failed check is applied.
void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

void Box(const char* key, const char* utf8) { ShowMessageBox(Text(key, utf8)); }

// The two leading bytes are common to the trade requests; callers append their arguments after
// them, and the order of those appends is the order on the wire.
PayloadWriter Request(uint8_t command) {
    PayloadWriter w;
    PutU8(w, ToByte(RequestType::kTrade));
    PutU8(w, command);
    return w;
}

// Keeps the low eight bits: 255 passes unchanged but 256 would become 0, so cells, pages, slots
// and sides must lie in 0..255.
uint8_t Byte(int v) { return static_cast<uint8_t>(v); }

// Sub-codes 1 and 2 pass only a player who stood still, in the zone or the
// room lobby, outside rooms, missions, no-game places and field zones, who
// does not refuse trades. A walking player refuses at once.
bool Admitted() {
    if (!IsLocalUserStandingStill(true)) {
        SendTradeCommand(kTradeCancel);
        return false;
    }
    if (GAME_SUN != kStateZone && GAME_SUN != kStateRoomLobby) return false;
    const User* me = LocalPlaceRow();
    // A missing local row and an unknown zone end the same way: zone is null and the message is
    // ignored without a cancel going out.
    const ZoneBase* zone = me ? FindZoneBase(me->zone) : nullptr;
    if (!zone) return false;
    if (me->roomNumber >= 0 || zone->MISSIONZONE || g_NoGame || g_RefuseTrade) return false;
    // Zone 0 passes whatever its FIELD_MOP_ZONE holds; another zone needs a negative value there.
    return me->zone == 0 || zone->FIELD_MOP_ZONE < 0;
}

void CheckedSideCell(int side, int cell) { Check(IsTradeSide(side) && IsTradeCell(cell)); }

}  // namespace

void LeaveTradeScreen() {
    // Outside the trade state nothing is touched, so a repeated sub-type 7 cannot pull the player
    // out of a different screen.
    if (GAME_SUN != kStateTrade) return;
    ClearTradeSlots();
    CloseAllMenus();
    // The room lobby is re-entered through its seam, which stands in for the plain assignment of
    // GAME_SUN that suffices for other states.
    if (g_Trade.previousState == kStateRoomLobby)
        g_OnlineSeams.ReturnToRoomLobby();
    else
        GAME_SUN = g_Trade.previousState;
}

namespace {

// A server refusal whose only effect is a message box: the default branch of HandleTradeMessage
// looks up sub and shows the text under key.
struct RefusalText {
    uint8_t sub;
    const char* key;
    const char* text;
};
constexpr RefusalText kRefusals[] = {
    {13, "_TEXT_MSGBOX_BEING_TRADE_FACING_USER__", "상대 유저가 현재 거래중입니다"},
    {14, "_TEXT_MSGBOX_CANT_OFFER_WHEN_TRADE__", "거래중일땐 신청할수 없습니다"},
    {15, "_TEXT_MSGBOX_CAN_NOT_EQUAL_ITEM_DUPLICATE_UPWARD__", "똑같은 아이템을 중복해서 올릴수 없습니다"},
    {16, "_TEXT_MSGBOX_MUSTBE_HAVE_UNIQUEJEWEL_FACING_USER__", "상대방이 유니크주얼을 가지고 있어야 합니다."},
    {17, "_TEXT_MSGBOX_MUSTBE_HAVE_EPICJEWEL_FACING_USER__", "상대방이 에픽주얼을 가지고 있어야 합니다."},
    {18, "_TEXT_MSGBOX_MUSTBE_HAVE_HEROJEWEL_FACING_USER__", "상대방이 히어로주얼을 가지고 있어야 합니다."},
    {19, "_TEXT_MSGBOX_MUSTBE_HAVE_MYTHJEWEL_FACING_USER__", "상대방이 미쓰주얼을 가지고 있어야 합니다."},
    {20, "_TEXT_MSGBOX_MUSTBE_HAVE_LEGENDJEWEL_FACING_USER__", "상대방이 레전드주얼을 가지고 있어야 합니다."},
    {23, "_TEXT_MSGBOX_CANT_UPRAISE_MORETHAN_1_UNIQUE_UP_CARD__", "유니크 이상 카드는 한장이상 올릴수 없습니다."},
};

}  // namespace

bool SendTradeRequest(const char* nickname) {
    PayloadWriter w = Request(kTradeAsk);
    PutString(w, nickname);
    return SendToGameServer(w);
}

bool SendTradeAgree(const char* requester) {
    PayloadWriter w = Request(kTradeAgree);
    PutString(w, requester);
    return SendToGameServer(w);
}

// The page and slot go out as single bytes ahead of the side, whereas sub-type 3 comes back as
// cell, side, page, slot with 16-bit page and slot. The two layouts cannot be swapped.
bool SendTradeItemOffer(int cell, int page, int slot, int side) {
    PayloadWriter w = Request(kTradePutItem);
    PutU8(w, Byte(cell));
    PutU8(w, Byte(page));
    PutU8(w, Byte(slot));
    PutU8(w, Byte(side));
    return SendToGameServer(w);
}

bool SendTradeCardOffer(int cell, int cardSlot, int side) {
    PayloadWriter w = Request(kTradePutCard);
    PutU8(w, Byte(cell));
    PutU8(w, Byte(cardSlot));
    PutU8(w, Byte(side));
    return SendToGameServer(w);
}

bool SendTradeMoneyOffer(int64_t amount, int side) {
    PayloadWriter w = Request(kTradeMoney);
    PutU64(w, static_cast<uint64_t>(amount));
    PutU8(w, Byte(side));
    return SendToGameServer(w);
}

bool SendTradeSlotRemove(int cell, int side) {
    PayloadWriter w = Request(kTradeTakeBack);
    PutU8(w, Byte(cell));
    PutU8(w, Byte(side));
    return SendToGameServer(w);
}

// The ready flag drops before the send and stays 0 even when the send returns false;
// OpenTradeScreen sets it to 1 again.
bool SendTradeCommand(uint8_t command) {
    if (g_pUiState) g_pUiState->tradeCommandReady = 0;
    return SendToGameServer(Request(command));
}

bool SendTradeStep(uint8_t command, int side) {
    PayloadWriter w = Request(command);
    PutU8(w, Byte(side));
    return SendToGameServer(w);
}

void OpenTradeScreen() {
    EmptyTradeSides();
    if (g_pUiState) g_pUiState->tradeCommandReady = 1;
    g_MessageBox.open = false;
    CloseAllMenus();
    ClearTextInput();
    // The sprite object is reused for the trade sheet, so what it held is released before the
    // load.
    g_SingleModeSprite.Release();
    g_SingleModeSprite.Load(".\\Data\\Trade.spr", "Trade.spr", ".\\Data\\", "Sprite0009.ark");
    GetChatLog(ChatLogId::kTrade).Clear();
    // Has to precede the change of GAME_SUN; afterwards it would store kStateTrade, and
    // LeaveTradeScreen would lead back into the trade.
    g_Trade.previousState = GAME_SUN;
    g_Trade.cancelSent = false;
    GAME_SUN = kStateTrade;
    OnQuestEvent(kTradeQuestEvent);
}

bool CancelTrade() {
    if (g_Trade.cancelSent) return false;
    CloseAllMenus();
    // Flag and time are set before the result of the send is known, so after a failed send a
    // further call still returns false while the flag stands.
    g_Trade.cancelSent = true;
    g_Trade.cancelSentTime = timeGetTime();
    return SendTradeCommand(kTradeCancel);
}

void EndTradeWith(const char* nickname) {
    if (TradeSideOf(nickname) >= 0) CancelTrade();
}

void HandleTradeMessage(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    switch (sub) {
    case 1: {
        if (!Admitted()) return;
        char name[kTradeNameSize];
        // Read into a local buffer first, so the stored name is replaced only once the read has
        // returned.
        GetString(in, name, sizeof name);
        std::memcpy(g_Trade.requesterName, name, sizeof name);
        // A further request while the menu is open replaces the requester's name without opening
        // the menu again; during a trade no menu opens.
        if (!IsMenuOpen(kTradeRequestMenu) && GAME_SUN != kStateTrade) OpenMenu(kTradeRequestMenu);
        return;
    }
    case 2: {
        if (!Admitted()) return;
        char names[kTradeSides][kTradeNameSize];
        GetString(in, names[0], kTradeNameSize);
        GetString(in, names[1], kTradeNameSize);
        // One copy replaces both names after both are read. It takes kTradeSides * kTradeNameSize
        // bytes, so sideNames must keep the layout of the local array.
        std::memcpy(g_Trade.sideNames, names, sizeof names);
        CloseAllMenus();
        OpenTradeScreen();
        ClearTextInput();
        g_OnlineSeams.ResetInventoryPanel();
        return;
    }
    case 3: {
        // Declarators are initialized from left to right, so the cell byte is read before the side
        // byte; swapping the two would exchange the fields.
        const int cell = GetU8(in), side = GetU8(in);
        const int page = GetU16(in), slot = GetU16(in);
        CheckedSideCell(side, cell);
        // The values come from unsigned 16-bit reads and cannot be negative, so the upper bounds
        // are enough.
        Check(page < kInventoryPages && slot < kInventoryPageSize);
        Item item;
        GetItemInstance(in, item);
        PutTradeItem(side, cell, static_cast<int16_t>(page), static_cast<int16_t>(slot), item, timeGetTime());
        return;
    }
    case 4: {
        const int cell = GetU8(in), side = GetU8(in);
        const int cardSlot = GetU16(in);
        CheckedSideCell(side, cell);
        Check(cardSlot < kCardSlotCount);
        Card card;
        GetCardRecord(in, card);
        PutTradeCard(side, cell, static_cast<int16_t>(cardSlot), card, timeGetTime());
        return;
    }
    case 5: {
        const int side = GetU8(in);
        const uint64_t amount = GetU64(in);
        Check(IsTradeSide(side));
        SetTradeMoney(side, static_cast<int64_t>(amount), timeGetTime());
        return;
    }
    case 6: {
        const int cell = GetU8(in), side = GetU8(in);
        CheckedSideCell(side, cell);
        TakeBackTradeCell(side, cell, timeGetTime());
        return;
    }
    case 7:
        LeaveTradeScreen();
        return;
    case 8: {
        const int side = GetU8(in);
        Check(IsTradeSide(side));
        // The hint to press the decision button depends on AcceptTradeSide returning true, so an
        // acceptance can also pass without a box.
        if (AcceptTradeSide(side))
            Box("_TEXT_MSGBOX_TRADE_COMPLETE_IF_TRADE_DECISION_BUTTON_PUSH__",
                "교환결정 버튼을 누르시면 거래가 완료됩니다.");
        return;
    }
    case 9: {
        const int page = GetU16(in), slot = GetU16(in);
        Check(page < kInventoryPages && slot < kInventoryPageSize);
        Item item;
        GetItemInstance(in, item);
        User* me = LocalPlaceRow();
        Check(me != nullptr);
        // Page and slot index the player's own inventory here, not a trade cell, which is why they
        // are checked before the item is even read.
        me->inventory[page][slot].CopyFrom(item);
        return;
    }
    case 10: {
        const int cardSlot = GetU16(in);
        Check(cardSlot < kCardSlotCount);
        Card card;
        GetCardRecord(in, card);
        User* me = LocalPlaceRow();
        Check(me != nullptr);
        me->cards[cardSlot].CopyFrom(card);
        return;
    }
    case 11: {
        const uint64_t amount = GetU64(in);
        User* me = LocalPlaceRow();
        Check(me != nullptr);
        me->money = static_cast<int64_t>(amount);
        return;
    }
    case 12:
        // Completion empties the trade but leaves GAME_SUN as it is; the way back to the former
        // state is sub-type 7.
        ClearTradeSlots();
        CloseAllMenus();
        Box("_TEXT_MSGBOX_TRADE_COMPLETE__", "거래가 완료되었습니다");
        return;
    case 21: {
        const int side = GetU8(in);
        Check(IsTradeSide(side));
        ConfirmTradeSide(side);
        return;
    }
    case 22:
        Box("_TEXT_MSGBOX_CANCEL_TRADE__", "거래가 취소되었습니다");
        ClearTradeSlots();
        CloseAllMenus();
        return;
    default:
        // The sub-types in the table are distinct, so at most one box appears; a number found
        // neither in the switch nor in the table does nothing.
        for (const RefusalText& r : kRefusals)
            if (r.sub == sub) Box(r.key, r.text);
        return;
    }
}
