/*
 * Loads one shared asset set per fighter type and gives users their look from it, and also resets
 * user rows and prepares them on entering a place. InitAllUsers creates the rows and then loads
 * the sets; InitBodySizeTable fills the sizes that ApplyTo copies, so both come before any user is
 * set up. SetUserCharacterType changes a row's look later, and SetupUserOnEnter applies the look,
 * the companions and the starting state in one go. Functions that take a row do nothing when Row
 * finds no such user.
 */
#include "player/CharacterAssetSet.h"

#include <string>

#include "core/GameData.h"
#include "player/CastleHolders.h"
#include "player/CharacterAssetFiles.h"
#include "player/MobileAnimations.h"
#include "player/PetAnimations.h"
#include "player/PlayerSeams.h"
#include "player/User.h"

CharacterAssetSet g_CharacterAssetSets[26];
static BodySize g_BodySizes[26];
uint8_t g_UsersInitialisedFlag = 0;

namespace {

User* Row(int row) {
    User* users = GameData::Instance()->GetUsers();
    return users && IsValidUserIndex(row) ? &users[row] : nullptr;
}

// Column 0 of the fighter type table: the class value copied into a row that
// is set up in a place.
constexpr int8_t kTypeClass[26] = {1, 2, 4, 1, 1, 4, 3, 4, 4, 4, 4, 4, 1, 2, 4, 1, 1, 4, 3, 4, 4, 4, 4, 4, 1, 1};

// The entry's member decides which part of the set is filled. The loader gets both the full path
// and the bare name with folder and archive.
void LoadFile(CharacterAssetSet& set, const CharacterAssetFile& f, const std::string& folder, const char* archive) {
    const std::string path = folder + f.name;
    switch (f.member) {
    case AssetMember::Body:
        set.body.Load(path.c_str(), f.name, f.slots, folder.c_str(), archive);
        break;
    case AssetMember::Alternate:
        set.alternate.Load(path.c_str(), f.name, f.slots, folder.c_str(), archive);
        break;
    case AssetMember::Jang:
        set.jang.Load(path.c_str(), f.name, f.slots, folder.c_str(), archive);
        break;
    case AssetMember::Collision:
        set.bodyCollision.Load(path.c_str(), f.name, f.slots, folder.c_str(), archive);
        break;
    case AssetMember::Effect:
        set.effect.Load(path.c_str(), f.name, f.slots, folder.c_str(), archive);
        break;
    case AssetMember::BeastBody:
        set.beastBody.Load(path.c_str(), f.name, f.slots, folder.c_str(), archive);
        break;
    case AssetMember::BeastCollision:
        set.beastCollision.Load(path.c_str(), f.name, f.slots, folder.c_str(), archive);
        break;
    case AssetMember::BeastEffect:
        set.beastEffect.Load(path.c_str(), f.name, f.slots, folder.c_str(), archive);
        break;
    }
}

}  // namespace

// Indexed by type, width first: type 6 is 50 wide and 80 high. Types 12..23 repeat the sizes of
// 0..11.
void InitBodySizeTable() {
    static constexpr BodySize kSizes[26] = {
        {28, 61}, {28, 65}, {31, 62}, {28, 70}, {28, 65}, {28, 65}, {50, 80}, {25, 70}, {24, 80},
        {24, 80}, {30, 90}, {24, 80}, {28, 61}, {28, 65}, {31, 62}, {28, 70}, {28, 65}, {28, 65},
        {50, 80}, {25, 70}, {24, 80}, {24, 80}, {30, 90}, {24, 80}, {28, 61}, {25, 70},
    };
    for (int t = 0; t < 26; ++t) g_BodySizes[t] = kSizes[t];
}

