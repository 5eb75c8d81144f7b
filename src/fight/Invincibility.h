// The local player's invulnerability windows, the hurt voices, and the two
// ways a new skill may be unlocked.
#pragma once

// One row of the window table: the first that holds makes the player
// invincible. Fields at -1 match anything; frames a..b include both ends.
struct InvincibleWindow {
    int type;         // fighter type, -1 any
    int action;       // actionId, -1 any
    int firstFrame;   // body frame window
    int lastFrame;
};
inline constexpr int kInvincibleWindowCount = 13;
// A dash cannot be hit in its first frames.
inline constexpr int kDashInvincibleFrames = 4;

// The dash, the table, the running beast-form timer and a special caught by
// an enemy grab. About the local row only.
bool IsLocalPlayerInvincible();

// The voice of a fighter type: the first effect and how many follow it; none
// (count 0) for types 8 and 20 and outside 0..24.
struct HurtVoice {
    int baseEffect;
    int count;
};
HurtVoice HurtVoiceOf(int type, bool beastForm);
// The effect a random value 0..32767 picks, -1 for a silent type.
int HurtVoiceEffect(int type, bool beastForm, int randomValue);
// Plays the row's hurt voice; the local row says nothing while changed into a monster.
void PlayHurtVoice(int row, int type);

// A buff on the local row whose TYPE is the fighter type and whose value for
// the effect id is the effect id.
bool HasSkillBuff(int type, int effectId);
// Actions 40..44 ask for the card options 7..11 of the current character.
bool CardHasSkillOption(int actionId);
