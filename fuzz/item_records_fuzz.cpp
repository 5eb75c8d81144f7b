// The item, card and buff-list records of game-server messages over arbitrary
// bytes; the first byte picks the record. Whatever a reader takes must write
// again and read back to the same bytes (when the options text the writer
// forms still fits the reader's bound).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "TargetBasics.h"
#include "items/BuffInfo.h"
#include "items/BuffList.h"
#include "items/Card.h"
#include "items/Item.h"
#include "items/ItemInfo.h"
#include "items/ItemRecords.h"
#include "items/ItemTables.h"
#include "net/Packet.h"
#include "platform/Clock.h"

namespace {

// A few definitions so records bind, count and copy a fighter.
void LendTables() {
    static ItemInfoTable items;
    static BuffInfoTable buffs;
    items.ReadText(
        "*ITEM_INFO\n{\n*INDEX 0\n*MAX_ITEM_COUNT 99\n*MAX_LIFE 100\n}\n"
        "*ITEM_INFO\n{\n*INDEX 7\n*CHARACTER -2\n}\n"
        "*ITEM_INFO\n{\n*INDEX 2000\n*MAX_ITEM_COUNT 1\n*MAX_LIFE 30\n*CHARACTER 3\n*USE_PERIOD_HOUR 24\n}\n");
    buffs.ReadText(
        "*BUFF_INFO\n{\n*INDEX 1\n*KEEP_TIME 60\n*EFFECT 5 1\n}\n"
        "*BUFF_INFO\n{\n*INDEX 2\n*EFFECT 22 22\n*EFFECT 5 1\n}\n"
        "*BUFF_INFO\n{\n*INDEX 3\n*EFFECT 10 17\n}\n");
    LendItemTable(&items);
    LendBuffTable(&buffs);
}

std::vector<uint8_t> Bytes(const PayloadWriter& w) { return {w.Data(), w.Data() + w.Size()}; }

// A bad input may throw while it is read; what was written from a good one may not.
template <class Read>
bool TryRead(Read read) {
    try {
        read();
        return true;
    } catch (const InvalidPacketException&) {
        return false;
    }
}

// Reads one record, writes it, and when the written form fits the reader's
// bounds reads that back and writes it again: both writes must be equal.
template <class Record, class Get, class Put, class Fits>
void RoundTrip(PayloadReader& in, Get get, Put put, Fits fits) {
    Record first;
    if (!TryRead([&] { get(in, first); })) return;
    PayloadWriter once;
    put(once, first);
    if (!fits(first)) return;
    PayloadReader again(once.Bytes());
    Record second;
    get(again, second);
    PayloadWriter twice;
    put(twice, second);
    if (again.Remaining() != 0 || Bytes(twice) != Bytes(once)) std::abort();
}

void Items(PayloadReader& in) {
    RoundTrip<Item>(in, GetItemInstance, PutItemInstance,
                    [](const Item& it) { return it.FormatOptions().size() <= kMaxGetStdStringBytes; });
}

void Cards(PayloadReader& in) {
    RoundTrip<Card>(in, GetCardRecord, PutCardRecord, [](const Card& c) { return c.FormatOptions().size() <= 199; });
}

void Buffs(PayloadReader& in) {
    RoundTrip<BuffList>(
        in, [](PayloadReader& r, BuffList& list) { list.Read(r); },
        [](PayloadWriter& w, const BuffList& list) { list.Write(w); }, [](const BuffList&) { return true; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzzsupport::AnswerBoxesOk();
        // a calendar that stands still, so remaining times read back alike
        plat::SetCalendarClock([] { return int64_t{1700000000}; });
        LendTables();
        return true;
    }();
    (void)ready;
    if (size < 1) return 0;
    PayloadReader in(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0: Items(in); break;
        case 1: Cards(in); break;
        default: Buffs(in); break;
    }
    return 0;
}
