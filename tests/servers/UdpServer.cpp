/*
 * Runs a loopback UDP relay for tests on one background thread. The thread waits in poll() on ten
 * sockets and an eventfd. Receive() reads a datagram, Handle() opens it, registers the sender or
 * looks up the target, and Emit() passes what goes out through the faults into a timed queue that
 * SendDue() empties. Test threads meet it only under mutex_: they read copies of the log, the
 * failures and the counts, and leave pushes and new faults for the next turn. The fault state, the
 * queue and the held list belong to the server thread and take no lock.
 */
#include "servers/UdpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace wire {
namespace {

int BindUdp(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Each closed entry goes back to -1, so a second call on the same array closes nothing twice.
void CloseAll(std::array<int, udp::kPorts>& fds) {
    for (int& fd : fds)
        if (fd >= 0) close(fd), fd = -1;
}

// Ten sockets on base .. base + 9; false (none open) when one of them is taken.
bool BindRun(uint16_t base, std::array<int, udp::kPorts>& fds) {
    // Marks every entry as not open first, so that CloseAll() after a failure part way closes only
    // the sockets this call opened.
    fds.fill(-1);
    for (int i = 0; i < udp::kPorts; ++i)
        if ((fds[i] = BindUdp(static_cast<uint16_t>(base + i))) < 0) {
            CloseAll(fds);
            return false;
        }
    return true;
}

// A chance in [0, 1) from the generator's top 24 bits, the same on every library.
double Chance(std::mt19937& random) { return (random() >> 8) * (1.0 / 16777216.0); }

}  // namespace

namespace udp {

// Numbers outside the list count as targeted, negative ones from NumberOf() included.
bool HasTarget(int number) {
    switch (number) {
    case 0: case 3: case 4: case 24: case 25: case 26: case 30: case 33:
    case 38: case 39: case 43: case 44: case 48: case 60:
        return false;
    default:
        return true;
    }
}

// The high byte plays no part: 0x0104 gives 4, and 0x00FF gives -1.
int NumberOf(uint16_t opcode) { return static_cast<int8_t>(opcode & 0xFF); }

Bytes AuthBody(int16_t index, int32_t boundPort) {
    return Writer().I16(index).I32(boundPort).I16(static_cast<int16_t>(index % kPorts));
}

}  // namespace udp

// Cuts one name=value item off the front per round, starting from the default faults. Empty text
// therefore gives the defaults, a name given twice keeps its last value, and a comma at the very
// end is accepted because nothing is left to read after it.
std::optional<UdpFaults> UdpFaults::Parse(std::string_view text) {
    UdpFaults f;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const size_t eq = item.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::string_view name = item.substr(0, eq), value = item.substr(eq + 1);
        const char* end = value.data() + value.size();
        if (name == "drop" || name == "duplicate" || name == "reorder") {
            double v = 0;
            // from_chars stops at the first character it can't use, so comparing its end pointer
            // with the end of the value turns away trailing text such as "0.1x".
            if (std::from_chars(value.data(), end, v).ptr != end || v < 0 || v > 1) return std::nullopt;
            (name == "drop" ? f.drop : name == "duplicate" ? f.duplicate : f.reorder) = v;
        } else if (name == "delay" || name == "hold" || name == "seed") {
            uint32_t v = 0;
            // Parsing into an unsigned type turns away a minus sign: "-5" stops at its first
            // character.
            if (std::from_chars(value.data(), end, v).ptr != end) return std::nullopt;
            if (name == "seed")
                f.seed = v;
            else
                (name == "delay" ? f.delayMs : f.reorderHoldMs) = static_cast<int>(v);
        } else {
            return std::nullopt;
        }
    }
    return f;
}

