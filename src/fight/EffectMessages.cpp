/*
 * Writes effect and motion events as small peer payloads and sends a copy to each player who
 * should see them. A kind byte decides which fields follow, so writer and reader must agree on the
 * layout of each kind. The senders of message 54 first look up a fighter row, stop when there is
 * none, and take the receiving zone from that row. No function here changes the local fighter.
 */
#include "fight/EffectMessages.h"

#include "net/Packet.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/PeerRecipients.h"
#include "world/UserList.h"

namespace {

// The zone list of that zone without the users given.
template <class Fill>
void SendToZoneWithout(int zone, int skipA, int skipB, uint16_t opcode, Fill&& fill) {
    // A zone without a list has no receivers, so the message is dropped silently.
    const UserList* list = ZoneUserList(zone);
    if (!list) return;
    // The fill is passed on without forwarding because the same callable has to serve every
    // receiver. Callers with one user to leave out give that index twice.
    for (const UserListEntry& e : list->Entries())
        if (e.key != skipA && e.key != skipB) SendPeerCopy(e.key, opcode, fill);
}

void PutPlacement(PayloadWriter& w, const User& u) {
    PutI16(w, u.x);
    PutI16(w, u.y);
    PutU8(w, u.facing);
    PutU32(w, static_cast<uint32_t>(u.effectCounter));
}

}  // namespace

void SendUdpEffectNotice(int user, int kind, int value, int x, int y) {
    SendToPeerSet(PeerSet::kPlace, kPeerEffectNotice, [&](PayloadWriter& w) {
        PutU8(w, static_cast<uint8_t>(kind));
        // An unlisted kind still sends its kind byte, with nothing behind it.
        switch (kind) {
        case 1:
        case 2:
            PutI16(w, static_cast<int16_t>(user));
            PutU8(w, static_cast<uint8_t>(value));
            break;
        // These kinds name no user: the position follows the kind byte directly, whereas kind 4
        // puts the user in between.
        case 3:
        case 5:
            PutI16(w, static_cast<int16_t>(x));
            PutI16(w, static_cast<int16_t>(y));
            break;
        case 4:
            PutI16(w, static_cast<int16_t>(user));
            PutI16(w, static_cast<int16_t>(x));
            PutI16(w, static_cast<int16_t>(y));
            break;
        default: break;
        }
    });
}

void SendUdpMotionSync(int user, int kind, int effectId) {
    const User* u = FighterRow(user);
    if (!u) return;
    SendToZoneWithout(u->zone, user, user, kPeerMotionSync, [&](PayloadWriter& w) {
        PutU8(w, static_cast<uint8_t>(kind));
        switch (kind) {
        case 0:
            PutI16(w, static_cast<int16_t>(user));
            PutI16(w, u->mobileRamX);
            PutI16(w, u->mobileRamY);
            break;
        // Kind 4 is absent from this list because SendUdpMotionSyncValue writes its layout; passed
        // in here it would leave without fields.
        case 1: case 3: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 14:
            PutI16(w, static_cast<int16_t>(user));
            PutPlacement(w, *u);
            break;
        case 2:
            PutI16(w, static_cast<int16_t>(user));
            PutU32(w, static_cast<uint32_t>(effectId));
            break;
        case 5:
            PutI16(w, static_cast<int16_t>(user));
            PutU8(w, u->facing);
            PutU32(w, static_cast<uint32_t>(u->effectCounter));
            break;
        case 55:
            PutI16(w, static_cast<int16_t>(user));
            PutI16(w, u->x);
            PutI16(w, u->y);
            PutU8(w, u->actionId);
            break;
        default: break;
        }
    });
}

// The user supplies the zone and is the one left out, while the payload names the owner, so an
// owner in that zone list still gets a copy.
void SendUdpMotionSyncValue(int user, int owner, int effectId) {
    const User* u = FighterRow(user);
    if (!u) return;
    SendToZoneWithout(u->zone, user, user, kPeerMotionSync, [&](PayloadWriter& w) {
        PutU8(w, 4);
        PutI16(w, static_cast<int16_t>(owner));
        PutU32(w, static_cast<uint32_t>(effectId));
    });
}

void SendUdpAfterEffectClash(int userA, int userB, int effectIdA, int effectIdB) {
    const User* a = FighterRow(userA);
    if (!a) return;
    SendToZoneWithout(a->zone, userA, userB, kPeerMotionSync, [&](PayloadWriter& w) {
        PutU8(w, 3);
        PutI16(w, static_cast<int16_t>(userA));
        PutI16(w, static_cast<int16_t>(userB));
        PutU32(w, static_cast<uint32_t>(effectIdA));
        PutU32(w, static_cast<uint32_t>(effectIdB));
    });
}

void SendUdpEffectSync(int kind, int effectKind, int x, int y, int value, int effectId) {
    // The row is only tested for existence; position and ids come from the caller.
    if (!FighterRow(g_localUserIndex)) return;
    SendToPeerSet(PeerSet::kZoneList, kPeerEffectSync, [&](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutU8(w, static_cast<uint8_t>(kind));
        // This leaves the payload writer, not the sender: a kind 1 message still goes out with
        // just sender and kind.
        if (kind != 2 && kind != 3) return;
        PutU8(w, static_cast<uint8_t>(effectKind));
        PutI16(w, static_cast<int16_t>(x));
        PutI16(w, static_cast<int16_t>(y));
        // Only kind 2 has this byte, so the effect id sits one byte earlier in kind 3.
        if (kind == 2) PutU8(w, static_cast<uint8_t>(value));
        PutU32(w, static_cast<uint32_t>(effectId));
    });
}
