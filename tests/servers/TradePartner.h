// A trader the game server plays itself (the local servers' --trade): a user
// of the place who asks a player for a trade, agrees when a player asks it,
// and, once the trade starts, puts up its goods and is ready; after each
// change of the other side's offer it is ready again, and once the other
// side has confirmed it confirms too. It speaks the trade tables as a client
// does: it hears the trade messages (type 74) and answers with trade
// requests (type 71), which go to the referee like any user's.
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "servers/Trade.h"
#include "servers/Village.h"
#include "servers/Wire.h"

namespace wire {

class TradePartner {
public:
    explicit TradePartner(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // What it holds whenever a trade starts: a glove and potions on its first
    // page, a card and money, the goods it puts up.
    static TradeReferee::Holdings Goods();
    // Its request for a trade with that player (71 sub 1).
    static Bytes Ask(const std::string& player);
    // The requests it makes on hearing one trade message.
    std::vector<Bytes> Hear(const Bytes& message);

private:
    std::string name_;
    std::mutex mutex_;
    int side_ = -1;  // its side in the running trade, -1 for none
};

}  // namespace wire
