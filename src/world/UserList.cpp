/*
 * Implements the ordered user lists and the global lists built from them. An entry stores names
 * and a key, and questions about zone, level or transformation look up the player row by that key
 * at the time of the call, so an entry may outlive its row and each method has to cope with a null
 * one. EnterUserIntoPlaceLists sorts an arriving user into the zone, waiting and place lists, and
 * the two clearing functions at the end empty them. The party board uses the same class with party
 * ids as keys, and counts members by scanning the user rows.
 */
#include "world/UserList.h"

#include <algorithm>
#include <cstring>

#include "core/Input.h"
#include "core/ZoneId.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "player/User.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"
#include "world/WorldRows.h"
#include "world/WorldSeams.h"
#include "world/ZoneTable.h"

UserList g_ZoneUserLists[kZoneCount];
// An alias of one array element, not a further list: whatever clears the zone lists clears it too.
UserList& g_SkyZoneUsers = g_ZoneUserLists[kSkyArenaZone];
UserList g_PlaceUsers;
UserList g_WaitingUsers;
UserList g_PartyList;
UserList g_FriendList;
UserList g_GuildMembers;
UserList g_PartyBoard;
UserList g_DroppedItems;
UserList g_SpareNameList;

int8_t g_GuildWarPhase = 0;
uint8_t g_GuildWarBoardShown = 0;
uint8_t g_FightEnabledApplied = 0;
// -1 until a click in DrawPartyPage stores a party id.
int32_t g_PartyMenuId = -1;

namespace {
// The array reference lets the field's own size set the limit. A null text becomes an empty name.
template <size_t N>
void CopyName(char (&out)[N], const char* text) {
    plat::CopyTextBounded(out, N, text ? std::string_view(text) : std::string_view());
}

// A null search name matches nothing. The comparison is case-sensitive and sees the stored,
// possibly cut name.
bool SameName(const char* a, const char* b) { return b && std::strcmp(a, b) == 0; }
}  // namespace

// The key starts at 0 here; SetIndexByName can set the real row later.
void UserList::AddNames(const char* accountId, const char* nickname) {
    UserListEntry& entry = entries_.emplace_back();
    CopyName(entry.accountId, accountId);
    CopyName(entry.nickname, nickname);
}

// The key alone decides what is a duplicate: the same account under another user index is added
// again.
bool UserList::AddUser(const char* accountId, const char* nickname, int userIndex) {
    if (ContainsIndex(userIndex)) return false;
    UserListEntry& entry = entries_.emplace_back();
    CopyName(entry.accountId, accountId);
    CopyName(entry.nickname, nickname);
    entry.key = userIndex;
    return true;
}

// Fills only the title and the key; both name fields stay empty.
bool UserList::AddIndexName(int key, const char* title) {
    if (ContainsIndex(key)) return false;
    UserListEntry& entry = entries_.emplace_back();
    CopyName(entry.title, title);
    entry.key = key;
    return true;
}

bool UserList::AddRecord(int key, int itemIndex, int x, int y, int speedX, int speedY) {
    UserListEntry& entry = entries_.emplace_back();
    entry.key = key;
    entry.pickable = 1;
    entry.itemIndex = itemIndex;
    entry.x = x;
    entry.y = y;
    entry.speedX = speedX;
    entry.speedY = speedY;
    return true;
}

bool UserList::RemoveByName(const char* accountId) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [accountId](const UserListEntry& e) { return SameName(e.accountId, accountId); });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

bool UserList::RemoveByIndex(int key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [key](const UserListEntry& e) { return e.key == key; });
    if (it == entries_.end()) return false;
    // Erasing moves the later entries up, which keeps the order but invalidates pointers and
    // references to them.
    entries_.erase(it);
    return true;
}

bool UserList::ContainsName(const char* name) const {
    return std::any_of(entries_.begin(), entries_.end(), [name](const UserListEntry& e) {
        return SameName(e.accountId, name) || SameName(e.nickname, name);
    });
}

