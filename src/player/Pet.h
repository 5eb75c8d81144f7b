// The pet record of a user row. (The pet levels fill in the rest.)
#pragma once
#include <cstdint>
#include <string>

class Pet {
public:
    int32_t GetItemId() const { return itemId_; }
    void SetItemId(int32_t id) { itemId_ = id; }
    uint8_t GetLevel() const { return level_; }
    // id -1, no name, level 0, no experience
    void Clear() {
        itemId_ = -1;
        name_.clear();
        level_ = 0;
        exp_ = 0;
        named_ = 0;
    }

private:
    int32_t itemId_ = -1;
    std::string name_;
    uint8_t level_ = 0;
    int64_t exp_ = 0;
    uint8_t named_ = 0;
};
