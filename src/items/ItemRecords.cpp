/*
 * Converts items and cards to and from the byte layout of game-server messages. Each Get function
 * has a Put twin that handles the same fields in the same order and widths; nothing in the record
 * names a field, so a change on one side must be made on the other and agree with the server.
 * Small signed values travel as unsigned bytes and are cast back on reading, so 255 becomes -1.
 */
#include "items/ItemRecords.h"

#include <string>

#include "items/Card.h"
#include "items/Item.h"
#include "media/TableText.h"
#include "net/Packet.h"

namespace {
// The card texts travel through 200-byte buffers.
constexpr size_t kCardTextSize = 200;

std::string GetCardText(PayloadReader& in) {
    char buffer[kCardTextSize];
    GetString(in, buffer, sizeof buffer);
    return buffer;
}

void PutCardText(PayloadWriter& out, const std::string& text) {
    // Cutting to 199 bytes leaves room for the terminator in the reader's 200-byte buffer.
    PutString(out, CutToWidth(text, kCardTextSize - 1).c_str());
}
}  // namespace

void GetItemInstance(PayloadReader& in, Item& item) {
    item.Reset();
    // The index is bound before the values are set, because the setters check them against the
    // item's definition.
    item.Bind(static_cast<int32_t>(GetU32(in)));
    item.SetCount(static_cast<int32_t>(GetU32(in)));
    item.SetCharacter(static_cast<int8_t>(GetU8(in)));
    item.SetLife(GetI16(in));
    item.SetPunchPower(GetI16(in));
    item.SetKickPower(GetI16(in));
    item.SetDefence(GetI16(in));
    item.SetHp(GetI16(in));
    item.SetMp(GetI16(in));
    std::string options;
    GetStdString(in, options);
    item.ParseOptions(options);
    // The period getters return references, so the times are written straight into the item
    // without a setter's check.
    item.GetStartTime() = static_cast<int64_t>(GetU64(in));
    item.GetEndTime() = static_cast<int64_t>(GetU64(in));
}

void PutItemInstance(PayloadWriter& out, const Item& item) {
    PutU32(out, static_cast<uint32_t>(item.GetIndex()));
    PutU32(out, static_cast<uint32_t>(item.GetCount()));
    PutU8(out, static_cast<uint8_t>(item.GetCharacter()));
    PutI16(out, item.GetLife());
    PutI16(out, item.GetPunchPower());
    PutI16(out, item.GetKickPower());
    PutI16(out, item.GetDefence());
    PutI16(out, item.GetHp());
    PutI16(out, item.GetMp());
    PutString(out, item.FormatOptions().c_str());
    PutU64(out, static_cast<uint64_t>(item.GetStartTime()));
    PutU64(out, static_cast<uint64_t>(item.GetEndTime()));
}

void GetCardRecord(PayloadReader& in, Card& card) {
    card.Reset();
    card.SetKind(static_cast<int8_t>(GetU8(in)));
    card.SetGrade(static_cast<int8_t>(GetU8(in)));
    card.SetCharacter(static_cast<int8_t>(GetU8(in)));
    card.SetLetter(static_cast<int8_t>(GetU8(in)));
    card.SetName(GetCardText(in));
    // Slots 0..4 arrive in the order PutCardRecord sends them: hand attack, foot attack, defence,
    // HP, MP.
    for (int which = 0; which < 5; ++which) card.SetValue(which, GetI16(in));
    card.SetExtraValue(static_cast<int8_t>(GetU8(in)));
    card.ParseOptions(GetCardText(in));
}

void PutCardRecord(PayloadWriter& out, const Card& card) {
    PutU8(out, static_cast<uint8_t>(card.GetKind()));
    PutU8(out, static_cast<uint8_t>(card.GetGrade()));
    PutU8(out, static_cast<uint8_t>(card.GetCharacter()));
    PutU8(out, static_cast<uint8_t>(card.GetLetter()));
    PutCardText(out, card.GetName());
    PutI16(out, static_cast<int16_t>(card.GetHandAttack()));
    PutI16(out, static_cast<int16_t>(card.GetFootAttack()));
    PutI16(out, static_cast<int16_t>(card.GetDefence()));
    PutI16(out, static_cast<int16_t>(card.GetHp()));
    PutI16(out, static_cast<int16_t>(card.GetMp()));
    PutU8(out, static_cast<uint8_t>(card.GetExtraValue()));
    PutCardText(out, card.FormatOptions());
}
