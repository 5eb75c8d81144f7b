/*
 * Fills a shared array of slots with the NPCs of a zone, steps their animations, turns a click on
 * one into a menu, and draws them with outline, quest marks and name plate. SetUpZoneNpcs must run
 * on entry, because stepping and drawing read what it left in the slots. UpdateZoneNpcs,
 * DrawZoneNpcs and DrawVillageNpcs then name the slots of a zone by hand, so an NPC added to the
 * place table also needs its slot in those functions. Both passes measure an NPC by a frame of a
 * tip sheet, so the sheets have to be loaded first.
 */
#include "world/Npc.h"

#include <cstdlib>
#include <string>

#include "core/GameData.h"
#include "core/Input.h"
#include "core/Options.h"
#include "core/ZoneId.h"
#include "items/ItemUseState.h"
#include "items/QuestRequests.h"
#include "media/Draw16.h"
#include "media/TextTable.h"
#include "platform/GameRandom.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/MapClass.h"
#include "world/MapInfo.h"
#include "world/UserList.h"
#include "world/WorldRows.h"

Npc NpcSlots[kNpcSlotCount];
// Index of the closing entry, not a count: the card menu has five entries, yet this is 6.
int8_t NpcMenuLastOption = 0;
Sprite NpcTipSheetA;
Sprite NpcTipSheetB;
static Sprite g_NpcNameSheet;
static Ani ZoneAnimation0;
static Ani ZoneAnimation1;
static uint8_t g_ZoneAnimation0Special = 0;
// One bobbing state, advanced while Rara is drawn rather than in the update step, so its speed
// follows the number of draws.
NpcFloat g_NpcFloat;
// Npc::Draw raises this while an NPC is pointed at, but does not lower it again when the mouse
// leaves.
uint8_t g_NpcPointingCursor = 0;
int8_t g_NamePlateBlinkCounter = 0;
uint8_t g_NamePlateBlink = 0;

// Which slot holds which type in which zone. The village's slot numbers are
// the NPC types (slot 12 holds the gold-bar NPC, 18, the one village NPC
// whose type is not its slot); zones 527 and 528 hold types 12..16 in slots
// 0..4, as their draws' quest indexes say, and Ace (527) or Angre (528) in
// slot 5. Every NPC that takes clicks stands in a slot its zone steps: the
// village steps no slot free for Angre's clothes shop (its slot 3 is drawn
// only), so he stands in the Cliff village, whose slot 5 is stepped and drawn
// with the village's tip sheet.
static const NpcPlace kNpcPlaces[] = {
    {kMainVillageZone, 0, kNpcVavador, false, 718, 2030},
    {kMainVillageZone, 1, kNpcTora, false, 5720, 2031},
    {kMainVillageZone, 4, kNpcMidas, false, 2725, 1567},
    {kMainVillageZone, 5, kNpcBank, false, 4241, 1277},
    {kMainVillageZone, 6, kNpcRara, false, 4257, 1750},
    {kMainVillageZone, 7, kNpcMiu, false, 4847, 1899},
    {kMainVillageZone, 8, kNpcGangtaegong, false, 948, 703},
    {kMainVillageZone, 9, kNpcRaon, false, 2007, 1308},
    {kMainVillageZone, 10, kNpcChuli, true, 6383, 1921},
    {kMainVillageZone, 11, kNpcShadDoctor, true, 6494, 1969},
    {kMainVillageZone, 12, kNpcZuruvu, false, 1813, 2111},
    {47, 1, kNpcTora, true, 2668, 1699},
    {47, 2, kNpcCastleGuard, true, 1335, 1791},
    {322, 0, kNpcShadDoctor, true, 276, 670},
    {322, 1, kNpcChuli, true, 500, 670},
    {kFishingZone, 0, kNpcGangtaegong, false, 948, 703},
    {kIrasiaVillageZone, 0, kNpcHatcci, false, 3409, 1089},
    {kIrasiaVillageZone, 1, kNpcNakoochi, false, 1152, 1789},
    {kIrasiaVillageZone, 2, kNpcPago, false, 2644, 1676},
    {kIrasiaVillageZone, 3, kNpcPagoHelper, false, 2752, 1716},
    {kIrasiaVillageZone, 4, kNpcRarin, false, 2624, 912},
    {kIrasiaVillageZone, 5, kNpcAce, false, 3255, 625},
    {kCliffVillageZone, 0, kNpcHatcci, true, 3357, 1085},
    {kCliffVillageZone, 1, kNpcNakoochi, true, 1347, 1832},
    {kCliffVillageZone, 2, kNpcPago, true, 2405, 1803},
    {kCliffVillageZone, 3, kNpcPagoHelper, true, 2495, 1849},
    {kCliffVillageZone, 4, kNpcRarin, true, 3180, 1659},
    {kCliffVillageZone, 5, kNpcAngre, true, 2236, 1459},
};

