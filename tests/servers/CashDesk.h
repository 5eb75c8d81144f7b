// The cash side of a game server, from the tables of the purchase result
// (type 39), the item-use results (type 108), the web cash item (type 110)
// and the gift offer (type 116): each account's cash balance and what waits
// for it.
// - The balance: the refresh (request 100) gets it back as 108 sub 1.
// - Cash articles (request 101 sub 1): the answer 108 sub -2 gives the screen
//   back, then 39 with the article in the first free place (result 1) or the
//   shortage (result 4).
// - The nickname card the client asks to use with a new nickname (request 102
//   with page, slot and the name): 108 sub 7 to everyone, the card used up
//   (49 sub 1, count 0); a nickname someone inside has already: 108 sub 8.
//   Request 102 for another item is not the desk's.
// - A cash item bought on the web waits: request 105 sub 1 offers it (110
//   code 1, code 0 once none waits); sub 2 with its index delivers it as
//   given (39 result 7).
// - A gift waits: request 109 sub 1 offers it (116 code 1, code 0 once none
//   waits); sub 2 with its kind and id delivers it (73 sub 8).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "servers/Items.h"
#include "servers/Village.h"
#include "servers/Wire.h"

namespace wire {

// 108 sub -2 (flag 1 says the purchase failed), sub 1 (the cash balance),
// sub 7 (a user's new nickname) and sub 8 (the nickname is taken).
Bytes CashPurchaseAnswered(bool failed);
Bytes CashBalance(uint32_t cash);
Bytes NicknameChanged(int16_t user, const std::string& nickname);
Bytes NicknameTaken();
// 49 sub 1: the count of an inventory stack after a use.
Bytes StackCount(int16_t page, int16_t slot, int16_t count);
// 110: code 1 with the item bought on the web, or code 0.
Bytes WebCashItemOffer(std::optional<uint32_t> item);
// 116: code 1 with the gift, or code 0.
struct Gift {
    uint32_t id = 0;
    uint32_t kind = 0;   // 0 an item, else a card
    uint32_t value = 0;  // the item index, or the card grade
    std::string text;    // code page 949
    ItemRecord item;     // what an item gift delivers
};
Bytes GiftOffer(const std::optional<Gift>& gift);
// 73 sub 8: the chosen item delivered into its place.
Bytes ChosenItemDelivered(int16_t page, int16_t slot, const ItemRecord& item);

// An article sold for cash: its price and what a buyer gets.
struct CashArticle {
    uint32_t cash = 0;
    ItemRecord record;
};

class CashDesk {
public:
    struct Config {
        bool sells = false;    // requests 100, 101 and 102
        bool webItem = false;  // request 105
        bool gift = false;     // request 109
        uint32_t startingCash = 0;
        std::map<int32_t, CashArticle> goods;  // by item index
        ItemRecord webItemRecord;
        Gift giftOffered;
    };
    struct Hooks {
        std::function<int(int connection)> slotOf;  // the account slot, -1 before the login
        std::function<ItemKeeper*(int connection)> keeperOf;
        std::function<int16_t(int connection)> userOf;
        // a nickname given to the connection's user; false when someone inside has it
        std::function<bool(int connection, const std::string& nickname)> rename;
        std::function<std::vector<int>()> connections;
        std::function<void(int connection, std::vector<Bytes>)> pushTo;
    };
    CashDesk(Config config, Hooks hooks, int slots);

    // An account new to its slot starts afresh: its cash, its waiting offers.
    void Reset(int slot);
    // The replies to one request of the types it takes; nothing for another.
    std::optional<std::vector<Bytes>> Answer(int connection, const Bytes& request);
    std::vector<std::string> Failures() const;

private:
    struct Account {
        uint32_t cash = 0;
        bool webItemWaits = false, giftWaits = false;
    };
    std::vector<Bytes> Buy(int connection, Account& a, uint16_t item);
    std::vector<Bytes> Rename(int connection, uint16_t page, uint16_t slot, const std::string& nickname);
    std::vector<Bytes> WebItem(int connection, Account& a, Reader& r);
    std::vector<Bytes> GiftAnswer(int connection, Account& a, Reader& r);
    void Fail(const std::string& what);

    Config config_;
    Hooks hooks_;
    mutable std::mutex mutex_;
    std::vector<Account> accounts_;
    std::vector<std::string> failures_;
};

}  // namespace wire
