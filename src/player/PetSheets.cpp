/*
 * Fills a map from sheet name to sprite and answers lookups from it. Loading walks the pet table
 * and PetSheet builds the same name from its index, so both meet at one key. The pointers handed
 * out stay valid until ReleasePetSheets clears the map.
 */
#include "player/PetSheets.h"

#include <map>
#include <memory>
#include <string>

#include "media/Sprite.h"
#include "player/PetAnimations.h"

namespace {

std::string SheetName(int p) {
    if (p < 0 || p >= kPetAniCount) return {};
    std::string name = PetAniEntryOf(p).name;  // "PetNN.Ani"
    return name.substr(0, name.rfind('.')) + ".spr";
}

std::map<std::string, std::unique_ptr<Sprite>>& Sheets() {
    static std::map<std::string, std::unique_ptr<Sprite>> sheets;
    return sheets;
}

}  // namespace

void LoadPetSheets() {
    for (int p = 0; p < kPetAniCount; ++p) {
        const std::string name = SheetName(p);
        std::unique_ptr<Sprite>& sheet = Sheets()[name];
        // An index that shares its file finds the sheet already made, as does a second call.
        if (sheet) continue;
        sheet = std::make_unique<Sprite>();
        const std::string path = ".\\Data\\" + name;
        sheet->Load(path.c_str(), name.c_str(), ".\\Data\\", "PetAni.ark");
    }
}

const Sprite* PetSheet(int p) {
    const std::string name = SheetName(p);
    if (name.empty()) return nullptr;
    const auto it = Sheets().find(name);
    return it == Sheets().end() ? nullptr : it->second.get();
}

void ReleasePetSheets() { Sheets().clear(); }
