// The sample-content maker writes a game folder in every format the client
// reads, drawn and written by our own code. Each source file registers its own
// step; steps run in order of their rank, then of their names.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "writers/ArkWriter.h"
#include "writers/SpriteWriter.h"

struct SampleContext {
    std::string gameDir;  // the folder that receives Data/, BGM/, Sound/ ...
};

using SampleStepFn = bool (*)(const SampleContext&);

struct SampleStep {
    SampleStep(const char* name, int rank, SampleStepFn fn);
};

// Registers fn under name; put one at namespace scope in each maker file:
//   static SampleStep step("text table", 10, &WriteTextTable);

// Where MergeIntoArchive puts the added members among the kept ones.
enum class MergeOrder { AddedLast, AddedFirst, ByName };

// Rewrites the archive with `added` in place of members of the same name (case
// and '\' ignored), keeping the others; editKept may change each kept member.
// A missing archive is made; one that cannot be read fails.
bool MergeIntoArchive(const std::string& gamePath, std::vector<ArkMember> added,
                      MergeOrder order = MergeOrder::AddedLast,
                      const std::function<void(ArkMember&)>& editKept = {});
// Writes a loose file of the game folder ('\' or '/'), making its folders.
bool WriteGameFile(const std::string& gamePath, const std::vector<uint8_t>& bytes);

// The archive's file members with their compression and times.
bool ReadArchiveMembers(const std::string& gamePath, std::vector<ArkMember>& members);

// The frames of a sheet's bytes as the game reads them; empty when unreadable.
std::vector<SpriteImage> FramesOf(const std::string& name, const std::vector<uint8_t>& bytes);
// Puts the image at the frame, padding the sheet with numbered grey frames up to it.
void PlaceFrame(std::vector<SpriteImage>& sheet, int frame, SpriteImage image);

// Puts the images at their frames of a sheet that an earlier step wrote: a
// member of an archive, or a loose file of the game folder. False when the
// sheet is missing or unreadable.
using SheetFrames = std::vector<std::pair<int, SpriteImage>>;
bool AddSheetFrames(const std::string& archive, const std::string& sheet, const SheetFrames& frames);
bool AddLooseSheetFrames(const std::string& path, const std::string& sheet, const SheetFrames& frames);
