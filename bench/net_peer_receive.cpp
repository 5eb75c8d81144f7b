// The receive thread's work on one peer datagram (opened with the UDP key,
// checked and queued with its source and time), as datagrams per second and
// as a ratio to a plain copy of the same bytes measured in the same run. The
// queue is drained between batches, outside the measure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "BatchTiming.h"
#include "core/GameState.h"
#include "media/Tea.h"
#include "net/GameUdpSocket.h"
#include "net/NetSeams.h"

namespace {

constexpr int kBatch = 32;  // datagrams timed together, well below the queue's room

void Ignore(Packet&, const SockAddr&, uint32_t) {}

std::vector<uint8_t> SealedDatagram(size_t bodyBytes) {
    Packet p(5);
    for (size_t i = 0; i < bodyBytes; ++i) p.WriteU8(static_cast<uint8_t>(i * 37 + 1));
    SealPacket(p.GetBuffer(), Packet::kBufferSize, UdpPacketKey());
    return std::vector<uint8_t>(p.GetBuffer(), p.GetBuffer() + p.GetLength());
}

// body bytes: 11 is a peer action state, 4,083 the longest frame
void BM_ReceivePeerDatagram(benchmark::State& state) {
    g_NetSeams.HandlePeerDatagram.Swap(&Ignore);
    GAME_SUN = kStateZone;
    GameUdpSocket socket;
    const std::vector<uint8_t> datagram = SealedDatagram(static_cast<size_t>(state.range(0)));
    const SockAddr source{2, 5000, {127, 0, 0, 1}};
    std::vector<uint8_t> copy(Packet::kBufferSize + 256);
    std::vector<double> calls, copies;
    for (auto _ : state) {
        calls.push_back(BatchNs(kBatch, [&] { socket.ReceiveDatagram(datagram.data(), datagram.size(), source); }));
        copies.push_back(BatchNs(kBatch, [&] {
            std::memcpy(copy.data() + 256, datagram.data(), datagram.size());
            benchmark::ClobberMemory();
        }));
        state.PauseTiming();
        socket.Pump();
        state.ResumeTiming();
    }
    g_NetSeams.HandlePeerDatagram.Swap(nullptr);
    if (calls.empty()) return;
    const double callNs = Median(calls);
    state.counters["datagrams_per_s"] = kBatch * 1e9 / callNs;
    state.counters["x_copy"] = callNs / Median(copies);
}
BENCHMARK(BM_ReceivePeerDatagram)->Arg(11)->Arg(4083);

}  // namespace