// The pointer is good only until the next add or removal, so the callers here use it at once.
UserListEntry* UserList::FindByName(const char* accountId) {
    for (UserListEntry& e : entries_)
        if (SameName(e.accountId, accountId)) return &e;
    return nullptr;
}

void UserList::SetIndexByName(const char* accountId, int userIndex) {
    if (UserListEntry* e = FindByName(accountId)) e->key = userIndex;
}

void UserList::SetOnlineByName(const char* accountId, int online) {
    if (UserListEntry* e = FindByName(accountId)) e->online = online;
}

bool UserList::IsAmongFirstSix(int userIndex) const {
    const size_t n = std::min<size_t>(entries_.size(), 6);
    for (size_t i = 0; i < n; ++i)
        if (entries_[i].key == userIndex) return true;
    return false;
}

// The first entry with the account id decides: if its key names no row the result is -1, and later
// entries are not tried.
int64_t UserList::GetUserSerialByName(const char* accountId) const {
    if (entries_.empty()) return 0;
    for (const UserListEntry& e : entries_) {
        if (!SameName(e.accountId, accountId)) continue;
        // A key from outside may name no row.
        const User* row = UserRow(e.key);
        return row ? static_cast<int64_t>(row->serial) : -1;
    }
    return -1;
}

bool UserList::ContainsIndex(int key) const {
    return std::any_of(entries_.begin(), entries_.end(), [key](const UserListEntry& e) { return e.key == key; });
}

// A listed user without a row makes the answer false. A list that holds only the local user gives
// true.
bool UserList::AllInLocalZone() const {
    const User* local = LocalUser();
    if (entries_.empty() || !local) return false;
    for (const UserListEntry& e : entries_) {
        if (e.key == g_localUserIndex) continue;
        const User* row = UserRow(e.key);
        if (!row || row->zone != local->zone) return false;
    }
    return true;
}

bool UserList::AllAtLeastLevel(int level) const {
    if (entries_.empty()) return false;
    for (const UserListEntry& e : entries_) {
        const User* row = UserRow(e.key);
        // A missing row counts as too low, so one stale entry fails the whole list.
        if (!row || row->level < level) return false;
    }
    return true;
}

bool UserList::AnyTransformed() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const UserListEntry& e) {
        const User* row = UserRow(e.key);
        return row && row->monsterChange.IsActive();
    });
}

// Const because only the player rows change, not the list.
void UserList::ResetMonsterChangeGauges() const {
    for (const UserListEntry& e : entries_)
        if (User* row = UserRow(e.key); row && row->present) row->monsterChange.ResetGauge();
}

namespace {
// Serves both public counts: a transformed user falls into exactly one of them by the king flag,
// and an untransformed one into neither.
int CountTransformed(const std::vector<UserListEntry>& entries, bool kings) {
    int n = 0;
    for (const UserListEntry& e : entries) {
        const User* row = UserRow(e.key);
        if (row && row->monsterChange.IsActive() && g_WorldSeams.MonsterChangeIsKing(row->monsterChange.GetId()) == kings)
            ++n;
    }
    return n;
}
}  // namespace

int UserList::CountTransformedKings() const { return CountTransformed(entries_, true); }
int UserList::CountTransformedNonKings() const { return CountTransformed(entries_, false); }

void UserList::SetFightFlags(int flag) {
    for (const UserListEntry& e : entries_) {
        // The local entry sets the global flag and its applied copy, then goes on to the row
        // update below like the others.
        if (e.key == g_localUserIndex) {
            g_FightEnabled = flag;
            g_FightEnabledApplied = static_cast<uint8_t>(flag);
        }
        if (User* row = UserRow(e.key); row && row->present) row->hostile = static_cast<uint8_t>(flag);
    }
}

void UserList::ClearStatusAndAfterEffects() {
    for (const UserListEntry& e : entries_) {
        // Rows that are not present are reset as well, unlike in SetFightFlags.
        if (User* row = UserRow(e.key)) {
            row->arenaItemEffect = 255;
            row->afterEffects.clear();
        }
    }
}

