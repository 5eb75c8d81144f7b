/*
 * Answers whether the local fighter can be hit at this moment, which hurt voice a fighter type
 * has, and whether a buff or a card unlocks a skill. The invincibility test goes through its
 * reasons one after another and stops at the first that holds. The voice lookup is kept apart from
 * the random draw and the playing, so the same type, form and random value give the same effect. A
 * missing row yields false or silence.
 */
#include "fight/Invincibility.h"

#include <climits>

#include "fight/ActionStates.h"
#include "fight/FightSeams.h"
#include "items/BuffList.h"
#include "items/Card.h"
#include "media/SoundFrontDoor.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace {
// Open ends for the windows: {14, kAll, 60} covers every frame up to 60, and kAll with kEnd the
// whole action.
constexpr int kAll = INT_MIN, kEnd = INT_MAX;

// The action tests look at the action id only, not the state: an id left on
// the row keeps its window open.
const InvincibleWindow kInvincibleWindows[kInvincibleWindowCount] = {
    {9, 42, kAll, kEnd},  // Kyle
    {11, 42, 2, 7},       // Raizin
    {3, 43, 0, 3},        // KangHyuk
    {2, 43, 0, 2},        // Caribbean
    {14, 43, 0, 2},       // Caribbean Up01
    {23, 42, 2, 6},       // Raizin Up01
    {21, 42, kAll, kEnd}, // Kyle Up01
    {21, 44, 0, 7},
    {12, 44, kAll, 4},    // Cro Up01
    {13, 42, kAll, 18},   // Marshall Up01
    {20, 14, kAll, 60},   // Tien Up01
    {21, 14, kAll, kEnd},
    {24, 13, kAll, kEnd}, // Ryusae
};
}  // namespace

bool IsLocalPlayerInvincible() {
    User* u = FighterRow(g_localUserIndex);
    if (!u) return false;
    const int f = u->bodyAni.GetFrame();
    const int type = u->characterType, action = u->actionId;
    // Covers frames 0 to 3 of the dash; from frame 4 on the later tests decide.
    if ((u->actionState == kActDashForward || u->actionState == kActDashBack) && f < kDashInvincibleFrames) return true;
    if (type >= 0 && type < kFighterTypeCount) {
        for (const InvincibleWindow& w : kInvincibleWindows)
            if (w.type == type && w.action == action && u->bodyAni.InFrameWindow(w.firstFrame, w.lastFrame))
                return true;
    }
    if (u->IsFormTimerRunning()) return true;
    // A special gives no protection by itself, only while an enemy has caught the player. The grab
    // is asked about last, and for these two actions only.
    return (action == kActionSpecial || action == kActionSuperSpecial) && g_FightSeams.LocalUserCaughtByEnemy();
}

HurtVoice HurtVoiceOf(int type, bool beastForm) {
    // by base type 0..11; the upgraded forms 12..23 share them, 24 speaks as 0
    static constexpr HurtVoice kVoices[12] = {{245, 3}, {248, 4}, {252, 3}, {255, 3}, {258, 2}, {260, 3},
                                              {263, 4}, {267, 3}, {0, 0},   {273, 3}, {276, 4}, {284, 2}};
    static constexpr HurtVoice kBeastVoice = {280, 4};
    if (type < 0 || type > kFighterRyusae) return {0, 0};
    // Type 22 gives 22 % 12 = 10, the one base with a separate beast voice; type 13 gives 1 and so
    // effects 248 to 251.
    const int base = type == kFighterRyusae ? 0 : type % kUpgradeOffset;
    if (base == 10 && beastForm) return kBeastVoice;
    return kVoices[base];
}

int HurtVoiceEffect(int type, bool beastForm, int randomValue) {
    const HurtVoice v = HurtVoiceOf(type, beastForm);
    if (v.count == 0) return -1;
    // Scales the draw to 0..count - 1. For type 0 a draw of 16384 gives 245 + 1 = 246, and the
    // highest, 32767, gives 247.
    return v.baseEffect + randomValue * v.count / 32768;
}

void PlayHurtVoice(int row, int type) {
    const User* u = FighterRow(row);
    if (!u) return;
    if (row == g_localUserIndex && u->monsterChange.IsActive()) return;
    // Silent types leave here, so the -1 of HurtVoiceEffect is not passed on as an effect number.
    if (HurtVoiceOf(type, u->beastForm).count == 0) return;
    PlaySoundEffect(HurtVoiceEffect(type, u->beastForm, GameRand()), 0);
}

bool HasSkillBuff(int type, int effectId) {
    const User* u = FighterRow(g_localUserIndex);
    return u && u->buffs.HasTypeWithEffectValue(type, effectId);
}

bool CardHasSkillOption(int actionId) {
    if (actionId < kActionSkillAS || actionId > kActionSkillSF) return false;
    const User* u = FighterRow(g_localUserIndex);
    if (!u) return false;
    const int index = u->GetCurrentCharacterIndex();
    if (index < 0 || index >= kCharacterRecordCount) return false;
    // An option with value 0 counts as present; only a negative value means the card lacks it.
    return u->characters[index].GetOptionValue(actionId - 33) >= 0;
}
