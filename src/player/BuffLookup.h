// The registry's view of the users' buffs: the local player's buff bar with
// its cancel click, the monster disguise that effect 10 gives, and the buff
// questions of the zone screen.
#pragma once
#include <cstdint>
#include <string>

#include "core/GameData.h"

class Sprite;

// The icons of the buffs (frame SPRITE_INDEX of a definition); loaded with
// the other item picture sets ("BuffIcon.spr" of the item picture archive).
extern Sprite g_BuffIconSprite;
void LoadBuffIcons();
void ReleaseBuffIcons();

inline constexpr int kBuffIconSize = 26;
inline constexpr int kBuffIconPitch = 28;
inline constexpr int kBuffBarSlide = 14;  // the bar rests this much lower
inline constexpr int kBuffCancelMenu = 71;
inline constexpr int kDisguiseEndEffect = 139;
inline constexpr int kDisguiseEndHp = 1000;
inline constexpr int32_t kMaxMonsterChangeId = 199;
// Where the zone and match screens draw the bar.
inline constexpr int kBuffBarX = 386, kBuffBarY = 514;

// The left edge of icon i of a bar of count icons centred on centreX.
constexpr int BuffBarIconX(int centreX, int count, int i) {
    return centreX - kBuffIconPitch / 2 * count + kBuffIconPitch * i;
}
// A remaining time in one unit, as the bar writes it: seconds below a minute,
// whole minutes below an hour, hours below a day, else days; negative is 0 s.
std::string FormatBuffTime(int64_t seconds);

class BuffLookup {
public:
    // The local player's bar; a click on an icon that is no cash buff, while
    // no menu is open, remembers the buff and opens the cancel confirmation.
    void DrawBuffBar(int centreX, int y);
    // Effect 10 of the row's buffs 0..199 disguises the row as that monster;
    // no effect 10 ends a disguise (HP back to 1000).
    void UpdateDisguise(int row);
    // Removes the buff; a disguised row follows what is left of effect 10,
    // and when none is left it ends with HP 1000 and effect 139.
    void RemoveUserBuff(int row, int32_t buffIndex);
    // The first local buff whose definition lists the effect; -1 when none,
    // and always for the new-skill effects 22..26. The row is not used.
    int32_t FindLocalBuffWithEffect(int row, int32_t effectId) const;
    // Asks the server to remove every buff of the local player.
    void RequestRemoveAllLocalBuffs() const;

    // The buff the player last chose to cancel.
    int32_t cancelIndex = -1;

private:
    int slideOffset_ = 0;
};

// The registry's buff lookup (null until the start-up makes it).
