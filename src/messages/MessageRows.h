// The registry lookups the chat code makes: player rows and the word filters.
#pragma once
#include <string_view>

#include "core/GameData.h"
#include "player/User.h"
#include "ui/WordFilter.h"

// Rows 0..410; null outside or before the rows exist.
inline User* MessageUserRow(int row) {
    User* users = GameData::Instance()->GetUsers();
    return users && IsValidUserIndex(row) ? &users[row] : nullptr;
}

inline User* LocalMessageUser() { return MessageUserRow(g_localUserIndex); }

// A row of the current place that is there.
inline bool IsPresentPlaceRow(int row) {
    const User* user = row >= 0 && row < kPlaceUserCount ? MessageUserRow(row) : nullptr;
    return user && user->present;
}

// A missing filter has no words; an empty text never passes.
inline bool PassesFilter(const WordFilter* filter, std::string_view text) {
    if (!filter) return !text.empty();
    return filter->IsAllowed(text) != 0;
}
