// The folders every game folder has.
#include "SampleMaker.h"
#include "platform/Files.h"

namespace {
bool MakeFolders(const SampleContext&) {
    return plat::MakeDirectories("Data") && plat::MakeDirectories("BGM") && plat::MakeDirectories("Sound");
}
SampleStep step("folders", 0, &MakeFolders);
}  // namespace
