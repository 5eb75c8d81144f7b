// The fixed castle table and the guilds that hold the castles. The game
// server alone changes the holders; the user drawing reads each user's castle
// marker, which is worked out here when the user appears.
#pragma once
#include <cstdint>
#include <string>

inline constexpr int kCastleTableSize = 10;
inline constexpr int kWarCastleCount = 4;  // castles 0..3 are won on the war fields 4..7
inline constexpr int16_t kCastleMaxHp = 12181;

struct CastleInfo {
    int16_t x, y;   // tiles on the castle map
    int16_t maxHp;
    int16_t facing; // 2 draws the gate as stored, 1 mirrored
    int32_t number;
    const char* nameKey;
    const char* nameUtf8;
    int32_t kind;
};
extern const CastleInfo kCastleInfo[kCastleTableSize];

// The castle's name in the text table's language (CP949); "" outside the table.
const char* CastleName(int castle);

inline constexpr int8_t kBannerIdle = 0, kBannerVictory = 1, kBannerDefeat = 4;

struct CastleState {
    int32_t holders[kCastleTableSize] = {};  // guild ids; 0 or -1 for none
    uint8_t homeCastle = 0;                  // from the local user's own record
    int8_t bannerState = kBannerIdle;        // 0..6
    int16_t bannerAlpha = 0;
    uint32_t bannerTime = 0;
    std::string bannerText;  // CP949: "<castle> <particle> <guild> <fallen>"
};
extern CastleState g_CastleState;

// A user's castle marker: 0 without a guild or castle, 2 when its guild holds
// any castle, 1 when it holds the home castle.
void MarkUserCastleRank(int row);
bool IsLocalGuildCastleHolder();

// The fallen-castle line of the banner, in the text table's language.
std::string CastleFallenText(int castle, const std::string& guildName);
// Starts the banner: kBannerVictory or kBannerDefeat, fully transparent first.
void StartCastleBanner(int8_t state);
