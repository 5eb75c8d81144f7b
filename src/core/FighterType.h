// The fighter types a row's characterType holds. The upgraded forms follow
// the base types in the same order, so type - 12 is the base of an upgraded one.
#pragma once

enum FighterType : int {
    kFighterCro = 0,
    kFighterMarshall = 1,
    kFighterCaribbean = 2,
    kFighterKangHyuk = 3,
    kFighterChris = 4,
    kFighterHikaru = 5,
    kFighterGoliat = 6,
    kFighterRyol = 7,
    kFighterTien = 8,
    kFighterKyle = 9,
    kFighterSarb = 10,
    kFighterRaizin = 11,
    kFighterCroUp01 = 12,
    kFighterMarshallUp01 = 13,
    kFighterCaribbeanUp01 = 14,
    kFighterKangHyukUp01 = 15,
    kFighterChrisUp01 = 16,
    kFighterHikaruUp01 = 17,
    kFighterGoliatUp01 = 18,
    kFighterRyolUp01 = 19,
    kFighterTienUp01 = 20,
    kFighterKyleUp01 = 21,
    kFighterSarbUp01 = 22,
    kFighterRaizinUp01 = 23,
    kFighterRyusae = 24,
    kFighterRobot = 25,  // the training robot
};

inline constexpr int kFighterTypeCount = 26;
// From a base type to its upgraded form.
inline constexpr int kUpgradeOffset = kFighterCroUp01 - kFighterCro;
