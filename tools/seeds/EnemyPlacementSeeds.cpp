// Writes the seed corpus of enemy_placement_fuzz with the placement writer:
// the first byte 0 keeps the file's own header, 1 puts a true one in front.
#include <string>
#include <vector>

#include "enemies/EnemyPlacement.h"
#include "seeds/SeedCorpus.h"
#include "writers/game/EnemyPlacementWriter.h"

namespace {

void Put(const std::string& name, char mode, const std::vector<uint8_t>& file) {
    std::string bytes(1, mode);
    bytes.append(file.begin(), file.end());
    WriteSeed("enemy_placement_fuzz", name, bytes);
}

void WritePlacementSeeds() {
    std::vector<EnemySpawn> spawns = {{24, 480, 639, 1, 0}, {-1, 0, 0, 0, 0}, {27, 1900, 639, 2, 1}};
    std::vector<uint8_t> file;
    Require(BuildEnemySpawnFile("Fuzz.dat", spawns, file), "a placement file");
    Put("placement", 0, file);
    Put("placement_short", 0, std::vector<uint8_t>(file.begin(), file.end() - 1));
    Put("records_only", 1, file);
    Require(BuildEnemySpawnFile("Other.dat", spawns, file), "a placement file");
    Put("foreign", 0, file);
    Put("header_cut", 0, std::vector<uint8_t>(file.begin(), file.begin() + 100));
}

const SeedWriter kWritePlacementSeeds("enemy_placement", &WritePlacementSeeds);

}  // namespace