namespace {

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

int CurrentZone() { return g_MapInfo ? g_MapInfo->zone : -1; }

// This zone comes from the player's own record, while CurrentZone reads the map's; name plates go
// by this one, the village draw by the other.
int LocalZone() {
    const User* me = LocalUser();
    return me ? me->zone : -1;
}

// Defaults of one NPC type. The position here is replaced by the place table's when SetUpZoneNpcs
// fills a slot.
struct NpcKind {
    int x, y;
    const char* aniFile;  // null: none loaded
    const char* archive;
    // 0 loops animation 0; above 0 also lets animation 1 break in at random. Update tests only for
    // more than 0, so 1 and 2 behave alike.
    int8_t mode;
    const char* nameKey;  // null: the name is left as it was; "" an empty name
    const char* nameUtf8;
    // Frame of the tip sheet whose size gives the mouse box and the height at which marks and name
    // plate hang. It is valid only for the sheet the zone's update and draw pass in.
    int8_t hoverFrame;
};

constexpr const char* kVillageArchive = "Ani0001.ark";
constexpr const char* kDarkWoodArchive = "DarkWoodNpc.ark";

// Indexed by type number, so the row order must not change. The two rows with a null file get
// their animation from the zone, in Setup.
const NpcKind kNpcKinds[kNpcTypeCount] = {
    {718, 2030, "NPC0.ani", kVillageArchive, 2, "_TEXT_NPC_VAVADOR__", "[dede]", 0},
    {5720, 2031, "NPC1.ani", kVillageArchive, 2, "_TEXT_NPC_TORA__", "[토라]", 1},
    {4131, 2175, "NPC2.ani", kVillageArchive, 0, "_TEXT_NPC_CASTLE_GUARD__", "[캐슬가드]", 4},
    {2007, 1308, "NPC3.ani", kVillageArchive, 2, "_TEXT_NPC_ANGRE__", "[앙그래]", 3},
    {2725, 1567, "NPC4.ani", kVillageArchive, 0, "_TEXT_NPC_MIDAS__", "[마이다스]", 5},
    {4241, 1277, "NPC12.ani", kVillageArchive, 0, nullptr, nullptr, 67},
    {4257, 1750, "NPC10.ani", kVillageArchive, 0, "_TEXT_NPC_RARA__", "[라라]", 56},
    {4847, 1899, "NPC6.ani", kVillageArchive, 0, "_TEXT_NPC_MIU__", "[미유]", 40},
    {948, 703, "NPC11.ani", kVillageArchive, 1, "_TEXT_NPC_GANGTAEGONG__", "[강태공]", 0},
    {2007, 1308, "NPC7.ani", kVillageArchive, 0, "_TEXT_NPC_RAON__", "[라온]", 42},
    {8264, 1971, "NPC8.ani", kVillageArchive, 0, "_TEXT_NPC_CHULI__", "[철이]", 54},
    {1165, 1934, "NPC9.ani", kVillageArchive, 0, "_TEXT_NPC_SHAD_DOCTOR__", "[세이드박사]", 2},
    {3409, 1089, nullptr, kDarkWoodArchive, 1, "_TEXT_NPC_HATCCI__", "[햇찌]", 0},
    {1152, 1789, nullptr, kDarkWoodArchive, 1, "_TEXT_NPC_NAKOOCHI__", "[나쿠치]", 16},
    {2644, 1676, "NPC_DarkWoodPago_1.ani", kDarkWoodArchive, 0, "_TEXT_NPC_PAGO__", "[파고]", 45},
    {2752, 1716, "NPC_DarkWoodPago_2.ani", kDarkWoodArchive, 0, "", "", 53},
    {2624, 912, "NPC_DarkWoodRara.ani", kDarkWoodArchive, 0, "_TEXT_NPC_RARIN__", "[라린]", 73},
    {3255, 625, "NPC_DarkWoodSkyMaster.ani", kDarkWoodArchive, 0, "_TEXT_NPC_ACE__", "[에이스]", 79},
    {1813, 2111, "NPC_Zuruvu.ani", "Ani0002.ark", 0, "_TEXT_NPC_ZURUVU__", "[카밀라]", 73},
};

// Name-plate frames of the types; -1 none (12, 13 and 16 go by the zone).
constexpr int8_t kNamePlates[kNpcTypeCount] = {0, 1, -1, 5, 3, 10, 4, 7, 8, 6, 9, 2, -1, -1, 17, -1, -1, -1, 18};

int NamePlateFrame(int type) {
    const int zone = LocalZone();
    // Picks the first or second of a pair of plates: Nakoochi gets 11 in the Irasia village and 12
    // in the Cliff village, and -1 (no plate) elsewhere.
    const int variant = zone == kIrasiaVillageZone ? 0 : zone == kCliffVillageZone ? 1 : -1;
    switch (type) {
    case kNpcNakoochi: return variant < 0 ? -1 : 11 + variant;
    case kNpcHatcci: return variant < 0 ? -1 : 13 + variant;
    case kNpcRarin: return variant < 0 ? -1 : 15 + variant;
    default: return type >= 0 && type < kNpcTypeCount ? kNamePlates[type] : -1;
    }
}

bool Mirrored(int type) {
    switch (type) {
    case kNpcShadDoctor:
    case kNpcHatcci:
    case kNpcNakoochi:
    case kNpcPago:
    case kNpcPagoHelper:
    case kNpcAce:
        return true;
    default:
        return false;
    }
}

const GameOptions* Options() { return GameData::Instance()->GetGameOptions(); }

void QuestEvent(int id) { OnQuestEvent(id); }

// Both ends of the range count, and the search stops at the first item found.
bool HoldsAnyItem(int first, int last) {
    for (int item = first; item <= last; ++item)
        if (FindInventoryItem(item)) return true;
    return false;
}

// The index is the entry's place in NpcMenuOptions. Tables may skip indexes, and a skipped one
// stays an empty text.
struct MenuOption {
    int index;
    const char* key;
    const char* utf8;
};

void ShowBeingPrepared() { ShowMessageBox(Text("_TEXT_MSGBOX_BEING_PREPARE__", "준비중입니다")); }

template <size_t N>
void FillOptions(const MenuOption (&options)[N], int last) {
    // Clearing comes first because tables have gaps and differ in length: after the exchange menu,
    // whose entries reach index 10, a trade menu would otherwise keep the old texts from index 2
    // on.
    ClearNpcMenuOptions();
    for (const MenuOption& o : options) NpcMenuOptions[o.index] = Text(o.key, o.utf8);
    NpcMenuLastOption = static_cast<int8_t>(last);
}

constexpr MenuOption kTradeOptions[] = {{0, "_TEXT_ITEM_TRADE__", "아이템거래"}, {1, "_TEXT_CLOSE2__", "닫기"}};
constexpr MenuOption kQuestOptions[] = {{0, "_TEXT_QUEST__", "퀘스트"}, {1, "_TEXT_CLOSE2__", "닫기"}};
constexpr MenuOption kBankOptions[] = {{0, "_TEXT_BANK_USE__", "은행이용"}, {1, "_TEXT_CLOSE2__", "닫기"}};
constexpr MenuOption kClothesOptions[] = {{0, "_TEXT_CLOTH_SHOP__", "의상샵"}, {1, "_TEXT_CLOSE2__", "닫기"}};
constexpr MenuOption kCardOptions[] = {{0, "_TEXT_CARD_MIX__", "카드조합"},
                                       {1, "_TEXT_JOB_CHANGE_MIX__", "전직조합"},
                                       {2, "_TEXT_CARD_TRANSFORMATION__", "카드변환"},
                                       {5, "_TEXT_CARD_ADD_SKILL__", "스킬조합"},
                                       {6, "_TEXT_CLOSE2__", "닫기"}};
constexpr MenuOption kItemMixOptions[] = {{0, "_TEXT_ITEMMIX__", "아이템조합"},
                                          {1, "_TEXT_POWERUP_A__", "인챈트"},
                                          {2, "_TEXT_REMOVE_ITEM_IN_CHARACTER__", "귀속해제"},
                                          {5, "_TEXT_CLOSE2__", "닫기"}};
constexpr MenuOption kFishingOptions[] = {
    {0, "_TEXT_ITEM_TRADE__", "아이템거래"}, {1, "_TEXT_ITEM_EXCHANGE__", "아이템교환"}, {2, "_TEXT_MYSHOP_OK__", "닫기"}};
constexpr MenuOption kExchangeOptions[] = {{0, "_TEXT_BOSUK_EXCHANGE__", "보석교환"},
                                           {1, "_TEXT_KAIL_EXCHANGE__", "카일교환"},
                                           {2, "_TEXT_RAZIN_EXCHANGE__", "라이진교환"},
                                           {3, "_TEXT_GAME_TEEN_CASHCOUPON_INPUT__", "틴캐시쿠폰입력"},
                                           {5, "_TEXT_EVENT_STORE2__", "[시즌2]출석표교환"},
                                           {6, "_TEXT_GAME_COUPON_INPUT__", "게임쿠폰입력"},
                                           {7, "_TEXT_EVENT_STORE4__", "파이터의 징표 교환"},
                                           {8, "_TEXT_GAME_DMBSERIAL_INPUT__", "DMB쿠폰입력"},
                                           {10, "_TEXT_CLOSE2__", "닫기"}};
constexpr MenuOption kGoldBarOptions[] = {
    {0, "_TEXT_ITEM_EXCHANGE__", "아이템교환"}, {1, "_TEXT_GOLD_EXCHANGE__", "금괴추출"}, {2, "_TEXT_CLOSE2__", "닫기"}};

// Fills and opens the menu for the type; always: no menu-count test and no quest window.
template <size_t N>
void OfferOptions(int type, const MenuOption (&options)[N], int last, bool always = false) {
    if (!always && MenuDepth() >= 2) return;  // a quest event may have opened one
    // Set before the quest window is tried, so it names this NPC even when that window takes the
    // place of the menu.
    NpcMenuNpc = static_cast<int8_t>(type);
    // A true result ends the offer here: the option texts stay as they were and the menu is not
    // opened.
    if (!always && g_pUiState && g_pUiState->OpenNpcQuestReward(type)) return;
    FillOptions(options, last);
    OpenMenuIfClosed(kNpcMenuId);
}

// Loops animation 0 until a random draw hits, then plays animation 1 once and goes back. The
// scaled draw equals 1 for GameRand values 66 to 131 (66 * 500 / 32768 = 1, 132 * 500 / 32768 =
// 2), which is about one step in 500 if the values run evenly from 0 to 32767.
void StepSpecialAnimation(Ani& animation, uint8_t& special) {
    if (!special) {
        animation.Play(0, true);
        // without an animation 1 the special could never end
        if (GameRand() * 500 / 32768 == 1 && animation.AnimationCount() > 1) {
            animation.Reset();
            special = 1;
        }
    } else if (animation.PlayOnce(1)) {
        animation.Reset();
        special = 0;
    }
}

// Moves the offset on every 22nd call. The turn is tested after the move, so with steps of one
// pixel the offset reaches 5 before going down and -5 before going up; a full swing of 20 moves
// takes 440 draws.
void StepFloat() {
    if (++g_NpcFloat.draws < 22) return;
    g_NpcFloat.draws = 0;
    g_NpcFloat.offset += g_NpcFloat.direction;
    if (g_NpcFloat.offset < -4) g_NpcFloat.direction = 1;
    if (g_NpcFloat.offset > 4) g_NpcFloat.direction = -1;
}

Npc& Slot(int slot) { return NpcSlots[slot]; }

// The draw functions call this with the same coordinates as the place table rows marked true.
// Moving such an NPC means changing both, or the draw puts it back.
void Place(int slot, int x, int y) {
    Slot(slot).x = x;
    Slot(slot).y = y;
}

}  // namespace

