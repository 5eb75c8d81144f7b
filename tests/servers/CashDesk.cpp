/*
 * Answers the requests that touch an account's cash balance, its waiting web item and its waiting
 * gift, and builds the messages those answers consist of. Answer decides whether a request belongs
 * here, finds the account by its slot, and passes the reader on to Buy, Rename, WebItem or
 * GiftAnswer, which return the replies for the asking connection. Goods go into the inventory
 * through the connection's ItemKeeper, while cash and the waiting flags live in accounts_. One
 * mutex guards the accounts and the failure list, and it stays held while the handlers call most
 * of the hooks, so those hooks must not call back into the desk.
 */
#include "servers/CashDesk.h"

namespace wire {
namespace {

// Request types the desk reads; the next row holds the types it answers with, and the last one the
// result codes for ShopBought and ShopRefused.
constexpr uint8_t kRefresh = 100, kCashBuy = 101, kConfirmedUse = 102, kWebItem = 105, kGift = 109;
constexpr uint8_t kUseResult = 108, kItemNotice = 49, kWebOffer = 110, kGiftOffer = 116, kItemAcquired = 73;
constexpr uint8_t kBought = 1, kGiven = 7, kNoCash = 4, kNoRoom = 2;

// Rename does not check the item's index itself and relies on Answer having asked this first.
bool IsNicknameCard(int32_t item) { return item == 304 || item == 1012 || item == 20198; }

}  // namespace

// 254 is -2 in an unsigned byte.
Bytes CashPurchaseAnswered(bool failed) { return Writer().U8(kUseResult).U8(254).U8(failed ? 1 : 0); }
Bytes CashBalance(uint32_t cash) { return Writer().U8(kUseResult).U8(1).U32(cash); }
Bytes NicknameChanged(int16_t user, const std::string& nickname) {
    return Writer().U8(kUseResult).U8(7).I16(user).Str16(nickname);
}
Bytes NicknameTaken() { return Writer().U8(kUseResult).U8(8); }

// The count is what remains, not what was used, so 0 tells that the stack is gone.
Bytes StackCount(int16_t page, int16_t slot, int16_t count) {
    return Writer().U8(kItemNotice).U8(1).I16(page).I16(slot).I16(count);
}

Bytes WebCashItemOffer(std::optional<uint32_t> item) {
    if (!item) return Writer().U8(kWebOffer).U8(0);
    return Writer().U8(kWebOffer).U8(1).U32(*item);
}

Bytes GiftOffer(const std::optional<Gift>& gift) {
    if (!gift) return Writer().U8(kGiftOffer).U8(0);
    return Writer().U8(kGiftOffer).U8(1).U32(gift->id).U32(gift->kind).U32(gift->value).Str16(gift->text);
}

Bytes ChosenItemDelivered(int16_t page, int16_t slot, const ItemRecord& item) {
    Writer w;
    w.U8(kItemAcquired).U8(8).I16(page).I16(slot);
    PutItem(w, item);
    return w;
}

CashDesk::CashDesk(Config config, Hooks hooks, int slots)
    : config_(std::move(config)), hooks_(std::move(hooks)), accounts_(static_cast<size_t>(slots)) {
    for (int slot = 0; slot < slots; ++slot) Reset(slot);
}

// The braces fill Account in the order of its fields: cash, web item, gift. An offer waits only if
// its config switch is on. A slot out of range is ignored.
void CashDesk::Reset(int slot) {
    std::lock_guard lock(mutex_);
    if (slot < 0 || slot >= static_cast<int>(accounts_.size())) return;
    accounts_[static_cast<size_t>(slot)] = Account{config_.startingCash, config_.webItem, config_.gift};
}

// Takes no lock, because its callers already hold mutex_ and locking it again would deadlock.
void CashDesk::Fail(const std::string& what) { failures_.push_back(what); }

std::vector<std::string> CashDesk::Failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

// No value means the request is not the desk's; an empty list means it was taken but gets no
// reply.
std::optional<std::vector<Bytes>> CashDesk::Answer(int connection, const Bytes& request) {
    Reader r(request);
    const uint8_t type = r.U8();
    // Each type counts only while its config switch is on; requests 100, 101 and 102 share one.
    const bool takes = ((type == kRefresh || type == kCashBuy || type == kConfirmedUse) && config_.sells) ||
                       (type == kWebItem && config_.webItem) || (type == kGift && config_.gift);
    if (!takes) return std::nullopt;
    // A second reader looks ahead, so that r still stands just behind the type byte when the
    // switch below reads the page and place again.
    if (type == kConfirmedUse) {
        // only the nickname card's use is the desk's; other confirmed uses are not served here
        Reader use(request);
        use.U8();
        const uint16_t page = use.U16(), place = use.U16();
        const ItemKeeper* k = hooks_.keeperOf(connection);
        const auto item = k ? k->At(page, place) : std::nullopt;
        if (!item || !IsNicknameCard(item->index)) return std::nullopt;
    }
    const int slot = hooks_.slotOf(connection);
    std::lock_guard lock(mutex_);
    // Before the login the slot is -1, and the request is swallowed without a reply or a failure.
    if (slot < 0 || slot >= static_cast<int>(accounts_.size())) return std::vector<Bytes>{};
    Account& a = accounts_[static_cast<size_t>(slot)];
    switch (type) {
    case kRefresh:
        return std::vector<Bytes>{CashBalance(a.cash)};
    case kCashBuy: {
        const uint8_t sub = r.U8();
        const uint16_t item = r.U16();
        if (sub == 1 && r.AtPaddedEnd()) return Buy(connection, a, item);
        break;
    }
    case kConfirmedUse: {
        const uint16_t page = r.U16(), place = r.U16();
        const std::string nickname = r.Str16();
        if (r.AtPaddedEnd()) return Rename(connection, page, place, nickname);
        break;
    }
    case kWebItem: return WebItem(connection, a, r);
    case kGift: return GiftAnswer(connection, a, r);
    default: break;
    }
    Fail("a cash request the desk does not take: " + Hex(request));
    return std::vector<Bytes>{};
}

// The screen comes back first (108 sub -2), then the purchase's result.
std::vector<Bytes> CashDesk::Buy(int connection, Account& a, uint16_t item) {
    ItemKeeper* k = hooks_.keeperOf(connection);
    const auto it = config_.goods.find(item);
    if (!k || it == config_.goods.end()) {
        Fail("a cash purchase of an item not sold for cash: " + std::to_string(item));
        return {CashPurchaseAnswered(true)};
    }
    const CashArticle& article = it->second;
    // A balance equal to the price is enough: 500 cash buys an article at 500 and leaves 0, while
    // one at 501 is refused. This also keeps the unsigned subtraction below from wrapping.
    if (a.cash < article.cash) return {CashPurchaseAnswered(false), ShopRefused(kNoCash)};
    // The place is sought before any cash is taken, so a full inventory costs the buyer nothing.
    const auto place = k->FirstFreePlace();
    if (!place) return {CashPurchaseAnswered(false), ShopRefused(kNoRoom)};
    a.cash -= article.cash;
    // The present money is passed back in, as only cash pays here.
    k->Settle(k->Money(), place->first, place->second, article.record);
    return {CashPurchaseAnswered(false), ShopBought(k->Money(), a.cash, static_cast<int16_t>(place->first),
                                                    static_cast<int16_t>(place->second), article.record, kBought)};
}

// The nickname card of the place, with the new name: everyone hears the
// user's new nickname, the card is used up.
std::vector<Bytes> CashDesk::Rename(int connection, uint16_t page, uint16_t slot, const std::string& nickname) {
    ItemKeeper* k = hooks_.keeperOf(connection);
    const auto card = k ? k->At(page, slot) : std::nullopt;
    const int16_t user = hooks_.userOf(connection);
    if (!card || nickname.empty() || user < 0) {
        Fail("a nickname change without a nickname at " + std::to_string(page) + "," + std::to_string(slot));
        return {};
    }
    // The rename comes before the card is used up, so a taken nickname leaves the card in its
    // place.
    if (!hooks_.rename(connection, nickname)) return {NicknameTaken()};
    k->Settle(k->Money(), page, slot, std::nullopt);
    const Bytes changed = NicknameChanged(user, nickname);
    // The asking connection is left out because it gets the same message in its reply.
    for (int c : hooks_.connections())
        if (c != connection) hooks_.pushTo(c, {changed});
    return {changed, StackCount(static_cast<int16_t>(page), static_cast<int16_t>(slot), 0)};
}

std::vector<Bytes> CashDesk::WebItem(int connection, Account& a, Reader& r) {
    const uint8_t sub = r.U8();
    if (sub == 1 && r.AtPaddedEnd())
        return {WebCashItemOffer(a.webItemWaits ? std::optional<uint32_t>(config_.webItemRecord.index)
                                                : std::nullopt)};
    // Sub 1 ends before this field, so the index is read only once that case is ruled out; a sub 1
    // with surplus data ends up in the failure below.
    const uint32_t item = r.U32();
    if (sub != 2 || !r.AtPaddedEnd()) {
        Fail("a web cash item request that does not read");
        return {};
    }
    ItemKeeper* k = hooks_.keeperOf(connection);
    // A repeated claim, or one for another item, gets no reply and is not noted as a failure.
    if (!a.webItemWaits || item != static_cast<uint32_t>(config_.webItemRecord.index) || !k) return {};
    const auto place = k->FirstFreePlace();
    if (!place) return {ShopRefused(kNoRoom)};
    // Cleared only once a place is found, so after a refusal for lack of room the item can be
    // claimed again.
    a.webItemWaits = false;
    k->Settle(k->Money(), place->first, place->second, config_.webItemRecord);
    return {ShopBought(k->Money(), a.cash, static_cast<int16_t>(place->first), static_cast<int16_t>(place->second),
                       config_.webItemRecord, kGiven)};
}

std::vector<Bytes> CashDesk::GiftAnswer(int connection, Account& a, Reader& r) {
    const uint8_t sub = r.U8();
    if (sub == 1 && r.AtPaddedEnd())
        return {GiftOffer(a.giftWaits ? std::optional<Gift>(config_.giftOffered) : std::nullopt)};
    // The claim carries the kind before the id, the reverse of their order in GiftOffer.
    const uint32_t kind = r.U32(), id = r.U32();
    if (sub != 2 || !r.AtPaddedEnd()) {
        Fail("a gift request that does not read");
        return {};
    }
    ItemKeeper* k = hooks_.keeperOf(connection);
    // Unlike the web item, a claim that does not match is answered, with the offer's code 0.
    if (!a.giftWaits || id != config_.giftOffered.id || kind != config_.giftOffered.kind || !k)
        return {GiftOffer(std::nullopt)};
    const auto place = k->FirstFreePlace();
    if (!place) return {ShopRefused(kNoRoom)};
    // As with the web item, the gift goes on waiting until there is room for it.
    a.giftWaits = false;
    k->Settle(k->Money(), place->first, place->second, config_.giftOffered.item);
    return {ChosenItemDelivered(static_cast<int16_t>(place->first), static_cast<int16_t>(place->second),
                                config_.giftOffered.item)};
}

}  // namespace wire
