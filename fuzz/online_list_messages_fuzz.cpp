// The server-list and channel message readers over arbitrary bodies: the
// first byte picks the connection (its low bit: 0 the server list, 1 the
// channel), the second the opcode, the rest is the body. A message that does
// not decode must be dropped whole; nothing may read past the body.
#include <cstdint>
#include <cstdlib>

#include "TargetBasics.h"
#include "core/GameState.h"
#include "net/FramePacket.h"
#include "online/road/ChannelMessages.h"
#include "online/road/LoginState.h"
#include "online/road/ServerListMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        // the text table and sprite sheets are missing here
        fuzzsupport::AnswerBoxesUnseen();
        return true;
    }();
    (void)quiet;
    // every input starts from empty tables
    ResetLoginState();
    if (size < 2) return 0;
    const size_t bodySize = size - 2;
    if (bodySize > Packet::kBufferSize - Packet::kHeaderSize) return 0;
    Packet packet(data[1]);
    packet.Write(data + 2, bodySize);
    GAME_SUN = kStateFade;
    if (data[0] & 1) HandleChannelMessage(packet);
    else HandleServerListMessage(packet);
    // the tables keep their bounds whatever came
    for (const ServerEntry& e : GetLoginState().servers)
        if (e.address.size() > kTableTextChars || e.displayName.size() > kTableTextChars) std::abort();
    for (const ChannelEntry& c : GetLoginState().channels)
        if (c.address.size() > kTableTextChars || c.name.size() > kTableTextChars) std::abort();
    return 0;
}
