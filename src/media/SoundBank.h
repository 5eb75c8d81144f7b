// The sound bank: numbered effects from the file-name table and monster sounds
// by monster sound id and kind of action, each loaded on first use and kept for
// the run; a sound that failed to load stays failed. The character sounds map a
// fighter's move to its numbered effect and play it near the local player.
#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "core/GameData.h"
#include "media/SoundEffect.h"

inline constexpr int kSoundEffectCount = 344;
extern const char* const g_SoundFileNames[kSoundEffectCount];

class SoundBank {
public:
    struct Entry {
        int state = 0;  // 0 not tried, 1 loaded, -1 failed
        std::unique_ptr<SoundEffect> sound;
    };

    SoundBank() = default;
    virtual ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // 0, or -1 when the load tried by this call failed.
    int PlayEffect(int index);
    int PlayEffectLoop(int index);
    int StopEffect(int index);
    // -1 for id -1 (no sounds) or a failed load in this call, else 0.
    int PlayMonsterSound(int monsterSoundId, int kind);

    int LoadEffect(int index, Entry& entry, int bufferCount);
    int LoadMonsterSound(int monsterSoundId, int kind, Entry& entry);

    // Tests look at the entries.
    const Entry* FindEffect(int index) const;
    const Entry* FindMonsterSound(int key) const;
    size_t EffectSlotCount() const { return effects_.size(); }

private:
    int PlayEffectAs(int index, int bufferCount, bool loop);

    std::map<int, std::unique_ptr<Entry>> monsterSounds_;
    std::map<int, std::unique_ptr<Entry>> effects_;
};

// The monster-sound file name of a kind ("" for a kind without sounds).
const char* MonsterSoundName(int kind);

// The effect a move plays (column 0..16 in the order of the move sound
// functions of the players: Z, X, DashZ, DashX, Z2, ZX, XC, CV, ZC, XV, V, V2,
// AS, SD, DF, AD, SF)
// for a character type, beast-form flag and attack type; -1 for none.
int MoveSoundIndex(int characterType, int beastForm, int attackType, int column);

// The registry's sound bank (null until the start-up makes it).