UdpServer::UdpServer(UdpServerConfig config) : config_(std::move(config)) {
    fds_.fill(-1);
    if (config_.basePort != 0) {
        if (!BindRun(config_.basePort, fds_))
            throw std::runtime_error("udp test server: cannot bind ports from " + std::to_string(config_.basePort));
        base_ = config_.basePort;
    } else {
        // the channel port and the ten, leased so that no other test takes them meanwhile
        for (int attempt = 0; attempt < 64 && base_ == 0; ++attempt) {
            // The lease covers twenty ports and the sockets take the upper ten. With First() at
            // 40000 the base is 40010 and ChannelPort() gives 40000. On a retry the new lease is
            // made before the old one is destroyed.
            lease_ = std::make_unique<PortLease>(2 * udp::kPorts);
            const auto base = static_cast<uint16_t>(lease_->First() + udp::kPorts);
            if (BindRun(base, fds_)) base_ = base;
        }
        if (base_ == 0) throw std::runtime_error("udp test server: no ten free ports in a row");
    }
    // These belong to the server thread, but it does not exist yet, so they are set without the
    // lock.
    faults_ = config_.faults;
    random_.seed(faults_.seed);
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0) throw std::runtime_error("udp test server: no eventfd");
    // Started last, because Run() uses the sockets, the eventfd and the faults from its first
    // turn.
    thread_ = std::thread([this] { Run(); });
}

UdpServer::~UdpServer() {
    // The flag is set before the wake, so the woken thread sees it and leaves its loop. The
    // descriptors are closed only after the join, since the thread polls them until then.
    // Datagrams still waiting for a later time are never sent.
    stop_ = true;
    Wake();
    if (thread_.joinable()) thread_.join();
    CloseAll(fds_);
    close(wakeFd_);
}

void UdpServer::Wake() {
    // The eventfd keeps the count until it is read, so a wake that comes while the thread is busy
    // ends its next poll() at once.
    const uint64_t one = 1;
    if (write(wakeFd_, &one, sizeof one) < 0) return;  // already due: the count is full
}

// One turn waits, takes in datagrams, applies new faults, emits the pushes and sends what is due.
void UdpServer::Run() {
    while (!stop_) {
        std::vector<pollfd> fds;
        // Entry i is the socket of group i and the eventfd comes last, at index kPorts; the checks
        // after poll() rely on this order.
        for (int fd : fds_) fds.push_back({fd, POLLIN, 0});
        fds.push_back({wakeFd_, POLLIN, 0});
        // a turn comes with a datagram, a wake, or when the next held one is due
        std::optional<Clock::time_point> due;
        // The queue is sorted by time, so its first entry is the earliest; the held list is not,
        // so it is searched whole.
        if (!queue_.empty()) due = queue_.begin()->first;
        for (const Held& h : held_)
            if (!due || h.until < *due) due = h.until;
        // Rounds up, so 0.3 ms left waits 1 ms; rounded down it would be 0 and the loop would spin
        // until the time came. A time already past gives 0, and with nothing waiting -1 blocks
        // until a datagram or a wake.
        const int timeoutMs =
            due ? static_cast<int>(std::max<int64_t>(
                      0, std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now()).count()))
                : -1;
        if (poll(fds.data(), fds.size(), timeoutMs) > 0) {
            // Takes one datagram per socket and turn. More of them keep the socket readable, so
            // the next poll() returns at once.
            for (int i = 0; i < udp::kPorts; ++i)
                if (fds[i].revents & POLLIN) Receive(i);
            uint64_t wakes = 0;
            // Reading sets the count back to zero; left unread, it would end every later poll()
            // immediately.
            if ((fds[udp::kPorts].revents & POLLIN) && read(wakeFd_, &wakes, sizeof wakes) < 0) wakes = 0;
        }
        ApplyNewFaults();
        std::vector<Outgoing> pushes;
        {
            std::lock_guard lock(mutex_);
            // The pushes are moved out under the lock and emitted after it is released, because
            // Emit() locks the same non-recursive mutex.
            pushes.swap(pushes_);
        }
        for (Outgoing& p : pushes) Emit(std::move(p));
        SendDue();
    }
}

void UdpServer::Receive(int group) {
    uint8_t buf[kMaxFrame + 64];
    sockaddr_in from{};
    socklen_t len = sizeof from;
    // MSG_DONTWAIT keeps the thread from blocking here if the datagram is gone by now; that case
    // and any other error end as nothing received.
    const ssize_t n = recvfrom(fds_[group], buf, sizeof buf, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &len);
    if (n < 0) return;
    // Address and port are turned to host order, the form Endpoint compares and SendDue() converts
    // back.
    Handle(group, {ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)}, Bytes(buf, buf + n));
}

