// The game server's visual scenes, built field by field from the scene
// message (type 119: u8 code, u32 value): it has the crystal prison's scene
// loaded (code 0, value 7, which keeps the zone screen) and started (code 1,
// the scene screen), and ends a scene (code 0, another value: back to the
// zone) once the client reports it over or skipped.
#pragma once
#include <optional>
#include <vector>

#include "servers/Wire.h"

namespace wire {

// Type 119 code 0 value 7, then code 1: the crystal prison's scene, loaded and started.
std::vector<Bytes> CrystalPrisonScene();
// The answer to a scene report (request 112: u8 phase, u32 scene kind): a
// scene over or skipped (phase 0) ends (type 119 code 0, value 0); a scene
// timer run out (phase 1) starts the scene. Nothing for another request.
std::optional<std::vector<Bytes>> AnswerSceneReport(const Bytes& request);

}  // namespace wire
