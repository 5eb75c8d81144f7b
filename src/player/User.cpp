/*
 * Finds player rows by index, turns what a row wears into items, colours and sheets, searches its
 * fighter records, and tests its pet missiles and after effects against an enemy slot. FighterRow
 * gives null until CreateUserRows or SetUsers has put the array into GameData, so the lookups
 * built on it must handle a miss. Enemies, projectiles and item definitions are reached through
 * g_PlayerSeams; while those hooks are empty, the hit tests find no target and no costume colour
 * is found. Both hit passes read the enemy slot again for each object, because an earlier hit in
 * the same pass can change it.
 */
#include "player/User.h"

#include <cstdint>

#include "core/GameData.h"
#include "core/Options.h"
#include "items/ItemAniTables.h"
#include "platform/Clock.h"
#include "player/PetAnimations.h"
#include "player/PlayerSeams.h"

FighterSheets g_FighterSheets[kFighterTypeCount];

bool PresetFighterTypeFlag(int type) {
    static const GameOptions defaults;
    return defaults.FighterEnabled(type);
}

int LocalRowZone() {
    const User* users = GameData::Instance()->GetUsers();
    return users && IsValidUserIndex(g_localUserIndex) ? users[g_localUserIndex].zone : -1;
}

User* FighterRow(int row) {
    if (!IsValidUserIndex(row)) return nullptr;
    User* users = GameData::Instance()->GetUsers();
    return users ? &users[row] : nullptr;
}

int GetCostumeColourRow(int row, int type) {
    const User* u = FighterRow(row);
    return u ? u->GetBodyColourRow(type) : -1;
}

namespace {
constexpr int kTimedFlagProjectile = 43;

// The delayed projectile (kind 43) of a type-24 row whose timed flag ends.
void ReleaseTimedFlagProjectile(int row) {
    const User* u = FighterRow(row);
    // Other fighter types lose the flag without a shot. The shot takes the row's position, facing
    // and attack power as they are at this moment.
    if (!u || u->characterType != kFighterRyusae) return;
    g_PlayerSeams.SpawnProjectile(row, kTimedFlagProjectile, u->x, u->y, u->facing, u->attackPower, 4);
}
}  // namespace

namespace {
bool IsUsedRecord(const Card& c) { return c.GetKind() != -1; }
// The records a room shows of a player, of which the first fighter is chosen.
constexpr int kFirstCharacterRecords = 8;
}  // namespace

bool IsCharacterTypeDisabled(int type) {
    // The range is tested first, so the option hook is only asked about types that exist.
    if (type < 0 || type >= kFighterTypeCount) return true;
    return !g_PlayerSeams.FighterTypeEnabled(type);
}

int User::Row() const {
    const User* rows = GameData::Instance()->GetUsers();
    const auto at = reinterpret_cast<uintptr_t>(this), first = reinterpret_cast<uintptr_t>(rows);
    // Addresses are compared as integers because this record may lie outside the array, where
    // comparing pointers has no defined order. A record three sizes past the first gives 3; a
    // local User gives -1. The lower bound also keeps the unsigned subtraction below from
    // wrapping.
    if (!rows || at < first || at >= first + kUserCount * sizeof(User)) return -1;
    return static_cast<int>((at - first) / sizeof(User));
}

User::User() {
    for (DustEffect& d : dustEffects) d.ClearAlive();
    // Row -1 leaves out the projectile release, which would look for a row while the array may
    // still be under construction.
    SetTimedFlag(0, -1);
}

namespace {
// type 25 and anything outside the sets has no equipment: -1
int EquipmentSetOf(int type) {
    // An upgraded type shares the set of its base type: 22 uses set 10, while 24 keeps set 24.
    // Sets 12 to 23 are therefore not reached through here.
    const int base = ToBaseCharacterType(type);
    return base >= 0 && base < kEquipmentSetCount ? base : -1;
}
}  // namespace

Item* User::GetEquipmentSet(int type) {
    const int set = EquipmentSetOf(type);
    return set < 0 ? nullptr : equipment[set];
}

