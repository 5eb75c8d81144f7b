// The folders every game folder has.
#include <algorithm>
#include <cctype>

#include "SampleMaker.h"
#include "media/ArkArchive.h"
#include "media/Sprite.h"
#include "media/TableText.h"
#include "platform/Files.h"
#include "writers/Painter.h"

namespace {
// Makes the base folders as step 0 and supplies the file helpers that other steps build on.
// Archives are changed by reading their members into memory, replacing or adding some, and writing
// the whole archive again. Sheets are changed in a similar way: FramesOf decodes them, PlaceFrame
// sets single frames, and the result is encoded and stored. Failures come back as false, or as an
// empty frame list from FramesOf.
bool MakeFolders(const SampleContext&) {
    return plat::MakeDirectories("Data") && plat::MakeDirectories("BGM") && plat::MakeDirectories("Sound");
}
SampleStep step("folders", 0, &MakeFolders);
}  // namespace

namespace {
// Appends to members without clearing it, and on a failure leaves those read so far in it. Folder
// entries are skipped, so a rewritten archive no longer has them.
bool ReadMembers(ArkArchive& ark, std::vector<ArkMember>& members) {
    const int count = ark.GetEntryCount();
    for (int i = 0; i < count; ++i) {
        ArkEntryInfo info;
        ArkMember m;
        if (!ark.GetEntryInfoAt(i, info)) return false;
        if (info.isFolder) continue;
        if (!ark.GotoEntry(i) || !ark.ReadCurrent(m.data)) return false;
        m.name = info.name;
        // Keeps a stored member stored and a compressed one compressed when the archive is written
        // again.
        m.deflate = info.compressionMethod != 0;
        m.dosDateTime = info.dosDateTime;
        members.push_back(std::move(m));
    }
    return true;
}

// Member names compare as the game looks them up: case and slash direction ignored.
std::string MemberKey(std::string name) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 can have.
    for (char& c : name) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}
}  // namespace

bool WriteGameFile(const std::string& gamePath, const std::vector<uint8_t>& bytes) {
    // A bare file name has no parent folder to create, so that step is skipped for it.
    if (gamePath.find_last_of("/\\") != std::string::npos && !CreateParentFolders(gamePath.c_str())) return false;
    return plat::WriteFileAtomic(gamePath, bytes.data(), bytes.size());
}

bool ReadArchiveMembers(const std::string& gamePath, std::vector<ArkMember>& members) {
    ArkArchive ark;
    return ark.Open(gamePath.c_str()) && ReadMembers(ark, members) && ark.Close();
}

bool MergeIntoArchive(const std::string& gamePath, std::vector<ArkMember> added, MergeOrder order,
                      const std::function<void(ArkMember&)>& editKept) {
    std::vector<ArkMember> old;
    ArkArchive ark;
    // An archive that does not open counts as empty, so the first merge creates it. One that opens
    // but cannot be read to the end stops the merge before anything is written.
    if (ark.Open(gamePath.c_str()) && !(ReadMembers(ark, old) && ark.Close())) return false;
    std::vector<ArkMember> kept;
    for (ArkMember& m : old) {
        const std::string key = MemberKey(m.name);
        // An added member replaces the old one of the same key, so "Bank.spr" drops "BANK.SPR".
        // Duplicates within added itself are not removed.
        if (std::any_of(added.begin(), added.end(), [&](const ArkMember& a) { return MemberKey(a.name) == key; }))
            continue;
        // Sees only the members that survive, after their key was compared; a new name given here
        // is not checked against added.
        if (editKept) editKept(m);
        kept.push_back(std::move(m));
    }
    std::vector<ArkMember> all = order == MergeOrder::AddedFirst ? std::move(added) : std::move(kept);
    // Must pick the opposite list from the line above, whose choice has been moved from. With a
    // and c kept and b added, AddedFirst gives b, a, c and ByName gives a, b, c.
    std::vector<ArkMember>& rest = order == MergeOrder::AddedFirst ? kept : added;
    all.insert(all.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    if (order == MergeOrder::ByName)
        std::stable_sort(all.begin(), all.end(),
                         [](const ArkMember& a, const ArkMember& b) { return MemberKey(a.name) < MemberKey(b.name); });
    return WriteArk(gamePath.c_str(), all);
}

std::vector<SpriteImage> FramesOf(const std::string& name, const std::vector<uint8_t>& bytes) {
    Sprite sheet;
    std::vector<SpriteImage> out;
    // the archives also hold animations: those are no sheets, and the loader
    // would refuse them with a message box
    const std::string_view spr = ".spr";
    // The length test comes first: for a name under four characters the subtraction would wrap
    // around.
    if (name.size() < spr.size() || !EqualsNoCase(std::string_view(name).substr(name.size() - spr.size()), spr))
        return out;
    if (!sheet.LoadFromMemory(name.c_str(), name.c_str(), bytes)) return out;
    for (int i = 0; i < sheet.FrameCount(); ++i) {
        const SpriteFrame* fr = sheet.GetFrame(i);
        SpriteImage img{fr->width, fr->height, {}};
        // A frame without pixels is still added, with its size and an empty pixel list, so later
        // frames keep their numbers.
        if (fr->HasPixels()) img.pixels.assign(fr->pixels.get(), fr->pixels.get() + size_t(fr->width) * fr->height);
        out.push_back(std::move(img));
    }
    return out;
}

void PlaceFrame(std::vector<SpriteImage>& sheet, int frame, SpriteImage image) {
    // Grows the sheet up to and including the wanted frame: placing 5 in a sheet of 3 adds 3, 4
    // and 5, then replaces 5. The frame number must not be negative.
    while (static_cast<int>(sheet.size()) <= frame)
        sheet.push_back(paint::NumberedFrame(24, 24, static_cast<int>(sheet.size()), paint::Rgb(90, 90, 90)));
    sheet[frame] = std::move(image);
}

bool AddSheetFrames(const std::string& archive, const std::string& sheet, const SheetFrames& frames) {
    std::vector<ArkMember> members;
    if (!ReadArchiveMembers(archive, members)) return false;
    for (ArkMember& m : members) {
        // Exact comparison, unlike the merge: case and slashes must match the stored name.
        if (m.name != sheet) continue;
        std::vector<SpriteImage> f = FramesOf(m.name, m.data);
        if (f.empty()) return false;
        for (const auto& [frame, image] : frames) PlaceFrame(f, frame, image);
        m.data = BuildSpriteFile(m.name, f);
        // Only the changed member is passed on; the merge reads the archive again and swaps it for
        // the old copy.
        return MergeIntoArchive(archive, {m});
    }
    return false;
}

// The file must already exist, so the step that writes it has to run earlier. The sheet name needs
// its ".spr" ending, or FramesOf returns nothing and the call fails.
bool AddLooseSheetFrames(const std::string& path, const std::string& sheet, const SheetFrames& frames) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes)) return false;
    std::vector<SpriteImage> f = FramesOf(sheet, bytes);
    if (f.empty()) return false;
    for (const auto& [frame, image] : frames) PlaceFrame(f, frame, image);
    bytes = BuildSpriteFile(sheet, f);
    return plat::WriteFileAtomic(path, bytes.data(), bytes.size());
}
