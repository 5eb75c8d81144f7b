/*
 * Runs a UDP socket with its own receive thread: each datagram is opened into a Packet and passed
 * to OnReceive, and outgoing packets are sealed on a copy. sendLock_ covers opening, closing and
 * sending, while lock_ covers the handler, so a handler can call SendTo without deadlock. Close
 * ends the thread before it releases the socket, and opening closes first.
 */
#include "net/UdpSocket.h"

#include <cstdio>
#include <exception>
#include <string>

#include "media/Tea.h"
#include "platform/Clock.h"
#include "platform/EventScript.h"
#include "platform/Settings.h"

namespace {

std::atomic<uint16_t> g_bindPortOverride{0};

uint16_t BindPortSetting() {
    const std::string text = plat::GetSetting("UdpBindPort", "0");
    // Five digits keep value at 99999 or less, so the sum cannot overflow; 70000 gets through the
    // loop and fails the range check at the end.
    if (text.empty() || text.size() > 5) return 0;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value <= 65535 ? static_cast<uint16_t>(value) : 0;
}

}  // namespace

bool OpenDatagram(Packet& frame, const uint8_t* bytes, size_t n, const uint8_t key[16]) {
    if (n < Packet::kHeaderSize || n > Packet::kBufferSize) return false;
    frame.Load(bytes, n);
    if (!frame.IsComplete()) return false;
    // the pad that evens out a short length field reads as the zeros past the
    // loaded bytes, as a whole buffer holds them
    return OpenPacket(frame.GetBuffer(), Packet::kBufferSize, key);
}

void SetUdpBindPortOverride(uint16_t port) { g_bindPortOverride.store(port); }

uint16_t UdpBindPort(uint16_t requested) {
    if (const uint16_t set = g_bindPortOverride.load()) return set;
    // The script's port counts by being present, the override and the setting by being non-zero.
    if (const auto scripted = plat::ScriptedUdpPort()) return *scripted;
    if (const uint16_t setting = BindPortSetting()) return setting;
    return requested;
}

void LogDroppedDatagram(const char* why) {
    static std::atomic<uint32_t> last{0};
    static std::atomic<bool> any{false};
    const uint32_t now = plat::RealTimeMs();
    uint32_t then = last.load();
    // The unsigned difference holds across a clock wrap: then 0xFFFFFF00 and now 0x100 give 512,
    // still within the second. The any flag lets the first line out even while the clock reads
    // under 1000.
    if (any.load() && now - then < 1000) return;
    if (!last.compare_exchange_strong(then, now)) return;  // another thread logs this second
    any.store(true);
    std::fprintf(stderr, "[net] peer datagram dropped: %s\n", why);
}

UdpSocket::~UdpSocket() { Close(); }

int UdpSocket::Open(uint16_t port) { return OpenBound(UdpBindPort(port)); }

int UdpSocket::OpenAnyPort() { return OpenBound(0); }

int UdpSocket::OpenBound(uint16_t bindPort) {
    Close();
    {
        std::lock_guard guard(sendLock_);
        if (!plat::UdpOpen(socket_, bindPort, kSystemBufferSize)) return -1;
        port_ = plat::UdpLocalPort(socket_);
    }
    // Set before the thread starts, since ReceiveLoop tests it first and would otherwise end at
    // once.
    running_.store(true);
    thread_ = std::thread([this] { ReceiveLoop(); });
    OnOpen();
    return 0;
}

void UdpSocket::Close() {
    if (!socket_.IsOpen()) return;
    running_.store(false);
    plat::UdpWake(socket_);
    if (thread_.joinable()) thread_.join();
    {
        // Taken only after the join: a handler still inside SendTo needs this lock to finish, and
        // holding it while joining would deadlock.
        std::lock_guard guard(sendLock_);
        plat::UdpClose(socket_);
    }
    OnClose();
}

int UdpSocket::SendTo(const SockAddr& to, const Packet& packet) {
    Packet sealed(packet);
    if (packet.Overflowed() || !SealPacketDefaultKey(sealed.GetBuffer(), Packet::kBufferSize))
        return plat::kUdpMessageTooLong;
    std::lock_guard guard(sendLock_);
    return plat::UdpSendTo(socket_, sealed.GetBuffer(), sealed.GetLength(), to.ip, to.port);
}

void UdpSocket::ReceiveDatagram(const uint8_t* bytes, size_t n, const SockAddr& source) {
    Packet frame;
    if (!OpenDatagram(frame, bytes, n, UdpPacketKey())) {
        LogDroppedDatagram(n < Packet::kHeaderSize ? "short" : "does not open");
        return;
    }
    std::lock_guard guard(lock_);
    // An exception leaving the thread's function would end the program; caught here, it costs one
    // datagram.
    try {
        OnReceive(frame, source);
    } catch (const std::exception& e) {
        LogDroppedDatagram(e.what());
    }
}

void UdpSocket::ReceiveLoop() {
    while (running_.load()) {
        SockAddr source;
        const long got =
            plat::UdpReceiveFrom(socket_, receiveBuffer_.data(), receiveBuffer_.size(), source.ip, source.port);
        if (got == plat::kUdpWoken) break;
        // An error other than the wake is skipped, and the loop tests running_ before it receives
        // again.
        if (got < 0) continue;
        ReceiveDatagram(receiveBuffer_.data(), static_cast<size_t>(got), source);
    }
}
