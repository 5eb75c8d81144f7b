/*
 * Applies peer datagrams to the global tables of the room match, and for one message to the room
 * list. Handlers that carry an index decode their fields into locals in wire order, check the
 * range, and only then write, play a sound or restart a counter. Nothing is handed from one
 * handler to another: they meet only in the globals, where a spawn or show sets a flag that the
 * matching taken or clear message drops.
 */
#include "online/peer/RoomPeerHandlers.h"

#include "media/SoundFrontDoor.h"
#include "online/peer/PeerAdmission.h"
#include "platform/TextCodec.h"
#include "world/BattleRoomTables.h"
#include "world/Castles.h"
#include "world/Room.h"
#include "world/RoomMatchState.h"

namespace {

constexpr int kNoStamp = -1;
constexpr int kRoomListKindEntry = 1;
constexpr uint8_t kCastleFlash = 1;

// Callers pass sign-extended values, so the lower bound matters: a byte of 0xFF arrives as -1 and
// is refused here instead of indexing in front of the table.
bool InRange(int index, int count) { return index >= 0 && index < count; }

}  // namespace

int HandleUdpBallState(PayloadReader& in, const PeerDatagram&) {
    const int sender = GetI16(in);
    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    const int16_t motion = GetI16(in);
    const int16_t vx = GetI16(in);
    const int16_t vy = GetI16(in);
    // the last sender goes to the server with a goal report
    if (!IsPeerRow(sender)) return kNoStamp;
    g_Ball.lastSender = static_cast<int16_t>(sender);
    g_Ball.x = x;
    g_Ball.y = y;
    g_Ball.motion = motion;
    g_Ball.vx = vx;
    g_Ball.vy = vy;
    // The step count restarts and bounce takes the new vy, so neither carries over from the motion
    // this state replaces.
    g_Ball.stepCounter = 0;
    g_Ball.bounce = vy;
    return kNoStamp;
}

int HandleUdpGatekeeperHp(PayloadReader& in, const PeerDatagram&) {
    // Gates count from 1 on the wire: 1 becomes row 0, 2 becomes row 1, and 0 becomes -1, which
    // the range check refuses.
    const int gate = static_cast<int8_t>(GetU8(in)) - 1;
    const int16_t hp = GetI16(in);
    if (!InRange(gate, kGatekeeperCount)) return kNoStamp;
    // The hit points are a new total, not a loss to subtract, so a repeated message leaves them
    // the same and only restarts the shake and the sound.
    g_Gatekeepers[gate].hp = hp;
    g_Gatekeepers[gate].shake = kGatekeeperShakeSteps;
    PlaySoundEffect(kGatekeeperHitSound);
    return kNoStamp;
}

int HandleUdpJewelHolder(PayloadReader& in, const PeerDatagram&) {
    const int holder = GetI16(in);
    if (!IsPeerRowOrNone(holder)) return kNoStamp;
    if (holder == -1) {
        // The throw starts over from its first step. When a user takes the jewel these three
        // fields keep their old values, and only the holder changes.
        g_Gem.motion = kGemThrownUp;
        g_Gem.speed = kGemThrowSpeed;
        g_Gem.stepCounter = 0;
    }
    g_GemHolder = static_cast<int16_t>(holder);
    return kNoStamp;
}

int HandleUdpRoomCountdown(PayloadReader& in, const PeerDatagram&) {
    g_ModeCountdown = GetI16(in);
    return kNoStamp;
}

int HandleUdpCastleValue(PayloadReader& in, const PeerDatagram&) {
    GetI16(in);  // not used by the client
    // The discarded read above still has to happen: it moves the reader past two bytes to this
    // flag.
    const uint8_t flash = GetU8(in);
    const int castle = static_cast<int8_t>(GetU8(in));
    const int16_t value = GetI16(in);
    if (!InRange(castle, kCastleValueCount)) return kNoStamp;
    g_Castles.values[castle] = value;
    // The value is stored whatever the flag says; a flag other than 1 updates it without flash or
    // sound.
    if (flash == kCastleFlash) {
        g_Castles.flashCounters[castle] = kCastleFlashSteps;
        PlaySoundEffect(kCastleFlashSound);
    }
    return kNoStamp;
}

