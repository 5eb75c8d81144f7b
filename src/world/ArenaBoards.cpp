/*
 * Runs the item, banner and result logic of the two arena boards and keeps the one interface sheet
 * they draw from. Board state sits in two global objects whose shared base holds the held items,
 * the timed banner and the result slides. For the sky arena, items are placed or launched, moved a
 * step at a time, tested against the player's body and drawn relative to the map view. The value
 * 255 marks an empty slot, an absent item or no banner throughout, so loops and draws test for it
 * before using a kind.
 */
#include "world/ArenaBoards.h"

#include <algorithm>

#include "core/ZoneId.h"
#include "media/Sprite.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/FighterStates.h"
#include "player/User.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"
#include "world/WorldSeams.h"

TeamBattleBoard g_TeamBattleBoard;
SkyZoneBoard g_SkyZoneBoard;

namespace {
constexpr const char* kTournamentBackdrop = "TournamentBack.spr";

struct ArenaSheetFile {
    int zone;
    const char* path;
    const char* name;
};
constexpr ArenaSheetFile kArenaSheets[] = {
    {kTournamentZone, ".\\Data\\TournamentZone.spr", "TournamentZone.spr"},
    {kSkyArenaZone, ".\\Data\\SkyZone.spr", "SkyZone.spr"},
    {kTeamBattleZone, ".\\Data\\Colosseum.spr", "Colosseum.spr"},
};
Sprite g_ArenaSheet;
// Zone whose sheet is loaded now. -1 matches no row of the table, so the next request for an arena
// zone has to load.
int g_ArenaSheetZone = -1;
}  // namespace

// Only one sheet is held at a time, and it is reloaded when the zone differs from the last one
// loaded. The same object serves the three zones, so a pointer kept from an earlier call shows the
// new zone's pictures after a change.
const Sprite* ArenaSheet(int zone) {
    for (const ArenaSheetFile& s : kArenaSheets) {
        if (s.zone != zone) continue;
        if (g_ArenaSheetZone != zone) {
            g_ArenaSheet.Release();
            g_ArenaSheet.Load(s.path, s.name, ".\\Data\\", "Sprite0014.ark");
            g_ArenaSheetZone = zone;
            // the bracket stands on a backdrop of its own, in the shared background sheet
            if (zone == kTournamentZone) LoadBackgroundSprite(kTournamentBackdrop, ".\\data\\", "BackArgSpr0002.ark");
        }
        return &g_ArenaSheet;
    }
    return nullptr;
}

// Only the zone mark is dropped. The old pictures stay in memory until the next ArenaSheet call,
// which releases them before loading, even for the same zone.
void ForgetArenaSheet() { g_ArenaSheetZone = -1; }

ArenaBoardCommon::ArenaBoardCommon() { ResetCommon(); }

// The phase, the scores and the timed banner are not touched here; they keep their values across a
// reset.
void ArenaBoardCommon::ResetCommon() {
    prizePlayer[0] = prizePlayer[1] = -1;
    std::fill(std::begin(rosterA), std::end(rosterA), int16_t{-1});
    std::fill(std::begin(rosterB), std::end(rosterB), int16_t{-1});
    slideA = slideB = 0;
    resultShown = 0;
    itemSlots[0] = itemSlots[1] = kNoBoardItem;
}

// The frame is kept in 8 bits and 255 means no banner. A new call replaces a running banner and
// restarts its time.
void ArenaBoardCommon::SetTimedState(int frame, uint32_t ms) {
    timedPicture = static_cast<uint8_t>(frame);
    timedStart = timeGetTime();
    timedDuration = ms;
}

int ArenaBoardCommon::CurrentTimedPicture(uint32_t now) {
    // Unsigned subtraction stays right when the millisecond clock wraps: start 0xFFFFFF00 and now
    // 0x100 give 512 ms. The picture still shows when the elapsed time equals the duration.
    if (timedPicture != kNoBoardItem && now - timedStart > timedDuration) timedPicture = kNoBoardItem;
    return timedPicture;
}

void ArenaBoardCommon::DrawTimedPicture(const Sprite* sheet) {
    const int picture = CurrentTimedPicture(timeGetTime());
    // our sheets keep no frame positions: the banner picture stands centred
    if (picture != kNoBoardItem && sheet) sheet->DrawCentered(400, 300, picture, kFacingRight, true, true);
}

void TeamBattleBoard::DrawTimedState() { DrawTimedPicture(ArenaSheet(kTeamBattleZone)); }

void SkyZoneBoard::DrawTimedState() { DrawTimedPicture(ArenaSheet(kSkyArenaZone)); }