void ClearNpcMenuOptions() {
    for (std::string& t : NpcMenuOptions) t.clear();
}

// Makes the slot hold the given type, with the file and name that suit the zone. A type outside
// the table changes the type field alone and leaves the slot's former position, name and
// animation.
void Npc::Setup(int newType, int zone) {
    type = static_cast<int8_t>(newType);
    if (newType < 0 || newType >= kNpcTypeCount) return;
    const NpcKind& k = kNpcKinds[newType];
    x = k.x;
    y = k.y;
    animationMode = k.mode;
    hoverFrame = k.hoverFrame;
    const char* file = k.aniFile;
    // In a zone other than the two villages the file stays null, and the NPC is left without an
    // animation.
    if (newType == kNpcHatcci)
        file = zone == kIrasiaVillageZone ? "NPC_DarkWoodMiyu.ani" : zone == kCliffVillageZone ? "NPC_VolcanoMiyu.ani" : nullptr;
    if (newType == kNpcNakoochi)
        file = zone == kIrasiaVillageZone ? "NPC_DarkWoodTora.ani" : zone == kCliffVillageZone ? "NPC_VolcanoTora.ani" : nullptr;
    // Cleared even when no file follows, so that the slot does not go on showing its previous
    // occupant.
    animation.Clear();
    if (file) {
        const std::string path = std::string(".\\Data\\") + file;
        animation.Load(path.c_str(), file, kNpcAniSlots, ".\\Data\\", k.archive);
    }
    // The zone's own names go before the table's. A null key, as in the bank's row, matches no
    // branch, so the slot keeps whatever name it had.
    if (newType == kNpcHatcci && zone == kIrasiaVillageZone)
        name = Text("_TEXT_NPC_PYUPYU__", "[퓨퓨]");
    else if (newType == kNpcNakoochi && zone == kCliffVillageZone)
        name = Text("_TEXT_NPC_GUNNO__", "[건노]");
    else if (newType == kNpcRarin && zone == kCliffVillageZone)
        name = Text("_TEXT_NPC_MARIN__", "[마린]");
    else if (k.nameKey && *k.nameKey)
        name = Text(k.nameKey, k.nameUtf8);
    else if (k.nameKey)
        name.clear();
}

