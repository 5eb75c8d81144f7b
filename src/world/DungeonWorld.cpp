/*
 * Runs the dungeon map: OpenPage loads a page's sheet and fills the entries from constant tables,
 * Update turns clicks into zone changes, and Draw shows the open stages and the fading highlights.
 * A click goes through UpdatePage to ChooseEntry, which applies the party and level rules and then
 * enters alone or sends a request for the party. A party member cannot choose; the member's map
 * highlights leaderChoice instead of the stage under the pointer. EnterDungeon follows a similar
 * path for a zone given by id, and ShowLoading and DrawLoading show the loading picture chosen
 * from page and chosenZone.
 */
#include "world/DungeonWorld.h"

#include <algorithm>

#include "core/GameState.h"
#include "core/Input.h"
#include "core/Options.h"
#include "core/ZoneId.h"
#include "media/CSound.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/UiState.h"
#include "world/MapInfo.h"
#include "world/Mission.h"
#include "world/PlaceMessages.h"
#include "world/SceneTimer.h"
#include "world/UserList.h"
#include "world/WorldMap.h"
#include "world/WorldMapScreen.h"
#include "world/WorldRows.h"
#include "world/WorldSeams.h"
#include "world/Zone.h"
#include "world/ZoneTable.h"

DungeonWorld g_DungeonWorld;
Sprite DungeonPageSheet;

