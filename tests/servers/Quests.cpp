/*
 * Builds the quest messages, one function for each, as a type byte followed by fields in a fixed
 * order. Nothing is stored or checked here, so the values go out as the caller gives them, and a
 * changed field order would break the reader.
 */
#include "servers/Quests.h"

namespace wire {

// The length varies: an index follows only a state of 1 or 2, so states 0, 1, 2 give a bare byte,
// then two bytes each with an index behind it.
Bytes QuestGivers(const std::array<uint8_t, 12>& states, const std::array<uint32_t, 12>& indexes) {
    Writer w;
    w.U8(80);
    for (size_t k = 0; k < states.size(); ++k) {
        w.U8(states[k]);
        if (states[k] == 1 || states[k] == 2) w.U32(indexes[k]);
    }
    return w;
}

Bytes QuestOffered(uint8_t action, uint8_t reportFlag, const QuestRecord& q) {
    Writer w;
    w.U8(81).U8(1).U8(action).U8(reportFlag);
    w.U32(q.index).I8(q.kind).I8(q.chain).I8(q.tag);
    w.Str16(q.title).Str16(q.description).Str16(q.progressText).Str16(q.objectives);
    w.U32(q.experience).U32(q.money).U32(q.rewardItem);
    return w;
}

Bytes QuestAcceptResult(uint8_t result) { return Writer().U8(82).U8(result); }

Bytes QuestCounters(std::string_view counters, std::string_view chains) {
    return Writer().U8(85).Str16(counters).Str16(chains);
}

// The new totals come before the gains, all four of the same type, so swapped arguments would
// compile unnoticed.
Bytes QuestRewardWithItem(uint64_t experience, uint64_t money, uint64_t experienceGain, uint64_t moneyGain,
                          int16_t page, int16_t slot, const ItemRecord& item) {
    Writer w;
    w.U8(84).U8(1).U64(experience).U64(money).U64(experienceGain).U64(moneyGain).I16(page).I16(slot);
    PutItem(w, item);
    return w;
}

// The gain is a signed 16-bit field, at most 32767, while the experience beside it has 64 bits.
Bytes FieldKill(uint16_t user, uint64_t experience, int16_t gain, uint16_t enemySlot) {
    return Writer().U8(65).U8(2).U16(user).U64(experience).I16(gain).U16(enemySlot);
}

Bytes QuestProgressRequest() { return Writer().U8(76); }
Bytes QuestStartRequest(uint8_t origin, uint32_t quest) { return Writer().U8(77).U8(origin).U32(quest); }
Bytes QuestCommandRequest(uint8_t command, uint32_t value) { return Writer().U8(78).U8(command).U32(value); }
Bytes QuestEventRequest(uint32_t event) { return Writer().U8(79).U32(event); }

}  // namespace wire
