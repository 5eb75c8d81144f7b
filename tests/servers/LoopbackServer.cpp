#include "servers/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace wire {

int BindLoopbackTcp(uint16_t port, uint16_t& boundPort, const std::string& who) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error(who + ": no socket");
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // getsockname() overwrites the address just bound, so a request for port 0 reads back the port
    // the system chose. Either failure closes the socket before the throw.
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        close(fd);
        throw std::runtime_error(who + ": cannot bind port " + std::to_string(port));
    }
    boundPort = ntohs(a.sin_port);
    return fd;
}

LoopbackServer::LoopbackServer(uint16_t port, const Faults& faults) : faults_(faults) {
    listenFd_ = BindLoopbackTcp(port, port_, "test server");
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // a refusing server keeps its port bound without listening, so nobody else takes it
    if (!faults_.refuse && listen(listenFd_, 8) != 0) {
        close(listenFd_);
        throw std::runtime_error("test server: cannot listen");
    }
}

// The thread polls both descriptors, so it has to be joined before they close. Stop() may have run
// already from the derived destructor; a second call finds nothing to join or close.
LoopbackServer::~LoopbackServer() {
    Stop();
    close(listenFd_);
    if (wakeFd_ >= 0) close(wakeFd_);
}

// Adds one to the eventfd's count, which ends the poll in Run(). Several wakes before the next
// read merge into a single turn.
void LoopbackServer::Wake() {
    const uint64_t one = 1;
    if (wakeFd_ >= 0 && write(wakeFd_, &one, sizeof one) < 0) return;  // already due: the count is full
}

void LoopbackServer::Start() {
    if (!faults_.refuse) thread_ = std::thread([this] { Run(); });
}

void LoopbackServer::Stop() {
    // Set before the wake, so that the turn it causes finds the flag and the loop ends. After the
    // join the connections can be closed from this thread.
    stop_ = true;
    Wake();
    if (thread_.joinable()) thread_.join();
    for (auto& c : conns_)
        if (c->fd >= 0) close(c->fd), c->fd = -1;
}

void LoopbackServer::Run() {
    while (!stop_) {
        // The first two places are fixed, so fds[i] belongs to polled[i - 2] from index 2 on. The
        // raw pointers stay good through the turn: each Conn has its own allocation, and the list
        // is pruned only at the turn's end.
        std::vector<pollfd> fds{{wakeFd_, POLLIN, 0}, {listenFd_, POLLIN, 0}};
        std::vector<Conn*> polled;
        const auto now = std::chrono::steady_clock::now();
        // a turn comes with a socket's event or a wake; a stalled connection
        // is looked at again when its stall ends
        int timeoutMs = -1;
        for (auto& c : conns_)
            if (now >= c->readFrom) {
                fds.push_back({c->fd, POLLIN, 0});
                polled.push_back(c.get());
            } else {
                // Rounded up: with 0.4 ms left, a timeout of 0 would make the loop spin until the
                // stall ended, while 1 ms sleeps past it.
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(c->readFrom - now).count();
                timeoutMs = timeoutMs < 0 ? static_cast<int>(left) : std::min(timeoutMs, static_cast<int>(left));
            }
        if (poll(fds.data(), fds.size(), timeoutMs) > 0) {
            uint64_t wakes = 0;
            // Reading sets the eventfd's count back to zero; left unread, it would end each later
            // poll at once.
            if ((fds[0].revents & POLLIN) && read(wakeFd_, &wakes, sizeof wakes) < 0) wakes = 0;
            if (fds[1].revents & POLLIN) Accept();
            // Any event counts, also the hang-ups and errors poll() reports unasked: recv() in
            // Read() finds out what happened.
            for (size_t i = 2; i < fds.size(); ++i)
                if (fds[i].revents) Read(*polled[i - 2]);
        }
        OnTurn();
        WriteReleased();
        // a client that closed while a push was on its way leaves as one whose
        // close was read, so its room and zone hear of it
        for (auto& c : conns_)
            if (c->lost) {
                c->lost = false;
                {
                    std::lock_guard lock(mutex_);
                    ++peerCloses_;
                }
                // Called without mutex_, since a hook may call Fail(), which takes that lock
                // itself.
                OnPeerClose(*c);
            }
        std::erase_if(conns_, [](const auto& c) { return c->fd < 0; });
        open_ = static_cast<int>(conns_.size());
    }
}

