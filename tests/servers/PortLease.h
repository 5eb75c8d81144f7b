// Ports for the servers and the clients of the loopback tests that no other
// test on the host takes meanwhile, whatever process or shard it runs in: a
// lease holds a run of ports below the kernel's ephemeral range (so no port-0
// bind or outgoing connection is handed one) under a lock file per port in
// the temporary folder, from before a program binds them until the lease is
// given back. A port handed to a program that binds it later (a client's UDP
// port) stays the test's meanwhile.
#pragma once
#include <cstdint>
#include <vector>

namespace wire {

class PortLease {
public:
    // count ports in a row, each free for TCP and UDP on the loopback address
    // when leased; throws when none can be had.
    explicit PortLease(int count = 1);
    PortLease(const PortLease&) = delete;
    PortLease& operator=(const PortLease&) = delete;
    ~PortLease();

    uint16_t First() const { return first_; }

private:
    uint16_t first_ = 0;
    std::vector<int> locks_;
};

}  // namespace wire
