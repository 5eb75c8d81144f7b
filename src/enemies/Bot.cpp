/*
 * Sets up, resets, draws and commands computer fighters, singly and as a group. A Bot holds its
 * decision state, hit counters and a row number, while position, HP, reaction and animation live
 * in the User row that Row() looks up afresh on each call; without a row, the methods do nothing
 * or return a default. AddBot makes a bot, sets it up and hands it to the BotManager, which owns
 * the raw pointers and deletes them in Remove. Group commands run one Bot method over that list
 * and skip null entries.
 */
#include "enemies/Bot.h"

#include <algorithm>
#include <vector>

#include "core/GameData.h"
#include "core/GameState.h"
#include "enemies/EnemiesSeams.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "player/CharacterAssetSet.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/MapClass.h"
#include "world/MapInfo.h"
#include "world/RoomRequests.h"
#include "world/WorldRows.h"

int g_BotGrabCount = 0;

namespace {
// Start value of the hidden counter. Think adds 1 a step while an active bot's row is hidden and
// shows the row when the value it read is above 50, so from -150 it returns on the 202nd step.
constexpr int kVanishedTimer = -150;
constexpr int kTrainingStateHp = 1600;

struct Chances {
    int far, nearby, middle;
};
// These are dice sizes, not percentages: Decide acts when a roll of 0 to n-1 hits a given number,
// so smaller values attack more often. The standing close attack has a 1 in 50 chance a step at
// level 0 and 1 in 10 at level 2.
Chances ChancesOf(int level) {
    switch (level) {
    case 0: return {100, 50, 50};
    case 1: return {100, 30, 30};
    default: return {20, 10, 10};
    }
}

int LocalMaxHp() {
    const User* l = LocalUser();
    return l ? l->GetMaxHp() : 0;
}
}  // namespace

// --- Bot

User* Bot::Row() const { return FighterRow(userIndex); }

// id and userIndex are stored even when the row does not exist. A new bot then keeps active at 0,
// so Think and Draw pass over it.
void Bot::Setup(int botId, int row, int type, int x, int y, int botLevel) {
    id = botId;
    User* u = FighterRow(row);
    userIndex = row;
    if (!u) return;
    u->x = static_cast<int16_t>(x);
    u->y = static_cast<int16_t>(y);
    u->visible = 1;
    u->motion = 0;
    u->facing = kFacingRight;
    u->actionState = 0;
    u->characterType = static_cast<int8_t>(type);
    u->present = 1;
    u->guildId = -1;
    u->ResetAction();
    const int maxHp = LocalMaxHp();
    const bool tutorial = g_MapInfo && g_MapInfo->zone == kTutorialZone;
    u->SetHp(tutorial && type != kFighterRobot ? maxHp / 2 : maxHp, row);
    SetUserCharacterType(row, type, 0);
    active = 1;
    koReported = 0;
    mode = 0;
    ResetHitCounters();
    SetLevel(botLevel);
}

void Bot::SetLevel(int botLevel) {
    const Chances c = ChancesOf(botLevel);
    farChance = c.far;
    nearChance = c.nearby;
    midChance = c.middle;
    level = static_cast<uint8_t>(botLevel);
}

void Bot::ResetHitCounters() {
    hitLatch = hitBlock = 0;
    latchTimer = comboCount = staggerCount = 0;
}

void Bot::MatchLocalUserStats() {
    User* u = Row();
    const User* l = LocalUser();
    if (!u || !l) return;
    u->SetHp(GAME_SUN == kStateTraining ? kTrainingStateHp : LocalMaxHp(), userIndex);
    u->handAttack = l->handAttack;
    u->footAttack = l->footAttack;
    u->defence = l->defence;
    for (int i = 0; i < 5; ++i) u->skillAttacks[i] = l->skillAttacks[i];
    u->specialAttack = l->specialAttack;
}

// Refills HP and shows the row but leaves position, action state, mode and koReported alone. A
// second knock-out is reported only after koReported has been cleared.
void Bot::Respawn(int motion) {
    User* u = Row();
    if (!u) return;
    u->motion = static_cast<int16_t>(motion);
    u->bodyAni.Reset();
    u->SetHp(LocalMaxHp(), userIndex);
    u->visible = 1;
    SetUserCharacterType(userIndex, u->characterType, 0);
}

void Bot::Vanish() {
    if (User* u = Row()) {
        u->visible = 0;
        u->respawnCounter = kVanishedTimer;
    }
}

void Bot::SetPosition(int16_t x, int16_t y) {
    if (User* u = Row()) {
        u->x = x;
        u->y = y;
    }
}

int Bot::GetCharacterType() const {
    const User* u = Row();
    return u ? u->characterType : -1;
}

int Bot::GetActionState() const {
    const User* u = Row();
    return u ? u->actionState : 0;
}

void Bot::SetActionState(int state) {
    if (User* u = Row()) u->actionState = static_cast<uint8_t>(state);
}

// All three conditions must hold: a bot with 0 HP that has not reached the lying reaction still
// counts as standing. So does one without a row.
bool Bot::IsStanding() const {
    const User* u = Row();
    return !u || !(u->actionState == kActHurt && u->hitReaction == kReactLying && u->hp <= 0);
}