int HandleUdpRoomItemSpawn(PayloadReader& in, const PeerDatagram&) {
    const int slot = static_cast<int8_t>(GetU8(in));
    const uint8_t value = GetU8(in);
    const int16_t item = GetI16(in);
    if (!InRange(slot, kRoomItemSlotCount)) return kNoStamp;
    RoomItemSlot& s = g_RoomItemSlots[slot];
    s.item = item;
    // The slot is reused, so the numbers of the item that lay there before are wiped before it is
    // marked present.
    for (int16_t& v : s.values) v = 0;
    s.present = 1;
    s.value = value;
    return kNoStamp;
}

int HandleUdpRoomItemTaken(PayloadReader& in, const PeerDatagram&) {
    const int slot = static_cast<int8_t>(GetU8(in));
    if (!InRange(slot, kRoomItemSlotCount)) return kNoStamp;
    PlaySoundEffect(kRoomItemTakenSound);
    // Only the flag falls; item and values stay in the slot until the next spawn overwrites them.
    g_RoomItemSlots[slot].present = 0;
    return kNoStamp;
}

int HandleUdpRoomDropSpawn(PayloadReader& in, const PeerDatagram&) {
    const int index = static_cast<int8_t>(GetU8(in));
    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    const int16_t dx = GetI16(in);
    const int16_t dy = GetI16(in);
    if (!InRange(index, kFallingObjectCount)) return kNoStamp;
    // An index still in use is simply overwritten: the object jumps to the new place and starts
    // again at the first frame.
    FallingObject& o = g_ThrowingStars.records[index];
    o.x = x;
    o.y = y;
    o.dx = dx;
    o.dy = dy;
    o.frame = kFirstFallingObjectFrame;
    o.active = 1;
    return kNoStamp;
}

int HandleUdpTypingWordShow(PayloadReader& in, const PeerDatagram&) {
    const int seat = GetI16(in);
    const int word = GetI16(in);
    const int slot = GetI16(in);
    const int16_t y = GetI16(in);
    if (!InRange(seat, kRoomSeats) || !InRange(slot, kRoomWordLines) || !InRange(word, kTypingWordCount)) return kNoStamp;
    TypingWordLine& w = g_Room.words[seat][slot];
    w.active = 1;
    // Only the word's number travels; the text comes from the client's own table, and the copy is
    // bounded by the line's buffer.
    plat::CopyTextBounded(w.text, sizeof w.text, TypingWordText(word));
    w.x = kTypingWordStartX;
    w.y = y;
    return kNoStamp;
}

int HandleUdpTypingWordClear(PayloadReader& in, const PeerDatagram&) {
    const int seat = GetI16(in);
    const int slot = GetI16(in);
    if (!InRange(seat, kRoomSeats) || !InRange(slot, kRoomWordLines)) return kNoStamp;
    g_Room.words[seat][slot].active = 0;
    return kNoStamp;
}

int HandleUdpRoomListKind(PayloadReader& in, const PeerDatagram&) {
    // The kind is tested before the rest is read, so for another kind the remaining bytes stay
    // unread.
    if (static_cast<int8_t>(GetU8(in)) != kRoomListKindEntry) return kNoStamp;
    const int room = GetI16(in);
    const int kind = static_cast<int8_t>(GetU8(in));
    const uint8_t itemUse = GetU8(in);
    if (!InRange(room, kRoomListSize)) return kNoStamp;
    RoomListEntry& e = g_RoomList[room];
    e.itemUse = itemUse;
    e.SetKind(kind);
    return kNoStamp;
}