// The NPC's position is the middle of its feet, so the box reaches up from it. With a 60 x 100
// frame, an NPC at 718, 2030 and the view at 400, 1700, the feet are at 318, 330 and the box runs
// from 288, 230 to 348, 330.
void Npc::MouseBox(const Sprite& tipSheet, int& left, int& top, int& right, int& bottom) const {
    const int w = tipSheet.GetWidth(hoverFrame), h = tipSheet.GetHeight(hoverFrame);
    const int sx = x - GetMapViewX(), sy = y - GetMapViewY();
    left = sx - w / 2;
    top = sy - h;
    right = sx + w / 2;
    bottom = sy;
}

// Update and Draw must pass the same sheet for a slot; otherwise the outline would show for a
// different area than the one that takes the click.
bool Npc::IsMouseOverNpc(const Sprite& tipSheet) const {
    int l, t, r, b;
    MouseBox(tipSheet, l, t, r, b);
    return IsMouseOver(l, t, r, b);
}

// Steps the animation first, so an NPC keeps moving while a menu is open or the mouse is
// elsewhere; the click is looked at afterwards.
void Npc::Update(const Sprite& tipSheet) {
    if (type == kNpcEmpty) return;
    if (animationMode > 0)
        StepSpecialAnimation(animation, specialPlaying);
    else
        animation.Play(0, true);
    // This type is animated but takes no clicks.
    if (type == kNpcPagoHelper) return;
    // The click is tested last and left unconsumed when the mouse is off the NPC or a menu is
    // open, so other code can still use it.
    if (!IsMouseOverNpc(tipSheet) || MenuDepth() != 0 || !MouseClicked()) return;
    // Consumed before the disguise test, so a refused click is used up as well.
    ConsumeMouseClick();
    const User* me = LocalUser();
    if (me && me->monsterChange.IsActive()) {
        ShowMessageBox(Text("_TEXT_MSGBOX_CAN_NOT_AVAILABLE_WHEN_BEING_DISQUISED__", "변신중일땐 이용하실수 없습니다"));
        return;
    }
    OpenNpcPanel(type);
}

