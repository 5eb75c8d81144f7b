/*
 * Builds and sends the peer messages about the place the local player is in. The helpers at the
 * top return fill functions, so a message to one player and the same message to a whole set share
 * one body, and SendPeerCopy puts the receiver's index in front of it. Senders whose message
 * belongs to one game state check it first and return without sending in any other. Most values
 * are cut to 16 or 8 bits on the way out.
 */
#include "world/PlaceMessages.h"

#include "core/GameState.h"
#include "net/Packet.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/PeerRecipients.h"

namespace {

// Captures by value, because the returned function runs after these parameters are gone.
auto TypingWord(int seat, int wordNumber, int wordSlot, int y) {
    return [=](PayloadWriter& w) {
        PutI16(w, static_cast<int16_t>(seat));
        PutI16(w, static_cast<int16_t>(wordNumber));
        PutI16(w, static_cast<int16_t>(wordSlot));
        PutI16(w, static_cast<int16_t>(y));
    };
}

auto TypingClear(int seat, int wordSlot) {
    return [=](PayloadWriter& w) {
        PutI16(w, static_cast<int16_t>(seat));
        PutI16(w, static_cast<int16_t>(wordSlot));
    };
}

}  // namespace

namespace {

// Holds a reference to the user row, not a copy, so the row must outlive the send; both callers
// use it at once.
auto FightFlag(const User& me) {
    return [&me](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutI16(w, me.hostile);
    };
}

}  // namespace

// Without a row for the local player there is no flag to read, so nothing is sent.
void SendUdpFightFlag() {
    if (const User* me = FighterRow(g_localUserIndex)) SendToPeerSet(PeerSet::kZoneList, kPeerFightFlag, FightFlag(*me));
}

void SendUdpFightFlagTo(int target) {
    if (const User* me = FighterRow(g_localUserIndex)) SendPeerCopy(target, kPeerFightFlag, FightFlag(*me));
}

void SendUdpPartyDungeonChoice(int choice) {
    if (GAME_SUN != kStateDungeonWorldMap) return;
    SendToPeerSet(PeerSet::kPartyList, kPeerPartyDungeonChoice,
                  [&](PayloadWriter& w) { PutI16(w, static_cast<int16_t>(choice)); });
}

void SendUdpTypingWordShowTo(int seat, int wordNumber, int wordSlot, int y, int target) {
    SendPeerCopy(target, kPeerTypingWordShow, TypingWord(seat, wordNumber, wordSlot, y));
}

void SendUdpTypingWordShow(int seat, int wordNumber, int wordSlot, int y) {
    if (GAME_SUN != kStateMatch) return;
    SendToPeerSet(PeerSet::kSeats, kPeerTypingWordShow, TypingWord(seat, wordNumber, wordSlot, y));
}

void SendUdpTypingWordClearTo(int seat, int wordSlot, int target) {
    SendPeerCopy(target, kPeerTypingWordClear, TypingClear(seat, wordSlot));
}

void SendUdpTypingWordClear(int seat, int wordSlot) {
    if (GAME_SUN != kStateMatch) return;
    SendToPeerSet(PeerSet::kSeats, kPeerTypingWordClear, TypingClear(seat, wordSlot));
}

void SendUdpRoomItemTaken(int itemSlot) {
    if (GAME_SUN != kStateMatch) return;
    SendToPeerSet(PeerSet::kSeats, kPeerRoomItemTaken,
                  [&](PayloadWriter& w) { PutU8(w, static_cast<uint8_t>(itemSlot)); });
}

void SendUdpEnemyDropTaken(int enemySlot, int dropSlot) {
    if (GAME_SUN != kStateZone) return;
    SendToPeerSet(PeerSet::kZoneList, kPeerEnemyDropTaken, [&](PayloadWriter& w) {
        PutI16(w, static_cast<int16_t>(enemySlot));
        PutU8(w, static_cast<uint8_t>(dropSlot));
    });
}

void SendUdpEnemyDrop(int enemySlot, int dropSlot, int item, int x, int y, int vx, int vy) {
    if (GAME_SUN != kStateZone) return;
    SendToPeerSet(PeerSet::kZoneList, kPeerEnemyDrop, [&](PayloadWriter& w) {
        PutI16(w, static_cast<int16_t>(enemySlot));
        PutU8(w, static_cast<uint8_t>(dropSlot));
        // This is the order in the message; each value is cut to 16 signed bits, so an x of 40000
        // would go out as -25536.
        for (int v : {item, x, y, vx, vy}) PutI16(w, static_cast<int16_t>(v));
    });
}
