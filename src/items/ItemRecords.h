// The item and card records inside game-server messages, read and written
// with the payload codec. A read empties the object first and fills it through
// its own setters, so values that the definition does not allow stay unset;
// a bad string count or a record cut short throws InvalidPacketException.
#pragma once

class Card;
class Item;
class PayloadReader;
class PayloadWriter;

// u32 index, u32 count, u8 character, u16 life, u16 x 5 stats, options
// (codec string of at most 1,024 bytes), u64 period start, u64 period end.
void GetItemInstance(PayloadReader& in, Item& item);
void PutItemInstance(PayloadWriter& out, const Item& item);

// i8 kind, i8 grade, i8 character, u8 letter, name (codec string of at most
// 199 bytes), i16 x 5 values, i8 extra value, options (at most 199 bytes).
void GetCardRecord(PayloadReader& in, Card& card);
void PutCardRecord(PayloadWriter& out, const Card& card);
