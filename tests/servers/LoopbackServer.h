// The common part of the loopback test servers: a listening socket on
// 127.0.0.1 (port 0 picks a free one; Port() reports it), one thread that
// accepts and serves connections, a log of every frame received, a list of
// every fault found in what the client sent, and the ways to misbehave that
// the failure tests need. Started by the constructor of a server, stopped by
// its destructor.
#pragma once
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "servers/Wire.h"

namespace wire {

// How the frames a server sends for one event (its greeting, its answer to one
// frame) reach the network.
enum class Delivery {
    Separate,    // each frame in a write of its own
    Together,    // all of them in one write (two frames arrive in one read)
    OneAndAHalf  // the first frame and half the next (half of a lone frame) in one
                 // write, then a pause, then the rest
};

struct Faults {
    bool refuse = false;        // the port is bound but never listens: a connect is refused
    bool silent = false;        // accepts and reads, never writes a byte
    int closeAfterFrames = -1;  // closes a connection once it has received this many
                                // frames, without answering the last (0: at the accept)
    int badChecksumFrame = 0;   // the n-th frame sent on a connection (from 1) fails its checksum
    int badLengthFrame = 0;     // the n-th frame sent on a connection carries badLength
    uint16_t badLength = 0;     //   in its length field (the rest of it as sealed)
    int stallReadsMs = 0;       // reads nothing from a new connection for this long, so the
                                // client's sends come to block
    Delivery delivery = Delivery::Separate;
    int splitPauseMs = 100;     // the pause inside OneAndAHalf
    bool held = false;          // a slow server: every frame it sends waits for a Release(),
                                // which lets one through, so a test decides on its own clock
                                // how long each answer takes
};

struct Received {
    int connection = 0;  // from 1, in the order of the accepts
    uint8_t sequence = 0;
    uint16_t opcode = 0;
    Bytes body;  // as opened: the fields, then the zero pad (compare with Padded)
};

// A TCP socket bound on the loopback address at port (0: a free one), not yet
// listening; boundPort gets the port taken. Throws with who's name on failure.
int BindLoopbackTcp(uint16_t port, uint16_t& boundPort, const std::string& who);

class LoopbackServer {
public:
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    virtual ~LoopbackServer();

    uint16_t Port() const { return port_; }
    std::vector<Received> Log() const;
    // What the client got wrong (bad sequence, bad layout, unexpected message,
    // a frame that did not open or had a bad length); empty when all was right.
    std::vector<std::string> Failures() const;
    int Accepted() const;
    int PeerCloses() const;  // connections the client closed
    int OpenConnections() const { return open_; }
    // Polls pred until it holds or timeoutMs pass; the result of the last poll.
    bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 5000) const;
    bool WaitForFrames(size_t count, int timeoutMs = 5000) const;
    // With Faults::held: lets the oldest held frame out at the server's next
    // turn, or the next frame sent when none is held.
    void Release();

protected:
    struct Conn {
        int fd = -1;
        int id = 0;
        Key key{};
        Bytes rx;
        std::vector<Bytes> batch;  // sealed frames waiting for the end of the event
        uint8_t txSequence = 0;
        uint8_t lastRxSequence = 0;
        int received = 0;
        int sent = 0;
        size_t step = 0;  // the game server's place in its script
        std::chrono::steady_clock::time_point readFrom;
        bool lost = false;  // a write found the client gone: closed as the client's close at the turn's end
    };

    LoopbackServer(uint16_t port, const Faults& faults);
    // Called at the end of the derived constructor and at the start of its
    // destructor, so the thread never sees a half-built server.
    void Start();
    void Stop();

    virtual void OnAccept(Conn& c) = 0;
    virtual void OnFrame(Conn& c, const Received& frame) = 0;
    // Once every turn of the server's thread, for work a test hands over
    // (with Wake(), so that the turn comes at once).
    virtual void OnTurn() {}
    // When the client closed the connection (its socket is closed already).
    virtual void OnPeerClose(Conn&) {}
    // Ends the server thread's wait for its sockets: a turn comes now.
    void Wake();
    // The open connection with this id, or null.
    Conn* FindConn(int id);
    // Writes what Send() batched for this connection.
    void Flush(Conn& c);

    // Numbers and seals a frame with the connection's key at once (so a key
    // changed afterwards does not touch it); it is written after the event.
    void Send(Conn& c, uint16_t opcode, const Bytes& body);
    void Fail(const Conn& c, const std::string& what);

private:
    void Run();
    void Accept();
    void Read(Conn& c);
    bool Write(Conn& c, const uint8_t* p, size_t n);
    void WriteReleased();
    void Close(Conn& c);

    Faults faults_;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    uint16_t port_ = 0;
    std::vector<std::unique_ptr<Conn>> conns_;
    int nextId_ = 1;
    std::atomic<bool> stop_{false};
    std::atomic<int> releases_{0};
    std::atomic<int> open_{0};
    std::deque<std::pair<int, Bytes>> held_;  // connection id and sealed frame; the thread's own
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Received> log_;
    std::vector<std::string> failures_;
    int accepted_ = 0;
    int peerCloses_ = 0;
};

}  // namespace wire
