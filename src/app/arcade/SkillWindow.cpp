/*
 * Runs the skill window as a game state of its own. Opening loads the shared sheets and enters the
 * state; each update then loads the fighter's sheet when the type has changed, handles closing,
 * turns a button click into a raise request, and last lets Space switch the fighter. Drawing reads
 * the same type, buttons and points and changes none of them. The button tables, the stat kinds
 * and the name tables share one numbering, so they have to change together.
 */
#include "app/arcade/SkillWindow.h"

#include <string_view>

#include "app/kit/ArcadeState.h"
#include "app/items/InventoryPanel.h"
#include "app/items/ItemScreens.h"
#include "app/rooms/RoomScreens.h"
#include "app/zone/ZoneState.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/ZoneId.h"
#include "fight/FighterMessages.h"
#include "items/ItemScreen.h"
#include "items/SkillList.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "online/place/SkillMessages.h"
#include "platform/Clock.h"
#include "player/CharacterAssetSet.h"
#include "player/CharacterSelect.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "world/WorldRows.h"

SkillWindow g_SkillWindow;
Sprite g_SkillWindowSheet;
namespace {
Sprite g_SkillDigitSheet;  // the point digits
}  // namespace
Sprite g_FighterSkillSheet;

namespace {

constexpr const char* kArchive = "Sprite0004.ark";
constexpr const char* kFolder = ".\\Data\\";
// Types 0 to 25 index the skill and sheet tables below; type 25 has a row in both but no skills.
constexpr int kTypeCount = 26;
constexpr int kSkillsPerType = 5;
constexpr int kNoticeFrames = 20;
constexpr int kDigitSpacing = 13;
// The sheet's frames 0 to 9 are digits, so the portrait of type 0 is frame 10.
constexpr int kPortraitFrame0 = 10;
constexpr int kRyuseiType = 24;
constexpr int kSwitchBarredZone = 1;
// A COLORREF holds its bytes as 0x00BBGGRR, so the low byte is the red one.
constexpr COLORREF kRed = 0x000000FF;

// The function Text further down hides this type's name from there on; code after it would have to
// write "struct Text".
struct Text {
    const char* key;
    const char* utf8;
};

// Korean display names by text key.
constexpr Text kNames[] = {
    {"_TEXT_HAND_ATTACK_POWER__", "손공격력"},     {"_TEXT_FOOT_ATTACK_POWER__", "발공격력"},
    {"_TEXT_DEFENSE_DEGREE__", "방어력"},          {"_TEXT_INC_HP__", "HP증가"},
    {"_TEXT_INC_MP__", "MP증가"},                  {"_TEXT_SKILL_01_1__", "스킬1"},
    {"_TEXT_SKILL_02_1__", "스킬2"},               {"_TEXT_SKILL_03_1__", "스킬3"},
    {"_TEXT_SKILL_04_1__", "스킬4"},               {"_TEXT_SKILL_05_1__", "스킬5"},
    {"_TEXT_ENERGY_BALL__", "에너지볼"},           {"_TEXT_ENERGY_FIST__", "에너지피스트"},
    {"_TEXT_STORM_FIST__", "스톰피스트"},          {"_TEXT_STORM_WIND__", "스톰윈드"},
    {"_TEXT_HELL_STORM__", "헬스톰"},              {"_TEXT_HELL_HAND__", "헬핸드"},
    {"_TEXT_HELL_SAUT__", "헬소트"},               {"_TEXT_HELL_KICK__", "헬킥"},
    {"_TEXT_FURI_HOOK__", "퓨리훅"},               {"_TEXT_FURI_CROSS__", "퓨리크로스"},
    {"_TEXT_FURI_WIND__", "퓨리윈드"},             {"_TEXT_FURI_STORM__", "퓨리스톰"},
    {"_TEXT_MOVING_KICK__", "무빙킥"},             {"_TEXT_ROUND_KICK__", "라운드킥"},
    {"_TEXT_CROSS_KICK__", "크로스킥"},            {"_TEXT_FIRE_KICK__", "파이어킥"},
    {"_TEXT_YOYO_GUARD__", "요요가드"},            {"_TEXT_YOYO_CRASH__", "요요크래시"},
    {"_TEXT_YOYO_SPIN__", "요요스핀"},             {"_TEXT_YOYO_STRIKE__", "요요스트라이크"},
    {"_TEXT_CHAOS_RING__", "카오스링"},            {"_TEXT_CHAOS_ATTCK__", "카오스어택"},
    {"_TEXT_CHAOS_ENERGY__", "카오스에너지"},      {"_TEXT_CHAOS_SPIRIT__", "카오스스피릿"},
    {"_TEXT_BEAR_FIST__", "베어피스트"},           {"_TEXT_POWER_FIST__", "파워피스트"},
    {"_TEXT_DASH_FIST__", "대시피스트"},           {"_TEXT_JUMP_POWER__", "점프파워"},
    {"_TEXT_STORM_ARROW__", "스톰애로우"},         {"_TEXT_STROM_KICK__", "스톰킥"},
    {"_TEXT_STROM_HI_KICK__", "스톰하이킥"},       {"_TEXT_STROM_DASH__", "스톰대시"},
    {"_TEXT_SUMMONS_PANDA__", "서먼즈판다"},       {"_TEXT_SUMMONS_GHOST__", "서먼즈고스트"},
    {"_TEXT_BOOBIBOOBI__", "부비부비"},            {"_TEXT_SUMMONS_KING__", "서먼즈킹"},
    {"_TEXT_STORM_PUNCH__", "스톰펀치"},           {"_TEXT_ROUND_UPPER__", "라운드어퍼"},
    {"_TEXT_FIRE_QUAKE__", "파이어퀘이크"},        {"_TEXT_ARROW_DASH__", "애로우대시"},
    {"_TEXT_GUARDIAN_FRONTIER__", "가디언프론티어"}, {"_TEXT_VENOMOFDESERT__", "베놈오브데저트"},
    {"_TEXT_MOLAR_GALE__", "몰라게일"},            {"_TEXT_INFERNO_SIGNAL__", "인페르노시그널"},
    {"_TEXT_MISSILE_UPPER__", "미사일어퍼"},       {"_TEXT_RAIZIN_FIST__", "라이진피스트"},
    {"_TEXT_ELEC_FEAR__", "일렉피어"},             {"_TEXT_FIRE_ARROW__", "파이어애로우"},
    {"_TEXT_CRO_3JANG__", "크로삼장"},             {"_TEXT_CRO_FLASHSTORM__", "플래시스톰"},
    {"_TEXT_DEVIL_SCREAM__", "데빌스크림"},        {"_TEXT_FURY_WAVE__", "퓨리웨이브"},
    {"_TEXT_SHADOW_ATTACK__", "섀도우어택"},       {"_TEXT_YOYO_CIRCLE__", "요요서클"},
    {"_TEXT_CHAOSDROP__", "카오스드롭"},           {"_TEXT_EARTHQUAKE__", "어스퀘이크"},
    {"_TEXT_AIRSMASH__", "에어스매시"},            {"_TEXT_SUMMONS_PANDA2__", "서먼즈판다"},
    {"_TEXT_SUMMONS_KING2__", "서먼즈고스트"},     {"_TEXT_BOOBIBOOBI2__", "부비부비"},
    {"_TEXT_SUMMONS_GHOST2__", "서먼즈퀸"},        {"_TEXT_TOADLANDMINE__", "토드랜드마인"},
    {"_TEXT_GUARD_CRASH__", "가드크래시"},         {"_TEXT_LION_TEETH__", "라이언티스"},
    {"_TEXT_POWER_MINE__", "파워마인"},            {"_TEXT_THROWING_KNIFE__", "스로잉나이프"},
    {"_TEXT_DANCE_OF_STAR__", "댄스오브스타"},     {"_TEXT_PHANTOM_ATTACK__", "팬텀어택"},
    {"_TEXT_SHADOW_SLASH__", "섀도우슬래시"},
};

// Indexed by stat kind: 0 to 4 are the base stats, 5 to 9 the five skills under their general
// names. The fighter's own skill names come from the table below.
constexpr const char* kStatKeys[kSkillStatKinds] = {
    "_TEXT_HAND_ATTACK_POWER__", "_TEXT_FOOT_ATTACK_POWER__", "_TEXT_DEFENSE_DEGREE__", "_TEXT_INC_HP__",
    "_TEXT_INC_MP__",           "_TEXT_SKILL_01_1__",        "_TEXT_SKILL_02_1__",     "_TEXT_SKILL_03_1__",
    "_TEXT_SKILL_04_1__",       "_TEXT_SKILL_05_1__"};

// Per character type; an empty key is an empty name, a null row has none.
constexpr const char* kSkillKeys[kTypeCount][kSkillsPerType] = {
    {"_TEXT_ENERGY_BALL__", "_TEXT_ENERGY_FIST__", "_TEXT_STORM_FIST__", "_TEXT_STORM_WIND__", ""},
    {"_TEXT_HELL_STORM__", "_TEXT_HELL_HAND__", "_TEXT_HELL_SAUT__", "_TEXT_HELL_KICK__", ""},
    {"_TEXT_FURI_HOOK__", "_TEXT_FURI_CROSS__", "_TEXT_FURI_WIND__", "_TEXT_FURI_STORM__", ""},
    {"_TEXT_MOVING_KICK__", "_TEXT_ROUND_KICK__", "_TEXT_CROSS_KICK__", "_TEXT_FIRE_KICK__", ""},
    {"_TEXT_YOYO_GUARD__", "_TEXT_YOYO_CRASH__", "_TEXT_YOYO_SPIN__", "_TEXT_YOYO_STRIKE__", ""},
    {"_TEXT_CHAOS_RING__", "_TEXT_CHAOS_ATTCK__", "_TEXT_CHAOS_ENERGY__", "_TEXT_CHAOS_SPIRIT__", ""},
    {"_TEXT_BEAR_FIST__", "_TEXT_POWER_FIST__", "_TEXT_DASH_FIST__", "_TEXT_JUMP_POWER__", ""},
    {"_TEXT_STORM_ARROW__", "_TEXT_STROM_KICK__", "_TEXT_STROM_HI_KICK__", "_TEXT_STROM_DASH__", ""},
    {"_TEXT_SUMMONS_PANDA__", "_TEXT_SUMMONS_GHOST__", "_TEXT_BOOBIBOOBI__", "_TEXT_SUMMONS_KING__", ""},
    {"_TEXT_STORM_PUNCH__", "_TEXT_ROUND_UPPER__", "_TEXT_FIRE_QUAKE__", "_TEXT_ARROW_DASH__", ""},
    {"_TEXT_GUARDIAN_FRONTIER__", "_TEXT_VENOMOFDESERT__", "_TEXT_MOLAR_GALE__", "_TEXT_INFERNO_SIGNAL__", ""},
    {"_TEXT_MISSILE_UPPER__", "_TEXT_RAIZIN_FIST__", "_TEXT_ELEC_FEAR__", "_TEXT_FIRE_ARROW__", ""},
    {"_TEXT_ENERGY_BALL__", "_TEXT_ENERGY_FIST__", "_TEXT_CRO_3JANG__", "_TEXT_STORM_WIND__",
     "_TEXT_CRO_FLASHSTORM__"},
    {"_TEXT_HELL_STORM__", "_TEXT_HELL_HAND__", "_TEXT_HELL_SAUT__", "_TEXT_HELL_KICK__", "_TEXT_DEVIL_SCREAM__"},
    {"_TEXT_FURI_HOOK__", "_TEXT_FURI_CROSS__", "_TEXT_FURI_WIND__", "_TEXT_FURI_STORM__", "_TEXT_FURY_WAVE__"},
    {"_TEXT_MOVING_KICK__", "_TEXT_ROUND_KICK__", "_TEXT_CROSS_KICK__", "_TEXT_FIRE_KICK__",
     "_TEXT_SHADOW_ATTACK__"},
    {"_TEXT_YOYO_GUARD__", "_TEXT_YOYO_CRASH__", "_TEXT_YOYO_SPIN__", "_TEXT_YOYO_STRIKE__", "_TEXT_YOYO_CIRCLE__"},
    {"_TEXT_CHAOS_RING__", "_TEXT_CHAOS_ATTCK__", "_TEXT_CHAOS_ENERGY__", "_TEXT_CHAOS_SPIRIT__",
     "_TEXT_CHAOSDROP__"},
    {"_TEXT_BEAR_FIST__", "_TEXT_POWER_FIST__", "_TEXT_DASH_FIST__", "_TEXT_JUMP_POWER__", "_TEXT_EARTHQUAKE__"},
    {"_TEXT_STORM_ARROW__", "_TEXT_STROM_KICK__", "_TEXT_STROM_HI_KICK__", "_TEXT_STROM_DASH__",
     "_TEXT_AIRSMASH__"},
    {"_TEXT_SUMMONS_PANDA2__", "_TEXT_SUMMONS_KING2__", "_TEXT_BOOBIBOOBI2__", "_TEXT_SUMMONS_GHOST2__",
     "_TEXT_TOADLANDMINE__"},
    {"_TEXT_STORM_PUNCH__", "_TEXT_ROUND_UPPER__", "_TEXT_FIRE_QUAKE__", "_TEXT_ARROW_DASH__",
     "_TEXT_GUARD_CRASH__"},
    {"_TEXT_STORM_PUNCH__", "_TEXT_ROUND_UPPER__", "_TEXT_FIRE_QUAKE__", "_TEXT_ARROW_DASH__", "_TEXT_LION_TEETH__"},
    {"_TEXT_MISSILE_UPPER__", "_TEXT_RAIZIN_FIST__", "_TEXT_ELEC_FEAR__", "_TEXT_FIRE_ARROW__", "_TEXT_POWER_MINE__"},
    {"_TEXT_THROWING_KNIFE__", "_TEXT_DANCE_OF_STAR__", "_TEXT_PHANTOM_ATTACK__", "_TEXT_SHADOW_SLASH__", ""},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Indexed by character type. Types 12 to 23 use the sheet of the type twelve lower, except 20 and
// 22, which have their own: type 13 loads the same file as type 1, while type 20 does not load
// that of type 8.
constexpr const char* kSheetNames[kTypeCount] = {
    "MySkill_Cro.spr",      "MySkill_Marshall.spr", "MySkill_Caribbean.spr",  "MySkill_Kanghyuk.spr",
    "MySkill_Chris.spr",    "MySkill_Hikaru.spr",   "MySkill_Goliat.spr",     "MySkill_Ryol.spr",
    "MySkill_Tien.spr",     "MySkill_Kyle.spr",     "MySkill_Sarb.spr",       "MySkill_Raizin.spr",
    "MySkill_Cro.spr",      "MySkill_Marshall.spr", "MySkill_Caribbean.spr",  "MySkill_Kanghyuk.spr",
    "MySkill_Chris.spr",    "MySkill_Hikaru.spr",   "MySkill_Goliat.spr",     "MySkill_Ryol.spr",
    "MySkill_Tien_Up01.spr", "MySkill_Kyle.spr",    "MySkill_Sarb_Up01.spr",  "MySkill_Raizin.spr",
    "MySkill_Ryusei.spr",   "",
};

// Position, the three frame numbers and the stat kind the button raises. The stat buttons' frames
// start at 2 because frames 0 and 1 of the window's sheet are its backgrounds.
struct ButtonPlace {
    int x, y, normal, hover, pressed, kind;
};
// Skills 1..5 on the fighter's sheet, then the stat buttons on the window's sheet.
constexpr ButtonPlace kButtons[kSkillWindowButtons] = {
    {31, 77, 0, 1, 2, 5},     {31, 162, 3, 4, 5, 6},    {31, 247, 6, 7, 8, 7},     {31, 331, 9, 10, 11, 8},
    {31, 415, 12, 13, 14, 9}, {262, 77, -1, 2, 3, 0},   {262, 162, -1, 4, 5, 1},   {262, 247, -1, 6, 7, 2},
    {262, 331, -1, 8, 9, 3},  {262, 417, -1, 10, 11, 4},
};
// Indices into kButtons: below 5 a button takes its frames from the fighter's sheet, from 5 on
// from the window's sheet.
constexpr int kSkill5Button = 4, kFirstStatButton = 5;

// Keeps three cases apart: a null key gives null (no such skill), an empty key an empty name, and
// another key goes to the text table with the Korean name as its default. A key that kNames lacks
// is still looked up, with an empty default.
const char* Localised(const char* key) {
    if (!key) return nullptr;
    if (!*key) return "";
    for (const Text& t : kNames)
        if (std::string_view(t.key) == key) return TextTable::GetInstance()->GetText(key, t.utf8);
    return TextTable::GetInstance()->GetText(key, "");
}

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// Type 24 lies above this range and does not count as upgraded, so it gets the plain background
// and no button for skill 5.
bool Upgraded(int type) { return type >= 12 && type <= 23; }

User* Me() { return LocalUser(); }

// The box's fields are set after ShowMessageBox because they adjust the box it has just raised:
// the player cannot close it, and its countdown starts at 20.
void Notice(const std::string& text) {
    ShowMessageBox(text);
    g_MessageBox.closable = false;
    g_MessageBox.MessageBoxCountdown = kNoticeFrames;
}

// Releases first, so an empty name leaves the sheet empty instead of keeping the previous
// fighter's pictures.
void LoadSheet(Sprite& sheet, const char* name) {
    sheet.Release();
    if (!*name) return;
    const std::string path = std::string(kFolder) + name;
    sheet.Load(path.c_str(), name, kFolder, kArchive);
}

// Goes back to the zone state. cachedType must be cleared along with the release of the fighter's
// sheet: otherwise reopening through OpenSkillWindow with the same type would skip the load and
// draw from a released sheet.
void LeaveWindow() {
    g_SkillWindow.keyHeld = 0;
    g_SkillWindow.cachedType = -1;
    CloseSkillWindow();
    GAME_SUN = kStateZone;
}

// The kinds whose points are shown: skill 5 only for the upgraded types.
bool KindShown(int type, int kind) { return kind != 9 || (type >= 12 && type != kRyuseiType); }

// The click test and the drawing both ask here, so a button is tested against the same sheet it is
// shown from.
const Sprite& ButtonSheet(int button) { return button < kFirstStatButton ? g_FighterSkillSheet : g_SkillWindowSheet; }

// For a type without skill 5 the button is neither tested for clicks nor drawn.
bool ButtonLive(int type, int button) { return button != kSkill5Button || Upgraded(type); }

// Returns true when the refusal ends this frame's update.
bool RaiseKind(User& me, int kind) {
    // Points are read and raised under the base type, the same key DrawSkillWindow uses for its
    // numbers.
    const int base = ToBaseCharacterType(me.characterType);
    const int points = me.skills.GetLevel(base, kind);
    if (points >= kMaxSkillPoints) {
        Notice(FormatText(Text("_TEXT_CANT_RAISE_A_POINT_OVER__", "%1% 포인트 이상 올릴수 없습니다"), kMaxSkillPoints));
        return true;
    }
    // A kind can reach at most the level minus one. At level 10, 8 points may still become 9, but
    // 9 are refused; at level 1 even the first point is.
    if (points >= me.level - 1) {
        Notice(Text("_TEXT_CANT_RAISE_MY_LEVEL_POINT_OVER__", "자신의 레벨 포인트 이상 올릴수 없습니다"));
        return true;
    }
    // Unlike the two limits above, this refusal returns false, so the menus, the inventory panel
    // and the fighter switch still run this frame.
    if (me.skills.GetFreePoints() < 1) {
        Notice(Text("_TEXT_MSGBOX_LACK_SKILL_POINT__", "스킬포인트가 부족합니다"));
        return false;
    }
    RequestSkillRaise(base, kind);
    return false;
}

// Tells the game server and the other players' clients about the switch as well as changing the
// local fighter. The window's skill sheet is not touched here: the next UpdateSkillWindow sees the
// new type and loads it.
void SwitchFighter(User& me) {
    if (!KeyPressed(VK_SPACE) || (g_pGame && g_pGame->inputDisabled) || me.GetMobileId() != -1) return;
    // Consumed before the zone and latch checks, so a press refused by them is used up and does
    // not switch the fighter later. Fishing stops in that case too.
    ConsumeKeyPress(VK_SPACE);
    StopLocalFishing();
    if (me.zone == kSwitchBarredZone || g_Zone.switchLatch) return;
    // Blocks another switch until UpdateSkillWindow finds that kCharacterSwitchLatchMs have passed
    // since the time stored here.
    g_Zone.switchLatch = 1;
    g_Zone.switchLatchTime = timeGetTime();
    const int type = me.GetNextCharacterType(me.characterType);
    me.SetCharacterType(type);
    // Comes before the stats update below, which sends the hp the fighter has after this step.
    TakeBaseStats(me);
    g_LastFighter = type;
    SetUserCharacterType(g_localUserIndex, -1, 0);
    SetUserCharacterType(g_localUserIndex, type, 1);
    SendUdpStatsUpdate(type, me.hp);
    SendCharacterSelect(type, kCharacterSelectSwitch, 0);
}

// Keeps the number centred: two digits start at x + 6 and a single digit at x + 12, about half of
// the 13-pixel digit spacing further right.
void DrawPoints(int x, int y, int points) {
    DrawDigits(x + (points >= 10 ? 6 : 12), y + 5, kDigitSpacing, 0, points, g_SkillDigitSheet, 0);
}

void DrawBonusLines(int x, int y, COLORREF colour, const char* name, int kind, int points) {
    const SkillPointConversion& c = SkillPointConversion::Instance();
    DrawTextColorF(x, y, colour, "%s %s + %d", Text("_TEXT_DUNGEON__", "던전"), name, c.GetFieldBonus(kind, points));
    DrawTextColorF(x, y + 16, colour, "%s %s + %d", Text("_TEXT_MATCH__", "대전"), name, c.GetMatchBonus(kind, points));
}

// Draws a box of 130 by 162 pixels to the right of the mouse, with the bonuses of the present
// points in white and those of the next point in red.
void DrawTooltip(int type, int kind, int points) {
    const int mx = MouseX(), my = MouseY();
    TintBox(mx + 50, my - 20, mx + 180, my + 142, 30, 30, 30);
    DrawBox(mx + 50, my - 20, mx + 180, my + 142, MakeColor16(255, 255, 255));
    const char* name = SkillStatName(kind);
    // The title of a skill is the fighter's own name for it, such as the energy ball, while the
    // bonus lines keep the general name. A type without the skill gives null here, which is drawn
    // as an empty title.
    const char* title = kind < kFirstSkillKind ? name : FighterSkillName(type, kind - kFirstSkillKind);
    DrawTextFontF(mx + 60, my - 10, kWhite, g_Font16, "%s", title ? title : "");
    DrawTextColorF(mx + 60, my + 10, kGreen, "%s : %d", Text("_TEXT_CURRENT_POINT__", "현재 포인트"), points);
    DrawBonusLines(mx + 60, my + 30, kWhite, name, kind, points);
    // At the maximum there is no next point, so the red part is left out.
    if (points >= kMaxSkillPoints) return;
    DrawTextColorF(mx + 60, my + 76, kRed, "%s : %d", Text("_TEXT_NEXT_POINT__", "다음 포인트"), points + 1);
    DrawBonusLines(mx + 60, my + 96, kRed, name, kind, points + 1);
}

}  // namespace

const char* FighterSkillSheetName(int type) { return type >= 0 && type < kTypeCount ? kSheetNames[type] : ""; }

const char* SkillStatName(int kind) {
    return kind >= 0 && kind < kSkillStatKinds ? Localised(kStatKeys[kind]) : nullptr;
}

// Both indices are checked before the table is read, so callers may pass an unknown type and need
// only test the result for null.
const char* FighterSkillName(int type, int skill) {
    if (type < 0 || type >= kTypeCount || skill < 0 || skill >= kSkillsPerType) return nullptr;
    return Localised(kSkillKeys[type][skill]);
}

int SkillButtonKind(int button) {
    return button >= 0 && button < kSkillWindowButtons ? kButtons[button].kind : -1;
}

// Loads only the two sheets that do not depend on the fighter; UpdateSkillWindow loads the
// fighter's own. With no local user the zone check is passed over and the state is still entered,
// but update and draw then return early.
void OpenSkillWindow() {
    const User* me = Me();
    if (me && me->zone >= kFirstCastleZone && me->zone <= kLastCastleZone) return;
    CloseAllMenus();
    LoadSheet(g_SkillDigitSheet, "MySkill.spr");
    LoadSheet(g_SkillWindowSheet, "MySkillWindow.spr");
    GAME_SUN = kStateSkillPoints;
}

void OpenSkillWindowFromMenu() {
    if (g_SkillWindow.keyHeld) return;
    // Stays set after a successful opening, so a hot key still held down does not count as a new
    // press that closes the window. UpdateSkillWindow clears it once the key is up and no menu is
    // open.
    g_SkillWindow.keyHeld = 1;
    ResetInventoryPanel();
    // Forces the first update to load the fighter's sheet even when the type is the same as last
    // time.
    g_SkillWindow.cachedType = -1;
    OpenSkillWindow();
    // refused (a guild-war field): the entry must work again elsewhere
    if (GAME_SUN != kStateSkillPoints) g_SkillWindow.keyHeld = 0;
}

// The window's own sheet stays loaded; LoadSheet releases it at the next opening. A caller other
// than LeaveWindow also has to set cachedType to -1, or the fighter's sheet is not loaded again
// for the same type.
void CloseSkillWindow() {
    g_FighterSkillSheet.Release();
    g_SkillDigitSheet.Release();
}

// The order matters: closing comes before the button clicks, and a close, a hot key press or a
// limit notice ends the update early. The type is read once at the top, so the fighter switch has
// to come last.
void UpdateSkillWindow() {
    // a switch made here is over as on the field
    if (g_Zone.switchLatch && timeGetTime() - g_Zone.switchLatchTime >= kCharacterSwitchLatchMs) g_Zone.switchLatch = 0;
    User* me = Me();
    if (!me) return;
    const int type = me->characterType;
    if (type != g_SkillWindow.cachedType) {
        // Set before the load, so a type without a sheet is tried once and not on every frame.
        g_SkillWindow.cachedType = type;
        LoadSheet(g_FighterSkillSheet, FighterSkillSheetName(type));
    }
    // The buttons get their places and frames before the click test below and the drawing, which
    // both use them.
    for (int i = 0; i < kSkillWindowButtons; ++i) {
        const ButtonPlace& b = kButtons[i];
        g_SkillWindow.buttons[i].Init(b.x, b.y, b.normal, b.hover, b.pressed, 0, 0);
    }
    const ItemScreenLayout& l = g_ItemScreenLayout;
    // Escape is taken only while no menu is open; otherwise the press is left for the menu input
    // further down.
    if (IsCloseButtonClicked(l.closeLeft, l.closeTop, l.closeRight, l.closeBottom) ||
        (MenuDepth() == 0 && TakeKeyPress(VK_ESCAPE))) {
        LeaveWindow();
        return;
    }
    if (MenuDepth() == 0 && g_pGame) {
        // The hot key is whatever key code the player's key table holds in this slot.
        const uint8_t key = g_pGame->keys[kKeyK];
        if (!g_pGame->IsKeyDown(key)) {
            g_SkillWindow.keyHeld = 0;
        } else if (!g_SkillWindow.keyHeld) {
            // Marks the press as used even when the interface is busy, so holding the key does not
            // close the window later. When it is idle, LeaveWindow clears the flag again.
            g_SkillWindow.keyHeld = 1;
            if (g_pGame->IsUiIdle()) LeaveWindow();
            return;
        }
    }
    // The loop does not stop at a hit, so each live button gets its click test in this frame; if
    // several report one, the last wins.
    int kind = -1;
    for (int i = 0; i < kSkillWindowButtons; ++i)
        if (ButtonLive(type, i) && g_SkillWindow.buttons[i].CheckClick(kMouseClick, ButtonSheet(i)))
            kind = kButtons[i].kind;
    if (kind >= 0 && RaiseKind(*me, kind)) return;
    ProcessMenuInput();
    UpdateInventoryPanel(kPanelItemScreenLayout);
    SwitchFighter(*me);
}

// Paints from back to front: background, portrait, buttons, points and names, then the tooltip,
// and last the inventory panel and the popup menus, which must stay on top.
void DrawSkillWindow() {
    const User* me = Me();
    if (!me) return;
    const int type = me->characterType;
    g_SkillWindowSheet.Draw(0, 0, Upgraded(type) ? 1 : 0, kFacingRight);
    const bool plain = !Upgraded(type) && type != kRyuseiType;
    // The base types and their upgraded forms share portraits: type 3 gives 3 + 10 = 13, and type
    // 15 gives 15 - 2 = 13. Type 24 gives 22, the frame after those of the twelve pairs.
    g_SkillDigitSheet.Draw(183, 26, plain ? type + kPortraitFrame0 : type - 2, kFacingRight);
    for (int i = 0; i < kSkillWindowButtons; ++i)
        if (ButtonLive(type, i)) g_SkillWindow.buttons[i].Process(kMouseClick, ButtonSheet(i));
    const int base = ToBaseCharacterType(type);
    for (int kind = 0; kind < kSkillStatKinds; ++kind) {
        if (!KindShown(type, kind)) continue;
        const int x = kind < kFirstSkillKind ? 263 : 32;
        // kind % 5 is the row, so a base stat and a skill share each height. Kind 7 is in row 2:
        // 121 + 85 * 2 = 291, in the left column at x 32, across from kind 2 at x 263.
        DrawPoints(x, 121 + 85 * (kind % 5), me->skills.GetLevel(base, kind));
    }
    for (int i = 0; i < kSkillsPerType; ++i) {
        const char* name = FighterSkillName(type, i);
        // Null means the type has no such skill and must not reach "%s"; an empty name passes and
        // draws nothing.
        if (name) DrawTextFontF(93, 89 + 84 * i, kWhite, g_Font16, "%s", name);
    }
    // A second pass over the kinds, so the tooltip lies over the points and names already drawn.
    // The hover area is a 43-pixel square in the same rows: for kind 7 it starts at x 28, y 244.
    for (int kind = 0; kind < kSkillStatKinds; ++kind) {
        if (!KindShown(type, kind)) continue;
        const int x = kind < kFirstSkillKind ? 259 : 28, y = 74 + 85 * (kind % 5);
        if (IsMouseOver(x, y, x + 43, y + 43)) DrawTooltip(type, kind, me->skills.GetLevel(base, kind));
    }
    DrawDigits(417, 512, kDigitSpacing, 0, me->skills.GetFreePoints(), g_SkillDigitSheet, 0);
    DrawInventoryPanel(kPanelItemScreenLayout);
    DrawMenus();
}

std::string SkillWindowProbeText() {
    const User* me = Me();
    if (!me) return {};
    // An empty list is written as "-", so the field after "skills=" is not left blank. With no
    // local user the whole text is empty.
    const std::string skills = me->skills.ToText();
    return " type=" + std::to_string(me->characterType) + " skills=" + (skills.empty() ? "-" : skills) +
           " free=" + std::to_string(me->skills.GetFreePoints()) + " menu=" + std::to_string(MenuIdAt(MenuDepth()));
}

void InstallSkillWindow() { RegisterScreen(kStateSkillPoints, &SkillPointScreen::Update, &SkillPointScreen::Draw); }

