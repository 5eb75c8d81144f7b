/*
 * Keeps a list of timed buffs, each bound to its definition in the current buff table, and answers
 * which effects they give. Adding by index and adding a copy both go through CanAdd, which refuses
 * a second entry of one index and most overlaps of effects. Write and Read carry the list as pairs
 * of index and seconds left. Lookups do not test for expiry, so an ended buff still counts until
 * it is removed.
 */
#include "items/BuffList.h"

#include <algorithm>

#include "items/BuffInfo.h"
#include "items/ItemTables.h"
#include "net/Packet.h"
#include "platform/Clock.h"

namespace {
const BuffInfo* FindBuffInfo(int32_t index) {
    const BuffInfoTable* table = GameBuffTable();
    return table ? table->Find(index) : nullptr;
}

bool IsNewSkillEffect(int32_t id) { return id >= kBuffNewSkill1 && id <= kBuffNewSkill5; }
}  // namespace

void Buff::Reset() {
    index_ = -1;
    startTime_ = CalendarTimeNow();
    duration_ = 0;
    info_ = nullptr;
    extra_ = 0;
}

void Buff::Start(int32_t index) {
    const BuffInfo* info = FindBuffInfo(index);
    // An unknown index leaves the buff untouched and reports nothing.
    if (!info) return;
    index_ = index;
    info_ = info;
    startTime_ = CalendarTimeNow();
    duration_ = info->GetKeepTime();
}

void Buff::CopyFrom(const Buff& other) {
    // Reset comes first because Start changes nothing for an unknown index, which would leave the
    // old binding in place. Start's fresh time and duration are then overwritten, so the copy ends
    // when its source does.
    Reset();
    Start(other.index_);
    startTime_ = other.startTime_;
    duration_ = other.duration_;
    extra_ = other.extra_;
}

// Goes negative after the end: start 1000, duration 60 and now 1070 give -10. At 1060 it is 0 and
// IsExpired is already true.
int64_t Buff::GetRemainingSeconds() const { return startTime_ + duration_ - CalendarTimeNow(); }

bool Buff::IsExpired() const { return CalendarTimeNow() >= startTime_ + duration_; }

int BuffList::Add(int32_t index) {
    const BuffInfo* info = FindBuffInfo(index);
    if (!info || !CanAdd(info)) return -1;
    auto buff = std::make_unique<Buff>();
    buff->Start(index);
    buffs_.push_back(std::move(buff));
    return 0;
}

int BuffList::AddCopy(const Buff* buff) {
    if (!buff || !CanAdd(buff->GetInfo())) return -1;
    auto copy = std::make_unique<Buff>();
    copy->CopyFrom(*buff);
    buffs_.push_back(std::move(copy));
    return 0;
}

int BuffList::Remove(int32_t index) {
    auto it = std::find_if(buffs_.begin(), buffs_.end(), [index](const auto& b) { return b->GetIndex() == index; });
    if (it == buffs_.end()) return -1;
    buffs_.erase(it);
    return 0;
}

Buff* BuffList::Find(int32_t index) const {
    for (const auto& b : buffs_)
        if (b->GetIndex() == index) return b.get();
    return nullptr;
}

void BuffList::GetAll(std::vector<Buff*>& out) const {
    out.clear();
    for (const auto& b : buffs_) out.push_back(b.get());
}

int32_t BuffList::GetEffectValue(int32_t effectId) const {
    for (const auto& b : buffs_) {
        // Values are not summed: the earliest added buff with a value of 0 or more answers.
        const int32_t v = b->GetInfo() ? b->GetInfo()->GetEffectValue(effectId) : -1;
        if (v >= 0) return v;
    }
    return -1;
}

int32_t BuffList::GetFirstType() const {
    for (const auto& b : buffs_)
        if (b->GetInfo() && b->GetInfo()->GetType() >= 0) return b->GetInfo()->GetType();
    return -1;
}

bool BuffList::HasTypeWithEffectValue(int32_t type, int32_t effectId) const {
    for (const auto& b : buffs_) {
        const BuffInfo* info = b->GetInfo();
        if (info && info->GetType() == type && info->GetEffectValue(effectId) == effectId) return true;
    }
    return false;
}

bool BuffList::CanAdd(const BuffInfo* info) const {
    if (!info || Find(info->GetIndex())) return false;
    for (const auto& [id, value] : info->effects) {
        // Ids 22 to 26 may overlap, and meeting one ends the check. If a running buff gives effect
        // 1, a new buff listing 22 then 1 is accepted, while 1 then 22 is refused.
        if (IsNewSkillEffect(id)) return true;
        if (GetEffectValue(id) != -1) return false;
    }
    return true;
}

void BuffList::Write(PayloadWriter& out) const {
    // the count is one byte: entries past it would not read back
    const size_t count = std::min<size_t>(buffs_.size(), 255);
    PutU8(out, static_cast<uint8_t>(count));
    for (size_t i = 0; i < count; ++i) {
        PutU32(out, static_cast<uint32_t>(buffs_[i]->GetIndex()));
        // The seconds left are cut to 32 bits; an ended buff's -10 comes back as -10 through the
        // signed cast in Read.
        PutU32(out, static_cast<uint32_t>(buffs_[i]->GetRemainingSeconds()));
    }
}

void BuffList::Read(PayloadReader& in) {
    Clear();
    const int count = GetU8(in);
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<int32_t>(GetU32(in));
        const auto remaining = static_cast<int32_t>(GetU32(in));
        // Both numbers are taken before this test, so skipping an entry keeps the next one
        // aligned.
        if (index < 0 || Add(index) != 0) continue;
        // Add has just put the entry at the back. Restarting it now with the seconds left as its
        // duration means the two sides' clocks need not agree.
        buffs_.back()->SetStartTime(CalendarTimeNow());
        buffs_.back()->SetDuration(remaining);
    }
}