void UserList::DrawLightAroundUsers() const {
    constexpr int kScreenCentreX = 400, kScreenCentreY = 300;
    constexpr int kResetHalfSize = 800;
    constexpr int kLightRadius = 400;
    // Must come before the refill: it puts the light gathered by the previous call onto the page,
    // and the next line overwrites that light.
    g_WorldSeams.ApplyLightMap();
    g_WorldSeams.FillLightMapSquare(kScreenCentreX, kScreenCentreY, kResetHalfSize);
    // Map positions become screen positions by subtracting the view: x 1000 with the view at 700
    // lights x 300. The body height lifts the spot above the feet.
    const int viewX = GetMapViewX(), viewY = GetMapViewY();
    for (const UserListEntry& e : entries_) {
        const User* row = UserRow(e.key);
        if (row && row->present)
            g_WorldSeams.AddLightSpot(row->x - viewX, row->y - row->bodyHeight - viewY, kLightRadius);
    }
}

void UserList::DrawPartyMissionScores(const Sprite& faces, PartyMissionScore (*scoresOf)(int row)) const {
    constexpr int kFirstRowY = 62, kRowGap = 64, kRows = 6;
    constexpr int kUpgradedFaces = 48, kFaces = 1;
    int y = kFirstRowY;
    // y advances in the loop header, so a skipped entry leaves its gap: the third entry stands at
    // 62 + 2 * 64 = 190 either way.
    for (size_t i = 0; i < entries_.size() && i < kRows; ++i, y += kRowGap) {
        const int row = entries_[i].key;
        const User* u = UserRow(row);
        if (row == g_localUserIndex || !u) continue;
        const int type = u->characterType;
        // Faces lie by character type in two runs of the sheet: type 5 draws frame 6, or 53 when
        // upgraded.
        faces.Draw(275, y + 2, type + (u->IsUpgradedType(type, 1) ? kUpgradedFaces : kFaces), kFacingRight);
        DrawTextCenteredF(389, y + 24, "%s", u->nickname);
        // Without a score function the row shows zeros.
        const PartyMissionScore s = scoresOf ? scoresOf(row) : PartyMissionScore{};
        DrawTextF(528, y + 24, "%d", s.koCount);
        // The format takes a 32-bit int, so the low 32 bits of the experience are drawn.
        DrawTextF(620, y + 24, "%d", static_cast<int32_t>(static_cast<uint32_t>(s.exp)));
        DrawTextF(719, y + 24, "%d", s.counter);
    }
}

bool UserList::DrawPartyPage(int x, int y, int page) const {
    constexpr uint32_t kPartyClickGapMs = 300;
    constexpr int kPartyRowFrame = 98;
    constexpr int kPartySize = 6;
    // A negative page is replaced before the multiplication, as the unsigned result would be huge;
    // the next line then refuses it.
    const size_t first = static_cast<size_t>(page < 0 ? 0 : page) * kPanelRows;
    // A page that starts exactly at the end is accepted and stays blank: with 20 entries page 2
    // returns true, page 3 false.
    if (page < 0 || first > entries_.size()) return false;
    // the page's own ten entries: a party without members takes no row, and
    // the next page starts with the eleventh all the same
    const size_t end = std::min(entries_.size(), first + kPanelRows);
    int drawn = 0;
    for (size_t i = first; i < end; ++i) {
        const UserListEntry& e = entries_[i];
        // every user row of the party counts, present or not
        int members = 0;
        for (int row = 0; row < kPlaceUserCount; ++row) {
            const User* u = UserRow(row);
            if (u && u->partyId == e.key) ++members;
        }
        if (members == 0) continue;
        // drawn advances only for parties that are shown, so the panel has no gaps: if the first
        // entry has no members, the second one takes the top row.
        const int ry = y + drawn++ * kPanelRowStep;
        const bool over = IsMouseOver(x, ry, x + 245, ry + 22);
        if (over) WorldSheet().Draw(x, ry, kPartyRowFrame, kFacingRight);
        DrawTextOutlined(x + 12, ry + 6, e.title, kWhite, 0);
        const std::string count = FormatText("%1% / %2%", members, kPartySize);
        DrawTextOutlined(x + 209, ry + 6, count.c_str(), kWhite, 0);
        // A click sooner than 300 ms after a menu change is left unconsumed here.
        if (over && MouseClicked() && timeGetTime() - MenuChangeTime() >= kPartyClickGapMs) {
            // Used up even when the party menu is already open; the party chosen before then
            // stays.
            ConsumeMouseClick();
            if (!IsMenuOpen(kPartyMenu)) {
                // Set before the menu opens, so that the menu finds its party.
                g_PartyMenuId = e.key;
                OpenMenu(kPartyMenu);
            }
        }
    }
    return true;
}

