// The colosseum (zone 23) and the sky arena (zone 22) as the game server runs
// them, built field by field from the message tables: a move into the arena
// (request 106) is answered with its entry (111 code 4 for the colosseum,
// code 6 for the sky arena: u8 side, u8 running, u8 score A, u8 score B, and
// for the sky arena the nine floating items, nine of the twelve item kinds,
// the next nine in the next battle), the sides taken in turn. Once
// someone stands there, the board message (type 122: u8 board, 1 sky or 2
// colosseum, u8 code, ...) runs one battle through its phases: 0 the welcome,
// 1 the start (the sky arena's items take off, code 12), 2 the battle (the
// colosseum's two bosses), the two counters (code 11: the knock-outs each
// side made, as the players report them), 3 the end, 4 the result (the
// winner, no prize, 20 rows of each side's users with their four numbers:
// knock-outs made, the Tubo they earned, the score and a bonus for the
// winning side), 5 everyone back to the village. A fighter in the sky arena that
// reaches an item (request 69: u8 item) gets it into its first free slot,
// and everyone there hears the item leave (code 13: u16 user, u8 item, u8
// kind, u8 slot); its SPACE uses the item (request 36 sub 2: u8 slot, u8
// kind), whose effect everyone there hears (type 49 sub 11: i16 user, u8 kind).
// The colosseum's battle hands each fighter two items: its start (phase 2)
// comes with two reward notices (code 12), each of which the client answers
// with a reward request (request 111 sub 2) a while later; the answer (type
// 118 code 2: u16 user, u8 0, u8 kind, u8 slot) puts the next of the
// colosseum's item kinds (4..11, in turn) into the fighter's first free slot,
// whose use everyone there hears as in the sky arena. The zone host reports
// where each boss stands and its HP (request 108: u16 slot, u16 tag 11, u16
// x, u16 y, u32 HP); a fighter who comes in while the battle runs gets both
// bosses after its entry: code 20 or 21 (u16 type) for a boss at its start
// with its full HP, code 22 or 23 (u16 type, i16 x, i16 y, u32 HP) for one
// reported since. The sky arena's battle stops at its end (code 99, u8
// running 0), so that its items stand still until the result.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "servers/Wire.h"

namespace wire {

inline constexpr int16_t kSkyArenaZone = 22, kColosseumZone = 23;

class ArenaRun {
public:
    enum class Kind : uint8_t { kSky = 1, kColosseum = 2 };
    // One step of the battle: what everyone in the zone hears; the last step
    // ends the battle.
    struct Step {
        std::vector<Bytes> messages;
        bool last = false;
    };

    // The colosseum's bosses are enemy types of the sample's enemy table.
    ArenaRun(Kind kind, uint16_t bossA = 0, uint16_t bossB = 0) : kind_(kind), bosses_{bossA, bossB} {}
    int16_t Zone() const { return kind_ == Kind::kSky ? kSkyArenaZone : kColosseumZone; }
    // The entry of a fighter (its user row) into the arena: 111 code 4 or 6.
    Bytes Entry(int16_t user);
    // Whether a battle runs; Begin starts one (false when one runs already).
    bool Running() const;
    bool Begin();
    // The battle's next step for the users of the zone, in their sides.
    Step Next(const std::vector<int16_t>& users);
    // Request 69 of the user (its row): what everyone in the zone hears;
    // nothing for another request, an item not floating or two slots full.
    std::optional<Bytes> PickUp(int16_t user, const Bytes& request);
    // Request 36 sub 2 of the user (u8 slot, u8 kind), an item it holds there:
    // its effect on the user (49 sub 11: i16 user, u8 kind), which everyone in
    // the zone hears; the slot is free again. Nothing for another request.
    std::optional<Bytes> Use(int16_t user, const Bytes& request);
    // Request 111 sub 2 of the user in the colosseum while its battle runs:
    // the item for its first free slot (118 code 2); nothing for another
    // request, the sky arena, or two slots full.
    std::optional<Bytes> Reward(int16_t user, const Bytes& request);
    // A knock-out report while the battle runs (the sky arena's 48 sub 2, the
    // colosseum's 48 sub 3), the killer a user of the arena (-1: none): one
    // more knock-out for the killer and its side, and the two counters that
    // everyone in the zone hears (code 11); nothing for another case.
    std::optional<Bytes> KnockOut(int16_t killer);
    void Left(int16_t user);
    // Request 108 of the colosseum's zone host about a boss (slot 0 or 1, tag
    // 11) while the battle runs: its place and HP are kept. False for another
    // request or case.
    bool BossReport(const Bytes& request);
    // The colosseum's two bosses for a fighter coming in while the battle
    // runs (codes 20 to 23); nothing otherwise.
    std::vector<Bytes> Bosses() const;

private:
    uint8_t Board() const { return static_cast<uint8_t>(kind_); }
    Bytes Phase(int16_t phase) const;
    Bytes Result(const std::vector<int16_t>& users) const;

    mutable std::mutex mutex_;
    Kind kind_;
    uint16_t bosses_[2];
    struct BossPlace {
        bool reported = false;
        int16_t x = 0, y = 0;
        uint32_t hp = 0;
    };
    BossPlace bossPlaces_[2];
    int step_ = -1;  // -1: no battle
    uint8_t running_ = 0, scores_[2] = {};
    std::map<int16_t, uint8_t> sides_;  // by user row
    std::map<int16_t, uint16_t> knockOuts_;  // this battle's knock-outs, by user row
    int entered_ = 0;
    using Held = std::array<uint8_t, 2>;
    std::map<int16_t, Held> held_;  // the kinds in each user's two item slots, 255 empty
    uint8_t items_[9] = {255, 255, 255, 255, 255, 255, 255, 255, 255};
    int skyBattles_ = 0;  // the sky arena's battles so far: each floats the next nine item kinds
    int rewards_ = 0;     // the colosseum's items handed out so far: each the next kind
};

}  // namespace wire
