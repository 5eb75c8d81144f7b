// Writes the seed corpora of the item-table and item-record fuzz targets with
// our own writers.

#include <string>
#include <utility>

#include "make_sample/ItemPlan.h"
#include "items/Card.h"
#include "items/ItemRecords.h"
#include "writers/game/ItemTableWriter.h"
#include "net/Packet.h"
#include "seeds/SeedCorpus.h"

namespace {
// Writes two corpora: table texts for one target and binary records for the other, each seed led
// by a byte that picks the reader. Good tables come from the table writers and good cards from a
// Card object, while the odd cases are spelled out by hand. The table texts share one string, so
// each must be stored before the next writer call refills it.
void Put(const std::string& name, char kind, const std::string& text) {
    WriteSeed("item_tables_fuzz", name, kind + text);
}

void WriteItemTableSeeds() {
    std::string text;
    Require(FormatItemInfoText(item_plan::Items(), text), "the item table");
    Put("items", '\0', text);
    Require(FormatBuffInfoText(item_plan::Buffs(), text), "the buff table");
    Put("buffs", '\1', text);
    Require(FormatShopItemListText(item_plan::ShopGroups(), text), "the shop list");
    Put("shop", '\2', text);
    Require(FormatGoldBarShopListText(item_plan::GoldBarGroups(), text), "the gold-bar shop list");
    Put("goldbar", '\3', text);
    // Index 4 is used by three blocks, the first with a lower-case heading. The second has a price
    // without a value and option 4 twice, and the third ends inside an open quote without a
    // closing brace.
    Put("items_quirks", '\0',
        "*item_info\n{\n*INDEX 4\n*STATE 2\n}\n*ITEM_INFO\n{\n*INDEX 4\n*NAME \"\"\n*CHARACTER -2\n*PRICE\n"
        "*OPTION 4 -5 5 0.5\n*OPTION 4 1 1 1\n*BUFF_INDEX 65535\n}\r\r\n*ITEM_INFO\n{\n*INDEX 4\n*NAME \"x\n");
    Put("buffs_quirks", '\1', "*BUFF_INFO\n{\n*INDEX 1\n*EFFECT 3 -1\n*EFFECT 3 4\n*CASHBUFF 7\n}\n*BUFF_INFO\n{\n*INDEX 1\n");
    // The same word opens a block and names the lines in it, so a reader has to tell them apart by
    // place. Entry 5 is given twice, entry 6 lacks its second number, and index 2 is used by both
    // blocks.
    Put("gold_quirks", '\3', "*ITEM_LIST\n{\n*INDEX 2\n*ITEM_LIST 5 1\n*ITEM_LIST 5 9\n*ITEM_LIST 6\n}\n*ITEM_LIST\n{\n*INDEX 2\n}\n");
}

const SeedWriter kWriteItemTableSeeds("item_tables", &WriteItemTableSeeds);

// A record seed: the picking byte, then the payload.
void PutRecord(const std::string& name, uint8_t kind, const PayloadWriter& payload) {
    std::string bytes(1, static_cast<char>(kind));
    // The payload is added by length, so zero bytes inside it are kept.
    bytes.append(reinterpret_cast<const char*>(payload.Data()), payload.Size());
    WriteSeed("item_records_fuzz", name, bytes);
}

PayloadWriter ItemBytes(uint32_t index, uint32_t count, uint8_t character, const char* options) {
    PayloadWriter w;
    PutU32(w, index);
    PutU32(w, count);
    PutU8(w, character);
    // As a signed 16-bit number 0xFFFF is -1, which gives one negative stat.
    for (uint16_t v : {90, 1, 2, 3, 0xFFFF, 5}) PutU16(w, v);  // life, then the five stats
    PutString(w, options);
    PutU64(w, 1700000000);
    // This value is 86400 more than the one before, one day when counted in seconds.
    PutU64(w, 1700086400);
    return w;
}

void WriteItemRecordSeeds() {
    PutRecord("item", 0, ItemBytes(0, 5, 0xFF, "4:3,5:10"));
    PutRecord("item_period_pet", 0, ItemBytes(2000, 1, 3, ""));
    // The list holds an empty entry, a 4 without a value, a 4 with zero and again with 7, a
    // negative option, a number too large for 32 bits and an entry with three parts.
    PutRecord("item_quirks", 0, ItemBytes(7, 100, 0xFE, "4,,4:0,4:7,-1:99999999999,15:-3:9"));
    PutRecord("item_undefined", 0, ItemBytes(0xFFFFFFFF, 1, 1, "1:1"));

    Card card;
    card.SetKind(kCardNamed);
    card.SetGrade(11);
    card.SetCharacter(24);
    card.SetLetter('R');
    card.SetName("\xB7\xF9\xBC\xBC\xC0\xCC");
    card.SetHandAttack(300), card.SetFootAttack(-1), card.SetDefence(7), card.SetHp(9000), card.SetMp(40);
    card.SetExtraValue(-3);
    card.ParseOptions("7:0,14:30,0:10");
    PayloadWriter c;
    PutCardRecord(c, card);
    PutRecord("card", 1, c);
    PayloadWriter empty;
    PutCardRecord(empty, Card());
    PutRecord("card_empty", 1, empty);
    PayloadWriter quirks;
    // Written byte by byte instead of from a Card. Read as signed bytes, 0x80 is -128 and 0xF4 is
    // -12.
    for (int b : {0x05, 0x80, 0xF4, int{'Z'}}) PutU8(quirks, static_cast<uint8_t>(b));
    PutString(quirks, "\xB0");  // a lone lead byte
    // Gives 0, -1, -2, -3 and -4 for the five stats.
    for (int i = 0; i < 5; ++i) PutI16(quirks, static_cast<int16_t>(-i));
    PutU8(quirks, 0x7F);
    PutString(quirks, "7,7:1,-2:4,,8:x");
    PutRecord("card_quirks", 1, quirks);

    PayloadWriter buffs;
    // The count must match the number of pairs in the loop below.
    PutU8(buffs, 5);
    // The first entry names std::pair and so fixes the type that the bare braces after it convert
    // to. Read as signed, 0xFFFFFFF0 is -16.
    for (auto [index, remaining] : {std::pair{1u, 60u}, {0xFFFFFFFFu, 5u}, {99u, 5u}, {2u, 0xFFFFFFF0u}, {3u, 30u}}) {
        PutU32(buffs, index);
        PutU32(buffs, remaining);
    }
    PutRecord("buff_list", 2, buffs);
}

const SeedWriter kWriteItemRecordSeeds("item_records", &WriteItemRecordSeeds);

}  // namespace
