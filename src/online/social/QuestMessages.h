// The game server's quest messages: the quest givers' states (80), a quest
// offered or the next basic quest (81), the acceptance (82), the notice
// (83), the reward (84), the tracker's counters (85) and a bought challenge
// quest (86).
#pragma once

class PayloadReader;

inline constexpr int kQuestAcceptSound = 35;
inline constexpr int kQuestRewardSound = 37;
inline constexpr int kQuestNpcSlots = 12;
inline constexpr int kNoSpaceNoticeFrames = 200;

enum QuestOfferAction : int {
    kQuestOfferAccept = 0,  // tracked at once
    kQuestOfferShow = 1,    // the offer window opens
    kQuestOfferAsk = 2,     // command 0 with 50 goes back
};

void HandleQuestNpcStates(PayloadReader& in);    // 80
void HandleQuestOffer(PayloadReader& in);        // 81
void HandleQuestAcceptResult(PayloadReader& in); // 82
void HandleQuestNotice(PayloadReader& in);       // 83
void HandleQuestReward(PayloadReader& in);       // 84
void HandleQuestCounters(PayloadReader& in);     // 85
void HandleQuestBuyResult(PayloadReader& in);    // 86
