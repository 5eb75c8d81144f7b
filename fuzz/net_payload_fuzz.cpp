// The payload readers over arbitrary bytes: each byte taken as an operation
// picks the next reader, until one fails or the payload ends. Whatever string
// comes back is written again and must read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/Packet.h"

namespace {
void Roundtrip(const std::string& text) {
    PayloadWriter w;
    PutCString(w, text);
    PayloadReader r(w.Bytes());
    std::string back;
    GetStdString(r, back);
    if (back != text || r.Remaining() != 0) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PayloadReader r(data, size);
    try {
        while (r.Remaining() > 0) {
            uint8_t op = GetU8(r);
            switch (op % 9) {
                case 0: GetU8(r); break;
                case 1: GetU16(r); break;
                case 2: GetI16(r); break;
                case 3: GetU32(r); break;
                case 4: GetU64(r); break;
                case 5: {
                    std::string text;
                    GetStdString(r, text);
                    Roundtrip(text);
                    break;
                }
                case 6: {
                    // a buffer as small as the operation byte says
                    char buffer[32];
                    GetString(r, buffer, op / 9 % 33);
                    break;
                }
                case 7: {
                    char16_t buffer[16];
                    GetWString(r, buffer, op / 9 % 17);
                    break;
                }
                case 8: {
                    uint8_t bytes[64];
                    GetBytes(r, bytes, op / 9 % 65);
                    break;
                }
            }
        }
    } catch (const InvalidPacketException&) {
    }
    return 0;
}
