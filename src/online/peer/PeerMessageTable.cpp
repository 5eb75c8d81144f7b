/*
 * Ties each peer message number to its name, to whether its body opens with a target index, and to
 * the function that applies it. The dispatcher checks the range, fetches the row through
 * PeerMessageEntryOf, and then looks at the target flag, the name and the handler in that order.
 * The table is a compile-time constant whose order is checked during the build, so a lookup is a
 * plain index with no search.
 */
#include "online/peer/PeerMessageTable.h"

#include <array>

#include "online/peer/EffectPeerHandlers.h"
#include "online/peer/FieldPeerHandlers.h"
#include "online/peer/FighterPeerHandlers.h"
#include "online/peer/LinkPeerHandlers.h"
#include "online/peer/RoomPeerHandlers.h"

namespace {

// The flag has to match what senders write. Marked kTarget by mistake, a row would lose its first
// two bytes to the target check; marked kNoTarget by mistake, its handler would read the target as
// its first field.
constexpr bool kTarget = true;
constexpr bool kNoTarget = false;

// Rows without a name still need the right flag, because the target is checked first: message 6
// for another user counts as notForUs, and for the local user as ignored. Several enemy messages
// share HandleUdpEnemyMessage, which can tell them apart by the number in the PeerDatagram. A new
// number at the end also needs a larger kPeerMessageCount, which widens the dispatcher's range
// check and log flags with it.
constexpr std::array<PeerMessageEntry, kPeerMessageCount> kPeerMessages = {{
    {0, nullptr, kNoTarget, nullptr},  // UdpAuth: the client's to the UDP server
    {1, nullptr, kTarget, nullptr},
    {2, nullptr, kTarget, nullptr},
    {3, "UdpConnect", kNoTarget, &HandleUdpConnect},
    {4, nullptr, kNoTarget, nullptr},  // UdpReauth: the client's to the UDP server
    {5, "UdpActionState", kTarget, &HandleUdpActionState},
    {6, nullptr, kTarget, nullptr},
    {7, "UdpMoveState", kTarget, &HandleUdpMoveState},
    {8, "UdpActionStart", kTarget, &HandleUdpActionStart},
    {9, "UdpAttackStart", kTarget, &HandleUdpAttackStart},
    {10, "UdpSkillAction", kTarget, &HandleUdpSkillAction},
    {11, "UdpBeingHit", kTarget, &HandleUdpBeingHit},
    {12, "UdpAttackHit", kTarget, &HandleUdpAttackHit},
    {13, "UdpCombatNotice", kTarget, &HandleUdpCombatNotice},
    {14, "UdpHpSet", kTarget, &HandleUdpHpSet},
    {15, nullptr, kTarget, nullptr},
    {16, "UdpStatsUpdate", kTarget, &HandleUdpStatsUpdate},
    {17, "UdpBallState", kTarget, &HandleUdpBallState},
    {18, "UdpGatekeeperHp", kTarget, &HandleUdpGatekeeperHp},
    {19, "UdpHp", kTarget, &HandleUdpHp},
    {20, "UdpHealRequest", kTarget, &HandleUdpHealRequest},
    {21, nullptr, kTarget, nullptr},
    {22, "UdpJewelHolder", kTarget, &HandleUdpJewelHolder},
    {23, "UdpRoomCountdown", kTarget, &HandleUdpRoomCountdown},
    {24, "UdpAddressNotice", kNoTarget, &HandleUdpAddressNotice},
    {25, "UdpRelayOff", kNoTarget, &HandleUdpRelayOff},
    {26, "UdpCastleValue", kNoTarget, &HandleUdpCastleValue},
    {27, nullptr, kTarget, nullptr},
    {28, "UdpEnemyMoveState", kTarget, &HandleUdpEnemyMessage},
    {29, "UdpEnemyHp", kTarget, &HandleUdpEnemyMessage},
    {30, "UdpRoomItemSpawn", kNoTarget, &HandleUdpRoomItemSpawn},
    {31, "UdpRoomItemTaken", kTarget, &HandleUdpRoomItemTaken},
    {32, "UdpEnemyDropTaken", kTarget, &HandleUdpEnemyMessage},
    {33, "UdpRoomDropSpawn", kNoTarget, &HandleUdpRoomDropSpawn},
    {34, "UdpRideVelocity", kTarget, &HandleUdpRideVelocity},
    {35, "UdpTypingWordShow", kTarget, &HandleUdpTypingWordShow},
    {36, "UdpTypingWordClear", kTarget, &HandleUdpTypingWordClear},
    {37, "UdpBaseStats", kTarget, &HandleUdpBaseStats},
    {38, "UdpLinkProbe", kNoTarget, &HandleUdpLinkProbe},
    {39, "UdpLinkProbeReply", kNoTarget, &HandleUdpLinkProbeReply},
    {40, "UdpRideState", kTarget, &HandleUdpRideState},
    {41, "UdpCounterEffect", kTarget, &HandleUdpCounterEffect},
    {42, "UdpStatusEffect", kTarget, &HandleUdpStatusEffect},
    {43, "UdpSecondConnect", kNoTarget, &HandleUdpSecondConnect},
    {44, "UdpSecondConnectEcho", kNoTarget, &HandleUdpSecondConnectEcho},
    {45, "UdpEnemyDrop", kTarget, &HandleUdpEnemyMessage},
    {46, "UdpEnemyGuard", kTarget, &HandleUdpEnemyMessage},
    {47, "UdpEnemyRespawn", kTarget, &HandleUdpEnemyMessage},
    {48, "UdpRoomListKind", kNoTarget, &HandleUdpRoomListKind},
    {49, "UdpEnemyEnrage", kTarget, &HandleUdpEnemyMessage},
    {50, "UdpPartyDungeonChoice", kTarget, &HandleUdpPartyDungeonChoice},
    {51, "UdpFightFlag", kTarget, &HandleUdpFightFlag},
    {52, "UdpFallingMissile", kTarget, &HandleUdpEnemyMessage},
    {53, "UdpEffectNotice", kTarget, &HandleUdpEffectNotice},
    {54, "UdpMotionSync", kTarget, &HandleUdpMotionSync},
    {55, "UdpEffectSync", kTarget, &HandleUdpEffectSync},
    {56, "UdpPlatformSync", kTarget, &HandleUdpPlatformSync},
    {57, "UdpBoobyTrap", kTarget, &HandleUdpBoobyTrap},
    {58, "UdpProjectileHandover", kTarget, &HandleUdpProjectileHandover},
    {59, nullptr, kTarget, nullptr},
    {60, "UdpPing", kNoTarget, &HandleUdpPing},
}};

// Catches a row left out or swapped. Without row 7, index 7 would hold number 8 and the check
// fails. A list that is short at its end leaves a zero-filled last entry, whose number 0 is not
// 60.
constexpr bool RowsInNumberOrder() {
    for (int n = 0; n < kPeerMessageCount; ++n)
        if (kPeerMessages[n].number != n) return false;
    return true;
}
// A mismatch stops the build, so a message cannot reach its neighbour's handler through a shifted
// row.
static_assert(RowsInNumberOrder(), "row n of the table must be message n");

}  // namespace

// There is no range check here: the caller must pass 0..60, as DispatchPeerMessage does by testing
// the number first. The reference points into the constant table and stays valid for the whole
// run.
const PeerMessageEntry& PeerMessageEntryOf(int number) { return kPeerMessages[number]; }
