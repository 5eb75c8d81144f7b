#include "items/Item.h"

#include "items/ItemInfo.h"

void Item::SetCount(int32_t count) {
    if (!definition_ || count > definition_->GetMaxCount()) return;
    count_ = count;
}

void Item::SetLife(int16_t life) {
    if (!definition_ || life > definition_->GetMaxLife()) return;
    life_ = life;
}

void Item::SetCharacter(int8_t character) {
    if (character == kItemRandomCharacter) {
        if (definition_) character_ = definition_->Base().character;
        return;
    }
    character_ = character;
}

int Item::AddOption(int32_t id, int32_t value) {
    for (const auto& o : options_)
        if (o.first == id && o.second != 0) return 0;
    options_.emplace_back(id, value);
    return 0;
}

int32_t Item::GetOptionValue(int32_t id) const {
    for (const auto& o : options_)
        if (o.first == id) return o.second;
    return 0;
}