// Raises the quest events of the NPC and then offers its menu. The events go first because one may
// open a window, which OfferOptions notices by the menu depth.
void OpenNpcPanel(int type) {
    const GameOptions* options = Options();
    switch (type) {
    case kNpcRara:
    case kNpcRarin:
        // Here the service test comes before the quest event, so a closed service raises none; the
        // bank and Raon raise theirs first. Missing options count as closed.
        if (!options || options->serviceLevel() < 2) {
            ShowBeingPrepared();
            return;
        }
        QuestEvent(13);
        OfferOptions(type, kTradeOptions, 1);
        break;
    case kNpcVavador:
    case kNpcShadDoctor:
        QuestEvent(11);
        OfferOptions(type, kQuestOptions, 1);
        break;
    case kNpcBank:
        QuestEvent(15);
        if (!options || !(*options)[4]) {
            ShowBeingPrepared();
            return;
        }
        // The last argument opens the bank menu even if the event above has opened a window, and
        // skips the quest reward.
        OfferOptions(type, kBankOptions, 1, true);
        break;
    case kNpcTora:
    case kNpcChuli:
    case kNpcNakoochi:
        QuestEvent(16);
        OfferOptions(type, kTradeOptions, 1);
        break;
    case kNpcAngre:
        OfferOptions(type, kClothesOptions, 1);
        break;
    case kNpcMiu:
    case kNpcHatcci:
        QuestEvent(14);
        QuestEvent(79);
        QuestEvent(83);
        OfferOptions(type, kCardOptions, 6);
        break;
    case kNpcPago: {
        QuestEvent(17);
        static constexpr struct {
            int first, last, event;
        } kItemEvents[] = {{8209, 8213, 55}, {8191, 8196, 59}, {8197, 8202, 63}, {8203, 8208, 67}, {8214, 8219, 71}};
        // Each range raises its event at most once however many of its items are held: 8192 and
        // 8195 together give a single event 59.
        for (const auto& e : kItemEvents)
            if (HoldsAnyItem(e.first, e.last)) QuestEvent(e.event);
        OfferOptions(type, kItemMixOptions, 5);
        break;
    }
    case kNpcGangtaegong:
        OfferOptions(type, kFishingOptions, 2);
        break;
    case kNpcRaon:
        QuestEvent(12);
        if (!options || !(*options)[48]) {
            ShowBeingPrepared();
            return;
        }
        OfferOptions(type, kExchangeOptions, 10, true);
        break;
    case kNpcZuruvu:
        OfferOptions(type, kGoldBarOptions, 2);
        break;
    default:  // 2, 4, 15 and 17 open no menu
        break;
    }
}

