/*
 * Maps each peer message number to its name, its target flag and its handler. The rows are
 * compile-time constants stored in number order, so PeerMessageEntryOf finds a message by indexing
 * alone, and a compile-time check refuses a table in any other order. The handlers come from the
 * fighter, link and room modules included above.
 */
#include "online/PeerMessageTable.h"

#include <array>

#include "online/FighterPeerHandlers.h"
#include "online/PeerLink.h"
#include "online/RoomPeerHandlers.h"

namespace {

// These two names only make the table's third column readable; a bare true or false would be easy
// to mistake in so long a list.
constexpr bool kTarget = true;
constexpr bool kNoTarget = false;

// A null handler means that no function is attached to the number, and some rows have a null name
// too, so both need a test before use. Keep unused numbers as rows: removing one would move each
// later message to the wrong index.
constexpr std::array<PeerMessageEntry, kPeerMessageCount> kPeerMessages = {{
    {0, nullptr, kNoTarget, nullptr},  // UdpAuth: the client's to the UDP server
    {1, nullptr, kTarget, nullptr},
    {2, nullptr, kTarget, nullptr},
    {3, "UdpConnect", kNoTarget, &HandleUdpConnect},
    {4, nullptr, kNoTarget, nullptr},  // UdpReauth: the client's to the UDP server
    {5, "UdpActionState", kTarget, &HandleUdpActionState},
    {6, nullptr, kTarget, nullptr},
    {7, "UdpMoveState", kTarget, &HandleUdpMoveState},
    {8, "UdpActionStart", kTarget, nullptr},
    {9, "UdpAttackStart", kTarget, nullptr},
    {10, "UdpSkillAction", kTarget, nullptr},
    {11, "UdpBeingHit", kTarget, nullptr},
    {12, "UdpAttackHit", kTarget, nullptr},
    {13, "UdpCombatNotice", kTarget, nullptr},
    {14, "UdpHpSet", kTarget, nullptr},
    {15, nullptr, kTarget, nullptr},
    {16, "UdpStatsUpdate", kTarget, nullptr},
    {17, "UdpBallState", kTarget, &HandleUdpBallState},
    {18, "UdpGatekeeperHp", kTarget, &HandleUdpGatekeeperHp},
    {19, "UdpHp", kTarget, nullptr},
    {20, "UdpHealRequest", kTarget, nullptr},
    {21, nullptr, kTarget, nullptr},
    {22, "UdpJewelHolder", kTarget, &HandleUdpJewelHolder},
    {23, "UdpRoomCountdown", kTarget, &HandleUdpRoomCountdown},
    {24, "UdpAddressNotice", kNoTarget, &HandleUdpAddressNotice},
    {25, "UdpRelayOff", kNoTarget, &HandleUdpRelayOff},
    {26, "UdpCastleValue", kNoTarget, &HandleUdpCastleValue},
    {27, nullptr, kTarget, nullptr},
    {28, "UdpEnemyMoveState", kTarget, nullptr},
    {29, "UdpEnemyHp", kTarget, nullptr},
    {30, "UdpRoomItemSpawn", kNoTarget, &HandleUdpRoomItemSpawn},
    {31, "UdpRoomItemTaken", kTarget, &HandleUdpRoomItemTaken},
    {32, "UdpEnemyDropTaken", kTarget, nullptr},
    {33, "UdpRoomDropSpawn", kNoTarget, &HandleUdpRoomDropSpawn},
    {34, "UdpRideVelocity", kTarget, nullptr},
    {35, "UdpTypingWordShow", kTarget, &HandleUdpTypingWordShow},
    {36, "UdpTypingWordClear", kTarget, &HandleUdpTypingWordClear},
    {37, "UdpBaseStats", kTarget, nullptr},
    {38, "UdpLinkProbe", kNoTarget, &HandleUdpLinkProbe},
    {39, "UdpLinkProbeReply", kNoTarget, &HandleUdpLinkProbeReply},
    {40, "UdpRideState", kTarget, nullptr},
    {41, "UdpCounterEffect", kTarget, nullptr},
    {42, "UdpStatusEffect", kTarget, nullptr},
    {43, "UdpSecondConnect", kNoTarget, &HandleUdpSecondConnect},
    {44, "UdpSecondConnectEcho", kNoTarget, &HandleUdpSecondConnectEcho},
    {45, "UdpEnemyDrop", kTarget, nullptr},
    {46, "UdpEnemyGuard", kTarget, nullptr},
    {47, "UdpEnemyRespawn", kTarget, nullptr},
    {48, "UdpRoomListKind", kNoTarget, &HandleUdpRoomListKind},
    {49, "UdpEnemyEnrage", kTarget, nullptr},
    {50, "UdpPartyDungeonChoice", kTarget, nullptr},
    {51, "UdpFightFlag", kTarget, nullptr},
    {52, "UdpFallingMissile", kTarget, nullptr},
    {53, "UdpEffectNotice", kTarget, nullptr},
    {54, "UdpMotionSync", kTarget, nullptr},
    {55, "UdpEffectSync", kTarget, nullptr},
    {56, "UdpPlatformSync", kTarget, nullptr},
    {57, "UdpBoobyTrap", kTarget, nullptr},
    {58, "UdpProjectileHandover", kTarget, nullptr},
    {59, nullptr, kTarget, nullptr},
    {60, "UdpPing", kNoTarget, &HandleUdpPing},
}};

// Looks for the first row whose number differs from its position; a missing row 6, for example,
// would put number 7 at index 6 and return false.
constexpr bool RowsInNumberOrder() {
    for (int n = 0; n < kPeerMessageCount; ++n)
        if (kPeerMessages[n].number != n) return false;
    return true;
}
// Also catches a kPeerMessageCount raised without a new row, because the zeroed entry at the end
// would carry number 0.
static_assert(RowsInNumberOrder(), "row n of the table must be message n");

}  // namespace

// The number must lie within 0 to kPeerMessageCount - 1, 60 with these rows, since it is used as
// the index unchanged.
const PeerMessageEntry& PeerMessageEntryOf(int number) { return kPeerMessages[number]; }
