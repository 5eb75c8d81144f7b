// The buffs active on one fighter. The game server decides them: it sends
// whole lists when a user enters, single additions and removals afterwards.
// The client counts the time down but never drops a buff by itself.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class BuffInfo;
class PayloadReader;
class PayloadWriter;

class Buff {
public:
    Buff() { Reset(); }
    virtual ~Buff() = default;

    // No index, started now, no duration, no definition.
    void Reset();
    // Looks the definition up; when found: index, definition, started now,
    // lasting KEEP_TIME. Else nothing changes.
    void Start(int32_t index);
    // Reset, Start with the other's index, then its start, duration and extra.
    void CopyFrom(const Buff& other);
    void SetDuration(int32_t seconds) { duration_ = seconds; }
    void SetStartTime(int64_t time) { startTime_ = time; }
    void SetExtra(int32_t extra) { extra_ = extra; }

    // Seconds left until start + duration; negative once it passed.
    int64_t GetRemainingSeconds() const;
    bool IsExpired() const;
    const BuffInfo* GetInfo() const { return info_; }
    int32_t GetIndex() const { return index_; }
    int64_t GetStartTime() const { return startTime_; }
    int32_t GetDuration() const { return duration_; }
    int32_t GetExtra() const { return extra_; }

private:
    int32_t index_ = -1;
    int64_t startTime_ = 0;  // calendar seconds
    int32_t duration_ = 0;
    const BuffInfo* info_ = nullptr;  // not owned
    int32_t extra_ = 0;
};

// Buffs in insertion order, each with a definition, no index twice.
class BuffList {
public:
    BuffList() = default;
    virtual ~BuffList() = default;
    BuffList(const BuffList&) = delete;
    BuffList& operator=(const BuffList&) = delete;

    // A new buff of the index (started now, KEEP_TIME long) appended; -1 when
    // the index is not defined or CanAdd refuses it.
    int Add(int32_t index);
    // A copy appended; -1 for no buff or when CanAdd refuses its definition.
    int AddCopy(const Buff* buff);
    // -1 when absent.
    int Remove(int32_t index);
    void Clear() { buffs_.clear(); }
    Buff* Find(int32_t index) const;
    void GetAll(std::vector<Buff*>& out) const;
    size_t Count() const { return buffs_.size(); }

    // The first value 0 or more that a buff's definition gives the effect, in
    // list order; -1 when none.
    int32_t GetEffectValue(int32_t effectId) const;
    // The first TYPE 0 or more; -1 when none.
    int32_t GetFirstType() const;
    // Some buff of that TYPE gives the effect a value equal to the effect id.
    bool HasTypeWithEffectValue(int32_t type, int32_t effectId) const;
    // A new-skill effect (22..26) admits a definition at once; an effect the
    // list already gives, met before that, refuses it.
    bool CanAdd(const BuffInfo* info) const;

    // u8 count, then per buff u32 index and u32 remaining seconds.
    void Write(PayloadWriter& out) const;
    // Clears, then adds every entry with an index 0 or more that Add takes,
    // started now and lasting the remaining seconds.
    void Read(PayloadReader& in);

private:
    std::vector<std::unique_ptr<Buff>> buffs_;
};