// Reading does not make the row's items.
const Item* User::GetEquipmentSet(int type) const {
    const int set = EquipmentSetOf(type);
    return set < 0 ? nullptr : equipment[set];
}

int User::GetPetItemId() const {
    // In a const method this picks the const overload, so asking for the pet does not make the
    // row's items.
    const Item* set = GetEquipmentSet(characterType);
    return set ? set[kEquipSlotPet].GetIndex() : -1;
}

int User::GetBackItemId() const {
    const Item* set = GetEquipmentSet(characterType);
    return set ? set[kEquipSlotBack].GetIndex() : -1;
}

namespace {
int DressColourRow(const User& u, int type, int slot, int dressType) {
    const Item* set = u.GetEquipmentSet(type);
    if (!set || set[slot].IsEmpty()) return -1;
    DressInfo info;
    if (!g_PlayerSeams.DressInfoOf(set[slot].GetIndex(), info)) return -1;
    // The set is shared between a base type and its upgrade, but the item must be made for the
    // exact type. An item for type 10 worn in set 10 gives -1 when asked for type 22. The dress
    // type must also fit the slot: 1 for the body, 2 for colour A, 3 for colour B.
    if (info.character != type || info.dressType != dressType) return -1;
    return info.colourTable;
}
}  // namespace

ChosenSheets User::SelectSheets(int type) const {
    if (type < 0 || type >= kFighterTypeCount) return {};
    const FighterSheets& s = g_FighterSheets[type];
    ChosenSheets chosen{s.body, s.layer, s.effect};
    // The beast body wins over a costume. When no beast sheet is bound the whole condition fails,
    // so the costume test still gets its turn before the plain body is kept.
    if ((type == kFighterSarb || type == kFighterSarbUp01) && beastForm && s.beastBody) chosen.body = s.beastBody;
    else if (GetBodyColourRow(type) >= 0 && s.costumeBody) chosen.body = s.costumeBody;
    return chosen;
}

int User::GetBodyColourRow(int type) const { return DressColourRow(*this, type, kEquipSlotBodyColour, 1); }
int User::GetColourRowA(int type) const { return DressColourRow(*this, type, kEquipSlotColourA, 2); }
int User::GetColourRowB(int type) const { return DressColourRow(*this, type, kEquipSlotColourB, 3); }

// The row keeps the wire's network byte order, byte for byte.
SockAddr ToSockAddr(const UserSockAddr& a) {
    SockAddr s;
    s.family = a.family;
    const auto* port = reinterpret_cast<const uint8_t*>(&a.port);
    // Reading byte by byte gives the same result on any host byte order: the bytes 0x1F, 0x90 make
    // 0x1F90, port 8080.
    s.port = static_cast<uint16_t>(port[0] << 8 | port[1]);
    const auto* ip = reinterpret_cast<const uint8_t*>(&a.address);
    s.ip = {ip[0], ip[1], ip[2], ip[3]};
    return s;
}

UserSockAddr ToUserSockAddr(const SockAddr& s) {
    UserSockAddr a;
    a.family = kPeerAddressFamily;
    auto* port = reinterpret_cast<uint8_t*>(&a.port);
    port[0] = static_cast<uint8_t>(s.port >> 8);
    port[1] = static_cast<uint8_t>(s.port);
    auto* ip = reinterpret_cast<uint8_t*>(&a.address);
    for (int i = 0; i < 4; ++i) ip[i] = s.ip[i];
    return a;
}

// Both setters keep the IPv4 family whatever the sender wrote.
void User::SetPeerAddress(const UserSockAddr& address) {
    peerAddress = address;
    peerAddress.family = kPeerAddressFamily;
    // Refreshed last, so that the flag is worked out from the address and family just stored. Code
    // that writes the address fields directly has to do this itself.
    UpdatePeerAddressDiffers();
}

void User::SetPeerSecondAddress(const UserSockAddr& address) {
    peerLanAddress = address;
    peerLanAddress.family = kPeerAddressFamily;
    UpdatePeerAddressDiffers();
}

