/*
 * Runs timed traps that hold or mark a player, and draws them. Spawn builds a trap from per-type
 * tables and adds it to the manager's list; UpdateAll then either steps it, which reapplies its
 * hold and draw position, or ends and removes it once its time is up. The local player's left and
 * right key bindings are swapped while a confusion trap holds that player, so spawning, removal
 * and clearing also bring that state up to date. StartBoobyTrapOnLocalUser adds a one-trap rule
 * and tells the peers.
 */
#include "enemies/BoobyTraps.h"

#include <string>
#include <utility>

#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "enemies/EnemyHits.h"
#include "fight/ActionStates.h"
#include "fight/AttackInput.h"
#include "fight/FighterMessages.h"
#include "net/Packet.h"
#include "platform/Clock.h"
#include "player/FighterDispatch.h"
#include "player/User.h"
#include "world/MapClass.h"
#include "world/WorldRows.h"

const TrapTemplateFile kTrapTemplateFiles[kTrapTemplateCount] = {
    {"Booby_Confusion.ani"}, {"Booby_IceNeedle.ani"},    {"Booby_Snake.ani"}, {"Booby_Pig.ani"},
    {"Booby_ChangeEffect.ani"}, {"Booby_Target.ani"}, {"Booby_Stun.ani"},  {"Booby_Explosion.ani"},
};
const char* const kTrapSheetPath = ".\\Data\\BoobyTrap.spr";

namespace {

const char* const kTrapFolder = ".\\Data\\";
const char* const kTrapArchive = "Ani0001.ark";

// Indexed by trap type. Entries 0 and 5 share template 0, so the types after 5 sit one higher than
// their templates: type 6 uses template 5.
constexpr int kTemplateOf[kTrapTypeCount] = {0, 1, 2, 3, 4, 0, 5, 6, 7};
constexpr uint32_t kDurationOf[kTrapTypeCount] = {10000, 5000, 10000, 10000, 10000, 4000, 1200, 5000, 1200};
constexpr int kMarkRise = 40;  // confusion and stun marks float this far over the head
constexpr int kWalkingTrapSpeed = 2;

bool IsConfusion(int type) { return type == kTrapConfusion || type == kTrapShortConfusion; }

// A confused player's left and right keys swap places for as long as any
// confusion holds it: a second one outlasting the first keeps them swapped,
// and the end swaps back the player's own bindings.
bool g_keysSwapped = false;

void SetConfusedKeys(bool confused) {
    // Acting only on a change matters because a second swap would undo the first.
    if (!g_pGame || confused == g_keysSwapped) return;
    std::swap(g_pGame->keys[kKeyLeft], g_pGame->keys[kKeyRight]);
    g_keysSwapped = confused;
}

}  // namespace

// ---- BoobyTrap

void BoobyTrap::SetTypeAndUser(int type, int user) {
    type_ = static_cast<int8_t>(type);
    user_ = user;
    phase_ = 0;
}

void BoobyTrap::SetAnimation(const Ani* templateAni) {
    if (templateAni) ani.Assign(*templateAni);
}

void BoobyTrap::SetTimer(uint32_t durationMs) {
    startTime_ = timeGetTime();
    duration_ = durationMs;
}

// Unsigned subtraction survives the clock's wrap: a start of 0xFFFFFF00 read at 0x100 gives 512 ms
// elapsed.
bool BoobyTrap::IsExpired() const { return timeGetTime() - startTime_ >= duration_; }

void BoobyTrap::SetSavedPosition(int x, int y, int facing) {
    savedX_ = x;
    savedY_ = y;
    savedFacing_ = static_cast<uint8_t>(facing);
}

void BoobyTrap::HoldUser() {
    User* u = UserRow(user_);
    if (!u) return;
    switch (type_) {
    case kTrapIceNeedle:
        u->moveSpeed = 0;
        u->facing = savedFacing_;
        u->actionState = 0;
        break;
    case kTrapSnake:
    case kTrapPig: {
        int phase = 1;
        // Motion 0 is for standing, 2 for being hurt and 1 for anything else, where the walking
        // speed is also forced to 2.
        if (u->actionState == kActStand) phase = 0;
        else if (u->actionState == kActHurt) phase = 2;
        else u->moveSpeed = kWalkingTrapSpeed;
        if (phase != phase_) ani.Reset();
        phase_ = phase;
        break;
    }
    case kTrapStun:
        // The position is written back on every update, so movement made since the last one is
        // undone.
        u->x = static_cast<int16_t>(savedX_);
        u->y = static_cast<int16_t>(savedY_);
        u->moveSpeed = 0;
        u->facing = savedFacing_;
        u->actionState = 0;
        break;
    default:
        break;
    }
}

void BoobyTrap::Update() {
    // The hold runs first because it sets phase_, which picks the motion played below for the
    // snake and pig.
    HoldUser();
    const User* u = UserRow(user_);
    if (!u) return;
    const int ky = u->bodyHeight;
    switch (type_) {
    case kTrapConfusion:
    case kTrapShortConfusion:
        x_ = u->x;
        y_ = u->y - ky - kMarkRise;
        ani.Play(0, true);
        break;
    case kTrapIceNeedle:
        x_ = u->x;
        y_ = u->y;
        ani.Play(0, true);
        break;
    case kTrapSnake:
    case kTrapPig:
        x_ = u->x;
        y_ = u->y;
        ani.Play(phase_, true);
        break;
    case kTrapChangeFlash:
        x_ = u->x;
        y_ = u->y - ky / 2;
        // Once the animation ends, a duration of 1 ms makes a following UpdateAll find the trap
        // expired and remove it.
        if (ani.PlayOnce(0)) duration_ = 1;
        break;
    case kTrapTargetMark:
        x_ = u->x;
        y_ = u->y - ky / 2;
        // The result is ignored, so the end of the animation leaves the timer unchanged.
        ani.PlayOnce(0);
        break;
    case kTrapStun:
        x_ = savedX_;
        y_ = savedY_ - ky - kMarkRise;
        ani.Play(0, true);
        break;
    case kTrapExplosion:
        // x_ and y_ stay as Spawn set them, so the explosion does not follow the player.
        if (ani.PlayOnce(0)) duration_ = 1;
        break;
    default:
        break;
    }
}

