// The quest and pet records that several game-server messages share, as they
// travel: the readers take them off a payload in wire order, the owners of
// the quest window and the user rows store them through their own setters.
// A bad string count or a record cut short throws InvalidPacketException.
#pragma once
#include <cstdint>
#include <string>

#include "net/Packet.h"

// The longest texts of a quest record, in bytes.
inline constexpr size_t kQuestTitleBytes = 255;
inline constexpr size_t kQuestText1Bytes = 2023;
inline constexpr size_t kQuestText2Bytes = 2511;
inline constexpr size_t kQuestObjectivesBytes = 263;
inline constexpr size_t kQuestProgressTextBytes = 255;

struct QuestRecord {
    uint32_t index = 0;
    int8_t kind = 0;
    int8_t value3 = -1;
    int8_t rewardId = -1;  // reported when the quest is complete
    std::string title;
    std::string text1;
    std::string text2;
    std::string objectives;  // "id:count" pairs joined by ","
    uint32_t value5 = 0;
    uint32_t value6 = 0;
    uint32_t value7 = 0xFFFFFFFFu;
};

// The quest tracker's two texts.
struct QuestProgress {
    std::string counters;          // integers joined by ","
    std::string completionCounts;  // "quest:count" pairs joined by ","
};

// A user's pet: item 2000..2009, -1 none.
struct PetRecord {
    int16_t itemId = -1;
    std::string name;
    uint8_t level = 0;
    uint64_t experience = 0;
    uint8_t named = 0;  // 1 once the owner has named it
};

// Another player's pet, without experience and named flag.
struct PetSummary {
    int16_t itemId = -1;
    std::string name;
    uint8_t level = 0;
};

// u32 index, i8 kind, i8 third value, i8 reward id, title, first text,
// second text, objectives (codec strings of at most 255, 2,023, 2,511 and
// 263 bytes), u32 x 3 trailing values.
void GetQuestRecord(PayloadReader& in, QuestRecord& quest);
// Two codec strings of at most 255 bytes each.
void GetQuestProgress(PayloadReader& in, QuestProgress& progress);
// i16 item id, name (codec string of at most 1,024 bytes), u8 level, u64
// experience, u8 named flag.
void GetPetRecord(PayloadReader& in, PetRecord& pet);
void PutPetRecord(PayloadWriter& out, const PetRecord& pet);
// i16 item id, name, u8 level.
void GetPetSummary(PayloadReader& in, PetSummary& pet);
void PutPetSummary(PayloadWriter& out, const PetSummary& pet);
