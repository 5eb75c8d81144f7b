#include "seeds/SeedCorpus.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

void WriteSeed(const std::string& target, const std::string& name, std::string_view bytes) {
    const char* source = std::getenv("TB_SOURCE_DIR");
    if (!source) return;
    std::filesystem::path dir = std::filesystem::path(source) / "fuzz/corpus" / target;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
