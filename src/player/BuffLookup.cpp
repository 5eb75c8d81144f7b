/*
 * Draws the local player's buffs as a sliding bar of icons and keeps a fighter's monster disguise
 * in step with its buffs. UpdateDisguise and RemoveUserBuff both read the disguise effect's value
 * from the row's buffs and hand it to ApplyMonsterChange, which does nothing when the id is
 * unchanged. A click in DrawBuffBar records the buff in cancelIndex and opens a menu; it removes
 * nothing itself. LoadBuffIcons fills the sprite that the bar draws from.
 */
#include "player/BuffLookup.h"

#include <vector>

#include "core/GameData.h"
#include "core/Input.h"
#include "items/BuffInfo.h"
#include "items/ItemPictures.h"
#include "items/ItemRequests.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "player/CharacterAssetSet.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserOperations.h"
#include "ui/PopupMenu.h"

Sprite g_BuffIconSprite;

void LoadBuffIcons() {
    g_BuffIconSprite.Release();
    g_BuffIconSprite.LoadIfPresent(".\\data\\BuffIcon.spr", "BuffIcon.spr", ".\\data\\", kItemPictureArchive);
}

void ReleaseBuffIcons() { g_BuffIconSprite.Release(); }

namespace {
const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

bool ListsEffect(const BuffInfo& info, int32_t effectId) {
    for (const auto& e : info.effects)
        if (e.first == effectId) return true;
    return false;
}

// The row takes the look of its monster-change id (or its own again). Only a
// new id re-applies it: the monster's look also refills HP, closes the menus
// and leaves the party, which an unrelated buff must not do.
void ApplyMonsterChange(int row, User& u, int32_t id) {
    if (u.monsterChange.GetId() == id) return;
    u.monsterChange.SetId(id);
    SetUserCharacterType(row, -1, 0);
    // the fighter's own set first, then the monster's look over it
    if (id >= 0) u.monsterChange.ApplyToUser(row);
}
}  // namespace

// Each division rounds down: 3599 gives 59 minutes and 90000 gives 1 day. The tests must stay in
// ascending order, since the first limit not reached picks the unit.
std::string FormatBuffTime(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const int64_t kMinute = 60, kHour = 3600, kDay = 86400;
    if (seconds < kMinute) return FormatText("%d%s", seconds, Text("_TEXT_SECOND__", "초"));
    if (seconds < kHour) return FormatText("%d%s", seconds / kMinute, Text("_TEXT_MINUTE__", "분"));
    if (seconds < kDay) return FormatText("%d%s", seconds / kHour, Text("_TEXT_TIME__", "시간"));
    return FormatText("%d%s", seconds / kDay, Text("_TEXT_DAY__", "일"));
}

