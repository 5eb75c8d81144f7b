/*
 * Carries messages over one TCP connection through two flat buffers. Outgoing, QueuePayload wraps
 * a message in a Packet, seals it and appends it to the send buffer, and Flush later sends from
 * the front of that buffer. Incoming, OnRead appends what arrived, cuts off the whole frames,
 * opens them and calls the receiver, then moves the remainder to the front. PumpEvent drives both
 * directions, and Send queues nothing until Connect has succeeded. There is no lock, so the calls
 * belong on one thread.
 */
#include "net/BufferedGameSocket.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/GameState.h"
#include "media/Tea.h"
#include "media/TextTable.h"
#include "net/ClientSocket.h"
#include "net/FramePacket.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "platform/Tcp.h"
#include "platform/WinTypes.h"

namespace {

const char* Text(const char* key) { return TextTable::GetInstance()->GetText(key, key); }

void ShowBox(const std::string& text) { plat::SystemMessageBox(text, "", MB_OK); }

void Log(const char* key) { std::fprintf(stderr, "[net] %s\n", plat::Cp949ToUtf8(Text(key)).c_str()); }

}  // namespace

// Two bytes settle it, as the 172 range spans 16 values of the second byte: 172.31 passes and
// 172.32 does not.
bool IsPrivateIPv4(uint8_t first, uint8_t second) {
    return first == 10 || (first == 172 && second >= 16 && second <= 31) || (first == 192 && second == 168);
}

BufferedGameSocket::BufferedGameSocket(Receiver receiver)
    : receiver_(std::move(receiver)),
      sendBuffer_(new uint8_t[kBufferSize]),
      receiveBuffer_(new uint8_t[kBufferSize]) {}

BufferedGameSocket::~BufferedGameSocket() { Close(); }

bool BufferedGameSocket::Connect(const std::string& dottedAddress, uint16_t port) {
    Close();
    const int fd = plat::TcpOpen(ClientSocket::kSystemBufferSize);
    if (fd < 0) {
        ShowBox(Text("_TEXT_MSGBOX_CREATE_FAIL_SOCKET__"));
        return false;
    }
    const auto result = plat::TcpConnect(fd, dottedAddress, port, ClientSocket::kDefaultConnectTimeoutMs);
    if (result != plat::TcpConnectResult::kConnected) {
        // Read before TcpClose, because closing is a system call that can itself change the last
        // error.
        const int code = plat::TcpLastError();
        plat::TcpClose(fd);
        if (result == plat::TcpConnectResult::kBadAddress) {
            ShowBox(Text("_TEXT_MSGBOX_FAIL_IP_ANALYSIS__"));
        } else {
            char line[512];
            std::snprintf(line, sizeof line, "%s : %d", Text("_TEXT_CONNECT_FAIL_CODE_TO_SERVER__"), code);
            ShowBox(line);
        }
        return false;
    }
    socket_ = fd;
    // Bytes left from an earlier connection must not mix with the new stream, and Close does not
    // clear these counts.
    pending_ = received_ = 0;
    return true;
}

void BufferedGameSocket::Close() {
    plat::TcpClose(socket_);
    socket_ = -1;
}

void BufferedGameSocket::Send(const uint8_t* payload, size_t length) {
    if (socket_ >= 0) QueuePayload(payload, length);
}

void BufferedGameSocket::QueuePayload(const uint8_t* payload, size_t length) {
    // Tests the bare payload first: with 99,000 bytes pending, a payload of 1,000 reaches 100,000
    // and sets the quit flag, while 990 goes on to be framed.
    if (pending_ + length >= kBufferSize) {
        Log("_TEXT_LOG_EXIT_BECAUSE_OVERFLOW__");
        SetQuitFlag(true);
        return;
    }
    if (length < 1) {
        Log("_TEXT_LOG_SO_SMALL_PACKET__");
        return;
    }
    // The type byte is widened with its sign to make the opcode: 0x12 gives 0x0012, but 0x80 gives
    // 0xFF80.
    Packet frame(static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(payload[0]))));
    frame.Write(payload, length);
    // The room is tested again because the sealed frame is longer than the payload. Here a lack of
    // room drops only this message and leaves the queue as it was.
    if (frame.Overflowed() || !SealPacketDefaultKey(frame.GetBuffer(), Packet::kBufferSize) ||
        pending_ + frame.GetLength() >= kBufferSize) {
        std::fprintf(stderr, "[net] a message of %zu bytes dropped\n", length);
        return;
    }
    std::memcpy(sendBuffer_.get() + pending_, frame.GetBuffer(), frame.GetLength());
    pending_ += frame.GetLength();
}

// The unsent rest moves to the front, so the next call starts at byte 0 again. With 5,000 bytes
// pending, three full sends take 2,000, 2,000 and 1,000.
void BufferedGameSocket::Flush() {
    if (socket_ < 0 || pending_ == 0) return;
    const long taken = plat::TcpSend(socket_, sendBuffer_.get(), std::min(pending_, kFlushBytes));
    if (taken <= 0) return;
    pending_ -= static_cast<size_t>(taken);
    std::memmove(sendBuffer_.get(), sendBuffer_.get() + taken, pending_);
}

void BufferedGameSocket::OnWrite() {
    if (pending_ > 0) Flush();
}

void BufferedGameSocket::OnRead() {
    if (socket_ < 0) return;
    const long got = plat::TcpReceive(socket_, receiveBuffer_.get() + received_, kBufferSize - received_);
    if (got == plat::kTcpClosed || got == plat::kTcpError) {
        Close();
        return;
    }
    if (got > 0) received_ += static_cast<size_t>(got);
    size_t head = 0;
    // The receiver may close the socket while it handles a message, so the loop looks at socket_
    // before every cut.
    while (socket_ >= 0) {
        uint16_t length = 0;
        const FrameCut cut = CutFrame(receiveBuffer_.get() + head, received_ - head, length);
        if (cut == FrameCut::kBadLength) {
            std::fprintf(stderr, "[net] a frame length of %u; closing\n", length);
            Close();
            return;
        }
        if (cut == FrameCut::kNeedMore) break;
        Packet frame;
        frame.Load(receiveBuffer_.get() + head, length);
        // Moved on before the frame is opened, so one that fails to open is skipped and the next
        // is still found.
        head += length;
        if (OpenPacketDefaultKey(frame.GetBuffer(), length))
            receiver_(std::span<const uint8_t>(frame.GetBuffer() + Packet::kHeaderSize, frame.GetBodyLength()));
        else
            Log("_TEXT_LOG_FAIL_SOLVE_SECRET_LANGUAGE__");
    }
    if (socket_ < 0) return;
    received_ -= head;
    std::memmove(receiveBuffer_.get(), receiveBuffer_.get() + head, received_);
}

void BufferedGameSocket::PumpEvent(SocketEvent event) {
    if (event == SocketEvent::kRead) OnRead();
    if (event == SocketEvent::kWrite) OnWrite();
    if (event == SocketEvent::kClose) Close();
}