void CharacterAssetSet::Load(int type) {
    if (type < 0 || type >= kFighterTypeCount) return;
    const CharacterAssetTable& table = GetCharacterAssetTable(type);
    const std::string folder = table.folder;
    // A disabled type keeps an empty set, apart from the one file below.
    if (IsCharacterTypeDisabled(type)) {
        // the projectile manager draws Raizin's projectiles whatever the options say
        if (type == kFighterRaizin) {
            // Repeats the Jang entry of kRaizin, so a change of name or slots there has to be made
            // here too.
            CharacterAssetFile jangFile{AssetMember::Jang, "RaizinJang.Ani", 40};
            LoadFile(*this, jangFile, folder, table.archive);
        }
        return;
    }
    for (int i = 0; i < table.fileCount; ++i) LoadFile(*this, table.files[i], folder, table.archive);
}

// The size comes from the user's characterType, not from this set, so the type has to be stored
// before the call. The normal collision is assigned even in beast form; ApplyCollision is the one
// that picks the beast's.
void CharacterAssetSet::ApplyTo(int row) const {
    User* u = Row(row);
    if (!u) return;
    u->bodyAni.Assign(body);
    u->effectAni.Assign(effect);
    u->bodyCollision.Assign(bodyCollision);
    const int type = u->characterType;
    if (type >= 0 && type < kFighterTypeCount) {
        u->bodyWidth = static_cast<int16_t>(g_BodySizes[type].kx);
        u->bodyHeight = static_cast<int16_t>(g_BodySizes[type].ky);
    }
}

void CharacterAssetSet::ApplyAlternate(int row, int type) const {
    User* u = Row(row);
    if (!u) return;
    // The alternate look needs a costume colour row for this type as well as a type in the allowed
    // range; otherwise the body is used below.
    if (GetCostumeColourRow(row, type) >= 0 && ((type >= 0 && type <= kFighterRaizin) || type == kFighterRyusae)) {
        u->alternateAni.Assign(alternate);
        return;
    }
    u->alternateAni.Assign(body);
    // Replaces the body assigned just above when the user is in beast form.
    if ((u->characterType == kFighterSarb || u->characterType == kFighterSarbUp01) && u->beastForm) u->alternateAni.Assign(beastBody);
}

void CharacterAssetSet::ApplyCollision(int row) const {
    if (row < 0 || row > 401) return;
    User* u = Row(row);
    if (!u) return;
    const bool beast = (u->characterType == kFighterSarb || u->characterType == kFighterSarbUp01) && u->beastForm;
    u->bodyCollision.Assign(beast ? beastCollision : bodyCollision);
}

// With alternateOnly 0 it stores the type and applies the whole look; type -1 keeps the stored
// type and applies its look again, which is how a monster's look is taken off. With alternateOnly
// set, characterType stays and -1 does nothing.
void SetUserCharacterType(int row, int type, uint8_t alternateOnly) {
    User* u = Row(row);
    if (!u) return;
    // a type from outside that names no fighter changes nothing
    if (type != -1 && (type < 0 || type >= kFighterTypeCount)) return;
    if (!alternateOnly) {
        if (type != -1) u->characterType = static_cast<int8_t>(type);
        const int current = u->characterType;
        if (current >= 0 && current < kFighterTypeCount) g_CharacterAssetSets[current].ApplyTo(row);
        return;
    }
    if (type < 0 || type >= kFighterTypeCount) return;
    g_CharacterAssetSets[type].ApplyAlternate(row, type);
}

namespace {
void ClearPeerLinkFields(User& u) {
    u.viaRelay = 0;
    u.peerLinkSettled = 0;
    u.peerSecondConnectSeen = 0;
    u.peerConnectPending = 0;
    u.peerConnectStart = 0;
    u.peerConnectLastTry = 0;
}

void ClearAction19Throws(User& u) {
    for (ThrowSlot& s : u.throwSlots.action19) s.active = 0;
}

// The thrown objects of item actions 21 to 27.
void ClearThrowFlags21To27(User& u) {
    u.throwSlots.action21.active = 0;
    u.throwSlots.action22.active = 0;
    u.throwSlots.action23.active = 0;
    u.throwSlots.action25.active = 0;
    u.throwSlots.action26.active = 0;
    u.throwSlots.action27.active = 0;
}
}  // namespace