void BoobyTrap::OnEnd() {
    if (type_ != kTrapIceNeedle && type_ != kTrapStun) return;
    // Only the local player's row is reset, and only for the two types that force its action state
    // to 0.
    if (user_ != g_localUserIndex) return;
    if (User* u = UserRow(user_)) u->ResetAction();
}

void BoobyTrap::Draw(const Sprite* sheet) const {
    const User* u = UserRow(user_);
    if (!u) return;
    ani.Draw(x_ - GetMapViewX(), y_ - GetMapViewY(), u->facing, sheet);
}

// ---- BoobyTrapManager

BoobyTrapManager::BoobyTrapManager() {
    for (int i = 0; i < kTrapTemplateCount; ++i) templates_.push_back(std::make_unique<Ani>());
}

int BoobyTrapManager::Load() {
    for (int i = 0; i < kTrapTemplateCount; ++i) {
        const std::string path = std::string(kTrapFolder) + kTrapTemplateFiles[i].name;
        Template(i).Clear();
        Template(i).Load(path.c_str(), kTrapTemplateFiles[i].name, kTrapSlotsPerMotion, kTrapFolder, kTrapArchive);
    }
    sheet_.Load(kTrapSheetPath, "BoobyTrap.spr", kTrapFolder, "");
    return 0;
}

int BoobyTrapManager::Clear() {
    traps_.clear();
    SetConfusedKeys(false);
    return 0;
}

bool BoobyTrapManager::Spawn(int type, int user) {
    if (!IsValidTrapType(type)) return false;
    auto trap = std::make_unique<BoobyTrap>();
    trap->SetTypeAndUser(type, user);
    trap->SetAnimation(&Template(kTemplateOf[type]));
    trap->SetTimer(kDurationOf[type]);
    if (const User* u = UserRow(user)) {
        // Update holds a stunned player at this snapshot, so it has to be taken before the first
        // step.
        if (type == kTrapStun) trap->SetSavedPosition(u->x, u->y, u->facing);
        if (type == kTrapExplosion) {
            trap->SetX(u->x);
            trap->SetY(u->y - u->bodyHeight / 2);
        }
    }
    Add(std::move(trap));
    // Evaluated after Add so that the new trap counts.
    SetConfusedKeys(LocalConfused());
    return true;
}

void BoobyTrapManager::UpdateAll() {
    // The walk is past the trap before it is removed.
    for (auto it = traps_.begin(); it != traps_.end();) {
        BoobyTrap* trap = (it++)->get();
        if (trap->IsExpired()) {
            // OnEnd has to run before Remove, which destroys the trap.
            trap->OnEnd();
            Remove(trap);
        } else {
            trap->Update();
        }
    }
}

bool BoobyTrapManager::LocalConfused() const {
    for (const auto& trap : traps_)
        if (IsConfusion(trap->GetType()) && trap->GetUser() == g_localUserIndex) return true;
    return false;
}

void BoobyTrapManager::DrawAll() const {
    for (const auto& trap : traps_) trap->Draw(&sheet_);
}

// New traps are appended, so with several on one player the oldest decides the answer; -1 means
// there is none.
int BoobyTrapManager::GetTrapTypeOn(int user) const {
    for (const auto& trap : traps_)
        if (trap->GetUser() == user) return trap->GetType();
    return -1;
}

void BoobyTrapManager::Add(std::unique_ptr<BoobyTrap> trap) {
    if (trap) traps_.push_back(std::move(trap));
}

void BoobyTrapManager::Remove(BoobyTrap* trap) {
    traps_.remove_if([trap](const std::unique_ptr<BoobyTrap>& t) { return t.get() == trap; });
    // Checks the remaining list, so the keys stay swapped while another confusion still holds the
    // local player.
    SetConfusedKeys(LocalConfused());
}

BoobyTrapManager& GetBoobyTrapManager() { return HeldOrMade<BoobyTrapManager>(GameData::kBoobyTraps); }

bool IsLocalUserTrapped() {
    // Only the oldest trap's type is read; an ice needle or a confusion there gives false.
    const int type = GetBoobyTrapManager().GetTrapTypeOn(g_localUserIndex);
    return type == kTrapSnake || type == kTrapPig || type == kTrapStun;
}

void SendUdpBoobyTrap(int type) {
    SendToPeerSet(PeerSet::kPlace, kPeerBoobyTrap, [type](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutU8(w, static_cast<uint8_t>(type));
    });
}

bool StartBoobyTrapOnLocalUser(int type) {
    BoobyTrapManager& traps = GetBoobyTrapManager();
    // Any trap already on the local player blocks a new one; Spawn itself has no such limit.
    if (traps.GetTrapTypeOn(g_localUserIndex) != -1) return false;
    if (!traps.Spawn(type, g_localUserIndex)) return false;
    SendUdpBoobyTrap(type);
    return true;
}