int User::GetCurrentCharacterIndex() const { return FindCharacterIndex(characterType); }

int User::FindCharacterIndex(int type) const {
    for (int i = 0; i < kCharacterRecordCount; ++i)
        if (IsUsedRecord(characters[i]) && characters[i].GetCharacter() == type) return i;
    // A miss gives 0, the same as a match in the first record, so a caller that must tell them
    // apart needs HasCharacter or FindCharacterRecordType.
    return 0;
}

int User::GetFirstCharacterType() const {
    for (int i = 0; i < kFirstCharacterRecords; ++i)
        if (IsUsedRecord(characters[i])) return characters[i].GetCharacter();
    return 0;
}

// The result is either the type itself or -1: a test for held and enabled in the form of a number.
int User::FindCharacterRecordType(int type) const {
    if (IsCharacterTypeDisabled(type)) return -1;
    for (const Card& c : characters)
        if (IsUsedRecord(c) && c.GetCharacter() == type) return c.GetCharacter();
    return -1;
}

bool User::HasCharacter(int type, bool includeUpgraded) const {
    if (IsCharacterTypeDisabled(type)) return false;
    for (const Card& c : characters)
        if (IsUsedRecord(c) && c.GetCharacter() == type) return true;
    if (includeUpgraded) {
        for (const Card& c : characters) {
            if (!IsUsedRecord(c)) continue;
            const int held = c.GetCharacter();
            // A held upgrade also answers for its base type: held 15 is true for type 3. The
            // reverse does not hold, so a held 3 does not answer for 15.
            if (held >= 12 && held <= 23 && (held == type || held == type + 12)) return true;
        }
    }
    return false;
}

// Searches from the record after the type's own and then wraps to the start. With records 5,
// empty, 7, type 5 gives 7 and type 7 gives 5. A type that is not held starts at the first record,
// and a single used record gives itself.
int User::GetNextCharacterType(int type) const {
    int start = 0;
    for (int i = 0; i < kCharacterRecordCount; ++i) {
        if (characters[i].GetCharacter() == type) {
            start = i + 1;
            break;
        }
    }
    for (int i = start; i < kCharacterRecordCount; ++i)
        if (IsUsedRecord(characters[i])) return characters[i].GetCharacter();
    for (const Card& c : characters)
        if (IsUsedRecord(c)) return c.GetCharacter();
    return characters[0].GetCharacter();
}

// Any positive count stores just 1 and restarts the time; the size of the count is not kept.
void User::SetTimedFlag(int count, int row) {
    if (count > 0) {
        timedFlag = 1;
        timedFlagStart = timeGetTime();
        return;
    }
    // The shot is released before the flag is cleared and whether or not the flag was running. Its
    // values come from the record at row, not from this one.
    if (row != -1) ReleaseTimedFlagProjectile(row);
    timedFlag = 0;
    timedFlagStart = 0;
}

void CreateUserRows() {
    // A repeated call keeps the existing array, so pointers to rows already handed out stay valid.
    if (!GameData::Instance()->GetUsers()) SetUsers(MakeOwnedArray<User>(kUserCount));
}

void StampUserTimes(GameData& data) {
    const uint32_t now = timeGetTime();
    User* users = data.GetUsers();
    if (!users) return;
    // One reading of the clock serves every row of the place, for both times. Rows from 400 up are
    // left alone.
    for (int i = 0; i < kPlaceUserCount; ++i) {
        users[i].lastReceiveTime = now;
        users[i].lastPingTime = now;
    }
}

void SetUsers(Owned<User[]> users, GameData& data) { data.Held(GameData::kUsers) = OwnedHandle(std::move(users)); }