// Draws from back to front: outline, figure, quest marks, name plate. The questIndex picks the
// quest state and is passed separately because a slot number or type need not equal it; an index
// out of range shows no marks.
void Npc::Draw(const Sprite& tipSheet, int questIndex, const Sprite& screenSheet) {
    if (type == kNpcEmpty) return;
    const int facing = Mirrored(type) ? kFacingLeft : kFacingRight;
    const int sx = x - GetMapViewX(), sy = y - GetMapViewY();
    if (type != kNpcPagoHelper && type != kNpcAce && IsMouseOverNpc(tipSheet)) {
        const uint16_t green = MakeColor16(0, 255, 0);
        // Four green silhouettes, each shifted by one pixel, go under the figure, which then
        // covers all but a thin rim.
        animation.DrawSilhouette(sx - 1, sy, facing, &tipSheet, green);
        animation.DrawSilhouette(sx, sy - 1, facing, &tipSheet, green);
        animation.DrawSilhouette(sx + 1, sy, facing, &tipSheet, green);
        animation.DrawSilhouette(sx, sy + 1, facing, &tipSheet, green);
        // The same condition on menus as for a click in Update: the outline also shows under an
        // open menu, but the cursor does not point.
        if (MenuDepth() == 0) g_NpcPointingCursor = 1;
    }
    if (type == kNpcRara) {
        StepFloat();
        // The extra frame and the figure share the offset and so rise and sink together, while
        // quest marks and name plate stay still.
        tipSheet.Draw(sx - 192, sy + g_NpcFloat.offset - 252, 55, kFacingRight);
        animation.Draw(sx, sy + g_NpcFloat.offset, facing, &tipSheet);
    } else {
        animation.Draw(sx, sy, facing, &tipSheet);
    }
    const int h = tipSheet.GetHeight(hoverFrame);
    const int state = g_pUiState && questIndex >= 0 && questIndex < kNpcTypeCount ? g_pUiState->npcQuestStates[questIndex] : 0;
    // State 2 shows the hand-in mark at any level, and state 1 the accept mark only from the
    // required level on. The blinking frame below appears for both, even when the level is too low
    // for the mark.
    if (state == 1 || state == 2) {
        const User* me = LocalUser();
        if (state == 2)
            screenSheet.Draw(sx + 30, sy - h, g_pUiState->handInMarkFrame, kFacingRight);
        else if (me && me->level >= NpcSlots[questIndex].questLevel)
            screenSheet.Draw(sx + 30, sy - h, g_pUiState->acceptMarkFrame, kFacingRight);
        // Half the difference to a height of 61: for h = 101 the drop is 20, so the frame starts
        // 81 pixels above the feet instead of 101.
        const int drop = std::abs(h - 61) / 2;
        // The two blink frames have their own offsets, 3 pixels apart across and 4 down.
        if (g_NamePlateBlink)
            g_CursorSprite.Draw(sx - 137, sy + 4 - h + drop, 13, kFacingRight);
        else
            g_CursorSprite.Draw(sx - 140, sy - h + drop, 14, kFacingRight);
    }
    const int plate = NamePlateFrame(type);
    // Raon's plate hangs 20 pixels lower than the others.
    if (plate >= 0) g_NpcNameSheet.Draw(sx - 71, sy - h - (type == kNpcRaon ? 47 : 67), plate, kFacingRight);
}

