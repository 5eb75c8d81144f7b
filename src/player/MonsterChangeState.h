// Whether a user row is turned into a monster, and its hit gauge.
#pragma once
#include <cstdint>

class MonsterChangeState {
public:
    int32_t GetId() const { return id_; }
    // -1 ends a change.
    void SetId(int32_t id) { id_ = id; }
    bool IsActive() const { return id_ != -1; }
    void AddGauge() { gauge_ += 0.6f; }
    float GetGauge() const { return gauge_; }
    void ResetGauge() { gauge_ = 0.0f; }
    // The monster's look, body size and HP into the row (the enemy code answers).
    void ApplyToUser(int row) const;
    // False when the monster's records are missing.
    bool IsGaugeFull() const;

private:
    int32_t id_ = -1;
    float gauge_ = 0.0f;
};
