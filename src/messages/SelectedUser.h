// The player the user menu (menu 8) acts on. Whoever opens that menu fills
// all three fields first.
#pragma once
#include <cstdint>
#include <string>

inline constexpr size_t kSelectedNameSize = 40;  // with its terminating zero

struct SelectedUser {
    int16_t row = -1;  // -1 none
    std::string accountId;
    std::string nickname;
};

inline SelectedUser g_SelectedUser;
