// The guild war as the game server runs it, built field by field from the
// message tables: it takes applications (the own record's war state 1; request
// 41 sub 1 of a guild's master or sub-master, once a guild, told to everyone
// as sub 4), then begins (type 45 sub 2 with the war table of the four fields,
// two guilds each, castle-major: the applicants' guilds take its places in
// the order they applied), and later opens the battle (sub 3). A player asks
// for a field while the war runs (request 106: u8 kind, i32 zone 4..7) and is
// let onto it on a side (type 111 code 9: u8 side: its guild's side on that
// field, else the sides taken in turn), then hears the field's five flags and
// the sides' scores (sub 6). Before the war begins, or into any other field,
// it may not go (111 code 10).
// On its field a fighter crouching at a flag asks to take it (request 41: u8
// 2, u8 flag), and the flag is being taken by its user (state 1) unless
// someone else is at it; standing up it gives up (41: u8 3, u8 flag) and the
// flag is idle again. After each such request everyone on the field hears
// the flags and the scores, the asker too, even when nothing changed. A
// capture kept up for a while takes the flag for the capturer's side: its
// owner becomes that side's guild of the field, it is captured (state 2, the
// capturer named) in the message that says so and idle afterwards, and a flag
// that changes hands brings its new side 10 points. A fighter that leaves its
// field gives its capture up.
#pragma once
#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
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
    using Out = std::vector<std::pair<int, Bytes>>;  // connection, message
    // A capture begun, to be finished a while later.
    struct Capture {
        int field = 0, flag = 0;
        uint32_t attempt = 0;
    };

    explicit WarFront(const WarTable& table) : table_(table) {}
    // 1 applications, 2 begun, 3 battle: the own record's war state.
    uint8_t Phase() const;
    // The next phase's message for everyone (sub 2, then sub 3); nothing once
    // the battle runs.
    std::optional<Bytes> Advance();
    // What a player entering now hears of the war: the table once it began.
    std::vector<Bytes> AtEntry() const;
    // What a request 41 sub 1 (an application) brings, from a player of this
    // guild (0: none), guild name and rank (3 master, 2 sub-master).
    struct Applied {
        Bytes message;          // empty: no answer (the applications are closed)
        bool everyone = false;  // the application (sub 4); else a refusal for the asker
    };
    // Nothing for another request. Refused with sub 0xFF (-1) without a guild
    // or below sub-master, with 0xFE (-2) for a guild that applied already.
    std::optional<Applied> Apply(const Bytes& request, uint32_t guild, const std::string& name, uint8_t rank);
    // How many players' guilds applied in this application period.
    int Applicants() const;
    // The answer to connection n's request 106 (its user's index and guild
    // given); nothing for another request or another zone.
    std::optional<std::vector<Bytes>> Answer(int connection, int16_t user, const Bytes& request, uint32_t guild = 0);
    // What everyone on the asker's field hears of its request 41 sub 2 or 3;
    // nothing for any other request. A capture it began comes back in begun.
    std::optional<Out> Flag(int connection, const Bytes& request, std::optional<Capture>& begun);
    // The capture, kept up until now, takes its flag: what everyone on the
    // field hears; nothing when it was given up meanwhile.
    Out Captured(const Capture& capture);
    // Connection n left its field (for another place, or gone): what the
    // others on it hear when it gave a capture up.
    Out Left(int connection);

    // The war's end, for everyone: each field's winner (the side with more
    // points, side 0 on a tie) takes its castle: a castle that changes hands
    // falls to it (type 44: u8 castle, u32 guild, str name), then the war is
    // over (sub 0: per castle u32 holder, str name). The fields empty.
    std::vector<Bytes> End();
    // The next war's applications open (sub 1) and the fields' winners apply
    // at once (sub 4 each: u32 guild, str name, u32 number), first in the
    // order of the next war's table.
    std::vector<Bytes> OpenApplications();
    // The castles' holders, 0 for none: the own record's.
    std::array<uint32_t, 4> Holders() const;
    // A guild of the table by its id: "Guild<id>".
    static std::string GuildName(uint32_t guild);

private:
    static constexpr int kFields = 4, kFieldFlags = 5;
    struct WarFlag {
        uint32_t owner = 0xFFFFFFFF;
        uint8_t state = 0;
        uint32_t capturer = 0xFFFFFFFF;
        uint8_t side = 0;  // the capturer's
        uint32_t attempt = 0;
    };
    struct Field {
        std::array<WarFlag, kFieldFlags> flags;
        std::array<uint32_t, 2> scores{};
    };
    struct Fighter {
        int field = 0;
        uint8_t side = 0;
        int16_t user = 0;
    };
    Bytes FlagsOf(int field) const;
    Out ToField(int field, const Bytes& m) const;
    // Gives up what connection n's fighter is capturing; whether it was.
    bool GiveUp(int connection);

    mutable std::mutex mutex_;
    WarTable table_;
    uint8_t phase_ = 1;
    int entered_ = 0;
    std::array<Field, kFields> fields_;
    std::map<int, Fighter> fighters_;  // by connection
    uint32_t attempts_ = 0;
    std::array<uint32_t, kFields> holders_{};
    std::vector<Bytes> applications_;  // told to whoever enters while they are open
    std::vector<uint32_t> applicants_;  // the players' guilds that applied, in order
};

}  // namespace wire
