#include "walk/FighterWalk.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <initializer_list>

#include "core/CommandInput.h"
#include "core/Game.h"
#include "core/InputLatches.h"
#include "fight/CommonKeys.h"
#include "fight/KeyChords.h"
#include "fight/MapContact.h"
#include "fight/moves/MoveSets.h"
#include "player/CharacterAssetSet.h"
#include "player/FighterDispatch.h"
#include "player/FighterStates.h"
#include "player/User.h"
#include "world/MapClass.h"

namespace fighter_walk {

namespace {

constexpr int kSpikes = 34, kHazardPit = 20;
constexpr int kTutorialZone = 15;
constexpr int kSettleSteps = 240;  // a fall from the top of the tallest map lands well within it
constexpr int kMoveSteps = 160;
constexpr int kUntilLanded = -1;  // a plan's first keys held until the fighter is down again

User& Me() { return *FighterRow(g_localUserIndex); }

bool OnFeet(const User& u) {
    return u.actionState == kActStand || u.actionState == kActWalkLeft || u.actionState == kActWalkRight ||
           u.actionState == kActRunLeft || u.actionState == kActRunRight;
}

bool Standing(const User& u) { return u.actionState == kActStand && GetFootTileAttribute(u) != 0; }

}  // namespace

// The keys held in one step.
struct Walk::Keys {
    bool left = false, right = false, up = false, down = false, guard = false;
};

// A move: the `lead` keys step by step, then `first` for `firstSteps` steps
// (kUntilLanded: until it is down again; with untilMoved: until the fighter
// moved that far or walked off an edge), then `then` until it is on its feet
// after being in the air, then nothing until it stands.
struct Walk::Plan {
    std::vector<Keys> lead;  // one entry per step, before `first`
    Keys first;
    int firstSteps = 1;
    int untilMoved = 0;
    Keys then;
};

struct Walk::Outcome {
    std::optional<Spot> to;
    std::optional<GateEntry> gate;
    std::optional<Harm> harm;
};

Walk::Walk(int zone, std::vector<int> gateCodes, int characterType)
    : zone_(zone), gateCodes_(std::move(gateCodes)), type_(characterType) {
    InstallMoveSets();
    InitBodySizeTable();
    User& u = Me();
    CharacterAssetSet assets;
    assets.Load(type_);
    u.characterType = static_cast<int8_t>(type_);
    assets.ApplyTo(u.Row());
    u.zone = static_cast<int16_t>(zone_);
    u.mobileId = -1;
    u.monsterChange.SetId(-1);
    u.hp = 100;
    u.visible = 1;
    g_AppActive = 1;
    g_Minimized = 0;
}

Walk::~Walk() {
    for (uint8_t& held : g_KeyHeld) held = 0;
    g_AnyKeyDown = 0;
    ResetCommonKeyLatches();
    ResetChordState();
    CommandInput::Reset();
}

void Walk::Place(Spot at) {
    for (uint8_t& held : g_KeyHeld) held = 0;
    g_AnyKeyDown = 0;
    ResetCommonKeyLatches();
    ResetChordState();
    ResetSlideMemory();
    CommandInput::Update();  // its direction latches see the keys up
    CommandInput::Reset();
    User& u = Me();
    u.ResetAction();
    u.jumpDrift = 0;
    u.moveSpeed = 0;
    u.verticalImpulse = u.verticalImpulseCounter = 0;
    u.horizontalImpulse = 0;
    u.launchSpeedX = u.launchSpeedY = 0;
    u.hitReaction = 0;
    u.facing = kFacingRight;
    u.x = static_cast<int16_t>(at.x);
    u.y = static_cast<int16_t>(at.y);
    u.actionState = u.previousActionState = kActStand;
    u.bodyAni.Reset();
}

// One step as the zone step runs it for the local player: its keys, then the
// fighter's update.
void Walk::StepWith(const Keys& k) {
    const Game& game = *g_pGame;
    uint8_t before[kKeySlotCount];
    for (int s = 0; s < kKeySlotCount; ++s) before[s] = g_KeyHeld[game.keys[s]];
    for (uint8_t& held : g_KeyHeld) held = 0;
    const std::pair<KeySlot, bool> held[] = {
        {kKeyLeft, k.left}, {kKeyRight, k.right}, {kKeyUp, k.up}, {kKeyDown, k.down}, {kKeyC, k.guard}};
    for (const auto& [slot, on] : held) {
        if (!on) continue;
        g_KeyHeld[game.keys[slot]] = 1;
        if (!before[slot]) g_AnyKeyDown = 1;
    }
    User& u = Me();
    HandleLocalFighterInput(u.characterType);
    UpdateUserFighter(u, u.characterType);
}

Walk::Outcome Walk::Run(Spot from, const Plan& plan) {
    Place(from);
    User& u = Me();
    Outcome out;
    bool airborne = false;
    int step = 0;
    // each step: the gates (before the keys, as the zone step has them), then the move, then the harm
    auto one = [&](const Keys& k) {
        if (k.up)
            for (int code : gateCodes_)
                if (PeekMapAttribute(u.x, u.y - 8) == code) {
                    out.gate = GateEntry{code, {u.x, u.y}};
                    return false;
                }
        StepWith(k);
        ++step;
        if (!OnFeet(u)) airborne = true;
        const int chest = u.y - u.bodyHeight / 2;
        if (PeekMapAttribute(u.x, u.y) == kSpikes || PeekMapAttribute(u.x - 32, chest) == kSpikes ||
            PeekMapAttribute(u.x + 32, chest) == kSpikes) {
            if (!out.harm) out.harm = Harm{{u.x, u.y}, kSpikes};
        }
        if (zone_ != kTutorialZone && PeekMapAttribute(u.x, u.y) == kHazardPit) {
            out.harm = Harm{{u.x, u.y}, kHazardPit};
            return false;  // put back on start point 0: this way leads nowhere
        }
        return true;
    };
    for (const Keys& k : plan.lead)
        if (!one(k)) return out;
    const int firstSteps = plan.firstSteps == kUntilLanded ? kMoveSteps : plan.firstSteps;
    for (int i = 0; plan.untilMoved ? (std::abs(u.x - from.x) < plan.untilMoved && i < kMoveSteps) : i < firstSteps;
         ++i) {
        if (!one(plan.first)) return out;
        if (plan.untilMoved && i > 2 && !OnFeet(u)) break;  // off an edge
        if (plan.firstSteps == kUntilLanded && airborne && OnFeet(u)) break;
    }
    for (int i = 0; i < kMoveSteps; ++i) {
        if (airborne && OnFeet(u) && GetFootTileAttribute(u) != 0) break;
        if (!airborne && i > 0 && OnFeet(u)) break;
        if (!one(plan.then)) return out;
    }
    for (int i = 0; i < kSettleSteps && !Standing(u); ++i)
        if (!one(Keys{})) return out;
    if (Standing(u)) out.to = Spot{u.x, u.y};
    return out;
}

std::optional<Spot> Walk::Settle(Spot at) {
    Place(at);
    User& u = Me();
    u.actionState = kActFall;  // the zone puts a player in the air and it falls
    for (int i = 0; i < kSettleSteps; ++i) {
        StepWith(Keys{});
        if (zone_ != kTutorialZone && PeekMapAttribute(u.x, u.y) == kHazardPit) return std::nullopt;
        if (Standing(u)) return Spot{u.x, u.y};
    }
    return std::nullopt;
}

void Walk::Explore(const std::vector<Spot>& from) {
    std::vector<Plan> plans;
    const Keys up{false, false, true}, down{false, false, false, true};
    for (const bool right : {false, true}) {
        const Keys dir{!right, right};
        Keys jump = dir;
        jump.up = true;
        plans.push_back({{}, dir, 0, kBucket, {}});       // a short walk
        plans.push_back({{}, dir, 0, kBucket, dir});      // a walk off an edge, still walking
        plans.push_back({{}, jump, 1, 0, dir});           // a jump
        plans.push_back({{}, jump, kUntilLanded, 0, dir});  // a double jump (Up held)
        // a run (a double tap) into a double jump
        plans.push_back({{dir, Keys{}, dir, dir, dir, dir}, jump, kUntilLanded, 0, dir});
    }
    plans.push_back({{}, up, 1, 0, {}});           // straight up
    plans.push_back({{}, up, kUntilLanded, 0, {}});  // straight up, twice
    Keys drop = down;
    drop.guard = true;
    plans.push_back({{down, down}, drop, 1, 0, {}});  // down through a thin floor

    std::deque<Spot> next;
    for (const Spot& s : from) {
        const auto [it, fresh] = byBucket_.emplace(Key(s), s);
        if (fresh) next.push_back(it->second);
    }
    while (!next.empty()) {
        const Spot s = next.front();
        next.pop_front();
        if (edges_.count(s)) continue;
        std::vector<Move>& moves = edges_[s];
        for (const Plan& p : plans) {
            const Outcome o = Run(s, p);
            if (o.gate) gates_[s].push_back(*o.gate);
            if (!o.to) {
                if (o.harm) moves.push_back({s, true, *o.harm});
                continue;
            }
            const auto [it, fresh] = byBucket_.emplace(Key(*o.to), *o.to);
            if (fresh) next.push_back(it->second);
            Move m{it->second, o.harm.has_value(), o.harm.value_or(Harm{})};
            if (std::none_of(moves.begin(), moves.end(),
                             [&](const Move& e) { return e.to == m.to && e.harmful == m.harmful; }))
                moves.push_back(m);
        }
    }
}

std::set<Spot> Walk::Reach(Spot from, bool throughHarm) const {
    std::set<Spot> seen;
    const auto start = byBucket_.find(Key(from));
    if (start == byBucket_.end()) return seen;
    std::deque<Spot> next{start->second};
    seen.insert(start->second);
    while (!next.empty()) {
        const Spot s = next.front();
        next.pop_front();
        const auto it = edges_.find(s);
        if (it == edges_.end()) continue;
        for (const Move& m : it->second)
            if ((throughHarm || !m.harmful) && seen.insert(m.to).second) next.push_back(m.to);
    }
    return seen;
}

std::vector<GateEntry> Walk::GatesFrom(const std::set<Spot>& spots) const {
    std::vector<GateEntry> out;
    for (const Spot& s : spots)
        if (const auto it = gates_.find(s); it != gates_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    return out;
}

std::vector<Harm> Walk::HarmFrom(const std::set<Spot>& spots) const {
    std::vector<Harm> out;
    for (const Spot& s : spots)
        if (const auto it = edges_.find(s); it != edges_.end())
            for (const Move& m : it->second)
                if (m.harmful) out.push_back(m.harm);
    return out;
}

}  // namespace fighter_walk
