// Rewards asked of the game server after a success of the local user: one
// request at a time, sent after a delay that depends on the zone, shown above
// the local player when the answer comes, and dropped 30 s after it started.
#pragma once
#include <cstdint>
#include <list>
#include <memory>

#include "core/GameData.h"

inline constexpr uint32_t kRewardLifetimeMs = 30001;
inline constexpr uint32_t kRewardShownMs = 4999;  // shown until more than this has passed

// The number (kind) of the enemy the last enemy-kill message reported knocked
// out, -1 none.
extern int32_t g_LastKilledEnemyNumber;

class RewardRequest {
public:
    enum State : int8_t { kFinished = 0, kWaiting = 1, kShowing = 2, kSentItem = -1, kSentIcon = -2 };
    void Start();
    void Update();
    void Draw() const;
    bool IsFinished() const;
    // The two values a sub-code-1 request sends: the user and the buff whose
    // end earned the reward.
    RewardRequest& SetUserIndex(uint32_t value) { value1 = value; return *this; }
    RewardRequest& SetBuffIndex(uint32_t value) { value2 = value; return *this; }

    int8_t state = kWaiting;
    uint32_t time = 0;
    int32_t rewardItem = -1;
    uint32_t value1 = 0, value2 = 0;
    int32_t amount1 = 0, amount2 = 0;
    uint8_t icon = 255;
    int32_t zone = 0;
    uint32_t created = 0;
};

class RewardRequestList {
public:
    virtual ~RewardRequestList() = default;
    virtual int Load() { return 0; }
    virtual void Clear() { requests_.clear(); }

    void Add(std::unique_ptr<RewardRequest> request);
    void UpdateFirst();
    void DrawFirst() const;
    // The answers of message 118, applied to the first request only.
    void SetRewardItem(int item);
    void SetAmounts(int amount1, int amount2);
    void MarkShown();
    void SetIcon(int icon);

    RewardRequest* First();
    size_t Count() const { return requests_.size(); }

private:
    std::list<std::unique_ptr<RewardRequest>> requests_;
};

// Creates, starts and queues a request (values sent with sub-code 1).
void RequestReward(uint32_t value1, uint32_t value2);
// The registry's list, made on first use.
RewardRequestList& RewardRequests();

// The registry's reward requests (null until the start-up makes them).
