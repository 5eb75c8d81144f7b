// Writes the scene-script fuzz seeds with our own writers.
#include <string>
#include <vector>

#include "make_sample/ScenePlan.h"
#include "seeds/SeedCorpus.h"
#include "writers/SceneWriters.h"

namespace {

// The first byte picks the reading: 0 plain text, 1 a script file.
void PutText(const std::string& name, const std::string& text) { WriteSeed("scene_script_fuzz", name, '\0' + text); }
void PutFile(const std::string& name, const std::string& text) {
    std::vector<uint8_t> file = BuildSceneScriptFile("Fuzz.txt", text);
    file.insert(file.begin(), 1);
    WriteSeed("scene_script_fuzz", name, file);
}

void WriteSceneSeedCorpus() {
    PutText("sample_plain", scene_plan::kScript);
    PutFile("sample_file", scene_plan::kScript);
    PutText("quirks",
            "VAR a\r\nENDIF\r\nIF(a,=,3)\r\nIF(a,?,3)\r\nGOTOnowhere\r\n@top\r\nOBJECTMOVE(-99999999999,x)\r\n"
            "SELECTOBJECT(2,-3000,1,1)\r\nPLAYWAV(\"a b\r\nc\")\r\nIF(a,>,-7)\r\nDELAY(-2000)\r\nGOTOtop\r\n");
    PutText("open_if", "VAR v\r\nIF(v,>,5)\r\nSHOW(0)\r\n");
}

const SeedWriter kWriteSceneSeedCorpus("scene_script", &WriteSceneSeedCorpus);

}  // namespace
