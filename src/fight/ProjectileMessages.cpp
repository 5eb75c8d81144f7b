/*
 * Builds two peer messages about projectiles, and sends nothing when the local row has no fighter.
 * The order and width of the fields are the message layout, so the code that reads them must
 * match. Rows and kinds are narrowed to 16 bits, the notice kind and facing to 8.
 */
#include "fight/ProjectileMessages.h"

#include "net/Packet.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/PeerRecipients.h"

void SendUdpProjectileClash(int ownerA, int ownerB, int kindA, int kindB, int noticeKind) {
    if (!FighterRow(g_localUserIndex)) return;
    ForPlace([&](int receiver) {
        // Neither owner gets this copy; it is for the others in the place.
        if (receiver == ownerA || receiver == ownerB) return;
        SendPeerCopy(receiver, kPeerCombatNotice, [&](PayloadWriter& w) {
            PutU8(w, static_cast<uint8_t>(noticeKind));
            PutI16(w, static_cast<int16_t>(ownerA));
            PutI16(w, static_cast<int16_t>(ownerB));
            PutI16(w, static_cast<int16_t>(kindA));
            PutI16(w, static_cast<int16_t>(kindB));
        });
    });
}

void SendUdpProjectileHandover(int owner, int newFacing, int kind) {
    if (!FighterRow(g_localUserIndex)) return;
    SendToPeerSet(PeerSet::kPlace, kPeerProjectileHandover, [&](PayloadWriter& w) {
        PutI16(w, static_cast<int16_t>(owner));
        PutU8(w, static_cast<uint8_t>(newFacing));
        PutI16(w, g_localUserIndex);
        PutI16(w, static_cast<int16_t>(kind));
    });
}
