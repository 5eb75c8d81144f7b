// Who may speak, as a table: each message's source against the addresses the
// rows are known by and the UDP server (the relay), which shares the IPv4
// address of every source on one host and is told apart by its port.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "online/peer/PeerAdmission.h"

namespace {

// Runs a table of messages through AdmitPeerMessage and compares each verdict with the expected
// one. The addresses below are the sources a message can come from, and Book answers for the rows
// that AdmitPeerMessage looks up. I16s and KindFirst build bodies with the sender index at the
// offset a message number calls for, and each Case joins a body to a source and a verdict. The
// book and the server address stay the same throughout, so no case depends on an earlier one.
const SockAddr kServer{2, 7010, {127, 0, 0, 1}};
// Equal to kServer in all but the port, 7100 against 7010, so a check on the IPv4 address alone
// would take this peer for the server.
const SockAddr kAlicePublic{2, 7100, {127, 0, 0, 1}};  // same host, other port
const SockAddr kAliceLan{2, 7100, {192, 168, 0, 5}};
const SockAddr kBobPublic{2, 7200, {10, 0, 0, 9}};
// Belongs to no present row, yet Book stores it under the free row kNobody, so a lookup that
// skipped the presence flag would find it.
const SockAddr kStranger{2, 7300, {10, 0, 0, 77}};
// Neither the server nor a row: it shares only the IPv4 address with both kServer and
// kAlicePublic.
const SockAddr kServerOtherPort{2, 7011, {127, 0, 0, 1}};

constexpr int kAlice = 5;    // present, in the place
// The highest index the table uses as valid; the cases with 400 expect kBadIndex, so the two
// together pin the upper bound.
constexpr int kBob = 399;    // present, elsewhere
constexpr int kCarol = 12;   // present, in the place, address not known yet
constexpr int kNobody = 30;  // row not in use

// Stands in for the address book with fixed rows. Rows the constructor doesn't set stay
// value-initialized.
class Book final : public PeerAddressBook {
public:
    Book() {
        rows_[kAlice] = {true, kAlicePublic, kAliceLan};
        rows_[kBob] = {true, kBobPublic, kBobPublic};
        // Present but with zeroed addresses, so no source in the table matches it; 43 and 24
        // naming this row from kStranger must give kMayLearn.
        rows_[kCarol] = {true, SockAddr{}, SockAddr{}};
        rows_[kNobody] = {false, kStranger, kStranger};
    }
    // The index isn't checked here, so one outside the array would be undefined behaviour; 400 and
    // -1 have to be turned down before the book is asked.
    PeerRowAddresses Row(int index) const override { return rows_[index]; }
    // a free row may still be listed: presence decides
    bool InPlace(int index) const override { return index == kAlice || index == kCarol || index == kNobody; }

private:
    std::array<PeerRowAddresses, kPeerRowCount> rows_{};
};

// Writes each value as two bytes, low byte first, then pad zero bytes: 399 becomes 0x8F 0x01, -1
// becomes 0xFF 0xFF, and I16s({0}, 4) is six bytes long.
std::vector<uint8_t> I16s(std::initializer_list<int> values, size_t pad = 0) {
    std::vector<uint8_t> b;
    for (int v : values) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    }
    b.resize(b.size() + pad);
    return b;
}

// target, kind byte, sender, then padding
std::vector<uint8_t> KindFirst(int kind, int sender) {
    // The kind takes one byte at offset 2, so the sender sits at the odd offsets 3 and 4; a body
    // of four bytes holds only half of it, which is the cut case of message 5.
    std::vector<uint8_t> b = {0, 0, static_cast<uint8_t>(kind), static_cast<uint8_t>(sender),
                              static_cast<uint8_t>(sender >> 8)};
    // Fills up to 16 bytes with zeros, so that length is not what decides these cases.
    b.resize(16);
    return b;
}

using A = PeerAdmission;

// The message number is kept apart from the body, whose offsets therefore start after it.
struct Case {
    const char* what;
    int number;
    std::vector<uint8_t> body;
    SockAddr source;
    PeerAdmission expected;
};

