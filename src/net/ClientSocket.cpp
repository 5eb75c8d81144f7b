/*
 * Keeps the state of one connection behind a single mutex and calls the handlers outside it.
 * Methods that change the connection lock it, work through the helpers ending in Locked, unlock,
 * and only then call OnConnect, OnReceive or OnClose; std::mutex is not recursive, so a handler
 * that called Send or Close under the lock would hang. pending_ counts the unsent bytes at the
 * front of the send buffer, while head_ and received_ bound the unread part of the receive buffer.
 */
#include "net/ClientSocket.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "media/Tea.h"
#include "platform/MessageBox.h"
#include "platform/Tcp.h"
#include "platform/WinTypes.h"

namespace {

void NetLog(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::fputs("[net] ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
}

}  // namespace

ClientSocket::ClientSocket()
    : sendBuffer_(new uint8_t[kSendBufferSize]), receiveBuffer_(new uint8_t[kReceiveBufferSize]) {
    ResetKey();
}

ClientSocket::~ClientSocket() {
    // Only the base's OnClose could be reached from here, and it does nothing.
    std::lock_guard guard(lock_);
    CloseLocked();
}

// Takes the lock so that no frame is sealed or opened with a half-copied key; a caller must not
// hold the lock already.
void ClientSocket::SetKey(const uint8_t key[16]) {
    std::lock_guard guard(lock_);
    std::memcpy(key_, key, sizeof key_);
}

void ClientSocket::ResetKey() { SetKey(DefaultPacketKey()); }

bool ClientSocket::IsConnected() const {
    std::lock_guard guard(lock_);
    return connected_;
}

size_t ClientSocket::PendingSendBytes() const {
    std::lock_guard guard(lock_);
    return pending_;
}

int ClientSocket::Connect(const std::string& dottedAddress, uint16_t port) {
    Close(true);
    // A key set before Connect is lost here, so a connection's own key has to be set after it.
    ResetKey();
    const int fd = plat::TcpOpen(kSystemBufferSize);
    if (fd < 0) {
        NetLog("no socket for %s:%u: %s", dottedAddress.c_str(), port, plat::TcpLastErrorText().c_str());
        return -1;
    }
    // The wait happens on a local descriptor without the lock, so a Send from another thread
    // returns -1 at once instead of waiting for the time-out.
    const plat::TcpConnectResult how = plat::TcpConnect(fd, dottedAddress, port, connectTimeoutMs_);
    int result = -1;
    if (how == plat::TcpConnectResult::kConnected) {
        std::lock_guard guard(lock_);
        socket_ = fd;
        connected_ = true;
        peerGone_ = false;
        pending_ = received_ = head_ = 0;
        sequence_ = 0;
        // Tells an OnRead still running for the old connection that the socket has changed under
        // it.
        ++connection_;
        result = 0;
    } else {
        // A failed attempt keeps no socket, so the next connect has nothing
        // to report closed.
        plat::TcpClose(fd);
        const char* why = how == plat::TcpConnectResult::kTimedOut     ? "timed out"
                          : how == plat::TcpConnectResult::kRefused    ? "refused"
                          : how == plat::TcpConnectResult::kBadAddress ? "not an address"
                                                                       : "failed";
        NetLog("connect to %s:%u %s", dottedAddress.c_str(), port, why);
    }
    OnConnect(result);
    return result;
}

// The caller holds the lock. The result tells Close whether there was anything to report, so a
// second Close does not call OnClose again.
bool ClientSocket::CloseLocked() {
    if (socket_ < 0) return false;
    plat::TcpClose(socket_);
    socket_ = -1;
    connected_ = false;
    peerGone_ = false;
    pending_ = received_ = head_ = 0;
    return true;
}

int ClientSocket::Close(bool notify) {
    bool had;
    {
        std::lock_guard guard(lock_);
        had = CloseLocked();
    }
    if (!had) return -1;
    if (notify) OnClose();
    return 0;
}

// The caller holds the lock. A full network is no failure: the rest stays pending for the write
// event. A partial send moves the remainder to the front and tries again while calls are left.
int ClientSocket::FlushLocked(int maxCalls) {
    for (int call = 0; call < maxCalls && pending_ > 0; ++call) {
        const long taken = plat::TcpSend(socket_, sendBuffer_.get(), pending_);
        if (taken == plat::kTcpWouldBlock) return 0;
        if (taken < 0) {
            NetLog("send failed: %s", plat::TcpLastErrorText().c_str());
            return -1;
        }
        pending_ -= static_cast<size_t>(taken);
        std::memmove(sendBuffer_.get(), sendBuffer_.get() + taken, pending_);
    }
    return 0;
}

int ClientSocket::Send(const Packet& packet) {
    int result = 0;
    bool overflow = false;
    {
        std::lock_guard guard(lock_);
        if (!connected_) return -1;
        // Sealing works in place, so it is done on a copy; the caller's packet stays readable and
        // can be sent again.
        Packet frame(packet);
        // Numbers run from 1 to 255 and then return to 1; 0 is not used. Numbering, sealing and
        // queueing share one lock, so frames from two threads enter the buffer in the order of
        // their numbers.
        if (++sequence_ > 255) sequence_ = 1;
        frame.SetSequence(static_cast<uint8_t>(sequence_));
        // An over-full packet is refused whatever its (wrapped) length field says.
        const bool sealed = !packet.Overflowed() && SealPacket(frame.GetBuffer(), Packet::kBufferSize, key_);
        const size_t length = frame.GetLength();
        if (!sealed || length >= kMaxFrame) {
            NetLog("a frame too long to send (opcode %u); closing", packet.GetOpcode());
            result = -1;
        } else if (length > kSendBufferSize - pending_) {
            overflow = true;
            result = -1;
        } else {
            std::memcpy(sendBuffer_.get() + pending_, frame.GetBuffer(), length);
            pending_ += length;
            result = FlushLocked(INT_MAX);
        }
        if (result < 0) CloseLocked();
    }
    if (result < 0) OnClose();
    // after the close, so the box has no owner
    if (overflow) plat::SystemMessageBox("Send Buffer Overflow", "Error", MB_OK);
    return result;
}

int ClientSocket::OnWrite() {
    int result;
    {
        std::lock_guard guard(lock_);
        if (!connected_) return -1;
        // Ten sends at most per event, so a long queue cannot hold the main loop; Send itself has
        // no such limit.
        result = FlushLocked(10);
        if (result < 0) CloseLocked();
    }
    if (result < 0) OnClose();
    return result;
}

// Each pass either cuts one frame or receives more bytes. Say 5 bytes of an 18-byte frame are held
// and 31 arrive: two frames are cut from the 36 bytes and delivered, the next receive would block,
// and the pass after it stops.
int ClientSocket::OnRead() {
    uint64_t connection;
    {
        std::lock_guard guard(lock_);
        if (!connected_) return -1;
        connection = connection_;
    }
    bool drained = false;  // the network had nothing more for this event
    for (;;) {
        Packet frame;
        bool deliver = false, close = false, stop = false;
        {
            std::lock_guard guard(lock_);
            // a handler closed (or reconnected) this connection
            if (!connected_ || connection_ != connection) return 0;
            const uint8_t* head = receiveBuffer_.get() + head_;
            const size_t held = received_ - head_;
            uint16_t length = 0;
            const FrameCut cut = CutFrame(head, held, length);
            if (cut == FrameCut::kBadLength) {
                NetLog("a frame length of %u; closing", length);
                close = true;
            } else if (cut == FrameCut::kFrame) {
                frame.Load(head, length);
                // one that does not open is dropped without a word
                deliver = OpenPacket(frame.GetBuffer(), length, key_);
                // Moved before the handler runs and also for a frame that did not open; otherwise
                // the same bytes would be cut again without end.
                head_ += length;
            } else if (!drained && !peerGone_) {
                // what is held is less than one frame: move it to the front
                std::memmove(receiveBuffer_.get(), head, held);
                // The move makes the whole rest of the buffer free for the receive. It costs
                // little, as only a partial frame is left to shift.
                head_ = 0;
                received_ = held;
                const long got =
                    plat::TcpReceive(socket_, receiveBuffer_.get() + received_, kReceiveBufferSize - received_);
                if (got > 0)
                    received_ += static_cast<size_t>(got);
                else if (got == plat::kTcpWouldBlock)
                    drained = true;
                else
                    peerGone_ = true;
                // Goes round again so that the new bytes are cut, or so that the flag just set
                // decides between stopping and closing.
                continue;
            } else if (peerGone_) {
                close = true;  // after every whole frame it sent
            } else {
                stop = true;  // a part of a frame waits for more
            }
            if (close) CloseLocked();
        }
        if (close) {
            OnClose();
            return 0;
        }
        if (deliver) {
            try {
                OnReceive(frame);
            } catch (const InvalidPacketException&) {
                // a message that does not read as its layout says is dropped; the connection goes on
                NetLog("message %u does not read whole; dropped", frame.GetOpcode());
            }
        }
        if (stop) return 0;
    }
}

// Returns 0 for a connected socket even when the handler itself failed, since that handler has
// already closed and reported.
int ClientSocket::OnSocketMessage(SocketEvent event) {
    if (!IsConnected()) return -1;
    switch (event) {
        case SocketEvent::kRead: OnRead(); break;
        case SocketEvent::kWrite: OnWrite(); break;
        case SocketEvent::kClose: Close(true); break;
    }
    return 0;
}

// Gives -1 while there is no connection to watch.
int ClientSocket::PumpHandle() const {
    std::lock_guard guard(lock_);
    return connected_ ? socket_ : -1;
}

bool ClientSocket::PumpWantsWrite() const {
    std::lock_guard guard(lock_);
    return pending_ > 0;
}

void ClientSocket::PumpEvent(SocketEvent event) { OnSocketMessage(event); }