void BuffLookup::DrawBuffBar(int centreX, int y) {
    const User* local = FighterRow(g_localUserIndex);
    if (!local) return;
    std::vector<Buff*> buffs;
    local->buffs.GetAll(buffs);
    const int count = static_cast<int>(buffs.size());

    // The pointer is tested against y, the fully raised position, not the moving top. The bar's
    // own movement therefore cannot change the answer and make it jitter.
    bool pointed = false;
    for (int i = 0; i < count; ++i) {
        // With centreX 386 and three buffs the left edges are 344, 372 and 400.
        const int ix = BuffBarIconX(centreX, count, i);
        if (IsMouseOver(ix, y, ix + kBuffIconSize, y + kBuffIconSize)) pointed = true;
    }
    // Taken before the offset changes, so a step shows on the next call. The offset moves one
    // pixel a call and stays within 0..kBuffBarSlide.
    const int top = y + slideOffset_;
    if (!pointed && slideOffset_ < kBuffBarSlide) ++slideOffset_;
    if (pointed && slideOffset_ > 0) --slideOffset_;

    for (int i = 0; i < count; ++i) {
        const Buff& buff = *buffs[i];
        const BuffInfo* info = buff.GetInfo();
        // A buff without a definition still counts in the width, so its place in the bar stays
        // blank.
        if (!info) continue;
        const int ix = BuffBarIconX(centreX, count, i);
        g_BuffIconSprite.Draw(ix, top, info->GetSpriteIndex(), kFacingRight);
        DrawTextCenteredFontF(ix + kBuffIconSize / 2, top + 16, g_Font11, 5, "%s",
                              FormatBuffTime(buff.GetRemainingSeconds()));
        if (!IsMouseOver(ix, top, ix + kBuffIconSize, top + kBuffIconSize)) continue;
        // The name box is 200 wide and centred on the icon: ix - 87 and ix + 113 lie equally far
        // from ix + 13.
        TintBox(ix - 87, top - 30, ix + 113, top - 10, 20, 20, 20);
        DrawBox(ix - 87, top - 30, ix + 113, top - 10, MakeColor16(255, 255, 255));
        DrawTextCenteredF(ix + kBuffIconSize / 2, top - 25, "%s", info->GetName());
        if (IsMouseClicked(ix, top, ix + kBuffIconSize, top + kBuffIconSize) && MenuDepth() == 0 &&
            !info->IsCashBuff()) {
            cancelIndex = buff.GetIndex();
            OpenMenu(kBuffCancelMenu);
        }
    }
}

void BuffLookup::UpdateDisguise(int row) {
    User* u = FighterRow(row);
    if (!u) return;
    const int32_t v = u->buffs.GetEffectValue(kBuffMonsterDisguise);
    if (v >= 0 && v <= kMaxMonsterChangeId) {
        ApplyMonsterChange(row, *u, v);
        if (row == g_localUserIndex) ResetRowAction(row);
    } else if (v == -1 && u->monsterChange.IsActive()) {
        // The IsActive test matters: without it a row that was never disguised would have its HP
        // set to kDisguiseEndHp on every call.
        ApplyMonsterChange(row, *u, -1);
        SetRowHp(row, kDisguiseEndHp);
        // standing again, as the others hear at once: their copy of the
        // monster may stand elsewhere (knocked back by their hits)
        if (row == g_localUserIndex) ResetRowAction(row);
    }
}

void BuffLookup::RemoveUserBuff(int row, int32_t buffIndex) {
    User* u = FighterRow(row);
    if (!u) return;
    u->buffs.Remove(buffIndex);
    // Read after the removal, so it tells what the remaining buffs give; another one may still
    // carry the disguise.
    const int32_t v = u->buffs.GetEffectValue(kBuffMonsterDisguise);
    if (!u->monsterChange.IsActive()) return;
    ApplyMonsterChange(row, *u, v);
    if (row == g_localUserIndex) ResetRowAction(row);
    // Still disguised by another buff, so the HP and the ending effect are left out.
    if (v != -1) return;
    SetRowHp(row, kDisguiseEndHp);
    u->SpawnEffectAt(kDisguiseEndEffect, u->x, u->y);
}

int32_t BuffLookup::FindLocalBuffWithEffect(int, int32_t effectId) const {
    const User* local = FighterRow(g_localUserIndex);
    if (!local || (effectId >= kBuffNewSkill1 && effectId <= kBuffNewSkill5)) return -1;
    std::vector<Buff*> buffs;
    local->buffs.GetAll(buffs);
    for (const Buff* b : buffs)
        if (b->GetInfo() && ListsEffect(*b->GetInfo(), effectId)) return b->GetIndex();
    return -1;
}

// Sends one request per buff and leaves the local list as it is.
void BuffLookup::RequestRemoveAllLocalBuffs() const {
    const User* local = FighterRow(g_localUserIndex);
    if (!local) return;
    std::vector<Buff*> buffs;
    local->buffs.GetAll(buffs);
    for (const Buff* b : buffs) SendBuffRemove(b->GetIndex());
}

