#include "fight/FighterMessages.h"

#include "core/GameState.h"
#include "fight/AttackInput.h"
#include "fight/FightSeams.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/UserList.h"

void SendUdpActionState(int kind) {
    const User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    SendToPlaceUsers(kPeerActionState, kRoomAllSlots, [&](PayloadWriter& w) {
        PutU8(w, static_cast<uint8_t>(kind));
        PutI16(w, g_localUserIndex);
        PutI16(w, me->x);
        PutI16(w, me->y);
        PutU8(w, me->actionState);
        PutU8(w, me->facing);
    });
}

void SendUdpActionStateIfChanged(int kind) {
    User* me = FighterRow(g_localUserIndex);
    if (!me || me->actionState == me->previousActionState) return;
    me->previousActionState = me->actionState;
    if (kind == 1) me->bodyAni.Reset();
    SendUdpActionState(kind);
}

void SendUdpMoveState(int moveKind, int flag) {
    User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    SendToPlaceUsers(kPeerMoveState, kRoomPlayerSlots, [&](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutI16(w, me->x);
        PutI16(w, me->y);
        PutU8(w, static_cast<uint8_t>(moveKind));
        PutU8(w, me->actionState);
        PutU8(w, static_cast<uint8_t>(flag));
        PutU8(w, me->moveSpeed);
        PutU8(w, static_cast<uint8_t>(me->verticalImpulse & 0xFF));
    });
    me->previousActionState = me->actionState;
}

void SendUdpHp(int kind) {
    const User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    SendToPlaceUsers(kPeerHp, kRoomPlayerSlots, [&](PayloadWriter& w) {
        PutU8(w, static_cast<uint8_t>(kind));
        PutI16(w, g_localUserIndex);
        PutU32(w, static_cast<uint32_t>(me->hp));
    });
}

void SendUdpSkillAction(int actionId, int facing) {
    User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    SendToPlaceUsers(kPeerSkillAction, kRoomPlayerSlots, [&](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutI16(w, me->x);
        PutI16(w, me->y);
        PutU8(w, static_cast<uint8_t>(actionId));
        PutU8(w, static_cast<uint8_t>(facing));
        PutU8(w, me->actionState);
    });
    me->previousActionState = me->actionState;
}

void SendUdpRunningAttack(int actionId) {
    User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    SendToPlaceUsers(kPeerRunningAttack, kRoomPlayerSlots, [&](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutI16(w, me->x);
        PutI16(w, me->y);
        PutU8(w, static_cast<uint8_t>(actionId));
        PutU8(w, me->actionState);
    });
    me->previousActionState = me->actionState;
}

void SendUdpAttackStart(int attackNumber) {
    User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    if (GAME_SUN == kStateZone) g_FightSeams.ClearEnemyHitTargets();
    SendToPlaceUsers(kPeerAttackStart, kRoomPlayerSlots, [&](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutI16(w, me->x);
        PutI16(w, me->y);
        PutU8(w, static_cast<uint8_t>(attackNumber));
        PutU8(w, me->facing);
        PutU8(w, me->moveSpeed);
        PutU8(w, static_cast<uint8_t>(me->verticalImpulse & 0xff));
    });
    me->hitStopTaken = 0;
    me->hitStopDuration = 120;
}
