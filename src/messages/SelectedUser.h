// The player the user menu (menu 8) acts on. Whoever opens that menu fills
// all three fields first.
#pragma once
#include <cstdint>
#include <string>

inline constexpr size_t kSelectedNameSize = 40;  // with its terminating zero

struct SelectedUser {
    int16_t g_TargetUserIndex = -1;  // -1 none
    std::string g_TargetAccountId;
    std::string g_TargetNickname;
};

inline SelectedUser g_SelectedUser;
