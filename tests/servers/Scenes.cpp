/*
 * Answers a client's scene report with the messages that follow from its phase, keeping no state
 * between calls. An empty optional means some other request, an empty list a report that gets no
 * reply.
 */
#include "servers/Scenes.h"

namespace wire {

namespace {
constexpr uint8_t kSceneReport = 112, kScene = 119;
constexpr uint8_t kEnd = 0, kStart = 1;
constexpr uint32_t kCrystalPrison = 7, kBackToTheZone = 0;
constexpr uint8_t kOver = 0, kTimerRanOut = 1;
}  // namespace

std::vector<Bytes> CrystalPrisonScene() {
    return {Writer().U8(kScene).U8(kEnd).U32(kCrystalPrison), Writer().U8(kScene).U8(kStart).U32(0)};
}

std::optional<std::vector<Bytes>> AnswerSceneReport(const Bytes& request) {
    Reader r(request);
    if (r.U8() != kSceneReport) return std::nullopt;
    const uint8_t phase = r.U8();
    r.U32();  // the scene kind
    // The kind is read only so that a report cut short of it gets the empty list.
    if (r.failed()) return std::vector<Bytes>{};
    if (phase == kOver) return std::vector<Bytes>{Writer().U8(kScene).U8(kEnd).U32(kBackToTheZone)};
    if (phase == kTimerRanOut) return CrystalPrisonScene();
    return std::vector<Bytes>{};
}

}  // namespace wire
