// The shared animation and hit-box sets of the fighter types, loaded once at
// start-up, and the operations that copy a type's set into a user row.
#pragma once
#include <cstdint>

#include "media/Ani.h"
#include "media/CollisionSet.h"

class CharacterAssetSet {
public:
    Ani body;
    Ani alternate;
    Ani jang;
    CollisionSet bodyCollision;
    Ani effect;
    Ani beastBody;
    CollisionSet beastCollision;
    Ani beastEffect;

    // Loads the files of an enabled type; another type loads nothing (type 11
    // still loads its projectile set).
    void Load(int type);
    // Deep copies of body, effect and hit boxes into the row, and its body size.
    void ApplyTo(int row) const;
    // The costume body (or the beast body) into the row's alternate animation.
    void ApplyAlternate(int row, int type) const;
    // The body boxes (a Sarb in beast form: the beast's) into the row's boxes;
    // rows 0..401 only. The beast-form switch does this work itself.
    void ApplyCollision(int row) const;
    void Release() {}
};

struct BodySize {
    int32_t kx = 0;
    int32_t ky = 0;
};

extern CharacterAssetSet g_CharacterAssetSets[26];

void InitBodySizeTable();

// Stores the type (unless -1) and applies its set, or with alternateOnly the
// set of the type to the alternate animation only.
void SetUserCharacterType(int row, int type, uint8_t alternateOnly);
void InitAllUsers();
void ClearAllUsers();
// Also enters the user into the place's lists; stops before the local
// user's entry level when its zone has no record.
void SetupUserOnEnter(int row, uint8_t refillHp);
void ClearUserFlagsOnLeave(int row);
void ClearUserThrowFlags(int row);
void ReleaseUserObjects();

// Set to 1 by InitAllUsers; a game-server message handler clears it.
extern uint8_t g_UsersInitialisedFlag;
