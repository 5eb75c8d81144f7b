// The socket events of every live connection, taken by one call per turn of
// the main loop, where it takes its window messages. A socket with data, or
// whose peer closed or failed, gets its read event (the read finds out and
// closes); one that can take more of its pending bytes gets its write event.
#pragma once
#include <cstdint>

// The event codes keep the numbers of the event masks they stand for.
enum class SocketEvent : uint16_t { kRead = 1, kWrite = 2, kClose = 32 };

// A socket the pump looks at; registered for its whole life.
class PumpedSocket {
public:
    PumpedSocket();
    virtual ~PumpedSocket();
    PumpedSocket(const PumpedSocket&) = delete;
    PumpedSocket& operator=(const PumpedSocket&) = delete;

protected:
    friend int PumpSocketEvents();
    // The handle to poll, or -1 when there is nothing to poll.
    virtual int PumpHandle() const = 0;
    virtual bool PumpWantsWrite() const = 0;
    virtual void PumpEvent(SocketEvent event) = 0;
};

// Polls every live socket without waiting and runs the events that are due,
// in the order the sockets were made. Returns the number of events run.
// Main thread only.
int PumpSocketEvents();
