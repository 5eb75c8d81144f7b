// The sky zone's nine item spots, which the zone host rerolls every 30 s and
// tells the zone's players (peer message 56, kinds 2 and 3).
#pragma once
#include <cstdint>

inline constexpr int kSkyZoneId = 22;
inline constexpr int kSkyZoneSpotCount = 9;
inline constexpr uint16_t kPeerPlatformSync = 56;

struct SkyZoneSpot {
    int16_t x = 0, y = 0;
    uint8_t kind = 0;
    uint8_t sentKind = 0;  // the kind last told the zone
};

struct SkyZoneItemSpots {
    SkyZoneSpot spots[kSkyZoneSpotCount];
    uint32_t rerollStart = 0;
    bool rerollStarted = false;
};
extern SkyZoneItemSpots g_SkyZoneItemSpots;

// Mode 1 (the sky-zone board's step): reroll every 30 s, then tell each spot
// whose kind changed. Any other mode: all nine spots to the zone list. Only
// the host of zone 22 sends.
void SendUdpPlatformSync(int mode);