void LoadNpcSheets() {
    NpcTipSheetA.Load(".\\Data\\NpcTipA.spr", kNpcTipSheetAName, "", "");
    NpcTipSheetB.Load(".\\Data\\NpcTipB.spr", kNpcTipSheetBName, "", "");
    g_NpcNameSheet.Load(".\\Data\\NpcName.spr", kNpcNameSheetName, "", "");
}

void ReleaseNpcSheets() {
    NpcTipSheetA.Release();
    NpcTipSheetB.Release();
    g_NpcNameSheet.Release();
}

// Fills the slots named by the zone's rows and empties the rest, so a zone without rows ends with
// no NPCs and nobody from the last zone stays.
void SetUpZoneNpcs(int zone) {
    bool used[kNpcSlotCount] = {};
    for (const NpcPlace& p : kNpcPlaces) {
        if (p.zone != zone) continue;
        Npc& npc = Slot(p.slot);
        npc.Setup(p.type, zone);
        // Must follow Setup, which writes the type's default position.
        npc.x = p.x;
        npc.y = p.y;
        used[p.slot] = true;
    }
    for (int slot = 0; slot < kNpcSlotCount; ++slot) {
        if (used[slot]) continue;
        Slot(slot).Setup(kNpcEmpty, zone);
        Slot(slot).animation.Clear();
    }
}

// Steps the zone's NPCs with the sheet each is measured by. Slot order matters where mouse boxes
// overlap: the first NPC hit consumes the click.
void UpdateZoneNpcs(int zone, const Sprite& /*screenSheet*/) {
    const Sprite& a = NpcTipSheetA;
    const Sprite& b = NpcTipSheetB;
    switch (zone) {
    case kMainVillageZone:
        // Slot 4 is not in the list, so Midas is drawn but neither animated nor clickable.
        for (int slot : {0, 1, 5, 6, 7, 8, 9}) Slot(slot).Update(a);
        Slot(10).Update(b);
        Slot(11).Update(b);
        Slot(12).Update(a);
        break;
    case 47:
        Slot(1).Update(a);
        Slot(2).Update(a);
        break;
    case 322:
        Slot(0).Update(a);
        Slot(1).Update(a);
        break;
    case kFishingZone:
        // the field sheet's frame 0 is the guild war's 513 x 400 board: measured
        // by it, Gangtaegong's hover box and name plate would span the screen
        Slot(0).Update(a);
        break;
    case kIrasiaVillageZone:
        for (int slot = 0; slot <= 5; ++slot) Slot(slot).Update(b);
        break;
    case kCliffVillageZone:
        for (int slot = 0; slot <= 4; ++slot) Slot(slot).Update(b);
        Slot(5).Update(a);
        break;
    default:
        break;
    }
}