// From 0 a slide reaches 100 on the 50th call and stays there, which is what SlidesDone waits for.
void ArenaBoardCommon::GrowSlides() {
    if (!resultShown) return;
    slideA = static_cast<int16_t>(std::min(100, slideA + 2));
    slideB = static_cast<int16_t>(std::min(100, slideB + 2));
}

int ArenaBoardCommon::FirstFilledSlot() const {
    for (int s = 0; s < 2; ++s)
        if (itemSlots[s] != kNoBoardItem) return s;
    return -1;
}

void ArenaBoardCommon::SetHeldItem(int slot, int item) {
    // Item 255 empties the slot again, since that is the value FirstFilledSlot skips.
    if (slot == 0 || slot == 1) itemSlots[slot] = static_cast<uint8_t>(item);
}

void TeamBattleBoard::SpawnBoss(int side, int enemyType, int x, int y, int hp) {
    if (side != 0 && side != 1) return;
    g_WorldSeams.SpawnTeamBattleBoss(side, enemyType, x, y, hp);
}

bool TeamBattleBoard::Refuses(const User& me, int kind) {
    // Kinds 7..10 map to boost flags 0..3, so kind 9 tests flag 2. This tests the previous action
    // state, while kind 11 below tests the current one.
    if (kind >= 7 && kind <= 10) return me.colosseumBoost[kind - 7] != 0 || me.previousActionState == kActJump;
    if (kind != 11) return false;
    const bool slotFree = std::find(std::begin(me.chargeSlots), std::end(me.chargeSlots), 0) != std::end(me.chargeSlots);
    return me.actionState == kActJump || !slotFree;
}

// Only the first filled slot is considered: a refused item in slot 0 gives -1 even when slot 1
// holds a usable one.
int TeamBattleBoard::SlotToUse(const User& me) const {
    const int slot = FirstFilledSlot();
    return slot >= 0 && !Refuses(me, itemSlots[slot]) ? slot : -1;
}

SkyZoneBoard::SkyZoneBoard() {
    std::fill(std::begin(itemKind), std::end(itemKind), kNoBoardItem);
    std::fill(std::begin(itemDirection), std::end(itemDirection), kNoBoardItem);
    std::fill(std::begin(itemSpare), std::end(itemSpare), kNoBoardItem);
    running = 0;
    pickUpOpen = 1;
}

void SkyZoneBoard::Reset() {
    ResetCommon();
    std::fill(std::begin(itemKind), std::end(itemKind), kNoBoardItem);
    // Direction 255 lies above 7, so MoveItems leaves an item alone until LaunchItems gives it a
    // direction.
    std::fill(std::begin(itemDirection), std::end(itemDirection), kNoBoardItem);
    pickUpOpen = 1;
}

void SkyZoneBoard::PlaceItem(int index, int kind) {
    if (index < 0 || index >= kSkyItemCount) return;
    itemKind[index] = static_cast<uint8_t>(kind);
    itemX[index] = kSkyItemStart[index].x;
    itemY[index] = kSkyItemStart[index].y;
}

void SkyZoneBoard::LaunchItems(const uint8_t (&kinds)[kSkyItemCount]) {
    for (int i = 0; i < kSkyItemCount; ++i) {
        itemKind[i] = kinds[i];
        if (kinds[i] == kNoBoardItem) continue;
        // Scales a draw of 0..32767 to a direction 0..7; 16384 gives 4, the step straight right.
        itemDirection[i] = static_cast<uint8_t>(int64_t(GameRand()) * 8 / 32768);
        itemSpare[i] = kNoBoardItem;
        itemX[i] = kSkyItemStart[i].x;
        itemY[i] = kSkyItemStart[i].y;
    }
}

namespace {
bool Solid(int x, int y) {
    const int a = GetMapAttribute(x, y);
    return a == kAttrBlock || a == kAttrWall;
}
}  // namespace

// Each axis moves first and is then checked, with solid cells probed one step further on. The
// vertical probe uses the x already moved. A position past an edge is not put back; the turned
// direction carries it inside on the next call.
void SkyZoneBoard::MoveItems() {
    const int rightX = GetMapRightColumn() * 32, bottomY = GetMapBottomRow() * 32;
    for (int i = 0; i < kSkyItemCount; ++i) {
        if (itemKind[i] == kNoBoardItem || itemDirection[i] > 7) continue;
        const SkyPoint step = kSkyItemStep[itemDirection[i]];
        bool reverse = false;
        itemX[i] = static_cast<int16_t>(itemX[i] + step.x);
        if (step.x < 0) reverse = itemX[i] < 33 || Solid(itemX[i] + step.x, itemY[i]);
        if (step.x > 0) reverse = itemX[i] > rightX || Solid(itemX[i] + step.x, itemY[i]);
        itemY[i] = static_cast<int16_t>(itemY[i] + step.y);
        if (step.y < 0) reverse = reverse || itemY[i] <= 32 || Solid(itemX[i], itemY[i] + step.y);
        if (step.y > 0) reverse = reverse || itemY[i] > bottomY || Solid(itemX[i], itemY[i] + step.y);
        // Opposite steps sit at d and 7 - d in the step table, so 0 (-2, -2) becomes 7 (2, 2).
        // Both axes turn together, even when just one was blocked.
        if (reverse) itemDirection[i] = static_cast<uint8_t>(7 - itemDirection[i]);
    }
}