void Bot::ReportKnockOut() {
    const User* u = Row();
    const User* l = LocalUser();
    if (!u || !l || koReported || IsStanding()) return;
    koReported = 1;
    SendBotKnockOut(l->serial, level);
}

void Bot::PlayAnimation() {
    if (User* u = Row()) u->bodyAni.Play(u->motion, true);
}

void Bot::Draw() {
    const User* u = Row();
    if (!active || !u) return;
    g_EnemiesSeams.DrawBotRow(userIndex, u->x - GetMapViewX(), u->y - GetMapViewY());
}

// Takes screen coordinates, so no view offset is subtracted, and draws an inactive bot too. The
// row's x and y stay unchanged, and the facing is written after the draw call.
void Bot::PlaceAt(int screenX, int screenY) {
    User* u = Row();
    if (!u) return;
    g_EnemiesSeams.DrawBotRow(userIndex, screenX, screenY);
    u->facing = kFacingLeft;
}

// --- BotManager

BotManager::~BotManager() { BotManager::Clear(); }

int BotManager::Add(Bot* bot) {
    bots_.push_back(bot);
    return 0;
}

// Every entry equal to the pointer leaves the list before the delete, so none is left dangling.
// The bot is deleted even if it was not listed.
int BotManager::Remove(Bot* bot) {
    bots_.remove(bot);
    delete bot;
    return 0;
}

int BotManager::RemoveById(int botId) {
    // gathered first: a removal erases every entry of its bot
    std::vector<Bot*> doomed;
    for (Bot* b : bots_)
        if (b && b->id == botId && std::find(doomed.begin(), doomed.end(), b) == doomed.end()) doomed.push_back(b);
    for (Bot* b : doomed) Remove(b);
    return 0;
}

int BotManager::Clear() {
    while (!bots_.empty()) {
        Bot* b = bots_.front();
        if (b) Remove(b);
        else bots_.pop_front();
    }
    return 0;
}

void BotManager::DrawAll() {
    ForEach([](Bot& b) { b.Draw(); });
}

void BotManager::AnimateAll() {
    ForEach([](Bot& b) { b.PlayAnimation(); });
}

void BotManager::PlaceBot(int row, int screenX, int screenY) {
    ForEach([&](Bot& b) {
        if (b.userIndex == row) b.PlaceAt(screenX, screenY);
    });
}

void BotManager::RespawnAll(int motion) {
    ForEach([motion](Bot& b) { b.Respawn(motion); });
}

void BotManager::SetPositionAll(int x, int y) {
    ForEach([&](Bot& b) { b.SetPosition(static_cast<int16_t>(x), static_cast<int16_t>(y)); });
}

void BotManager::SetPositionOf(int row, int x, int y) {
    if (Bot* b = FindByRow(row)) b->SetPosition(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

int BotManager::Count() const { return static_cast<int>(bots_.size()); }

void BotManager::SetDifficultyAll(int botLevel) {
    ForEach([botLevel](Bot& b) { b.SetLevel(botLevel); });
}

void BotManager::ActivateAll() {
    ForEach([](Bot& b) { b.SetActive(true); });
}

void BotManager::DeactivateAll() {
    ForEach([](Bot& b) { b.SetActive(false); });
}

void BotManager::VanishFirstStanding() {
    for (Bot* b : bots_) {
        if (!b || !b->IsStanding()) continue;
        // Think counts the hidden time for active bots only; an inactive one would stay hidden.
        b->SetActive(true);
        b->Vanish();
        return;
    }
}

bool BotManager::AnyStanding() const {
    for (const Bot* b : bots_)
        if (b && b->IsStanding()) return true;
    return false;
}

bool BotManager::AnyActiveStanding() const {
    for (const Bot* b : bots_)
        if (b && b->IsActive() && b->IsStanding()) return true;
    return false;
}

void BotManager::ClearKnockOutReports() {
    ForEach([](Bot& b) { b.SetKoReported(false); });
}

void BotManager::ReportKnockOutsAll() {
    ForEach([](Bot& b) { b.ReportKnockOut(); });
}

void BotManager::MatchAllToLocalUser() {
    ForEach([](Bot& b) { b.MatchLocalUserStats(); });
}

bool BotManager::HasCharacterType(int type) const {
    for (const Bot* b : bots_)
        if (b && b->GetCharacterType() == type) return true;
    return false;
}

// The count is shared by all bots, so one reset is enough; with no bot listed it keeps its value.
void BotManager::ResetGrabCount() {
    for (const Bot* b : bots_)
        if (b) {
            Bot::ResetGrabCount();
            return;
        }
}

Bot* BotManager::FindByRow(int row) const {
    for (Bot* b : bots_)
        if (b && b->userIndex == row) return b;
    return nullptr;
}

BotManager& GetBotManager() { return HeldOrMade<BotManager>(GameData::kBots); }

Bot* AddBot(int botId, int row, int type, int x, int y, int botLevel) {
    Bot* bot = new Bot;
    bot->Setup(botId, row, type, x, y, botLevel);
    GetBotManager().Add(bot);
    return bot;
}
