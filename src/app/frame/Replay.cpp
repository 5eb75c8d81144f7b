/*
 * Seeds the generator from the first source that yields a number, and condenses the game's state
 * into one line that two runs can be compared by.
 */
#include "app/frame/Replay.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <optional>

#include "core/GameData.h"
#include "core/GameState.h"
#include "platform/Clock.h"
#include "platform/EventScript.h"
#include "platform/GameRandom.h"
#include "platform/Settings.h"
#include "player/User.h"
#include "player/UserHash.h"

namespace {
std::optional<uint32_t> SeedSetting() {
    const std::string text = plat::GetSetting("RandomSeed", "");
    uint32_t seed = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, seed);
    // The whole text must be a number that fits 32 bits: "12" gives 12, while "12x", "-1" and
    // "4294967296" give nothing. "0" is a valid seed.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return seed;
}
}  // namespace

uint32_t SeedGameRandom() {
    uint32_t seed;
    if (auto scripted = plat::ScriptedSeed())
        seed = *scripted;
    else if (auto set = SeedSetting())
        seed = *set;
    else
        seed = timeGetTime();
    GameSrand(seed);
    return seed;
}

std::string StateTraceText() {
    uint64_t rows = kFnv1aBasis;
    // Each row's hash starts from the one before, so row order counts; without users the basis
    // itself is printed.
    if (const User* users = GameData::Instance()->GetUsers())
        for (int i = 0; i < kUserCount; ++i) rows = HashUserRow(users[i], rows);
    char text[96];
    // At its longest the line takes 71 characters, so it fits the 96-byte buffer.
    std::snprintf(text, sizeof text, "game=%d save=%d rows=%016" PRIx64 " random=%08" PRIx32, GAME_SUN, SAVE_SUN,
                  rows, GameRandomState());
    return text;
}
