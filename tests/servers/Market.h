// The market of a game server, from the personal-shop tables: the 40 stall
// spots of zone 11, each free or owned by a user who prepares (state 1) and
// then opens (state 2) a shop of up to 14 listed items. Requests are type 113;
// every answer and change is type 120. A merchant of the server's own keeps
// an open stall on spot 0, and buys the first listing of a stall a while after
// it opens for business, so that one player alone sees a sale.
// Users' money and inventories stay with their ItemKeepers: a listing keeps
// its item in the seller's inventory until it is sold; the earnings wait in
// the stall until the owner collects them (or closes the shop).
#pragma once
#include <array>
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

inline constexpr int kMarketZone = 11;
inline constexpr int kMarketStalls = 40, kMarketSlots = 14;
inline constexpr int16_t kMerchantUser = 300;  // a user index no client takes
inline constexpr int kMerchantStall = 0;

// Type 120 as the server sends it.
Bytes StallOpened(uint16_t stall, uint16_t owner, const std::string& name);                    // sub 1
Bytes StallShown(uint16_t stall, uint16_t owner, const std::string& caption, const std::string& name,
                 uint8_t state);                                                               // sub 2
Bytes StallEntered(uint16_t stall, uint16_t owner, std::optional<uint64_t> ownEarnings);       // sub 3
Bytes StallItem(uint8_t slot, const ItemRecord& item, uint64_t price, uint16_t owner,
                std::optional<std::pair<uint8_t, uint8_t>> ownPlace);                          // sub 4
Bytes StallClosed(uint16_t stall, uint16_t owner);                                             // sub 7
Bytes StallSold(uint16_t stall, uint8_t slot, uint16_t seller);                                // sub 11
Bytes StallAnswer(uint8_t sub);  // a sub with no fields: 0, 8, 9, 10

class Market {
public:
    struct Hooks {
        std::function<std::vector<int>()> connections;         // inside now
        std::function<int16_t(int connection)> userOf;          // -1 when not inside
        std::function<std::string(int connection)> nicknameOf;  // code page 949
        std::function<ItemKeeper*(int connection)> keeperOf;
        std::function<void(int connection, std::vector<Bytes>)> pushTo;
        // runs the call after ms, unless the servers stop first
        std::function<void(int ms, std::function<void()>)> after;
    };
    explicit Market(Hooks hooks);

    // What a user coming into the market hears of the stalls already there.
    std::vector<Bytes> Stalls();
    // The replies to a type 113 request of the connection; nothing (not
    // taken) for another type. A request that makes no sense is answered as
    // a refusal where the tables give one, and listed in Failures().
    std::optional<std::vector<Bytes>> Answer(int connection, const Bytes& request);
    // The user left: its stall closes on the others' screens, its earnings
    // go to its money.
    void Left(int connection);
    std::vector<std::string> Failures() const;

    static constexpr int kMerchantBuysAfterMs = 3000;

private:
    struct Listing {
        ItemRecord item;
        uint64_t price = 0;
        int page = -1, slot = -1;  // in the owner's inventory; -1 for the merchant's
    };
    struct Stall {
        int connection = 0;  // the owner's; 0 for the merchant's or a free spot
        int16_t owner = -1;
        uint8_t state = 0;
        std::string caption, name;
        uint64_t earnings = 0;
        std::array<std::optional<Listing>, kMarketSlots> slots;
        int opening = 0;  // counts the openings, so that a late purchase knows its own
    };

    int OwnStall(int connection) const;
    std::vector<Bytes> Open(int connection, uint16_t stall);
    std::vector<Bytes> Visit(int connection, uint16_t stall);
    std::vector<Bytes> Close(int connection, uint16_t stall);
    std::vector<Bytes> List(int connection, Reader& r);
    std::vector<Bytes> Buy(int connection, uint16_t stall, uint8_t slot, uint16_t owner);
    std::vector<Bytes> Collect(int connection);
    std::vector<Bytes> Retitle(int connection, uint16_t stall, const std::string& caption);
    std::vector<Bytes> OpenForBusiness(int connection, uint16_t stall);
    // The merchant buys the first listing of a stall still open since that opening.
    void SoldToMerchant(int stall, int opening);
    // The owner's side of a sale: the earnings, the item gone from its inventory.
    void TellSeller(Stall& s, const Listing& sold);
    void ToEveryone(const std::vector<Bytes>& messages, int except = 0);
    void Fail(const std::string& what);

    Hooks hooks_;
    mutable std::mutex mutex_;
    std::array<Stall, kMarketStalls> stalls_;
    std::vector<std::string> failures_;
};

}  // namespace wire