// Kinds 5, 10 and 11 have boxes centred on the point; the others reach right and down from it. The
// boxes are not mirrored by facing. With a maximum HP of 1000, divisor 20 takes 51 and the default
// divisor 2 takes 501.
AfterEffectBox GetAfterEffectHitBox(int kind) {
    switch (kind) {
    case 1: case 2: return {0, 0, 55, 14, 20};
    case 4: return {0, 0, 26, 26, 20};
    case 5: return {-283, -264, 283, 264, 20};
    case 6: return {0, 0, 61, 17, 20};
    case 7: case 9: return {0, 0, 25, 25, 20};
    case 8: return {0, 0, 83, 25, 20};
    case 10: case 11: return {-14, -15, 14, 15, 20};
    default: return {0, 0, 28, 13, 2};
    }
}

bool User::AddPetEffect(int id, int x, int y, int kind, int facing, const Ani& animation,
                        const CollisionSet& collision) {
    // a missile may fall past the map for good: a full list lets its oldest go
    if (static_cast<int>(petMissiles.size()) >= kMaxPetEffects) petMissiles.pop_front();
    // Room was made above, so the list stays at 64 at most. Dropping the oldest ends iterators and
    // references to that missile alone, since this is a std::list.
    PetMissile& m = petMissiles.emplace_back();
    m.ani.Assign(animation);
    // Reset must follow Assign, or the copied state of the given animation would replace it.
    m.ani.Reset();
    m.collision.Assign(collision);
    m.serial = id;
    m.x = x;
    m.y = y;
    m.kind = kind;
    m.facing = static_cast<uint8_t>(facing);
    // Starting vertical speed by kind; kinds not named start at 0.
    m.vy = kind == 15 ? 10 : (kind == 18 || kind == 19) ? 5 : IsGrowthPetAni(kind, 0) ? 2 : 0;
    m.life = (kind == 11 || kind == 12 || kind == 31) ? 70 : kind == 14 ? 50 : 0;
    m.stepCounter = 0;
    m.active = 1;
    return true;
}

namespace {
constexpr int kGroundEffect = 137;

bool Touches(int left, int top, int right, int bottom, const EnemyTarget& e) {
    // The comparisons are strict, so boxes that only share an edge do not touch. A box from 85 to
    // 115 meets an enemy at x 120 with half width 10, whose left edge is 110, but not one whose
    // left edge is 115.
    return left < e.x + e.halfWidth && right > e.x - e.halfWidth && top < e.y && bottom > e.y - e.height;
}

// The slot as it stands now; a hit may have ended it.
bool Hurtable(int slot, EnemyTarget& e) { return g_PlayerSeams.EnemyTargetOf(slot, e) && e.hurtable; }
}  // namespace

