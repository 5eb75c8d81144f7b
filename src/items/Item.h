// One item a player holds. (Only what the user rows need so far; the rest is
// filled in by the item work.)
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

class Item {
public:
    Item() { Reset(); }
    virtual ~Item() = default;

    // Empties the record; the character byte stays as it was.
    void Reset() {
        serial_ = -1;
        index_ = -1;
        count_ = 0;
        life_ = 0;
        punch_ = kick_ = defence_ = hp_ = mp_ = 0;
        periodStart_ = periodEnd_ = 0;
        options_.clear();
    }
    int32_t GetIndex() const { return index_; }
    bool IsEmpty() const { return index_ == -1; }
    int8_t GetCharacter() const { return character_; }
    // Until item definitions can bind an index, the index is stored as given.
    void SetIndexUnchecked(int32_t index) { index_ = index; }

private:
    int64_t serial_ = -1;
    int32_t index_ = -1;
    int8_t character_ = -1;
    int32_t count_ = 0;
    int16_t life_ = 0;
    int16_t punch_ = 0, kick_ = 0, defence_ = 0, hp_ = 0, mp_ = 0;
    int64_t periodStart_ = 0, periodEnd_ = 0;
    std::vector<std::pair<int32_t, int32_t>> options_;
};