// Draws the NPCs of zones other than the main village, which falls to the default case here and
// has DrawVillageNpcs instead. Later draws cover earlier ones.
void DrawZoneNpcs(int zone, const Sprite& screenSheet) {
    const Sprite& a = NpcTipSheetA;
    const Sprite& b = NpcTipSheetB;
    switch (zone) {
    case 47:
        Place(1, 2668, 1699);
        Slot(1).Draw(a, 1, screenSheet);
        Place(2, 1335, 1791);
        // The guard is hidden while a guild war phase is on, though UpdateZoneNpcs still steps his
        // slot.
        if (g_GuildWarPhase == 0) Slot(2).Draw(a, 2, screenSheet);
        break;
    case 322:
        Place(0, 276, 670);
        Slot(0).Draw(a, 11, screenSheet);
        Place(1, 500, 670);
        Slot(1).Draw(a, 10, screenSheet);
        break;
    case kFishingZone:
        Slot(0).Draw(a, 8, screenSheet);
        break;
    case kIrasiaVillageZone: {
        static constexpr struct {
            int slot, quest;
        } kDraws[] = {{0, 12}, {1, 13}, {3, 15}, {2, 14}, {4, 16}, {5, 17}};
        // The list puts slot 3 before slot 2, so Pago is drawn over his helper.
        for (const auto& d : kDraws) Slot(d.slot).Draw(b, d.quest, screenSheet);
        break;
    }
    case kCliffVillageZone: {
        static constexpr struct {
            int slot, x, y, quest;
        } kDraws[] = {{0, 3357, 1085, 12}, {1, 1347, 1832, 13}, {3, 2495, 1849, 15}, {2, 2405, 1803, 14}, {4, 3180, 1659, 16}};
        for (const auto& d : kDraws) {
            Place(d.slot, d.x, d.y);
            Slot(d.slot).Draw(b, d.quest, screenSheet);
        }
        Place(5, 2236, 1459);
        Slot(5).Draw(a, 4, screenSheet);
        break;
    }
    default:
        break;
    }
}

void DrawVillageNpcs(const Sprite& screenSheet) {
    if (CurrentZone() != kMainVillageZone) return;
    const Sprite& a = NpcTipSheetA;
    const Sprite& b = NpcTipSheetB;
    // The slot number serves as quest index too. Slot 3 has no row for this zone, so its Draw
    // returns at once.
    for (int slot : {0, 1, 3, 4, 5, 6, 7, 8, 9}) Slot(slot).Draw(a, slot, screenSheet);
    Place(11, 6494, 1969);
    Slot(11).Draw(b, 11, screenSheet);
    Place(10, 6383, 1921);
    Slot(10).Draw(b, 10, screenSheet);
    Slot(12).Draw(a, 12, screenSheet);
}

// The first decoration breaks into its second animation at random like an NPC with a mode above 0;
// the other one just loops.
void UpdateVillageDecorations() {
    StepSpecialAnimation(ZoneAnimation0, g_ZoneAnimation0Special);
    ZoneAnimation1.Play(0, true);
}

void DrawVillageDecorations(const Sprite& screenSheet) {
    ZoneAnimation0.Draw(2933 - GetMapViewX(), 1981 - GetMapViewY(), kFacingRight, &screenSheet);
    ZoneAnimation1.Draw(3124 - GetMapViewX(), 1981 - GetMapViewY(), kFacingRight, &screenSheet);
}

// Tries the slot with the type's own number first, which fits most village NPCs, then searches
// them all: type 18 stands in slot 12. Null means the type is not in the current zone. The pointer
// leads into the shared slots, whose contents change with the next zone set-up.
const Npc* FindTownNpc(int type) {
    if (type < 0 || type >= kNpcTypeCount) return nullptr;
    if (type < kNpcSlotCount && NpcSlots[type].type == type) return &NpcSlots[type];
    for (const Npc& npc : NpcSlots)
        if (npc.type == type) return &npc;
    return nullptr;
}

// Returns slots, menu and bobbing to their starting values but leaves the sheets loaded;
// ReleaseNpcSheets frees those.
void ResetTownNpcs() {
    for (Npc& npc : NpcSlots) {
        npc.animation.Clear();
        npc.x = npc.y = 0;
        npc.type = 0;
        npc.hoverFrame = 0;
        npc.specialPlaying = 0;
        npc.animationMode = 0;
        // Needed because Setup does not touch the name for a type with a null name key, and an old
        // name would live on.
        npc.name.clear();
        npc.questLevel = 0;
    }
    NpcMenuNpc = 0;
    NpcMenuLastOption = 0;
    g_ZoneAnimation0Special = 0;
    g_NpcFloat = NpcFloat{};
    g_NpcPointingCursor = 0;
}