// Each datagram gets one log entry, added last. A test that sees the entry through Log() can
// therefore rely on the registration being in place.
void UdpServer::Handle(int group, const Endpoint& source, const Bytes& datagram) {
    UdpReceived r;
    r.group = group;
    r.source = source;
    const std::string from = "from port " + std::to_string(source.port) + " to " + std::to_string(base_ + group);
    const auto plain = Open(datagram, config_.key);
    if (!plain) {
        r.fate = UdpFate::Unopened;
        Fail("a datagram that does not open " + from + ": " + Hex(datagram));
        std::lock_guard lock(mutex_);
        log_.push_back(std::move(r));
        return;
    }
    r.sequence = (*plain)[4];
    // The opcode is little-endian: bytes 0x1E 0x01 make 0x011E, which is message number 30.
    r.opcode = static_cast<uint16_t>((*plain)[5] | (*plain)[6] << 8);
    r.body.assign(plain->begin() + kHeader, plain->end());
    // Only noted as a failure; the datagram is still handled.
    if (r.sequence != 0) Fail("sequence " + std::to_string(r.sequence) + " on a datagram " + from);
    const int number = udp::NumberOf(r.opcode);
    Reader in(r.body);
    if (number == udp::kAuth || number == udp::kReauth) {
        const int16_t index = in.I16();
        // The bound port is read just to step over it; replies go to the address the datagram came
        // from.
        in.I32();
        const int16_t group10 = in.I16();
        if (!in.AtPaddedEnd() || index < 0 || index >= udp::kMaxUsers) {
            r.fate = UdpFate::Kept;
            Fail("a registration with a bad layout or index " + from + ": " + Hex(r.body));
        } else {
            // Index 23 should name group 3 and arrive on port base + 3. A mismatch is listed as a
            // failure, yet the user is registered with the group it really came in on.
            if (group10 != index % udp::kPorts || group != index % udp::kPorts)
                Fail("index " + std::to_string(index) + " registers with group " + std::to_string(group10) + " " +
                     from);
            r.fate = UdpFate::Registered;
            {
                std::lock_guard lock(mutex_);
                registered_[index] = {source, group};
            }
            Emit({group, source, Seal(PlainFrame(0, udp::kConnect, {}), config_.key)});
        }
    } else if (udp::HasTarget(number)) {
        const int16_t target = in.I16();
        std::optional<Registered> to;
        bool known = false;
        {
            std::lock_guard lock(mutex_);
            // The map is keyed by index, so finding out whether the sender is registered means
            // comparing its address and port with every entry.
            for (const auto& [index, reg] : registered_) known = known || reg.at == source;
            if (auto it = registered_.find(target); it != registered_.end()) to = it->second;
        }
        // A body too short for the target index sets failed(), which also rules out relaying.
        r.fate = known && to && !in.failed() ? UdpFate::Relayed : UdpFate::NotRelayed;
        // the sealed bytes go on as they came
        if (r.fate == UdpFate::Relayed) Emit({to->group, to->at, datagram});
    }
    std::lock_guard lock(mutex_);
    log_.push_back(std::move(r));
}

// Swapping with an empty optional takes the setting once. Of several SetFaults() calls before this
// point only the last counts. Held datagrams become due now, while those already in the queue keep
// their old times.
void UdpServer::ApplyNewFaults() {
    std::optional<UdpFaults> next;
    {
        std::lock_guard lock(mutex_);
        next.swap(newFaults_);
    }
    if (!next) return;
    faults_ = *next;
    random_.seed(faults_.seed);
    for (const Held& h : held_) Queue(h.out, h.copies, Clock::now());
    held_.clear();
}

void UdpServer::Emit(Outgoing out) {
    ApplyNewFaults();  // so what comes after SetFaults() returns meets the new ones
    // every datagram draws all three chances, so the n-th one meets the same
    // faults whatever befell the ones before it
    const double drop = Chance(random_), duplicate = Chance(random_), reorder = Chance(random_);
    const auto due = Clock::now() + std::chrono::milliseconds(faults_.delayMs);
    std::lock_guard lock(mutex_);
    // The chance is below 1 and the comparison strict, so a share of 1 drops everything and 0
    // drops nothing.
    if (drop < faults_.drop) {
        ++counts_.dropped;
        return;
    }
    const int copies = duplicate < faults_.duplicate ? 2 : 1;
    if (copies == 2) ++counts_.duplicated;
    if (reorder < faults_.reorder) {
        ++counts_.reordered;
        // Duplicating and holding can meet in one datagram: it then waits with copies at 2 and
        // counts in both totals. With a delay of 100 and a hold of 200 it goes out at most 300 ms
        // from now.
        held_.push_back({std::move(out), copies, due + std::chrono::milliseconds(faults_.reorderHoldMs)});
        return;
    }
    const Endpoint to = out.to;
    Queue(out, copies, due);
    // Anything held for the same address follows this datagram with the same due time, and equal
    // times keep insertion order. If A is held and B then passes, B leaves first and A right after
    // it.
    for (auto it = held_.begin(); it != held_.end();)
        if (it->out.to == to) {
            Queue(it->out, it->copies, due);
            it = held_.erase(it);
        } else {
            ++it;
        }
}