LoopbackServer::Conn* LoopbackServer::FindConn(int id) {
    for (auto& c : conns_)
        if (c->id == id && c->fd >= 0) return c.get();
    return nullptr;
}

void LoopbackServer::Accept() {
    const int fd = accept(listenFd_, nullptr, nullptr);
    if (fd < 0) return;
    auto c = std::make_unique<Conn>();
    c->fd = fd;
    c->id = nextId_++;
    c->key = DefaultPacketKey();
    c->readFrom = std::chrono::steady_clock::now() + std::chrono::milliseconds(faults_.stallReadsMs);
    {
        std::lock_guard lock(mutex_);
        ++accepted_;
    }
    // Counted as accepted and given an id, but closed before OnAccept() and never listed.
    if (faults_.closeAfterFrames == 0) {
        close(fd);
        return;
    }
    OnAccept(*c);
    // The connection is not listed yet. Should this write fail, it is listed with lost set, and
    // the end of the same turn reports the close.
    Flush(*c);
    conns_.push_back(std::move(c));
}

// Takes at most one buffer of bytes per turn; poll() reports again what is left in the socket.
// Bytes collect in rx, so a frame may come in pieces or several at once.
void LoopbackServer::Read(Conn& c) {
    uint8_t buf[8192];
    const ssize_t n = recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n <= 0) {
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            {
                std::lock_guard lock(mutex_);
                ++peerCloses_;
                close(c.fd);
                c.fd = -1;
            }
            OnPeerClose(c);
        }
        return;
    }
    c.rx.insert(c.rx.end(), buf, buf + n);
    while (c.fd >= 0 && c.rx.size() >= 2) {
        // Low byte first, and the length counts its own two bytes: 18 passes the last test because
        // 16 is a multiple of 8, while 20 does not. After a bad length the next frame's start is
        // unknown, hence the close.
        const size_t length = c.rx[0] | c.rx[1] << 8;
        if (length < kMinFrame || length > kMaxFrame || (length - 2) % 8) {
            Fail(c, "a frame with the length field " + std::to_string(length) + "; closing");
            Close(c);
            return;
        }
        if (c.rx.size() < length) return;
        const Bytes sealed(c.rx.begin(), c.rx.begin() + length);
        c.rx.erase(c.rx.begin(), c.rx.begin() + length);
        const auto plain = Open(sealed, c.key);
        // The frame's bytes are gone from rx already, so reading goes on at the next one. A frame
        // that does not open is neither logged nor counted, and leaves the expected sequence as it
        // was.
        if (!plain) {
            Fail(c, "a frame that does not open: " + Hex(sealed));
            continue;
        }
        Received r{c.id, (*plain)[4], static_cast<uint16_t>((*plain)[5] | (*plain)[6] << 8),
                   Bytes(plain->begin() + kHeader, plain->end())};
        // Sequences run from 1 to 255 and then start at 1 again; 0 is never due.
        const uint8_t expected = c.lastRxSequence == 255 ? 1 : c.lastRxSequence + 1;
        if (r.sequence != expected)
            Fail(c, "sequence " + std::to_string(r.sequence) + " where " + std::to_string(expected) + " was due");
        // Going on from the number received keeps one gap to one failure: 1, 2, 5, 6 reports only
        // the 5, where 3 was due.
        c.lastRxSequence = r.sequence;
        {
            std::lock_guard lock(mutex_);
            log_.push_back(r);
        }
        // The frame is in the log by now, though it gets no answer. The default of -1 never
        // matches, as the count starts at 1. A close from this side does not add to peerCloses_.
        if (++c.received == faults_.closeAfterFrames) {
            Close(c);
            return;
        }
        OnFrame(c, r);
        Flush(c);
    }
}

