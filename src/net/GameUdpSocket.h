// The game's UDP socket: its receive thread only opens, checks and queues
// the peer datagrams (with their source and the time they came); the main
// thread's pump, once a turn, hands them one by one to the peer-message
// dispatcher (g_NetSeams.HandlePeerDatagram). Nothing but the queue is shared
// between the two threads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "net/UdpSocket.h"

// The peer message number of a frame's opcode: its low byte, signed.
inline int PeerMessageNumber(uint16_t opcode) { return static_cast<int8_t>(opcode & 0xFF); }
// The peer messages are numbered 0 to 60.
inline constexpr int kLastPeerMessage = 60;
inline bool IsPeerMessage(uint16_t opcode) {
    const int number = PeerMessageNumber(opcode);
    return number >= 0 && number <= kLastPeerMessage;
}
// Peer datagrams are applied in every game state above 0 and during a fade.
bool PeerDatagramsApplyIn(int gameState);

class GameUdpSocket : public UdpSocket {
public:
    // Datagrams waiting for the pump; beyond this many they are dropped.
    static constexpr size_t kQueueCapacity = 512;

    GameUdpSocket();
    ~GameUdpSocket() override;

    // Main thread, once a turn: takes the datagrams queued so far, in the
    // order they came, and hands each one that the game state lets through to
    // the dispatcher (which applies the sender rules). A read past a
    // message's end drops that message only. The number handed on.
    int Pump();
    size_t QueuedCount() const;

protected:
    // The first open anywhere has the registry's socket closed at exit.
    void OnOpen() override;
    // Receive thread: a peer message number's frame joins the queue.
    void OnReceive(Packet& frame, const SockAddr& source) override;
    // Datagrams of a closed socket are not applied.
    void OnClose() override;

private:
    struct Slot {
        SockAddr source;
        uint32_t receivedMs = 0;
        uint16_t length = 0;
        uint8_t frame[Packet::kBufferSize];
    };
    // Moves the oldest datagram into frame; false when none waits.
    bool Take(Packet& frame, SockAddr& source, uint32_t& receivedMs);

    mutable std::mutex queueLock_;
    std::unique_ptr<Slot[]> slots_;
    size_t head_ = 0;  // the oldest
    size_t count_ = 0;
};

// The one game socket of the run (closed until the village entry opens it).
GameUdpSocket& GetGameUdpSocket();
// The main loop's call, once a turn: GetGameUdpSocket().Pump().
int PumpPeerDatagrams();
