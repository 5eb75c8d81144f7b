// The quest messages of the game server, built field by field from the
// message tables: the givers' states (80), an offered quest (81 sub 1), the
// acceptance (82), the counters (85) and the reward (84), with a field kill
// (65 sub 2) that advances a quest; and the quest requests as a client sends
// them (76, 77, 78, 79).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "servers/Village.h"

namespace wire {

struct QuestRecord {
    uint32_t index = 0;
    int8_t kind = 0, chain = -1, tag = -1;
    std::string title, description, progressText, objectives;  // objectives: "id:count,..."
    uint32_t experience = 0, money = 0;
    uint32_t rewardItem = 0xFFFFFFFFu;  // none
};

// Type 80: per giver 0..11 a state byte, and the quest index for states 1 and 2.
Bytes QuestGivers(const std::array<uint8_t, 12>& states, const std::array<uint32_t, 12>& indexes);
// Type 81 sub 1: the action (0 accept at once, 1 show the offer window, 2 ask
// for the list), the report flag and the record.
Bytes QuestOffered(uint8_t action, uint8_t reportFlag, const QuestRecord& quest);
Bytes QuestAcceptResult(uint8_t result);  // 82
// Type 85: the counters text and the chain-progress text.
Bytes QuestCounters(std::string_view counters, std::string_view chains);
// Type 84 code 1: the new experience and money, the gains, the place and the item.
Bytes QuestRewardWithItem(uint64_t experience, uint64_t money, uint64_t experienceGain, uint64_t moneyGain,
                          int16_t page, int16_t slot, const ItemRecord& item);
// Type 65 sub 2: a user's field kill of the enemy in a slot.
Bytes FieldKill(uint16_t user, uint64_t experience, int16_t gain, uint16_t enemySlot);

Bytes QuestProgressRequest();                                // 76
Bytes QuestStartRequest(uint8_t origin, uint32_t quest);      // 77
Bytes QuestCommandRequest(uint8_t command, uint32_t value);   // 78
Bytes QuestEventRequest(uint32_t event);                      // 79

}  // namespace wire