namespace {

// Alpha runs from 0, fully shown, to kInvisible. A whole fade takes 13 draws: twelve steps of 20
// make 240, and the thirteenth is clamped at the end value.
constexpr int kAlphaStep = 20;
constexpr int kInvisible = 256;
constexpr int kClickSound = 290, kHoverSound = 289;
// A leader's choice is repeated at these intervals while it lasts, not just sent once when it
// changes.
constexpr uint32_t kHoverSendMs = 400, kNoneSendMs = 1000;
constexpr uint32_t kLoadingViewMs = 5000;
constexpr int kPartyAwayBoxSteps = 30;
constexpr int kLeaderRole = 1;
constexpr int kGroupOfHardTab = 4, kStageOfHardTab = 7;
constexpr int kSceneZone = 426, kSceneKind = 8, kSceneDelayMs = 300;
constexpr int kLastArcadeStage = 432;

struct Rect {
    int left, top, right, bottom;
};
// The tabs' rectangles serve both as click areas and as the places where the tab frames are drawn.
constexpr Rect kHardTab = {655, 516, 784, 577};
constexpr Rect kNormalTab = {517, 516, 646, 577};

// One row of a page table.
struct Stage {
    // The clickable area; its top-left corner is also where the open frame is drawn.
    Rect r;
    int hx, hy;  // where the highlight stands
    // Frame numbers in the page's sheet: under the pointer, with the button held, and when the
    // stage is open.
    int highlight, pressed, open;
};

// Pages 0 and 1 share their geometry and frames.
constexpr Stage kFirstPagesGeometry[9] = {
    {{278, 401, 397, 507}, 222, 389, 5, 6, 23},   {{239, 269, 343, 384}, 193, 258, 7, 8, 24},
    {{54, 328, 187, 430}, 4, 296, 9, 10, 25},     {{75, 145, 213, 297}, 22, 124, 11, 12, 26},
    {{52, 18, 194, 127}, 36, 0, 13, 14, 27},      {{241, 113, 387, 256}, 221, 87, 15, 16, 28},
    {{377, 261, 554, 395}, 341, 246, 17, 18, 29}, {{420, 56, 652, 244}, 421, 49, 19, 20, 30},
    {{571, 271, 732, 392}, 539, 274, 21, 22, 31},
};
// Zones and levels are parallel to the geometry rows: index 0 here is the stage in the first
// rectangle, zone 19 from level 1. A change of order has to be made in the geometry, the zones and
// the levels together.
constexpr int kPage0Zones[9] = {19, 29, 39, 50, 60, 70, 8, 80, 91};
constexpr int kPage0Levels[9] = {1, 3, 5, 7, 9, 11, 13, 15, 30};
constexpr int kPage1Zones[9] = {97, 107, 117, 127, 137, 147, 157, 167, 91};
// The last level, 17, is not tested on this page, because entry 8 is direct and ChooseEntry leaves
// before the level rules.
constexpr int kPage1Levels[9] = {17, 19, 21, 23, 25, 27, 29, 31, 17};

// Pages 2 and 3: the highlight stands at the rectangle's top-left corner.
constexpr Stage kMiddlePagesGeometry[8] = {
    {{218, 422, 462, 584}, 0, 0, 6, 7, 5},    {{256, 267, 500, 429}, 0, 0, 9, 10, 8},
    {{35, 313, 245, 491}, 0, 0, 12, 13, 11},  {{13, 171, 257, 327}, 0, 0, 15, 16, 14},
    {{33, 8, 277, 183}, 0, 0, 18, 19, 17},    {{262, 63, 515, 292}, 0, 0, 21, 22, 20},
    {{497, 299, 707, 489}, 0, 0, 24, 25, 23}, {{543, 69, 773, 300}, 0, 0, 27, 28, 26},
};
constexpr int kPage2Zones[8] = {179, 188, 197, 206, 214, 222, 231, 239};
constexpr int kPage2Levels[8] = {17, 19, 21, 23, 25, 27, 29, 31};
constexpr int kPage3Zones[8] = {246, 255, 264, 273, 281, 289, 298, 306};
constexpr int kPage3Levels[8] = {33, 35, 37, 39, 41, 43, 45, 47};

// Pages 4 and 5: highlight at the top-left corner as well.
constexpr Stage kLastPagesGeometry[8] = {
    {{266, 442, 496, 599}, 0, 0, 6, 7, 5},    {{261, 285, 472, 441}, 0, 0, 9, 10, 8},
    {{23, 327, 245, 484}, 0, 0, 12, 13, 11},  {{24, 0, 237, 150}, 0, 0, 18, 19, 17},
    {{11, 151, 249, 326}, 0, 0, 15, 16, 14},  {{290, 50, 510, 258}, 0, 0, 21, 22, 20},
    {{512, 299, 732, 466}, 0, 0, 24, 25, 23}, {{541, 81, 786, 281}, 0, 0, 27, 28, 26},
};
// Entries 3 and 4 look swapped, but they match the geometry, whose row 3 uses frames 17..19 and
// row 4 frames 14..16. So zone 351 with level 41 comes before zone 346 with level 39, here and in
// the same way on page 5.
constexpr int kPage4Zones[8] = {328, 336, 341, 351, 346, 357, 363, 370};
constexpr int kPage4Levels[8] = {33, 35, 37, 41, 39, 43, 45, 47};
constexpr int kPage5Zones[8] = {377, 382, 387, 397, 392, 403, 409, 416};
constexpr int kPage5Levels[8] = {49, 51, 53, 57, 55, 59, 60, 60};

struct PageTable {
    const Stage* geometry;
    int count;
    // When true, the hx and hy of the geometry are ignored and the rectangle's corner is used.
    bool highlightAtCorner;
    const int* zones;
    const int* levels;
    // Index of the entry that skips the open and level tests.
    int directEntry;  // -1 none
};
// Pages share geometry in pairs and differ in zones and levels. Zone 91 is entry 8 on both first
// pages, but it is direct on page 1 alone; on page 0 it must be open and needs level 30.
constexpr PageTable kPages[kDungeonPageCount] = {
    {kFirstPagesGeometry, 9, false, kPage0Zones, kPage0Levels, -1},
    {kFirstPagesGeometry, 9, false, kPage1Zones, kPage1Levels, 8},
    {kMiddlePagesGeometry, 8, true, kPage2Zones, kPage2Levels, -1},
    {kMiddlePagesGeometry, 8, true, kPage3Zones, kPage3Levels, -1},
    {kLastPagesGeometry, 8, true, kPage4Zones, kPage4Levels, -1},
    {kLastPagesGeometry, 8, true, kPage5Zones, kPage5Levels, -1},
};
const char* const kPageSheets[kDungeonPageCount] = {"NewDungeonWorld00.spr", "NewDungeonWorld01.spr",
                                                   "NewDungeonWorld02.spr", "NewDungeonWorld03.spr",
                                                   "NewDungeonWorld04.spr", "NewDungeonWorld05.spr"};

const char* Text(const char* key, const char* fallback) { return TextTable::GetInstance()->GetText(key, fallback); }
bool Over(const Rect& r) { return IsMouseOver(r.left, r.top, r.right, r.bottom); }
bool Clicked(const Rect& r) { return IsMouseClicked(r.left, r.top, r.right, r.bottom); }
// Both tests need a partyId of 0 or more, so a player with -1 or -2 is neither leader nor member
// and is handled as a single player.
bool IsLeader(const User& u) { return u.partyId >= 0 && u.partyRole == kLeaderRole; }
bool IsMember(const User& u) { return u.partyId >= 0 && u.partyRole != kLeaderRole; }

// A party of one for a player without a party, and the fight switch kept.
void BecomePartyOfOne(User& me) {
    // The value -2 marks a party of one and keeps a second call from adding the player to the list
    // again. It is still negative, so the callers' later partyId < 0 tests take the path for one
    // player.
    if (me.partyId == -1) {
        me.partyId = -2;
        g_PartyList.AddUser(me.accountId.c_str(), me.nickname.c_str(), g_localUserIndex);
    }
    // The old switch has to be saved before it is overwritten with 1.
    g_FightEnabledSaved = g_FightEnabled;
    g_FightEnabled = 1;
}

// Alone into a stage: its group's grid, the loading view and the fade that enters it.
void EnterAlone(int zone, int startPoint, const ZoneBase& base) {
    // The fade's action, with its zone and start point, is set before the fade starts, and the
    // loading view is put up in between. Each global is tested by itself, so a missing one skips
    // just its own steps.
    if (g_pWorldMap) g_pWorldMap->BuildDungeonGrid(base.GROUP_MISSION);
    if (g_pUiState) g_pUiState->SetFadeAction(kFadeActionChangeZone, zone, startPoint, 1);
    if (g_pWorldMap) g_pWorldMap->ShowDungeonLoading();
    if (g_pUiState) g_pUiState->StartFade(kFadeToDungeonLoading);
}

}  // namespace

