/*
 * Plays a market of personal shops: it keeps each stall's owner, state, listings and earnings, and
 * turns shop requests into the messages to send back. Answer() reads a request and passes it to
 * one method per kind; that method's result goes to the asking connection, while ToEveryone()
 * pushes the public part to the others. A player's stall is opened, filled while being prepared,
 * then opened for business, after which its listings can be bought. Money and items live in the
 * ItemKeeper each connection has, reached through the hooks. mutex_ guards the stalls and
 * failures; the private methods expect it held, except SoldToMerchant(), which a timer calls.
 */
#include "servers/Market.h"

#include "platform/TextCodec.h"

namespace wire {
namespace {

constexpr uint8_t kShopRequest = 113, kShopMessage = 120, kItemAcquired = 73;
// A stall's states: listings change by request only while it is being prepared, and visits by
// others and purchases need it open.
constexpr uint8_t kPreparing = 1, kOpen = 2;
// Each is the sub-type of an answer without further fields, as StallAnswer() builds it.
constexpr uint8_t kRefusedOpening = 0, kRefusedEntry = 8, kListed = 9, kRefusedListing = 10;
constexpr uint8_t kBoughtFailed = 255;

// The low half comes first: halves of 1 and 2 give 2 * 2^32 + 1. The reads stand in separate
// statements because C++ does not fix which operand of | is evaluated first.
uint64_t U64(Reader& r) {
    const uint64_t low = r.U32();
    return low | static_cast<uint64_t>(r.U32()) << 32;
}


// Type 73 sub 13: an inventory place changed without a word (an empty record empties it).
Bytes SilentPlace(int page, int slot, const ItemRecord& item) {
    Writer w;
    w.U8(kItemAcquired).U8(13).U16(static_cast<uint16_t>(page)).U16(static_cast<uint16_t>(slot));
    PutItem(w, item);
    return w;
}

// "%s%s %s": the nickname, "님의", "|상점입니다", as the client makes a new
// stall's caption from the sample's texts (the "|" breaks the sign's line).
std::string DefaultCaption(const std::string& nickname) {
    return nickname + plat::Utf8ToCp949("님의 |상점입니다");
}

// Gives the place as plain ints, or nothing when the inventory has no room.
std::optional<std::pair<int, int>> FreePlace(const ItemKeeper& k) {
    const auto place = k.FirstFreePlace();
    if (!place) return std::nullopt;
    return std::pair<int, int>(place->first, place->second);
}

}  // namespace

Bytes StallOpened(uint16_t stall, uint16_t owner, const std::string& name) {
    return Writer().U8(kShopMessage).U8(1).U16(stall).U16(owner).Str16(name);
}

Bytes StallShown(uint16_t stall, uint16_t owner, const std::string& caption, const std::string& name,
                 uint8_t state) {
    return Writer().U8(kShopMessage).U8(2).U16(stall).U16(owner).Str16(caption).Str16(name).U8(state);
}

// The earnings field is present only for the owner, so the message's length differs between owner
// and visitor.
Bytes StallEntered(uint16_t stall, uint16_t owner, std::optional<uint64_t> ownEarnings) {
    Writer w;
    w.U8(kShopMessage).U8(3).U16(stall).U16(owner);
    if (ownEarnings) w.U64(*ownEarnings);
    return w;
}

// Page and place in the inventory follow only for the owner, as with the earnings in
// StallEntered().
Bytes StallItem(uint8_t slot, const ItemRecord& item, uint64_t price, uint16_t owner,
                std::optional<std::pair<uint8_t, uint8_t>> ownPlace) {
    Writer w;
    w.U8(kShopMessage).U8(4).U8(slot);
    PutItem(w, item);
    w.U64(price).U16(owner);
    if (ownPlace) w.U8(ownPlace->first).U8(ownPlace->second);
    return w;
}

Bytes StallClosed(uint16_t stall, uint16_t owner) { return Writer().U8(kShopMessage).U8(7).U16(stall).U16(owner); }

Bytes StallSold(uint16_t stall, uint8_t slot, uint16_t seller) {
    return Writer().U8(kShopMessage).U8(11).U16(stall).U8(slot).U16(seller);
}

Bytes StallAnswer(uint8_t sub) { return Writer().U8(kShopMessage).U8(sub); }

// Sets up the one stall that exists from the start, open and stocked. It gets no connection, by
// which TellSeller() and SoldToMerchant() tell it from a player's.
Market::Market(Hooks hooks) : hooks_(std::move(hooks)) {
    Stall& m = stalls_[kMerchantStall];
    m.owner = kMerchantUser;
    m.state = kOpen;
    m.name = plat::Utf8ToCp949("상인");
    m.caption = plat::Utf8ToCp949("물약과 주문서|싸게 팝니다!");
    m.slots[0] = Listing{UnownedItem(2101, 1), 800};  // the power scroll
    m.slots[1] = Listing{UnownedItem(0, 10), 1000};   // ten HP potions
    m.slots[2] = Listing{UnownedItem(3101, 1), 2500}; // the lucky ring
}

// The messages that show the market as it stands, in the order of the stalls; a negative owner
// marks a free spot and is skipped.
std::vector<Bytes> Market::Stalls() {
    std::lock_guard lock(mutex_);
    std::vector<Bytes> out;
    for (int i = 0; i < kMarketStalls; ++i)
        if (const Stall& s = stalls_[i]; s.owner >= 0)
            out.push_back(StallShown(static_cast<uint16_t>(i), static_cast<uint16_t>(s.owner), s.caption, s.name,
                                     s.state));
    return out;
}

// The -1 for no stall equals no uint16_t, as both sides are compared as int. A request's stall
// number that equals this result is therefore also within the array, which the callers rely on
// before they index.
int Market::OwnStall(int connection) const {
    for (int i = 0; i < kMarketStalls; ++i)
        if (stalls_[i].connection == connection) return i;
    return -1;
}

// The acting connection is usually left out, since it gets the same message in its answer. Runs
// with mutex_ held.
void Market::ToEveryone(const std::vector<Bytes>& messages, int except) {
    for (int c : hooks_.connections())
        if (c != except) hooks_.pushTo(c, messages);
}

// Takes no lock, as its callers run under the one from Answer().
void Market::Fail(const std::string& what) { failures_.push_back(what); }

std::vector<std::string> Market::Failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

// No value means the request is not for the market; an empty list means it was taken and nothing
// is to be sent. The lock is held until the whole answer is built, so a request sees and changes
// the stalls as one step.
std::optional<std::vector<Bytes>> Market::Answer(int connection, const Bytes& request) {
    Reader r(request);
    if (r.U8() != kShopRequest) return std::nullopt;
    std::lock_guard lock(mutex_);
    const uint8_t sub = r.U8();
    switch (sub) {
    case 1: {
        const uint16_t stall = r.U16();
        // Bytes left over after the fields make the request malformed: it leaves the switch and is
        // recorded as a failure below, with no change made.
        if (r.AtPaddedEnd()) return Open(connection, stall);
        break;
    }
    case 2: {
        const uint16_t stall = r.U16();
        if (r.AtPaddedEnd()) return Visit(connection, stall);
        break;
    }
    case 3: {
        const uint16_t stall = r.U16();
        if (r.AtPaddedEnd()) return Close(connection, stall);
        break;
    }
    // List() checks the end itself, since the fields after the kind are read for kind 0 only.
    case 4: return List(connection, r);
    case 5: {
        const uint16_t stall = r.U16();
        const uint8_t slot = r.U8();
        if (!r.AtPaddedEnd()) break;
        // The ownership test stands first: it rules out a number beyond the array before stalls_
        // is indexed.
        if (stall != OwnStall(connection) || stalls_[stall].state != kPreparing || slot >= kMarketSlots) {
            Fail("a removal from a stall not being prepared by its owner");
            return std::vector<Bytes>{};
        }
        // Nothing is sent back, and removing from an empty slot changes nothing. The item needs no
        // return, as listing never took it out of the inventory.
        stalls_[stall].slots[slot].reset();
        return std::vector<Bytes>{};
    }
    case 6: {
        const uint16_t stall = r.U16();
        const uint8_t slot = r.U8();
        const uint16_t owner = r.U16();
        if (r.AtPaddedEnd()) return Buy(connection, stall, slot, owner);
        break;
    }
    case 7:
        if (r.AtPaddedEnd()) return Collect(connection);
        break;
    case 8: {
        const uint16_t stall = r.U16();
        const std::string caption = r.Str16();
        if (r.AtPaddedEnd()) return Retitle(connection, stall, caption);
        break;
    }
    case 9: {
        const uint16_t stall = r.U16();
        if (r.AtPaddedEnd()) return OpenForBusiness(connection, stall);
        break;
    }
    default: break;
    }
    Fail("a personal-shop request the market does not take: " + Hex(request));
    return std::vector<Bytes>{};
}

// Sub 1: the spot must be free and the user own no stall; everyone sees it prepared.
std::vector<Bytes> Market::Open(int connection, uint16_t stall) {
    const int16_t user = hooks_.userOf(connection);
    // The range is tested before the array is read. A connection without a user has a negative
    // number and is refused too.
    if (stall >= kMarketStalls || stalls_[stall].owner >= 0 || OwnStall(connection) >= 0 || user < 0)
        return {StallAnswer(kRefusedOpening)};
    Stall& s = stalls_[stall];
    // Starts from a fresh stall, so that no listing, caption or earnings of an earlier owner
    // remain.
    s = Stall{};
    s.connection = connection;
    s.owner = user;
    s.state = kPreparing;
    s.name = hooks_.nicknameOf(connection);
    s.caption = DefaultCaption(s.name);
    const Bytes opened = StallOpened(stall, static_cast<uint16_t>(user), s.name);
    ToEveryone({opened}, connection);
    return {opened};
}

// Sub 2: the owner sees its own stall with the earnings and where each
// listing came from; a visitor only an open stall's listings.
std::vector<Bytes> Market::Visit(int connection, uint16_t stall) {
    const bool own = stall == OwnStall(connection) && stall < kMarketStalls;
    // Being prepared shuts out visitors but not the owner, who can come back to its own stall.
    if (stall >= kMarketStalls || stalls_[stall].owner < 0 || (!own && stalls_[stall].state != kOpen))
        return {StallAnswer(kRefusedEntry)};
    const Stall& s = stalls_[stall];
    // The entry message goes first and the listings follow in slot order; empty slots send
    // nothing.
    std::vector<Bytes> out{StallEntered(stall, static_cast<uint16_t>(s.owner),
                                        own ? std::optional<uint64_t>(s.earnings) : std::nullopt)};
    for (int i = 0; i < kMarketSlots; ++i)
        if (const auto& l = s.slots[i])
            out.push_back(StallItem(static_cast<uint8_t>(i), l->item, l->price, static_cast<uint16_t>(s.owner),
                                    own ? std::optional(std::pair<uint8_t, uint8_t>(l->page, l->slot))
                                        : std::nullopt));
    return out;
}

// Sub 3: the owner closes its shop; what it earned and did not collect goes
// to its money with a word (type 73 sub 9).
std::vector<Bytes> Market::Close(int connection, uint16_t stall) {
    if (stall >= kMarketStalls || stall != OwnStall(connection)) {
        Fail("closing a stall the user does not own: " + std::to_string(stall));
        return {StallAnswer(kRefusedEntry)};
    }
    Stall& s = stalls_[stall];
    // Built before the stall is reset, since the message names the owner.
    const Bytes closed = StallClosed(stall, static_cast<uint16_t>(s.owner));
    std::vector<Bytes> out{closed};
    if (s.earnings > 0)
        if (ItemKeeper* k = hooks_.keeperOf(connection)) {
            // The keeper is given the new total and not a difference: 200 in hand and 800 earned
            // settle at 1000. No inventory place changes, hence -1 for both and no item.
            const uint64_t money = k->Money() + s.earnings;
            k->Settle(money, -1, -1, std::nullopt);
            out.push_back(Writer().U8(kItemAcquired).U8(9).U32(static_cast<uint32_t>(s.earnings)).U64(money));
        }
    s = Stall{};
    ToEveryone({closed}, connection);
    return out;
}

// Sub 4: an item of the owner's inventory listed at a price while preparing.
// Cards are not taken.
std::vector<Bytes> Market::List(int connection, Reader& r) {
    const uint16_t stall = r.U16();
    const uint8_t slot = r.U8();
    const uint8_t kind = r.U8();
    // Refused before the remaining fields are read, and without a recorded failure.
    if (kind != 0) return {StallAnswer(kRefusedListing)};
    const uint16_t page = r.U16(), place = r.U16();
    const uint64_t price = U64(r);
    if (!r.AtPaddedEnd()) {
        Fail("a listing whose fields do not read");
        return {StallAnswer(kRefusedListing)};
    }
    ItemKeeper* k = hooks_.keeperOf(connection);
    // A refusal here is an answer the client may meet in play, so it is not recorded as a failure,
    // unlike fields that do not read.
    if (stall != OwnStall(connection) || stalls_[stall].state != kPreparing || slot >= kMarketSlots || !k)
        return {StallAnswer(kRefusedListing)};
    Stall& s = stalls_[stall];
    const auto item = k->At(page, place);
    bool listedAlready = false;
    // One inventory place may stand in one slot only; listed twice, the same item could be sold
    // twice.
    for (const auto& l : s.slots) listedAlready = listedAlready || (l && l->page == page && l->slot == place);
    if (!item || s.slots[slot] || listedAlready) return {StallAnswer(kRefusedListing)};
    // The listing holds a copy, and the item stays with its owner until it is sold. Page and place
    // are kept so that TellSeller() can empty the right place then.
    s.slots[slot] = Listing{*item, price, page, place};
    return {StallAnswer(kListed)};
}

// Sub 6: a purchase at an open stall. The buyer gets the item in its first
// free place and pays (120 sub 12, sub 13 with its money, 73 sub 13); everyone
// sees the slot sold (sub 11); the owner earns the price.
std::vector<Bytes> Market::Buy(int connection, uint16_t stall, uint8_t slot, uint16_t owner) {
    // The one answer for all reasons a purchase fails. Nothing has changed by the time it is
    // returned, so a failed purchase leaves buyer, seller and stall as they were.
    const Bytes failed = Writer().U8(kShopMessage).U8(12).U8(kBoughtFailed);
    ItemKeeper* buyer = hooks_.keeperOf(connection);
    if (stall >= kMarketStalls || slot >= kMarketSlots || !buyer) return {failed};
    Stall& s = stalls_[stall];
    // The owner named by the buyer has to match, so a purchase meant for an earlier owner of the
    // spot fails. Nobody can buy from their own stall.
    if (s.state != kOpen || s.owner != static_cast<int16_t>(owner) || !s.slots[slot] ||
        s.connection == connection)
        return {failed};
    // A copy, because the slot is emptied below while the item, price and place are still needed.
    const Listing sold = *s.slots[slot];
    const auto place = FreePlace(*buyer);
    // Tested before the subtraction, which is unsigned: 500 less a price of 800 would wrap to a
    // huge sum. With 1000 in hand, 200 remain.
    if (buyer->Money() < sold.price || !place) return {failed};
    const uint64_t money = buyer->Money() - sold.price;
    buyer->Settle(money, place->first, place->second, sold.item);
    s.slots[slot].reset();
    // The money message also carries earnings, and those are of the buyer's own stall, or 0 when
    // it has none, not of the stall it buys from.
    const int own = OwnStall(connection);
    const uint64_t ownEarnings = own >= 0 ? stalls_[own].earnings : 0;
    const Bytes gone = StallSold(stall, slot, owner);
    std::vector<Bytes> out{Writer().U8(kShopMessage).U8(12).U8(0), gone,
                           Writer().U8(kShopMessage).U8(13).U64(ownEarnings).U64(money),
                           SilentPlace(place->first, place->second, sold.item)};
    // The buyer has this message in its answer already; the seller is among those who get it here.
    ToEveryone({gone}, connection);
    TellSeller(s, sold);
    return out;
}

// The seller's inventory gives the sold item up; the price waits in the stall.
void Market::TellSeller(Stall& s, const Listing& sold) {
    if (s.connection == 0) return;  // the merchant's stall
    s.earnings += sold.price;
    // The money is passed unchanged, so this call only empties the place the item was listed from.
    // The price joins the owner's money in Collect(), Close() or Left().
    if (ItemKeeper* k = hooks_.keeperOf(s.connection)) k->Settle(k->Money(), sold.page, sold.slot, std::nullopt);
    hooks_.pushTo(s.connection, {Writer().U8(kShopMessage).U8(6).U64(s.earnings),
                                 SilentPlace(sold.page, sold.slot, ItemRecord{})});
}

// Sub 7: the owner takes its earnings into its money.
std::vector<Bytes> Market::Collect(int connection) {
    const int stall = OwnStall(connection);
    ItemKeeper* k = hooks_.keeperOf(connection);
    if (stall < 0 || !k) {
        Fail("collecting without a stall");
        // The answer has its usual form even here, with no earnings and the money as it is.
        return {Writer().U8(kShopMessage).U8(13).U64(0).U64(k ? k->Money() : 0)};
    }
    Stall& s = stalls_[stall];
    // With no earnings this settles the same sum again and still answers, so collecting twice pays
    // once.
    const uint64_t money = k->Money() + s.earnings;
    k->Settle(money, -1, -1, std::nullopt);
    s.earnings = 0;
    return {Writer().U8(kShopMessage).U8(13).U64(0).U64(money)};
}

// Sub 8: a new caption, seen by everyone.
std::vector<Bytes> Market::Retitle(int connection, uint16_t stall, const std::string& caption) {
    if (stall != OwnStall(connection) || stall >= kMarketStalls) {
        Fail("a caption for a stall the user does not own");
        // A refusal has the same sub-type as a new caption, told apart by -1 in the stall's place.
        return {Writer().U8(kShopMessage).U8(14).I16(-1).Str16("")};
    }
    stalls_[stall].caption = caption;
    const Bytes retitled = Writer().U8(kShopMessage).U8(14).U16(stall).Str16(caption);
    ToEveryone({retitled}, connection);
    return {retitled};
}

// Sub 9: the owner left its prepared shop: open for business on every
// screen; the merchant comes by a while later.
std::vector<Bytes> Market::OpenForBusiness(int connection, uint16_t stall) {
    // Asking twice is a failure too, since the first request already moved the stall on from being
    // prepared.
    if (stall != OwnStall(connection) || stall >= kMarketStalls || stalls_[stall].state != kPreparing) {
        Fail("opening a stall that is not the user's or not being prepared");
        return {};
    }
    Stall& s = stalls_[stall];
    s.state = kOpen;
    const int opening = ++s.opening;
    const Bytes opened = Writer().U8(kShopMessage).U8(15).U16(stall);
    ToEveryone({opened}, connection);
    // SoldToMerchant() takes mutex_, which is held here, so the hook has to run the callback later
    // and not within this call. The callback holds this, so the market must still exist when it
    // fires.
    hooks_.after(kMerchantBuysAfterMs, [this, stall, opening] { SoldToMerchant(stall, opening); });
    return {opened};
}

// The merchant buys the first listing of a stall still open since then.
void Market::SoldToMerchant(int stall, int opening) {
    std::lock_guard lock(mutex_);
    Stall& s = stalls_[stall];
    // The stall may have closed since the timer was set, so its state is looked at afresh under
    // the lock.
    if (s.connection == 0 || s.state != kOpen || s.opening != opening) return;
    for (int i = 0; i < kMarketSlots; ++i) {
        if (!s.slots[i]) continue;
        const Listing sold = *s.slots[i];
        s.slots[i].reset();
        // Nobody is left out: no request is being answered here, so the owner too learns of the
        // sale by a push.
        ToEveryone({StallSold(static_cast<uint16_t>(stall), static_cast<uint8_t>(i), static_cast<uint16_t>(s.owner))});
        TellSeller(s, sold);
        // Ends after one listing, so each timer buys one item at most and an empty stall sells
        // nothing.
        return;
    }
}

// Does for a connection that ends what Close() does on request, but takes the lock itself and
// records no failure when there was no stall. The earnings are settled through the keeper, so the
// hook must still find it at this point; the one leaving is sent nothing.
void Market::Left(int connection) {
    std::lock_guard lock(mutex_);
    const int stall = OwnStall(connection);
    if (stall < 0) return;
    Stall& s = stalls_[stall];
    if (ItemKeeper* k = hooks_.keeperOf(connection); k && s.earnings > 0)
        k->Settle(k->Money() + s.earnings, -1, -1, std::nullopt);
    const Bytes closed = StallClosed(static_cast<uint16_t>(stall), static_cast<uint16_t>(s.owner));
    s = Stall{};
    ToEveryone({closed}, connection);
}

}  // namespace wire
