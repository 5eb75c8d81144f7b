// The zones whose rules the game tests by id; any other zone is just a row of
// the zone table.
#pragma once

enum ZoneId : int {
    kMainVillageZone = 0,
    kTournamentZone = 1,
    kCastleTownZone = 3,
    kFirstCastleZone = 4,  // 4..7: the guild-war fields, one per castle
    kLastCastleZone = 7,
    kReversedGatesZone = 10,  // gates under the feet, entered without the up key
    kMarketZone = 11,
    kQuizZone = 14,
    kTutorialZone = 15,
    kSkyArenaZone = 22,
    kTeamBattleZone = 23,  // two teams against bosses: fixed enemy damage, no miss or critical rolls
    kNoInterfaceZone = 51,  // no interface drawn, no position reported
    kDarkwoodMapZone = 96,  // entered, shows page 0 of the dungeon world map
    kFirstHellStoneZone = 167,
    kLastHellStoneZone = 176,
    kRoomLobbyZone = 321,
    kFishingZone = 323,
    kBossZone = 324,  // monster changes allowed; a hit throws a board or bomber rider off
    kSilverMapZone = 326,      // entered, shows page 4 of the dungeon world map
    kSilverHardMapZone = 327,  // and page 5, where page 4's hard tab leads
    kArcadeDungeonFirst = 429,  // 429..432: the arcade dungeon's stages
    kArcadeDungeonLast = 432,
    kStayZone = 433,  // a three-minute stay limit
    kWhirlwindArenaZone = 486,  // 486 and 508: the whirlwind keeps the player in the arena
    kWideTurnZone = 493,        // missile kind 51 turns further right here
    kFencedZone = 503,          // no x beyond 600
    kWhirlwindMissileArenaZone = 508,
    kFirstCrystalPrisonZone = 519,
    kLastCrystalPrisonZone = 526,
    kIrasiaVillageZone = 527,
    kCliffVillageZone = 528,
    kMeteorZoneA = 595,  // the two zones where the meteor pairs fall
    kMeteorZoneB = 605,
};