bool ConsumeCancelInput() {
    // both latches are read, so that one cannot wait for the next call
    const bool escape = TakeKeyPress(VK_ESCAPE);
    // The box reaches one pixel past an 800 by 600 view on each side, so the place of the release
    // does not matter there.
    const bool right = IsMouseRightClicked(-1, -1, 801, 601);
    return escape || right;
}

const char* DungeonPageSheetName(int page) {
    // An unknown page gives an empty name instead of an index outside the table.
    return page >= 0 && page < kDungeonPageCount ? kPageSheets[page] : "";
}

void FillDungeonPage(int page, DungeonEntry (&out)[kDungeonEntryCount]) {
    if (page < 0 || page >= kDungeonPageCount) return;
    const PageTable& t = kPages[page];
    // Entries from t.count on keep their old contents, which is why OpenPage resets the whole
    // array first.
    for (int i = 0; i < t.count; ++i) {
        const Stage& s = t.geometry[i];
        DungeonEntry& e = out[i];
        e.left = s.r.left;
        e.top = s.r.top;
        e.right = s.r.right;
        e.bottom = s.r.bottom;
        // Page 2, entry 0 gets its corner, 218 and 422; page 0, entry 0 gets the table's own 222
        // and 389.
        e.highlightX = t.highlightAtCorner ? s.r.left : s.hx;
        e.highlightY = t.highlightAtCorner ? s.r.top : s.hy;
        e.highlightFrame = s.highlight;
        e.pressedFrame = s.pressed;
        e.openFrame = s.open;
        e.zone = t.zones[i];
        e.startPoint = 0;
        e.requiredLevel = t.levels[i];
        e.direct = i == t.directEntry ? 1 : 0;
    }
}

void ReleaseDungeonWorld() { DungeonWorld::ReleaseSheet(); }

// Maps only the three zones that have a page of their own here; pages 1 to 3 are not reached
// through this function.
int DungeonPageOfZone(int zone) {
    switch (zone) {
    case kDarkwoodMapZone: return 0;
    case kSilverMapZone: return 4;
    case kSilverHardMapZone: return 5;
    default: return -1;
    }
}

void DungeonWorld::ReleaseSheet() { DungeonPageSheet.Release(); }

// Replaces the sheet and the entries as one step, so that no entry keeps frame numbers of the
// previous picture. A page outside the table leaves the entries empty and no sheet loaded, yet it
// still becomes the current page and the game state still changes.
void DungeonWorld::OpenPage(int newPage) {
    hoverSoundPlayed = 0;
    ReleaseSheet();
    for (int i = 0; i < kDungeonEntryCount; ++i) {
        highlightAlpha[i] = kInvisible;
        entries[i] = DungeonEntry{};
    }
    chosenZone = -1;
    // The leader's choice is an index into the old page's entries and would light up an unrelated
    // stage on the new one.
    leaderChoice = -1;
    if (newPage >= 0 && newPage < kDungeonPageCount) {
        const char* name = DungeonPageSheetName(newPage);
        const std::string path = std::string(".\\Data\\") + name;
        DungeonPageSheet.Load(path.c_str(), name, ".\\Data\\", kDungeonPageArchive);
        FillDungeonPage(newPage, entries);
    }
    page = newPage;
    GAME_SUN = kStateDungeonWorldMap;
}