void InitAllUsers() {
    CreateUserRows();
    UserSockAddr loopback;
    // The port in network byte order: 13010 is 0x32D2, which becomes 0xD232 and lies in memory as
    // 32 D2 on a little-endian machine. Family 2 is AF_INET.
    loopback.family = 2;
    loopback.port = static_cast<uint16_t>(((13010 & 0xFF) << 8) | (13010 >> 8));
    // 127.0.0.1 as it lies in memory
    loopback.address = 0x0100007Fu;
    User* users = GameData::Instance()->GetUsers();
    for (int i = 0; i <= kPlaceUserCount; ++i) {
        User& u = users[i];
        u.SetPeerAddress(loopback);
        u.SetPeerSecondAddress(loopback);
        u.roomNumber = -1;
        u.present = 0;
        u.facing = kFacingRight;
        u.characterType = 1;
        u.cardGrade = -1;
        u.zone = 0;
        ClearPeerLinkFields(u);
        u.timedItemActive = 0;
        u.cold = 0;
        ClearAction19Throws(u);
        u.extraInventory = 0;
        u.equipment.ResetAll();
        u.backEffectIndex = -1;
    }
    // the interface state's flag bytes are cleared by its own start-up
    g_UsersInitialisedFlag = 1;
    for (int t = 0; t < kFighterTypeCount; ++t) g_CharacterAssetSets[t].Load(t);
}

// A lighter reset than InitAllUsers: addresses, equipment and card grade stay, and no set is
// loaded again.
void ClearAllUsers() {
    User* users = GameData::Instance()->GetUsers();
    for (int i = 0; i < kPlaceUserCount; ++i) {
        User& u = users[i];
        u.roomNumber = -1;
        u.present = 0;
        u.facing = kFacingRight;
        u.characterType = 1;
        ClearPeerLinkFields(u);
        ClearAction19Throws(u);
    }
}

// Expects characterType, guild and position to be filled in already, as the look, the castle
// marker and the default position depend on them.
void SetupUserOnEnter(int row, uint8_t refillHp) {
    User* u = Row(row);
    if (!u) return;
    LoadUserFishingAnimations(row);
    u->LoadBirdCompanion();
    u->PlaceCompanionOverHead();
    // a user entering the place brings its pet as well as its mobile
    LoadUserPetAnimation(row);
    LoadUserMobileAnimations(row);
    const int type = u->characterType;
    if (type >= 0 && type < kFighterTypeCount) {
        g_CharacterAssetSets[type].ApplyTo(row);
        g_CharacterAssetSets[type].ApplyAlternate(row, type);
        u->typeClass = kTypeClass[type];
    }
    u->facing = kFacingRight;
    u->visible = 1;
    if (refillHp) u->SetHp(u->GetMaxHp(), row);
    // Exactly 0, 0 counts as no position yet; a user with just one coordinate at 0 is not moved.
    if (u->x == 0 && u->y == 0) {
        u->x = 1571;
        u->y = 2047;
    }
    ClearThrowFlags21To27(*u);
    // viaRelay keeps its value here, so ClearPeerLinkFields, which zeroes it too, cannot stand in
    // for these lines.
    u->peerLinkSettled = 0;
    u->peerSecondConnectSeen = 0;
    u->peerConnectPending = 0;
    u->peerConnectStart = 0;
    u->peerConnectLastTry = 0;
    u->present = 1;
    MarkUserCastleRank(row);
    // When this refuses, the user is already present and set up; only the local user's step below
    // is skipped.
    if (!g_PlayerSeams.EnterUserIntoPlaceLists(row)) return;
    if (u->roomNumber == -1 && row == g_localUserIndex) {
        u->ResetAction();
        u->enterLevel = u->level;
    }
}

void ClearUserFlagsOnLeave(int row) {
    User* u = Row(row);
    if (!u) return;
    ClearThrowFlags21To27(*u);
    u->viaRelay = 0;
    u->peerLinkSettled = 0;
}

void ClearUserThrowFlags(int row) {
    User* u = Row(row);
    if (!u) return;
    ClearThrowFlags21To27(*u);
}

// Empties the shared sets but leaves the user rows alone; InitAllUsers loads the sets again.
void ReleaseUserObjects() {
    for (CharacterAssetSet& s : g_CharacterAssetSets) s.Release();
}
