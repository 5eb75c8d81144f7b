/*
 * Keeps one sprite sheet for each distinct mobile animation file, in a table indexed like the
 * animations. An index whose file name already occurs at a lower index borrows that sheet: 20
 * repeats the name at 19, so only slot 19 is filled and a lookup of 20 reads it. Growth-pet
 * indexes have an empty path, which makes both loading and lookup pass over them.
 */
#include "player/MobileSheets.h"

#include <memory>
#include <string>

#include "items/ItemAniTables.h"
#include "media/Sprite.h"
#include "player/MobileAnimations.h"

namespace {

std::unique_ptr<Sprite> g_sheets[kMobileAniCount];
std::string g_paths[kMobileAniCount];

// Indexes that share an animation file share its sheet: the first of them owns it.
int OwnerOf(int index) {
    const std::string name = MobileAniName(index);
    for (int i = 0; i < index; ++i)
        if (name == MobileAniName(i)) return i;
    return index;
}

}  // namespace

const char* MobileSheetPath(int index) {
    if (index < 0 || index >= kMobileAniCount || IsGrowthPetMobileAni(index, 2)) return "";
    // The path is kept in a table because callers receive a pointer to its characters, which must
    // outlive the call.
    std::string& path = g_paths[index];
    if (path.empty()) {
        const std::string ani = MobileAniName(index);
        path = ".\\Data\\" + ani.substr(0, ani.rfind('.')) + ".spr";
    }
    return path.c_str();
}

void LoadMobileSheets() {
    for (int i = 0; i < kMobileAniCount; ++i) {
        if (!*MobileSheetPath(i) || OwnerOf(i) != i) continue;
        const std::string path = MobileSheetPath(i);
        const std::string member = path.substr(path.rfind('\\') + 1);
        // A repeated load refills the existing Sprite, so pointers handed out earlier stay valid
        // until ReleaseMobileSheets.
        if (!g_sheets[i]) g_sheets[i] = std::make_unique<Sprite>();
        g_sheets[i]->Release();
        g_sheets[i]->Load(path.c_str(), member.c_str(), ".\\Data\\", "MobileAni.ark");
    }
}

void ReleaseMobileSheets() {
    for (auto& sheet : g_sheets) sheet.reset();
}

const Sprite* MobileSheet(int index) {
    if (!*MobileSheetPath(index)) return nullptr;
    const Sprite* sheet = g_sheets[OwnerOf(index)].get();
    // A sheet without frames counts as not loaded, so callers see null instead of an empty sheet.
    return sheet && sheet->FrameCount() > 0 ? sheet : nullptr;
}
