// Writes the wave fuzz target's seeds laid out as sox writes them: the
// extensible header with 16-bit quad and 24-bit mono PCM.
#include <string>

#include "seeds/SeedCorpus.h"
#include "sound/ToolWaves.h"

namespace {

void WriteToolWaveSeeds() {
    WriteSeed("wave_fuzz", "extensible_quad16.wav",
              ToolWave({WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_PCM, true, 4, 16}, QuadPcm(30), 11025));
    WriteSeed("wave_fuzz", "extensible_s24.wav",
              ToolWave({WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_PCM, true, 1, 24}, std::string(96, '\x11'), 22050));
}

const SeedWriter kWriteToolWaveSeeds("tool_waves", &WriteToolWaveSeeds);

}  // namespace
