// The guild war as the game server runs it, built field by field from the
// message tables: it takes applications (the own record's war state 1), then
// begins (type 45 sub 2 with the war table of the four fields, two guilds
// each, castle-major), and later opens the battle (sub 3). A player whose
// guild is not in the table asks for a field while the war runs (request 106:
// u8 kind, i32 zone 4..7) and is let onto it on a side (type 111 code 9: u8
// side, the sides taken in turn), then hears the field's five flags, all
// neutral, and the sides' scores (sub 6). Before the war begins, or into
// any other field, it may not go (111 code 10).
#pragma once
#include <array>
#include <mutex>
#include <optional>
#include <vector>

#include "servers/Wire.h"

namespace wire {

using WarTable = std::array<uint32_t, 8>;  // field 0 side 0, field 0 side 1, field 1 side 0, ...

// Type 45 sub 2: the war begins with the table.
Bytes WarBegins(const WarTable& table);
// Type 45 sub 5: the war table again.
Bytes WarTableNow(const WarTable& table);
// Type 45 sub 3: the battle opens.
Bytes WarBattle();
// Type 45 sub 6: the five flags neutral and uncaptured, both scores 0.
Bytes WarFlagsNeutral();

class WarFront {
public:
    explicit WarFront(const WarTable& table) : table_(table) {}
    // 1 applications, 2 begun, 3 battle: the own record's war state.
    uint8_t Phase() const;
    // The next phase's message for everyone (sub 2, then sub 3); nothing once
    // the battle runs.
    std::optional<Bytes> Advance();
    // What a player entering now hears of the war: the table once it began.
    std::vector<Bytes> AtEntry() const;
    // The answer to a request 106; nothing for another request or another zone.
    std::optional<std::vector<Bytes>> Answer(const Bytes& request);

private:
    mutable std::mutex mutex_;
    WarTable table_;
    uint8_t phase_ = 1;
    int entered_ = 0;
};

}  // namespace wire
