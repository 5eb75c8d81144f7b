/*
 * Applies the pet records the server sends: HandlePetMessage reads a sub-type byte, and the case
 * it picks reads its own fields and writes them into a user's row. The cases for the local player
 * go through Me(), which throws when there is no local row, while those for other users skip a row
 * they cannot resolve. LoadGrownPetAnimation runs after a record is stored, because it decides
 * from the item id and grade now in the row.
 */
#include "online/items/PetMessages.h"

#include "items/Item.h"
#include "items/ItemRecords.h"
#include "media/TextTable.h"
#include "net/Packet.h"
#include "net/PayloadRecords.h"
#include "online/place/UserRecordWire.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/MessageBox.h"

namespace {

constexpr int kGrownGrade = 4;
constexpr int kGrowthSlots = 30;
constexpr int kOnePetFrames = 150;
constexpr int kLevelUpFrames = 50;

void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

User& Me() {
    User* me = LocalPlaceRow();
    Check(me != nullptr);
    return *me;
}

// A user of the message; null for an index outside 0..399 (the message ends).
User* MessageUser(uint16_t row) { return row < kPetMessageUsers ? FighterRow(row) : nullptr; }

void LocalRecord(PayloadReader& in) {
    PetRecord record;
    GetPetRecord(in, record);
    Me().pet.Assign(record);
    LoadGrownPetAnimation(g_localUserIndex);
}

void OtherSummary(PayloadReader& in, bool onlyWithPet) {
    const uint16_t row = GetU16(in);
    User* u = MessageUser(row);
    // Sub-type 4 passes onlyWithPet, so a row without a pet stays without one; sub-type 2 may give
    // such a row its first pet.
    if (!u || (onlyWithPet && u->pet.GetItemId() < 0)) return;
    PetSummary summary;
    GetPetSummary(in, summary);
    u->pet.AssignSummary(summary);
    LoadGrownPetAnimation(row);
}

void LocalLevelUp(PayloadReader& in) {
    User& me = Me();
    if (me.pet.GetItemId() < 0) return;
    PetRecord record;
    GetPetRecord(in, record);
    Item item;
    GetItemInstance(in, item);
    const int set = ToBaseCharacterType(me.characterType);
    Check(set >= 0 && set < kEquipmentSetCount);
    // Nothing is written until both records are read and the set index has passed, so a failed
    // Check leaves pet and equipment as they were.
    me.pet.Assign(record);
    me.equipment[set][kEquipSlotPet].CopyFrom(item);
    ShowSystemMessage(TextTable::GetInstance()->GetText("_TEXT_PET_LEVEL_UP__", "펫 레벨 업 !!!"), kLevelUpFrames);
    LoadGrownPetAnimation(g_localUserIndex);
}

}  // namespace

void LoadGrownPetAnimation(int row) {
    User* u = FighterRow(row);
    if (!u || u->pet.GetItemId() != kGrownPetItem || u->pet.GetGrade() < kGrownGrade) return;
    u->petAni.Load(".\\data\\Pet35.ani", "pet35.ani", kGrowthSlots, ".\\Data\\", "PetAni.ark");
}

void HandlePetMessage(PayloadReader& in) {
    switch (GetU8(in)) {
    case 0: ShowSystemMessage("성장펫은 한마리 이상 착용불가능합니다.", kOnePetFrames); break;
    case 1: LocalRecord(in); break;
    case 2: OtherSummary(in, false); break;
    case 3: LocalLevelUp(in); break;
    case 4: OtherSummary(in, true); break;
    case 6: {
        const uint64_t exp = GetU64(in);
        User& me = Me();
        if (me.pet.GetItemId() >= 0) me.pet.SetExperience(static_cast<int64_t>(exp));
        break;
    }
    default: break;
    }
}
