/*
 * Fills per-animation lists of collision boxes from a binary file and answers lookups by animation
 * and slot. Load fetches the bytes and passes them to LoadFromMemory, which checks the size
 * against the counts before it reads a record. The single-value getters go through FindBox and
 * give 0 when there is no box. SetBox and Assign change the same lists without a file.
 */
#include "media/CollisionSet.h"

#include <string>

#include "core/GameState.h"
#include "media/Ani.h"
#include "media/Sprite.h"
#include "media/ArkArchive.h"
#include "media/TextTable.h"
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"

namespace {
// Builds the value from single bytes, so the file reads as little-endian on every host and p needs
// no alignment.
int32_t ReadInt32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}
}  // namespace

void CollisionSet::Load(const char* path, const char* memberName, int slotsPerAnimation, const char* folder,
                        const char* archiveName) {
    // Clearing before the read means a failed load leaves an empty set, not the boxes of the
    // previous file.
    Clear();
    std::vector<uint8_t> bytes;
    if (!LoadMemberOrFile(path, memberName, folder, archiveName, bytes)) {
        plat::SystemMessageBox(TextTable::GetInstance()->GetText("_TEXT_MSGBOX_LOADING_ERROR__", "로딩 에러"),
                               path ? path : "", MB_OK);
        SetQuitFlag(true);
        return;
    }
    LoadFromMemory(path, memberName, slotsPerAnimation, bytes);
}

bool CollisionSet::LoadFromMemory(const char* path, const char* memberName, int slotsPerAnimation,
                                  const std::vector<uint8_t>& bytes) {
    Clear();
    const int64_t s = slotsPerAnimation;
    // The animation count sits at offset 64 and the records start at 68. Shorter data gives -1,
    // and the n < 0 test then stops the check before bytes.size() - 68 can wrap.
    int32_t n = bytes.size() >= 68 ? ReadInt32(&bytes[64]) : -1;
    // Each animation takes slotsPerAnimation records of 20 bytes. With 4 slots and 308 bytes, (308
    // - 68) / 80 allows at most 3 animations. Dividing avoids the overflow that multiplying a huge
    // count could cause.
    if (!HasNameHeader(bytes, memberName) || s < 0 || n < 0 ||
        (s > 0 && uint64_t(n) > (bytes.size() - 68) / (20 * uint64_t(s)))) {
        ShowForeignAnimationFile(path, memberName);
        return false;
    }
    // With no slots the file holds no records, so the count is all it can be
    // trusted for; keep the lists bounded by the bytes there are.
    if (s == 0 && uint64_t(n) > bytes.size()) {
        ShowForeignAnimationFile(path, memberName);
        return false;
    }
    boxes_.resize(size_t(n));
    const uint8_t* p = bytes.data() + 68;
    for (auto& list : boxes_)
        for (int64_t k = 0; k < s; ++k, p += 20) {
            // The file stores a record for every slot, so p moves on even when the kind is 0 or
            // less and no box is kept. The kind comes first in the record but last in
            // CollisionBox.
            int32_t kind = ReadInt32(p);
            if (kind > 0)
                list.push_back(CollisionBox{int32_t(k), ReadInt32(p + 4), ReadInt32(p + 8), ReadInt32(p + 12),
                                            ReadInt32(p + 16), kind});
        }
    return true;
}

const CollisionBox* CollisionSet::FindBox(int animation, int slot) const {
    // The returned pointer refers into boxes_, so do not hold it across SetBox, Assign, Clear or a
    // load.
    if (animation < 0 || animation >= int(boxes_.size())) return nullptr;
    for (const auto& b : boxes_[size_t(animation)])
        if (b.slot == slot) return &b;
    return nullptr;
}

int CollisionSet::GetKind(int animation, int slot) const {
    const CollisionBox* b = FindBox(animation, slot);
    return b ? b->kind : 0;
}
int CollisionSet::GetLeft(int animation, int slot) const {
    const CollisionBox* b = FindBox(animation, slot);
    // 0 can also be a real coordinate; use GetKind or FindBox to tell a missing box apart.
    return b ? b->left : 0;
}
int CollisionSet::GetTop(int animation, int slot) const {
    const CollisionBox* b = FindBox(animation, slot);
    return b ? b->top : 0;
}
int CollisionSet::GetRight(int animation, int slot) const {
    const CollisionBox* b = FindBox(animation, slot);
    return b ? b->right : 0;
}
int CollisionSet::GetBottom(int animation, int slot) const {
    const CollisionBox* b = FindBox(animation, slot);
    return b ? b->bottom : 0;
}

void CollisionSet::SetBox(int animation, const CollisionBox& box) {
    if (animation < 0) return;
    // Skipped animations become empty lists: setting animation 5 in an empty set makes
    // AnimationCount 6.
    if (animation >= int(boxes_.size())) boxes_.resize(size_t(animation) + 1);
    for (auto& b : boxes_[size_t(animation)])
        if (b.slot == box.slot) {
            b = box;
            return;
        }
    boxes_[size_t(animation)].push_back(box);
}

void CollisionSet::Assign(const CollisionSet& other) {
    if (&other == this) return;
    boxes_ = other.boxes_;
}

void CollisionSet::Clear() {
    boxes_.clear();
    boxes_.shrink_to_fit();
}