// The name is first cut to the title size, the same limit that an entry's title has.
bool UserList::SetPartyName(int partyId, const char* name) {
    if (partyId < 0 || partyId >= kPartyIdCount) return false;
    char cut[kUserListTitleSize];
    CopyName(cut, name);
    if (!partyNames) partyNames = std::make_unique<std::array<std::string, kPartyIdCount>>();
    (*partyNames)[partyId] = cut;
    return true;
}

const std::string& UserList::PartyName(int partyId) const {
    // A static empty string, so that the returned reference outlives the call.
    static const std::string kNone;
    return partyNames && partyId >= 0 && partyId < kPartyIdCount ? (*partyNames)[partyId] : kNone;
}

bool EnterUserIntoPlaceLists(int row) {
    User* u = UserRow(row);
    // Only the place's user rows may join; a row at or above kPlaceUserCount is refused.
    if (!u || row >= kPlaceUserCount) return false;
    const User* local = LocalUser();
    const bool inLocalZone = local && u->zone == local->zone;
    // A user with any other room number skips the zone and waiting lists and can only join the
    // place's users.
    if (u->roomNumber == -1) {
        const ZoneBase* zone = FindZoneBase(u->zone);
        // Leaves before any list has changed.
        if (!zone) return false;
        UserList* list = ZoneUserList(u->zone);
        const char* id = u->accountId.c_str();
        if (list) {
            if (zone->MISSIONZONE == 0) list->AddUser(id, u->nickname.c_str(), row);
            // A zone with MISSIONZONE 0 and MISSION_TYPE 3 passes both tests for a party member;
            // AddUser refuses the second add because the key is already there.
            if ((zone->MISSIONZONE != 0 || zone->MISSION_TYPE == 3) && g_PartyList.ContainsName(id))
                list->AddUser(id, u->nickname.c_str(), row);
        }
        // The local user never gets into the waiting list here.
        if (row != g_localUserIndex && inLocalZone) g_WaitingUsers.AddUser(id, u->nickname.c_str(), row);
    }
    if (inLocalZone) g_PlaceUsers.AddUser(u->accountId.c_str(), u->nickname.c_str(), row);
    return true;
}

UserList* ZoneUserList(int zone) { return zone >= 0 && zone < kZoneCount ? &g_ZoneUserLists[zone] : nullptr; }

namespace {
// Clear drops the entries only: a list's party names and its page number stay.
void ClearEightPlaceLists() {
    for (UserList* list : {&g_PlaceUsers, &g_FriendList, &g_WaitingUsers, &g_PartyList, &g_GuildMembers,
                           &g_PartyBoard, &g_DroppedItems, &g_SpareNameList})
        list->Clear();
}
}  // namespace

// Leaves the projectiles alone, unlike ClearPlaceLists, which in turn keeps the zone lists.
void ClearAllUserLists() {
    for (UserList& list : g_ZoneUserLists) list.Clear();
    ClearEightPlaceLists();
}

void ClearPlaceLists() {
    ClearEightPlaceLists();
    g_WorldSeams.ClearProjectiles();
}