void User::HitEnemyWithSkillObjects(int slot) {
    EnemyTarget e;
    // Without a pet item nothing is tested, not even missiles still in flight.
    if (!g_PlayerSeams.EnemyTargetOf(slot, e) || GetPetItemId() < 0) return;
    for (auto it = petMissiles.begin(); it != petMissiles.end();) {
        if (!Hurtable(slot, e)) return;
        PetMissile& m = *it;
        const bool growth = IsGrowthPetAni(m.kind, 0);
        // The fixed box runs right and down from the missile's point unless the kind has a centred
        // one. A kind 18 missile at 100, 200 covers 85 to 115 by 188 to 212.
        int l = 0, t = 0, r = 81, b = 25;
        if (growth) l = -20, t = -20, r = 20, b = 20;
        else if (m.kind == 18 || m.kind == 19) l = -15, t = -12, r = 15, b = 12;
        const bool fixedHit = m.active && Touches(m.x + l, m.y + t, m.x + r, m.y + b, e);
        const bool removes = m.kind == 11 || m.kind == 12 || m.kind == 15 || m.kind == 18 || m.kind == 19 || m.kind == 31;
        if (fixedHit && removes) {
            g_PlayerSeams.RaiseEnemyHitCounter(slot);
            g_PlayerSeams.HitEnemySpecial(slot, 0);
            if (m.kind == 15 || m.kind == 18 || m.kind == 19)
                SpawnEffectAt(kGroundEffect, m.x, m.y);
            // Sent before the erase, because m refers to the list node that the erase destroys.
            g_PlayerSeams.SendEffectSync(3, m.kind, m.x, m.y, 0, m.serial);
            it = petMissiles.erase(it);
            continue;
        }
        // Missiles that stay after a hit are tested only at tick 0 of a frame, so a long frame
        // does not hit on every call.
        if (m.ani.Tick() == 0) {
            bool boxHit = false;
            if (m.kind == 13 || m.kind == 14) {
                const CollisionBox* box = m.collision.FindBox(m.ani.CurrentAnimation(), m.ani.GetFrame());
                if (box) {
                    // Facing left mirrors the box about the missile's x and swaps its ends,
                    // keeping left below right. At x 100 a box from 10 to 40 covers 110 to 140
                    // facing right and 60 to 90 facing left.
                    const int bl = m.facing == kFacingLeft ? m.x - box->right : m.x + box->left;
                    const int br = m.facing == kFacingLeft ? m.x - box->left : m.x + box->right;
                    boxHit = Touches(bl, m.y + box->top, br, m.y + box->bottom, e);
                }
            } else if (growth) {
                boxHit = fixedHit;
            }
            if (boxHit) {
                // Set before the seam call, so that a hit reading this row's attack power sees the
                // hand attack.
                attackPower = handAttack;
                g_PlayerSeams.HitEnemySpecial(slot, 0);
            }
        }
        ++it;
    }
    // the pet's own body, on foot, on the first tick of its frame
    if (GetMobileId() >= 0 || petAni.Tick() != 0 || !Hurtable(slot, e)) return;
    int shift = 0;
    const CollisionSet* boxes = PetBodyBoxes(*this, shift);
    // Only the animation number is shifted; the frame is that of the running pet animation.
    // Animation 3 with a shift of 10 looks up the boxes of animation 13.
    const CollisionBox* box = boxes ? boxes->FindBox(petAni.CurrentAnimation() + shift, petAni.GetFrame()) : nullptr;
    if (!box || box->kind < 1) return;
    // The box hangs on the last of the ten trail points, not on the row's own position.
    const int px = petTrailX[9], py = petTrailY[9];
    const int left = facing == kFacingLeft ? px - box->right : px + box->left;
    const int right = facing == kFacingLeft ? px - box->left : px + box->right;
    if (!Touches(left, py + box->top, right, py + box->bottom, e)) return;
    attackPower = handAttack;
    g_PlayerSeams.HitEnemySpecial(slot, 0);
}

void User::HitEnemyWithAfterEffects(int slot) {
    EnemyTarget e;
    for (auto it = afterEffects.begin(); it != afterEffects.end();) {
        // a hit may have ended the enemy or opened its counter
        if (!g_PlayerSeams.EnemyTargetOf(slot, e)) return;
        const AfterEffectBox b = GetAfterEffectHitBox(it->kind);
        // Off a mobile no effect can hit, but the loop still steps the gate below.
        const bool hit = it->active && mobileId >= 0 && e.alive &&
                         Touches(it->x + b.left, it->y + b.top, it->x + b.right, it->y + b.bottom, e);
        if (hit && e.hitCounter == 0) {
            g_PlayerSeams.RaiseEnemyHitCounter(slot);
            g_PlayerSeams.HitEnemyWithItem(slot);
            if (it->kind == 13) SpawnEffectAt(kGroundEffect, it->x, it->y);
            // Kind 12 stays in the list after its hit and goes on to the gate step like an effect
            // that missed.
            if (it->kind != 12) {
                g_PlayerSeams.SendMotionSync(g_localUserIndex, 2, it->serial);
                it = afterEffects.erase(it);
                continue;
            }
        }
        // Runs once for each effect that stays, so several effects move the enemy's counter on
        // several times in one call.
        g_PlayerSeams.StepEnemyHitGate(slot);
        ++it;
    }
}

bool User::RemovePetEffect(int id) {
    for (auto it = petMissiles.begin(); it != petMissiles.end(); ++it) {
        // Only the first match goes; a later missile with the same id stays. Returning right after
        // the erase keeps the ended iterator from being advanced.
        if (it->serial != id) continue;
        petMissiles.erase(it);
        return true;
    }
    return false;
}
