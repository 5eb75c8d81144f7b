#include "items/BuffInfo.h"

#include "items/ItemInfo.h"
#include "media/DataFile.h"
#include "media/TableText.h"

int BuffInfo::AddEffect(int32_t id, int32_t value) {
    if (GetEffectValue(id) >= 0) return -1;
    effects.emplace_back(id, value);
    return 0;
}

int32_t BuffInfo::GetEffectValue(int32_t id) const {
    for (const auto& e : effects)
        if (e.first == id) return e.second;
    return -1;
}

int BuffInfoTable::Load(const char* dataFileName) {
    return ReadTableFile(dataFileName, true, [this](std::string_view text) { ReadText(text); });
}

int BuffInfoTable::ReadFile(const char* path) {
    return ReadTableFile(path, false, [this](std::string_view text) { ReadText(text); });
}

void BuffInfoTable::ReadText(std::string_view text) {
    ForEachTableBlock(
        text, "*BUFF_INFO", [this](TableLineReader& reader) { ParseRecord(reader); }, TableLineEnd::AtNul);
}

std::string BuffInfoTable::GetQuotedField(std::string_view line, int n) {
    return ItemInfoTable::GetQuotedField(line, n);
}

int BuffInfoTable::ParseRecord(TableLineReader& reader) {
    auto info = std::make_unique<BuffInfo>();
    int holder = 0;
    std::string buf;
    while (reader.Next(buf)) {
        std::string_view line = CString(buf);
        std::string_view key = FirstWord(line);
        if (key == "}") break;
        if (EqualsNoCase(key, "*NAME")) {
            info->name = GetQuotedField(line, 0);
        } else if (EqualsNoCase(key, "*EFFECT")) {
            int value = 0;
            if (ScanWordInt(line, holder)) ScanWordInt(AfterFirstWord(line), value);
            info->AddEffect(holder, value);
        } else {
            int32_t* field = EqualsNoCase(key, "*INDEX")         ? &info->index
                             : EqualsNoCase(key, "*TYPE")        ? &info->type
                             : EqualsNoCase(key, "*KEEP_TYPE")   ? &info->keepType
                             : EqualsNoCase(key, "*KEEP_TIME")   ? &info->keepTime
                             : EqualsNoCase(key, "*SPRITE_INDEX") ? &info->spriteIndex
                             : EqualsNoCase(key, "*CASHBUFF")    ? &info->cashBuff
                                                                 : nullptr;
            if (!field) continue;
            ScanWordInt(line, holder);
            *field = field == &info->cashBuff ? (holder != 0 ? 1 : 0) : holder;
        }
    }
    if (buffs_.count(info->index)) return -1;
    const int32_t index = info->index;
    buffs_.emplace(index, std::move(info));
    return 0;
}
