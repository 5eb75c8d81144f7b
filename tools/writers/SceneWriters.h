// Writers of the scene files: the enciphered script and the ".VSL" scene that
// names its sheet, its script and one animation per object.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The script file: name header, body length, the text enciphered (padded
// with zeros to a multiple of 8).
std::vector<uint8_t> BuildSceneScriptFile(const std::string& fileName, const std::string& text);

struct SceneObjectRecord {
    int32_t frameSlots = 0;  // 0 or less: the object shows one frame of the sheet
    std::string aniFile;
};

std::vector<uint8_t> BuildSceneFile(const std::string& fileName, const std::string& sheet, const std::string& script,
                                    const std::vector<SceneObjectRecord>& objects);