void UdpServer::Queue(const Outgoing& out, int copies, Clock::time_point due) {
    for (int i = 0; i < copies; ++i) queue_.emplace(due, out);
}

void UdpServer::SendDue() {
    const auto now = Clock::now();
    for (auto it = held_.begin(); it != held_.end();)
        if (it->until <= now) {
            // Queued under its own expiry time, which has passed, so the loop below sends it in
            // this same call and in order of time.
            Queue(it->out, it->copies, it->until);
            it = held_.erase(it);
        } else {
            ++it;
        }
    while (!queue_.empty() && queue_.begin()->first <= now) {
        const Outgoing& out = queue_.begin()->second;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(out.to.port);
        a.sin_addr.s_addr = htonl(out.to.ip);
        sendto(fds_[out.group], out.bytes.data(), out.bytes.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
        {
            std::lock_guard lock(mutex_);
            ++counts_.sent;
        }
        queue_.erase(queue_.begin());
    }
}

// Locks mutex_ itself, so it must not be called with the lock held.
void UdpServer::Fail(const std::string& what) {
    std::lock_guard lock(mutex_);
    failures_.push_back(what);
}

std::vector<UdpReceived> UdpServer::Log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

std::vector<std::string> UdpServer::Failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

std::optional<Endpoint> UdpServer::Registration(int16_t index) const {
    std::lock_guard lock(mutex_);
    const auto it = registered_.find(index);
    if (it == registered_.end()) return std::nullopt;
    return it->second.at;
}

UdpFaultCounts UdpServer::Counts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

void UdpServer::SetFaults(const UdpFaults& faults) {
    {
        std::lock_guard lock(mutex_);
        newFaults_ = faults;
    }
    // Without this the thread could sleep until its next datagram or due time before the new
    // faults release what is held.
    Wake();
}

// True means the message was queued, not sent: it still goes through the faults. The address is
// fixed here, so a later registration from elsewhere does not redirect it. Calling Wake() under
// the lock is fine because it takes none.
bool UdpServer::Push(int16_t to, uint16_t opcode, const Bytes& body) {
    std::lock_guard lock(mutex_);
    const auto it = registered_.find(to);
    if (it == registered_.end()) return false;
    pushes_.push_back({it->second.group, it->second.at, Seal(PlainFrame(0, opcode, body), config_.key)});
    Wake();
    return true;
}

bool UdpServer::PushRelayOff(int16_t to, int16_t user) { return Push(to, udp::kRelayOff, Writer().I16(user)); }

bool UdpServer::PushCastleValue(int16_t to, int16_t unused, int8_t flash, int8_t castle, int16_t value) {
    return Push(to, udp::kCastleValue, Writer().I16(unused).I8(flash).I8(castle).I16(value));
}

bool UdpServer::PushRoomItemSpawn(int16_t to, int8_t slot, int8_t value, int16_t item) {
    return Push(to, udp::kRoomItemSpawn, Writer().I8(slot).I8(value).I16(item));
}

bool UdpServer::PushRoomListKind(int16_t to, int8_t kind, int16_t room, int8_t roomKind, int8_t itemUse) {
    Writer w;
    w.I8(kind);
    if (kind == 1) w.I16(room).I8(roomKind).I8(itemUse);
    return Push(to, udp::kRoomListKind, w);
}

// Calls the predicate on the caller's thread without the lock, so it may use Log(), Counts() and
// the like. It is asked once more after the deadline, which catches a change made during the last
// sleep.
bool UdpServer::WaitFor(const std::function<bool()>& pred, int timeoutMs) const {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (Clock::now() >= end) return pred();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The count is the total since the server started, unopened datagrams included, not the number of
// new ones.
bool UdpServer::WaitForDatagrams(size_t count, int timeoutMs) const {
    return WaitFor([&] { return Log().size() >= count; }, timeoutMs);
}

}  // namespace wire
