// What a landed hit does to the local player: damage, guard, grabs and the
// knock-down conversion of long combos. The attacker's row is a copy of a
// remote player; its attackPower is the scratch value of the damage.
#pragma once

struct User;

inline constexpr int kBaseDefence = 5;
inline constexpr int kGuardPush = 15;
inline constexpr int kComboLimit = 15;
inline constexpr int kComboLimitAfterKind8 = 45;
inline constexpr int kGuardedCost = 30;  // HP a guarded projectile costs
inline constexpr int kGuardSpark = 2;
inline constexpr int kGuardSound = 11;
inline constexpr int kHurtSoundFirst = 4;  // the hurt voices follow it

// Spark 0 or 1, one of the hurt sounds 4..7 and the fighter's hurt voice.
void PlayHurtSet(User& local);
// 1 for the riders of the bomber, the boards, Helly and Turex, 2 for any other
// mobile, -1 on foot.
int GetMobileClass(const User& u);

// The damage a player's ordinary hit deals: power - (5 + defence), at least
// 200; a transformed attacker deals its power; a transformed victim takes 150
// plus a random 0..99.
int PlayerHitDamage(int power, int defence, bool attackerTransformed, bool victimTransformed);
// A bot's hit: power - (5 + defence), 30 when that is negative.
int BotHitDamage(int power, int defence);
// Chip damage of a guarded hit: 30 for basic attacks (action ids 8..13).
int GuardedHitDamage(int actionId, bool victimTransformed);
// Action states in which a grab takes hold: standing, walking, guarding,
// running, crouching.
bool GrabAllowedInState(int actionState);
// Air means jumping, falling or running equal to 1, or suspended.
bool IsInAir(const User& u);

// The kind and shown damage that a player's hit is announced with; resets the
// combo count when it turns into a knock-down. Kind 8 moves the local player
// next to the attacker and restarts the count with a larger limit.
struct HitReport {
    int kind = 0;
    int shownDamage = 0;
    bool knockDown = false;  // the combo limit or the air turned it into a knock-down
};
HitReport ReportHitOnLocalPlayer(User& local, const User& attacker, int kind);

// Move 9 of fighter types 8 and 20 clears the local row's guard.
void BreakGuardOnUnblockableMove(User& local, const User& attacker);

// Outcomes of a player's attack box on the local row (the attack tests have
// passed). Each returns the kind it announced, 0 when nothing was sent.
int ApplyPlayerHit(User& local, User& attacker, int kind);
int ApplyBotHit(User& local, User& bot, int kind);