// A stage counts as open when the zone table knows it, it belongs to a mission group, and the
// local user has that group's stage open. Without a user, a table or a group the answer is closed;
// a direct entry needs none of them.
bool DungeonWorld::IsOpen(const DungeonEntry& e) const {
    if (e.direct) return true;
    const User* me = LocalUser();
    const ZoneTable* table = GameZoneTable();
    if (!me || !table || !table->Get(e.zone)) return false;
    const int group = table->GetMissionGroup(e.zone);
    if (group < 0) return false;
    return me->IsDungeonStageOpen(group, table->GetMissionStage(e.zone));
}

// Pages outside 0..5, such as the 6 that EnterDungeon sets for the arcade stages, have nothing to
// update.
void DungeonWorld::Update() {
    switch (page) {
    case 0:
    case 1: UpdateFirstPages(); break;
    case 2:
    case 3: UpdateMiddlePages(); break;
    case 4:
    case 5: UpdateLastPages(); break;
    default: break;
    }
}

void DungeonWorld::Draw() {
    switch (page) {
    case 0:
    case 1: DrawFirstPages(); break;
    case 2:
    case 3: DrawMiddlePages(); break;
    case 4:
    case 5: DrawLastPages(); break;
    default: break;
    }
}

void DungeonWorld::UpdateFirstPages() {
    // page 1 leaves like page 0: without it a page-1 map holds the player with no way out
    if (ConsumeCancelInput()) {
        // Returning at once keeps a click of the same frame from also choosing a stage after the
        // way out was requested.
        RequestZoneChange(95, 3, 1);
        return;
    }
    UpdatePage();
}

void DungeonWorld::UpdateMiddlePages() {
    if (ConsumeCancelInput()) {
        RequestZoneChange(314, 1, 1);
        return;
    }
    UpdatePage();
}

void DungeonWorld::UpdateLastPages() {
    if (ConsumeCancelInput()) {
        RequestZoneChange(325, 1, 1);
        return;
    }
    const User* me = LocalUser();
    // Cancel input has been handled first, so it wins over a tab. The hard tab needs stage 7 of
    // group 4 open; otherwise the message is shown and the update goes on to the stages, none of
    // whose rectangles on these pages reaches the tabs.
    if (page == 4 && Clicked(kHardTab)) {
        if (me && me->IsDungeonStageOpen(kGroupOfHardTab, kStageOfHardTab)) {
            RequestZoneChange(327, 0, 1);
            return;
        }
        ShowMessageBox(Text("_TEXT_MSGBOX_MUST_BE_CLEAR_ALL_NORMAL_DUNGEON__", "일반던전을 모두 클리어 하셔야 합니다"));
    } else if (page == 5 && Clicked(kNormalTab)) {
        RequestZoneChange(326, 0, 1);
        return;
    }
    UpdatePage();
}

void DungeonWorld::UpdatePage() {
    for (int i = 0; i < kDungeonEntryCount; ++i) {
        const DungeonEntry& e = entries[i];
        // Zone -1 marks an unused slot, whose empty rectangle must not be tested.
        if (e.zone < 0 || !IsMouseClicked(e.left, e.top, e.right, e.bottom)) continue;
        if (!e.direct && !IsOpen(e)) continue;
        // False ends the search; after true the loop goes on with the later entries.
        if (!ChooseEntry(i)) return;
    }
}

