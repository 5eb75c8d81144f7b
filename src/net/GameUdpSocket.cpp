#include "net/GameUdpSocket.h"

#include <cstdlib>
#include <cstring>
#include <exception>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Singleton.h"
#include "net/NetSeams.h"
#include "platform/Clock.h"

bool PeerDatagramsApplyIn(int gameState) { return gameState > 0 || gameState == kStateFade; }

namespace {

// The registry is never destroyed, so its socket would keep its receive
// thread through the statics' teardown at exit.
void CloseRegistrySocketAtExit() {
    if (!Singleton<GameData>::Exists()) return;
    if (GameUdpSocket* socket = GameData::Instance()->GetGameUdpSocket()) socket->Close();
}

}  // namespace

GameUdpSocket::GameUdpSocket() = default;

// The receive thread calls into this class: it stops before the members go.
GameUdpSocket::~GameUdpSocket() { Close(); }

void GameUdpSocket::OnOpen() {
    static std::once_flag hooked;
    std::call_once(hooked, [] {
        timeGetTime();  // the clock the thread reads is made now, so it is torn down after the close
        std::atexit(&CloseRegistrySocketAtExit);
    });
}

void GameUdpSocket::OnReceive(Packet& frame, const SockAddr& source) {
    if (!IsPeerMessage(frame.GetOpcode())) {
        LogDroppedDatagram("not a peer message");
        return;
    }
    const uint32_t now = timeGetTime();
    std::lock_guard guard(queueLock_);
    // the room for the queue is taken with the first datagram, not by a socket that never hears one
    if (!slots_) slots_.reset(new Slot[kQueueCapacity]);
    if (count_ == kQueueCapacity) {
        LogDroppedDatagram("queue full");
        return;
    }
    Slot& slot = slots_[(head_ + count_) % kQueueCapacity];
    slot.source = source;
    slot.receivedMs = now;
    slot.length = frame.GetLength();  // opened: at most the buffer
    std::memcpy(slot.frame, frame.GetBuffer(), slot.length);
    ++count_;
}

void GameUdpSocket::OnClose() {
    std::lock_guard guard(queueLock_);
    head_ = count_ = 0;
}

bool GameUdpSocket::Take(Packet& frame, SockAddr& source, uint32_t& receivedMs) {
    std::lock_guard guard(queueLock_);
    if (count_ == 0) return false;
    const Slot& slot = slots_[head_];
    frame.Load(slot.frame, slot.length);
    source = slot.source;
    receivedMs = slot.receivedMs;
    head_ = (head_ + 1) % kQueueCapacity;
    --count_;
    return true;
}

size_t GameUdpSocket::QueuedCount() const {
    std::lock_guard guard(queueLock_);
    return count_;
}

int GameUdpSocket::Pump() {
    // only what is there now: a flood waits for the next turn
    size_t due = QueuedCount();
    int handed = 0;
    Packet frame;
    SockAddr source;
    uint32_t receivedMs = 0;
    for (; due > 0 && Take(frame, source, receivedMs); --due) {
        if (!PeerDatagramsApplyIn(GAME_SUN)) continue;
        try {
            g_NetSeams.HandlePeerDatagram(frame, source, receivedMs);
            ++handed;
        } catch (const std::exception& e) {
            LogDroppedDatagram(e.what());
        }
    }
    return handed;
}

GameUdpSocket& GetGameUdpSocket() { return HeldOrMade<GameUdpSocket>(GameData::kGameUdpSocket); }

int PumpPeerDatagrams() { return GetGameUdpSocket().Pump(); }
