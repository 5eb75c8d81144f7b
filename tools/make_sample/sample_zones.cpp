// The zone table "Data/ZoneInfo.dat" with the zones the arcade edition enters.
#include "SampleMaker.h"
#include "ZonePlan.h"
#include "writers/game/ZoneTableWriter.h"

namespace {
bool WriteZones(const SampleContext&) { return WriteZoneTableFile("Data/ZoneInfo.dat", zone_plan::SampleZones()); }
SampleStep step("zone table", 20, &WriteZones);
}  // namespace
