// The payload readers over arbitrary bytes: each byte taken as an operation
// picks the next reader, until one fails or the payload ends. Whatever string,
// address or pet record comes back is written again and must read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/Packet.h"
#include "net/PayloadRecords.h"

namespace {
void Roundtrip(const std::string& text) {
    PayloadWriter w;
    PutCString(w, text);
    PayloadReader r(w.Bytes());
    std::string back;
    GetStdString(r, back);
    if (back != text || r.Remaining() != 0) std::abort();
}

template <class Record, class Get, class Put, class Same>
void RoundtripRecord(const Record& record, Get get, Put put, Same same) {
    PayloadWriter w;
    put(w, record);
    PayloadReader r(w.Bytes());
    Record back;
    get(r, back);
    if (!same(record, back) || r.Remaining() != 0) std::abort();
}
}  // namespace

// Operation byte: op % kOpCount picks the reader, op / kOpCount the size of
// its buffer (tools/seeds/PayloadSeeds.cpp writes the seeds the same way).
constexpr uint8_t kOpCount = 14;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PayloadReader r(data, size);
    try {
        while (r.Remaining() > 0) {
            uint8_t op = GetU8(r);
            switch (op % kOpCount) {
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
                    GetString(r, buffer, op / kOpCount % 33);
                    break;
                }
                case 7: {
                    char16_t buffer[16];
                    GetWString(r, buffer, op / kOpCount % 17);
                    break;
                }
                case 8: {
                    uint8_t bytes[64];
                    GetBytes(r, bytes, op / kOpCount % 65);
                    break;
                }
                case 9: {
                    SockAddr addr;
                    GetSockAddr(r, addr);
                    RoundtripRecord(addr, GetSockAddr, PutSockAddr, [](const SockAddr& a, const SockAddr& b) { return a == b; });
                    break;
                }
                case 10: {
                    QuestRecord quest;
                    GetQuestRecord(r, quest);
                    if (quest.title.size() > kQuestTitleBytes || quest.text2.size() > kQuestText2Bytes) std::abort();
                    break;
                }
                case 11: {
                    QuestProgress progress;
                    GetQuestProgress(r, progress);
                    break;
                }
                case 12: {
                    PetRecord pet;
                    GetPetRecord(r, pet);
                    RoundtripRecord(pet, GetPetRecord, PutPetRecord, [](const PetRecord& a, const PetRecord& b) {
                        return a.itemId == b.itemId && a.level == b.level && a.experience == b.experience &&
                               a.named == b.named && a.name.c_str() == std::string(b.name.c_str());
                    });
                    break;
                }
                case 13: {
                    PetSummary pet;
                    GetPetSummary(r, pet);
                    RoundtripRecord(pet, GetPetSummary, PutPetSummary, [](const PetSummary& a, const PetSummary& b) {
                        return a.itemId == b.itemId && a.level == b.level && a.name.c_str() == std::string(b.name.c_str());
                    });
                    break;
                }
            }
        }
    } catch (const InvalidPacketException&) {
    }
    return 0;
}
