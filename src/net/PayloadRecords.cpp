/*
 * Reads and writes whole quest and pet records as runs of codec fields. The order of the calls is
 * the wire layout, so a field moved in a pet reader must move in its writer too. A read that
 * throws midway leaves the record partly filled.
 */
#include "net/PayloadRecords.h"

#include <vector>

namespace {
// A codec string of at most bound bytes, read through a buffer with room for
// its terminator.
std::string GetBoundedText(PayloadReader& in, size_t bound) {
    // GetString accepts one byte less than the capacity, hence the extra one. The result is built
    // from a C string, so it ends at the first zero byte.
    std::vector<char> buffer(bound + 1);
    GetString(in, buffer.data(), buffer.size());
    return buffer.data();
}
}  // namespace

void GetQuestRecord(PayloadReader& in, QuestRecord& quest) {
    quest.index = GetU32(in);
    quest.kind = static_cast<int8_t>(GetU8(in));
    quest.value3 = static_cast<int8_t>(GetU8(in));
    quest.rewardId = static_cast<int8_t>(GetU8(in));
    quest.title = GetBoundedText(in, kQuestTitleBytes);
    quest.text1 = GetBoundedText(in, kQuestText1Bytes);
    quest.text2 = GetBoundedText(in, kQuestText2Bytes);
    quest.objectives = GetBoundedText(in, kQuestObjectivesBytes);
    quest.value5 = GetU32(in);
    quest.value6 = GetU32(in);
    quest.value7 = GetU32(in);
}

void GetQuestProgress(PayloadReader& in, QuestProgress& progress) {
    progress.counters = GetBoundedText(in, kQuestProgressTextBytes);
    progress.completionCounts = GetBoundedText(in, kQuestProgressTextBytes);
}

void GetPetRecord(PayloadReader& in, PetRecord& pet) {
    // Starts from a fresh record, so fields not yet read when a later read throws hold their
    // defaults.
    pet = PetRecord();
    pet.itemId = GetI16(in);
    GetStdString(in, pet.name);
    pet.level = GetU8(in);
    pet.experience = GetU64(in);
    pet.named = GetU8(in);
}

// A 4-byte name gives 2 + (2 + 4) + 1 + 8 + 1 = 18 bytes.
void PutPetRecord(PayloadWriter& out, const PetRecord& pet) {
    PutI16(out, pet.itemId);
    PutString(out, pet.name.c_str());
    PutU8(out, pet.level);
    PutU64(out, pet.experience);
    PutU8(out, pet.named);
}

void GetPetSummary(PayloadReader& in, PetSummary& pet) {
    pet.itemId = GetI16(in);
    GetStdString(in, pet.name);
    pet.level = GetU8(in);
}

void PutPetSummary(PayloadWriter& out, const PetSummary& pet) {
    PutI16(out, pet.itemId);
    PutString(out, pet.name.c_str());
    PutU8(out, pet.level);
}
