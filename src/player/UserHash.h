// A hash of a player row's values for replay traces: FNV-1a 64 over a fixed
// list of fields, each fed as 8 little-endian bytes, so equal rows hash alike
// on any machine. Pointers, loaded animations and time stamps are left out.
#pragma once
#include <cstdint>

struct User;

inline constexpr uint64_t kFnv1aBasis = 0xcbf29ce484222325ull;

// Continues hash h over the row.
uint64_t HashUserRow(const User& user, uint64_t h = kFnv1aBasis);