// Members are turned away before the click sound, since their leader chooses. A click on the zone
// the user is already in just sounds. Otherwise the choice is recorded first and the tests follow,
// so chosenZone names the last stage clicked even when its level is refused.
bool DungeonWorld::ChooseEntry(int i) {
    const DungeonEntry& e = entries[i];
    User* me = LocalUser();
    if (!me || IsMember(*me)) return false;
    PlaySoundEffect(kClickSound, 1);
    if (me->zone == e.zone) return true;
    g_MissionCleared = 0;
    BecomePartyOfOne(*me);
    chosenZone = e.zone;
    if (g_pWorldMap) g_pWorldMap->selectedZone = e.zone;
    // A direct entry leaves here, before the zone base and the levels are looked at, whether the
    // user is alone or leads a party.
    if (e.direct) {
        RequestZoneChange(e.zone, e.startPoint, 1);
        return true;
    }
    const ZoneBase* base = FindZoneBase(e.zone);
    if (!base) return false;
    if (me->partyId < 0) {
        // The required level itself is enough: for zone 97 with level 17, a user of level 16 is
        // refused and one of level 17 enters.
        if (me->level < e.requiredLevel) {
            ShowMessageBox(Text("_TEXT_MSGBOX_CAN_NOT_ENTER_BECAUSE_LESS_LEVEL__", "레벨이 맞지 않아 입장할 수 없습니다"));
            return false;
        }
        EnterAlone(e.zone, e.startPoint, *base);
        return true;
    }
    // Members have already left, so a partyId of 0 or more means the leader here, and the level
    // must hold for the party.
    if (!g_PartyList.AllAtLeastLevel(e.requiredLevel)) {
        ShowMessageBox(Text("_TEXT_MSGBOX_EXIST_NO_MATCH_LEVEL_USER__", "파티원중에 레벨이 맞지않는 유저가 있습니다"));
        return false;
    }
    // The last argument is 2 for a leader's party and 1 in the other zone changes of this code.
    RequestZoneChange(e.zone, e.startPoint, 2);
    return true;
}

void DungeonWorld::DrawFirstPages() { DrawPage(); }
void DungeonWorld::DrawMiddlePages() { DrawPage(); }
void DungeonWorld::DrawLastPages() { DrawPage(); }

void DungeonWorld::DrawPage() {
    // The drawing order matters: the background, then the tabs, the open stages, and the
    // highlights on top.
    DungeonPageSheet.Draw(0, 0, 0, kFacingRight);
    // The tab of the page shown is drawn constantly, the other one just under the pointer: page 4
    // uses frames 29 and 32, page 5 frames 31 and 30.
    if (page == 4) {
        DungeonPageSheet.Draw(kNormalTab.left, kNormalTab.top, 29, kFacingRight);
        if (Over(kHardTab)) DungeonPageSheet.Draw(kHardTab.left, kHardTab.top, 32, kFacingRight);
    } else if (page == 5) {
        DungeonPageSheet.Draw(kHardTab.left, kHardTab.top, 31, kFacingRight);
        if (Over(kNormalTab)) DungeonPageSheet.Draw(kNormalTab.left, kNormalTab.top, 30, kFacingRight);
    }
    for (const DungeonEntry& e : entries)
        if (e.zone >= 0 && e.openFrame != -1 && IsOpen(e)) DungeonPageSheet.Draw(e.left, e.top, e.openFrame, kFacingRight);

    const User* me = LocalUser();
    if (!me) return;
    auto fadeIn = [&](int i) {
        const DungeonEntry& e = entries[i];
        // The sound plays once per stretch of hovering. Moving straight from one stage to another
        // does not repeat it, because the flag is cleared only after a draw with nothing hovered.
        if (!hoverSoundPlayed) {
            PlaySoundEffect(kHoverSound, 1);
            hoverSoundPlayed = 1;
        }
        highlightAlpha[i] = std::max(0, highlightAlpha[i] - kAlphaStep);
        DungeonPageSheet.DrawAlpha(e.highlightX, e.highlightY, e.highlightFrame, kFacingRight, highlightAlpha[i]);
    };
    auto fadeOut = [&](int i) {
        const DungeonEntry& e = entries[i];
        highlightAlpha[i] = std::min(kInvisible, highlightAlpha[i] + kAlphaStep);
        // At 256 the highlight has vanished, so the draw is left out; this also covers stages that
        // were never highlighted.
        if (highlightAlpha[i] < kInvisible)
            DungeonPageSheet.DrawAlpha(e.highlightX, e.highlightY, e.highlightFrame, kFacingRight, highlightAlpha[i]);
    };
    const uint32_t now = timeGetTime();
    bool hovered = false;
    if (!IsMember(*me)) {
        const bool leader = IsLeader(*me);
        for (int i = 0; i < kDungeonEntryCount; ++i) {
            const DungeonEntry& e = entries[i];
            if (e.zone < 0) continue;
            if (!IsMouseOver(e.left, e.top, e.right, e.bottom)) {
                fadeOut(i);
                continue;
            }
            // A closed stage under the pointer does not light up and does not count as hovered, so
            // a leader resting on one is reported as pointing at none.
            if (!IsOpen(e)) continue;
            hovered = true;
            fadeIn(i);
            if (MouseDown()) DungeonPageSheet.Draw(e.highlightX, e.highlightY, e.pressedFrame, kFacingRight);
            if (leader) {
                // The first test only starts the interval. If it starts at 1000 ms, the index goes
                // out at the first draw from 1400 ms on, and each send starts the next interval.
                if (!hoverSendTimed) {
                    hoverSendTimed = 1;
                    hoverSendTime = now;
                }
                if (now - hoverSendTime >= kHoverSendMs) {
                    SendUdpPartyDungeonChoice(i);
                    hoverSendTime = now;
                }
            }
        }
        // Index -1 tells the members that the leader points at no stage; it keeps its own timer,
        // apart from the hover sends.
        if (leader && !hovered) {
            if (!noneSendTimed) {
                noneSendTimed = 1;
                noneSendTime = now;
            }
            if (now - noneSendTime >= kNoneSendMs) {
                SendUdpPartyDungeonChoice(-1);
                noneSendTime = now;
            }
        }
    } else {
        for (int i = 0; i < kDungeonEntryCount; ++i) {
            if (entries[i].zone < 0) continue;
            // A member's own pointer plays no part, and IsOpen is not asked: the leader's index
            // alone decides, and -1 matches no entry, so the highlights fade out.
            if (i == leaderChoice) {
                hovered = true;
                fadeIn(i);
            } else {
                fadeOut(i);
            }
        }
    }
    if (!hovered) hoverSoundPlayed = 0;
}

