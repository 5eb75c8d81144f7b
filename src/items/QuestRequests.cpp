/*
 * Builds the quest requests, each a type byte followed by its arguments, and hands them to the
 * game server connection. Two functions consult the tracker first: ReportQuestProgress picks the
 * request that fits the tracked quest, and OnQuestEvent lets the tracker count an event before it
 * is reported.
 */
#include "items/QuestRequests.h"

#include "items/Quest.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"

namespace {

PayloadWriter Request(RequestType type) {
    PayloadWriter w;
    PutU8(w, ToByte(type));
    return w;
}

bool Bare(RequestType type) { return SendToGameServer(Request(type)); }

}  // namespace

bool SendQuestProgressRequest() { return Bare(RequestType::kQuestProgress); }

bool SendQuestStart(uint8_t origin, int32_t questIndex) {
    PayloadWriter w = Request(RequestType::kQuestStart);
    PutU8(w, origin);
    PutU32(w, static_cast<uint32_t>(questIndex));
    return SendToGameServer(w);
}

bool SendQuestCommand(uint8_t command, uint32_t value) {
    PayloadWriter w = Request(RequestType::kQuestCommand);
    PutU8(w, command);
    PutU32(w, value);
    return SendToGameServer(w);
}

bool SendQuestEventReport(int32_t eventId) {
    PayloadWriter w = Request(RequestType::kQuestEventReport);
    PutU32(w, static_cast<uint32_t>(eventId));
    return SendToGameServer(w);
}

bool SendChallengeQuestProgressRequest() { return Bare(RequestType::kChallengeQuestProgress); }

bool SendQuestGiveUp() { return Bare(RequestType::kQuestGiveUp); }

bool SendQuestRequest82(int16_t value, uint32_t second) {
    PayloadWriter w = Request(RequestType::kQuestRequest82);
    // Widened with its sign before the cast, so -1 goes out as 0xFFFFFFFF and not 0x0000FFFF.
    PutU32(w, static_cast<uint32_t>(static_cast<int32_t>(value)));
    PutU32(w, second);
    return SendToGameServer(w);
}

bool SendQuestRequest83() { return Bare(RequestType::kQuestRequest83); }

bool ReportQuestProgress() {
    if (g_QuestTracker.IsActive() && IsBasicQuest(g_QuestTracker.GetQuest().GetIndex()))
        return SendChallengeQuestProgressRequest();
    return SendQuestProgressRequest();
}

int OnQuestEvent(int eventId) {
    const int counted = g_QuestTracker.CountEvent(eventId);
    // Events for a full or unknown objective stay local. The sender's result is not passed on, so
    // 0 means counted even when the connection did not take the report.
    if (counted == 0) SendQuestEventReport(eventId);
    return counted;
}