void LoopbackServer::Send(Conn& c, uint16_t opcode, const Bytes& body) {
    c.txSequence = c.txSequence == 255 ? 1 : c.txSequence + 1;
    Bytes plain = PlainFrame(c.txSequence, opcode, body);
    ++c.sent;
    if (c.sent == faults_.badChecksumFrame) {
        // sealed as usual, then one deciphered word no longer cancels the checksum
        Bytes sealed = Seal(plain, c.key);
        // The length field stays in the clear, so the ciphered part starts at byte 2. The change
        // is made between deciphering and enciphering, so that it lands in the plain text of the
        // last byte alone.
        Decipher(&sealed[2], sealed.size() - 2, c.key);
        sealed[sealed.size() - 1] ^= 0x5A;
        Encipher(&sealed[2], sealed.size() - 2, c.key);
        c.batch.push_back(sealed);
        return;
    }
    Bytes sealed = Seal(plain, c.key);
    // Changed after sealing, so that only these two bytes are wrong.
    if (c.sent == faults_.badLengthFrame) {
        sealed[0] = static_cast<uint8_t>(faults_.badLength);
        sealed[1] = static_cast<uint8_t>(faults_.badLength >> 8);
    }
    c.batch.push_back(sealed);
}

void LoopbackServer::Flush(Conn& c) {
    std::vector<Bytes> batch;
    // Emptied first, so that frames for a silent server or a closed connection are dropped and do
    // not pile up.
    batch.swap(c.batch);
    if (faults_.silent || batch.empty() || c.fd < 0) return;
    if (faults_.held) {
        // written at the end of the turn, once the connection is listed
        for (Bytes& f : batch) held_.emplace_back(c.id, std::move(f));
        return;
    }
    switch (faults_.delivery) {
    case Delivery::Separate:
        for (const Bytes& f : batch)
            if (!Write(c, f.data(), f.size())) return;
        return;
    case Delivery::Together:
    case Delivery::OneAndAHalf: {
        Bytes all;
        for (const Bytes& f : batch) all.insert(all.end(), f.begin(), f.end());
        if (faults_.delivery == Delivery::Together) {
            Write(c, all.data(), all.size());
            return;
        }
        // Frames of 18 and 34 bytes are cut at 18 + 17 = 35; a lone frame of 34 bytes at 17.
        const size_t cut = batch.size() > 1 ? batch[0].size() + batch[1].size() / 2 : batch[0].size() / 2;
        if (!Write(c, all.data(), cut)) return;
        // Sleeps on the server's only thread, so no connection is served during the pause.
        std::this_thread::sleep_for(std::chrono::milliseconds(faults_.splitPauseMs));
        Write(c, all.data() + cut, all.size() - cut);
        return;
    }
    }
}

void LoopbackServer::Release() {
    ++releases_;
    Wake();
}

// Each release lets one frame out, oldest first across all connections. Releases with nothing held
// stay counted for later frames, and one is spent even when the frame's connection has gone.
void LoopbackServer::WriteReleased() {
    while (!held_.empty() && releases_ > 0) {
        --releases_;
        auto [id, frame] = std::move(held_.front());
        held_.pop_front();
        if (Conn* c = FindConn(id)) Write(*c, frame.data(), frame.size());
    }
}

// Repeats until all bytes are taken, since send() may accept fewer. MSG_NOSIGNAL turns a vanished
// peer into an error return where SIGPIPE would end the process.
bool LoopbackServer::Write(Conn& c, const uint8_t* p, size_t n) {
    while (n > 0) {
        const ssize_t w = send(c.fd, p, n, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            // Noted before Close() clears the descriptor. OnPeerClose() waits for the turn's end,
            // as this may run inside one of the hooks.
            c.lost = c.fd >= 0;
            Close(c);
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

void LoopbackServer::Close(Conn& c) {
    if (c.fd >= 0) close(c.fd);
    c.fd = -1;
}

// Takes mutex_, so a caller must not hold it.
void LoopbackServer::Fail(const Conn& c, const std::string& what) {
    std::lock_guard lock(mutex_);
    failures_.push_back("connection " + std::to_string(c.id) + ": " + what);
}

std::vector<Received> LoopbackServer::Log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

std::vector<std::string> LoopbackServer::Failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

int LoopbackServer::Accepted() const {
    std::lock_guard lock(mutex_);
    return accepted_;
}

int LoopbackServer::PeerCloses() const {
    std::lock_guard lock(mutex_);
    return peerCloses_;
}

// The predicate runs without mutex_, so it may call Log() or the counters. It is asked once more
// after the deadline, for a change during the last sleep.
bool LoopbackServer::WaitFor(const std::function<bool()>& pred, int timeoutMs) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= end) return pred();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool LoopbackServer::WaitForFrames(size_t count, int timeoutMs) const {
    return WaitFor([&] { return Log().size() >= count; }, timeoutMs);
}

}  // namespace wire