void DungeonWorld::ShowLoading() {
    g_Sound.StopMusic();
    // Keeps the recorded track in step with the music just stopped.
    if (g_MapInfo) g_MapInfo->playingTrack = -1;
    OverlaySheet.Release();
    OverlaySheet.Load(".\\Data\\DungeonLoading.spr", "DungeonLoading.spr", ".\\Data\\", kDungeonPageArchive);
    loadingStart = timeGetTime();
    GAME_SUN = kStateDungeonLoading;
}

void DungeonWorld::DrawLoading() {
    int frame = -1;
    switch (page) {
    case 0:
    // Zone 91 has a picture of its own on the first two pages, so chosenZone must be set before
    // this view is drawn.
    case 1: frame = chosenZone == 91 ? 3 : 0; break;
    case 2:
    case 3: frame = 1; break;
    case 4:
    case 5: frame = 2; break;
    case 6: frame = 4; break;
    default: break;
    }
    if (frame >= 0) OverlaySheet.Draw(0, 0, frame, kFacingRight);
    const uint32_t now = timeGetTime();
    if (now - loadingStart >= kLoadingViewMs) loadingStart = now;
}

void DungeonWorld::EnterDungeon(int zone, int startPoint) {
    User* me = LocalUser();
    // The test for the same zone comes before any change, so a repeated entry leaves the party and
    // the fight switch alone.
    if (!me || me->zone == zone || IsMember(*me)) return;
    const ZoneBase* base = FindZoneBase(zone);
    if (!base) return;
    BecomePartyOfOne(*me);
    chosenZone = zone;
    if (g_pWorldMap) g_pWorldMap->selectedZone = zone;
    if (zone >= kArcadeDungeonFirst && zone <= kLastArcadeStage) {
        // Page 6 has no entries or sheet; it makes DrawLoading pick frame 4.
        page = 6;
        RequestZoneChange(zone, startPoint, 1);
        return;
    }
    if (me->partyId < 0) {
        EnterAlone(zone, startPoint, *base);
        return;
    }
    // Only a leader gets this far. Unlike a click on the map, this path asks that the party stand
    // in the leader's zone.
    if (g_PartyList.AllInLocalZone()) {
        RequestZoneChange(zone, startPoint, 2);
        return;
    }
    ShowMessageBox(Text("_TEXT_MSGBOX_EXIST_PARTY_USER_IN_ANOTHERPLACE_IN_PARTY_MEMBER__",
                        "파티원중에 다른 장소에 있는 파티원이 있습니다"));
    // Set after the box is shown, so the countdown applies to this message.
    g_MessageBox.MessageBoxCountdown = kPartyAwayBoxSteps;
}

void DungeonWorld::RequestEntry(int value) {
    const User* me = LocalUser();
    // Without a local user the request is still sent. In the scene zone no request goes out, even
    // when there is no timer to start.
    if (me && me->zone == kSceneZone) {
        g_WorldSeams.StampMissionEnd();
        if (SceneTimer* timer = GameData::Instance()->GetSceneTimer()) timer->Start(kSceneKind, kSceneDelayMs);
        return;
    }
    SendDungeonEntryRequest(1, value);
}