int SkyZoneBoard::TouchedItem(int x, int y, int bodyHeight) const {
    for (int i = 0; i < kSkyItemCount; ++i) {
        if (itemKind[i] == kNoBoardItem) continue;
        // Overlap of the item's 39-pixel square with a body 60 wide that reaches up from y. Edges
        // that merely meet do not count: at x = 100 an item touches from itemX 32 to 129. The
        // lowest index wins.
        if (x - 30 < itemX[i] + 39 && itemX[i] < x + 30 && y - bodyHeight < itemY[i] + 39 && itemY[i] < y) return i;
    }
    return -1;
}

const char* SkyItemTooltip(int kind) {
    struct Tip {
        const char* key;
        const char* utf8;
    };
    // The order is the item kind, which indexes this table directly.
    static const Tip kTips[kSkyItemKinds] = {
        {"_TEXT_SKYZONE_ATTACK_ITEM_NOTICE1__", "물풍선탄 : 상대 비행모빌을 10초간 물풍선안에 가둔다."},
        {"_TEXT_SKYZONE_ATTACK_ITEM_NOTICE2__", "보호막 : 자신의 비행모빌을 10초간 보호막에 쌓여 상대방의 공격을 막는다."},
        {"_TEXT_SKYZONE_ATTACK_ITEM_NOTICE3__", "스피드업 : 비행모빌의 속도가 10초간 빠르게 상승한다."},
        {"_TEXT_SKYZONE_ATTACK_ITEM_NOTICE4__", "파워업 : 비행모빌의 공격 데미지가 10초간 2배로 증가한다."},
        {"_TEXT_SKYZONE_ATTACK_ITEM_NOTICE5__", "속업탄 : 비행모빌의 공격탄 속도를 10초간 증가시켜준다."},
        {"_TEXT_SKYZONE_ATTACK_ITEM_NOTICE6__", "멀티탄 : 비행모빌의 공격탄의 발수를 10초간 증가시켜준다."},
        {"_TEXT_SKYZONE_ATTACK_ITEM_NOTICE7__", "핵폭탄 : 상대비행모빌을 맞추면 한번에 격추시킬 수 있다."},
        {"_TEXT_SKYZONE_ATTACK_ITEM_NOTICE8__", "얼음탄 : 상대 비행모빌의 속도를 현저히 줄여준다."},
        {"_TEXT_SKYZONE_ATTACK_ITEM_NOTICE9__", "확산오발탄: 비행모빌의 탄이 방사형으로 5발이 발사됩니다."},
        {"_TEXT_SKYZONE_ATTACK_ITEM_NOTICE10__", "오발탄 : 비행모빌의 탄이 직선형으로 5발이 발사됩니다."},
        {"_TEXT_SKYZONE_ATTACK_ITEM_NOTICE11__", "투하탄 : 비행모빌의 탄이 포물선형으로 발사됩니다."},
        {"_TEXT_SKYZONE_ATTACK_ITEM_NOTICE12__", "지뢰탄 : 공중에 지뢰를 설치하는 탄입니다."},
    };
    if (kind < 0 || kind >= kSkyItemKinds) return "";
    return TextTable::GetInstance()->GetText(kTips[kind].key, kTips[kind].utf8);
}

void SkyZoneBoard::DrawItems() {
    static const int kBob[10] = {1, 2, 3, 4, 5, 4, 3, 2, 1, 0};
    static int step = 0;
    const Sprite* sheet = ArenaSheet(kSkyArenaZone);
    if (resultShown || !sheet) return;
    step = (step + 1) % 50;
    // Each offset lasts five draws, so the bob repeats after 50. It shifts only the picture;
    // TouchedItem works with the unshifted itemY.
    const int bob = kBob[step / 5];
    for (int i = 0; i < kSkyItemCount; ++i) {
        if (itemKind[i] == kNoBoardItem) continue;
        sheet->Draw(itemX[i] - GetMapViewX(), itemY[i] + bob - GetMapViewY(), itemKind[i] + 10, kFacingRight);
    }
}