TEST(PeerAdmission, WhoMaySpeak) {
    // A known address isn't enough when a message names its sender: 5 naming kBob from
    // kAlicePublic is kUnknownSource, while 13 kind 0 from kBobPublic passes because it names
    // none. The relay may carry any valid sender. In the two cases of 28 the host's index follows
    // 12 bytes, one value and 10 of padding.
    const std::vector<Case> cases = {
        // the server's own messages
        {"3 from the server", 3, {}, kServer, A::kAccepted},
        {"3 from a known peer", 3, {}, kAlicePublic, A::kNotFromServer},
        {"3 from the server's IPv4 on another port", 3, {}, kServerOtherPort, A::kNotFromServer},
        {"25 from a peer", 25, I16s({kAlice}), kAlicePublic, A::kNotFromServer},
        {"26 from the server", 26, I16s({0}, 4), kServer, A::kAccepted},
        {"30 from a stranger", 30, I16s({0}, 4), kStranger, A::kNotFromServer},
        {"48 from the server", 48, {1}, kServer, A::kAccepted},
        // messages naming their sender
        {"5 from the sender's public address", 5, KindFirst(1, kAlice), kAlicePublic, A::kAccepted},
        {"5 from the sender's LAN address", 5, KindFirst(1, kAlice), kAliceLan, A::kAccepted},
        {"5 through the relay", 5, KindFirst(1, kBob), kServer, A::kAccepted},
        {"5 from another row's address", 5, KindFirst(1, kBob), kAlicePublic, A::kUnknownSource},
        {"5 from a stranger", 5, KindFirst(1, kAlice), kStranger, A::kUnknownSource},
        {"5 naming a free row", 5, KindFirst(1, kNobody), kStranger, A::kUnknownSource},
        {"5 with sender 400", 5, KindFirst(1, 400), kServer, A::kBadIndex},
        {"5 with sender -1", 5, KindFirst(1, -1), kServer, A::kBadIndex},
        {"5 cut before the sender", 5, {0, 0, 1, 5}, kAlicePublic, A::kBadIndex},
        {"7 from the server's IPv4 on the sender's port is the sender", 7, I16s({0, kAlice}, 6), kAlicePublic, A::kAccepted},
        {"7 from the relay's port is the relay", 7, I16s({0, kBob}, 6), kServer, A::kAccepted},
        {"16 reads the sender behind the seat", 16, KindFirst(3, kAlice), kAlicePublic, A::kAccepted},
        {"13 kind 10 names a sender", 13, KindFirst(10, kAlice), kBobPublic, A::kUnknownSource},
        {"13 kind 0 names none: any known peer", 13, KindFirst(0, kAlice), kBobPublic, A::kAccepted},
        {"13 kind 1 names the thrower, told by the player it hit", 13, KindFirst(1, kAlice), kBobPublic, A::kAccepted},
        {"13 kind 1 from a stranger", 13, KindFirst(1, kAlice), kStranger, A::kUnknownSource},
        {"28 reads the zone host deep in the body", 28, [] { auto b = I16s({0}, 10); auto s = I16s({kAlice}, 1); b.insert(b.end(), s.begin(), s.end()); return b; }(), kAlicePublic, A::kAccepted},
        {"28 from a peer that is not the host it names", 28, [] { auto b = I16s({0}, 10); auto s = I16s({kAlice}, 1); b.insert(b.end(), s.begin(), s.end()); return b; }(), kBobPublic, A::kUnknownSource},
        {"29 kind 1 names none", 29, KindFirst(1, 0), kBobPublic, A::kAccepted},
        {"53 kind 4 names the sender", 53, KindFirst(4, kAlice), kAlicePublic, A::kAccepted},
        {"53 kind 3 names none", 53, KindFirst(3, 0), kStranger, A::kUnknownSource},
        {"44 is the answerer's", 44, I16s({0, kAlice}), kAlicePublic, A::kAccepted},
        {"44 naming another answerer", 44, I16s({0, kBob}), kAlicePublic, A::kUnknownSource},
        {"60 from the pinging row", 60, I16s({kBob, 0}), kBobPublic, A::kAccepted},
        {"60 through the relay", 60, I16s({kAlice, 0}), kServer, A::kAccepted},
        {"38 from a stranger", 38, I16s({kAlice}), kStranger, A::kUnknownSource},
        // messages without a sender: any known peer, or the relay
        {"20 from a known peer", 20, I16s({0}, 9), kBobPublic, A::kAccepted},
        {"20 from a LAN address", 20, I16s({0}, 9), kAliceLan, A::kAccepted},
        {"22 through the relay", 22, I16s({0, -1}), kServer, A::kAccepted},
        {"23 from a stranger", 23, I16s({0, 9}), kStranger, A::kUnknownSource},
        {"33 from a free row's old address", 33, I16s({0}, 8), kStranger, A::kUnknownSource},
        {"39 from a known peer", 39, {3}, kAlicePublic, A::kAccepted},
        {"50, 52, 56, 58 from a stranger", 58, I16s({0, kAlice}, 4), kStranger, A::kUnknownSource},
        // address learning: only rows of the current place
        {"43 from an unknown source, row in place", 43, I16s({kCarol, 10, 20}, 1), kStranger, A::kMayLearn},
        {"43 from its known address", 43, I16s({kAlice, 10, 20}, 1), kAlicePublic, A::kAccepted},
        {"43 from a new source, row in place", 43, I16s({kAlice, 10, 20}, 1), kStranger, A::kMayLearn},
        {"43 for a row elsewhere", 43, I16s({kBob, 10, 20}, 1), kStranger, A::kUnknownSource},
        {"43 for a free row", 43, I16s({kNobody, 10, 20}, 1), kStranger, A::kUnknownSource},
        {"43 with index 400", 43, I16s({400, 10, 20}, 1), kStranger, A::kBadIndex},
        {"24 from a new source, row in place", 24, I16s({kCarol}), kStranger, A::kMayLearn},
        {"24 for a row elsewhere from its known address", 24, I16s({kBob}), kBobPublic, A::kAccepted},
        {"24 for a row elsewhere from a new source", 24, I16s({kBob}), kStranger, A::kUnknownSource},
        // numbers the dispatcher ignores
        {"61 passes to be ignored", 61, {}, kStranger, A::kAccepted},
    };
    const Book book;
    // EXPECT_EQ doesn't stop the loop, so one run reports every failing case, each by its what
    // text.
    for (const Case& c : cases)
        EXPECT_EQ(AdmitPeerMessage(c.number, c.body, c.source, book, kServer), c.expected) << c.what;
}

}  // namespace
