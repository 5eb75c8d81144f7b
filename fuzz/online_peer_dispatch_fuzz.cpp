// Peer messages over arbitrary bytes, as zone play gets them from the pump:
// the input is a run of datagrams, each a u16 opcode, a source byte (0 the UDP
// server, 1 and 2 the two known peers, 3 a stranger, by its low two bits), a
// u16 body length and that many bytes (the rest of the input when fewer
// remain). Every datagram is dispatched; nothing may escape, no free row
// comes to life and a peer never places the local fighter: one message may
// only push it back from a guard, hurt it, freeze it in a hit stop or start
// its throw.
#include <algorithm>
#include <cstdint>
#include <span>

#include "core/GameState.h"
#include "effects/AfterEffectList.h"
#include "enemies/EnemySlots.h"
#include "fight/AfterEffects.h"
#include "fight/Damage.h"
#include "net/Send.h"
#include "online/PeerDispatcher.h"
#include "platform/MessageBox.h"
#include "player/FighterStates.h"
#include "player/User.h"
#include "world/UserList.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

constexpr int kZone = 15;
const SockAddr kSources[4] = {
    {2, 7010, {127, 0, 0, 1}},  // the UDP server and relay
    {2, 7110, {127, 0, 0, 1}},  // row 5
    {2, 7110, {10, 1, 2, 3}},   // row 399
    {2, 7999, {10, 9, 9, 9}},   // nobody
};

UserSockAddr RowAddress(const SockAddr& a) {
    UserSockAddr u;
    u.family = 2;
    auto* port = reinterpret_cast<uint8_t*>(&u.port);
    port[0] = static_cast<uint8_t>(a.port >> 8);
    port[1] = static_cast<uint8_t>(a.port);
    auto* ip = reinterpret_cast<uint8_t*>(&u.address);
    for (int i = 0; i < 4; ++i) ip[i] = a.ip[i];
    return u;
}

void Place(int row, const SockAddr& address) {
    User& u = GetUsers()[row];
    u.present = 1;
    u.zone = kZone;
    u.x = u.y = 0;
    u.actionState = 0;
    u.SetPeerAddress(RowAddress(address));
    u.SetPeerLanAddress(RowAddress(address));
    ZoneUserList(kZone)->AddUser("", "", row);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        plat::SetMessageBoxHook([](const plat::MessageBoxCall& c) { return plat::DefaultAnswer(c.buttons); });
        CreateUserRows();
        CreateEnemySlots();
        SetSendSink(nullptr);
        return true;
    }();
    (void)ready;
    g_localUserIndex = 0;
    GAME_SUN = kStateZone;
    SetPeerServerAddress(kSources[0]);
    ZoneUserList(kZone)->Clear();
    Place(0, kSources[3]);
    Place(5, kSources[1]);
    Place(399, kSources[2]);
    User& me = GetUsers()[0];
    me.x = 123;
    me.y = 45;

    size_t at = 0;
    uint32_t now = 1000;
    while (at + 3 <= size) {
        const uint16_t opcode = static_cast<uint16_t>(data[at] | data[at + 1] << 8);
        const SockAddr& source = kSources[data[at + 2] & 3];
        at += 3;
        size_t length = at < size ? data[at] : 0;
        if (at + 1 < size) length |= static_cast<size_t>(data[at + 1]) << 8;
        at = std::min(at + 2, size);
        length = std::min(length, size - at);
        DispatchPeerMessage(opcode, std::span<const uint8_t>(data + at, length), source, now += 7);
        at += length;
        Check(g_localUserIndex == 0);
        Check(me.y == 45 && me.x >= 123 - kGuardPush && me.x <= 123 + kGuardPush);
        Check(me.actionState == kActStand || me.actionState == kActHurt || me.actionState == kActThrow ||
              me.actionState == kActHitStop);
        Check(!GetUsers()[6].present && !GetUsers()[398].present);
        me.x = 123;
        me.actionState = kActStand;
        Check(AfterEffectList::Instance().Effects().size() <= 256);
        Check(GetUsers()[5].afterEffects.size() <= kMaxAfterEffectsPerOwner &&
              GetUsers()[5].petMissiles.size() <= kMaxPetMissilesPerOwner);
    }
    return 0;
}
