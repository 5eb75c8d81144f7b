// The game server's answers about events, recommendations, coupons and serial
// numbers: event messages (69), the gifts and refusals of serials and events
// (102), the New Year event (103) and the event flag (104). Most show a box or
// a line; a few store values that the event panels read, or fill the local
// card box. Every card slot is checked against the box; a bad message is
// dropped.
#pragma once
#include <cstdint>
#include <string>

class PayloadReader;

inline constexpr int kEventMissionBytes = 12;
inline constexpr int kEventIconBytes = 11;
inline constexpr int kEventBoxSteps = 50000;
inline constexpr int kTicketBoxSteps = 5000;
inline constexpr int kCharacterCardBoxSteps = 9999;

// What the event messages keep between frames.
struct EventState {
    uint8_t missions[kEventMissionBytes] = {};
    uint8_t iconState = 0;  // 0 none, 1 shown and blinking, 2 done
    uint8_t iconBytes[kEventIconBytes] = {};
    uint32_t iconDoneTime = 0;
    uint8_t rewardStage = 0;
    // the number the currency-bonus event keeps beside today's battles (UiState::dailyBattleCount)
    uint32_t bonusSecond = 0;
    std::string nameText;  // CP949, as the server sent it
    // the two switches of the falling particles that the New Year event turns on
    uint8_t g_EventEffectFlags[2] = {};
};
extern EventState g_EventState;
// The friend-recommendation event's value (the village login result and the event messages set it).
extern uint32_t g_RecommendEventValue;

void HandleEventMessage(PayloadReader& in);
void HandleEventReward(PayloadReader& in);
void HandleNewYearEvent(PayloadReader& in);
void HandleEventFlag(PayloadReader& in);

// The coupon requests (64): a typed code with its kind's sub-code (13, 70,
// 71), or the card coupon's number (72).
bool SendCoupon(uint8_t sub, const std::string& code);
bool SendCardCoupon(uint32_t number);
