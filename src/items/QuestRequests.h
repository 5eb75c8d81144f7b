// The quest requests to the game server and the quest events that features
// report. Each sender returns whether the connection took it (offline
// nothing leaves).
#pragma once
#include <cstdint>

enum QuestStartOrigin : uint8_t {
    kQuestFromNpc = 1,
    kQuestFromServer = 2,
};

enum QuestCommand : uint8_t {
    kQuestCommandPosition = 0,  // a position of the quest list (the NPC slot; 50 after message 81)
    kQuestCommandBuy = 1,       // with the quest's index
};

bool SendQuestProgressRequest();           // 76
bool SendQuestStart(uint8_t origin, int32_t questIndex);  // 77
bool SendQuestCommand(uint8_t command, uint32_t value);   // 78
bool SendQuestEventReport(int32_t eventId);               // 79
bool SendChallengeQuestProgressRequest();  // 80
bool SendQuestGiveUp();                    // 81
// Nothing calls these two.
bool SendQuestRequest82(int16_t value, uint32_t second);
bool SendQuestRequest83();

// Asks for the quest state: request 80 while the tracked quest is basic, else 76.
bool ReportQuestProgress();

// A game event: counted by the tracker and, when it counted, reported with
// request 79. Returns the count's result (0 counted and sent).
int OnQuestEvent(int eventId);
