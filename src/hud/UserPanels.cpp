/*
 * Draws the players in the zone together with their mouse handling, the mini-map with its labels,
 * and the pages of user lists. The page functions share WalkPage, which picks the entries and line
 * positions and hands them to a small function that draws the line and reads its clicks. Picks go
 * to g_SelectedUser, the target of the user action menu, and to g_SelectedUserIndex, which the
 * lobby line shows. Clicks are read while drawing, so a panel reacts only in frames that draw it,
 * and the call order decides who gets a click.
 */
#include "hud/UserPanels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "effects/ParticleSystem.h"
#include "fight/ActionStates.h"
#include "fight/AttackInput.h"
#include "fight/FightSeams.h"
#include "player/FishingDraw.h"
#include "hud/HudSeams.h"
#include "hud/HudSprites.h"
#include "hud/UserDraw.h"
#include "items/ItemRequests.h"
#include "items/ItemUseState.h"
#include "media/TextMeasure.h"
#include "media/Draw16.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/SelectedUser.h"
#include "messages/SendPacket.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/GuildMarks.h"
#include "world/MapClass.h"
#include "world/Npc.h"
#include "world/QuizZone.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

int16_t g_SelectedUserIndex = -1;
uint8_t g_LobbyPreviewMode = 1;  // the lobby opens on the local player
// FindPageOfName moves both together, so the two lists open on the same page.
int32_t g_LobbyPlacePage = 0, g_ZoneMenuPlacePage = 0;
UserInfoCard g_OtherUserCard;

namespace {

constexpr COLORREF Rgb(int r, int g, int b) { return COLORREF(r | g << 8 | b << 16); }
constexpr COLORREF kYellow = Rgb(255, 255, 0);
constexpr COLORREF kGrey = Rgb(128, 128, 128);
constexpr COLORREF kLightGrey = Rgb(200, 200, 200);
constexpr uint32_t kFishingReportMs = 40000;

const char* Text(const char* key, const char* fallback) { return TextTable::GetInstance()->GetText(key, fallback); }

void Centred(int cx, int y, const std::string& text, COLORREF colour = kWhite) {
    DrawTextOutlined(CenteredTextX(cx, text), y, text.c_str(), colour, 0);
}

bool Transformed(const User& u) { return u.monsterChange.IsActive(); }

bool LocalTrapped() {
    // Trap 7 counts here as well, although UserDraw::Draw hides a row only for 2 and 3.
    const int trap = g_FightSeams.BoobyTrapTypeOn(g_localUserIndex);
    return trap == 2 || trap == 3 || trap == 7;
}

// The names of a row into the user action menu's target.
void TargetUser(int row) {
    const User* u = UserRow(row);
    if (!u) return;
    g_SelectedUser.g_TargetUserIndex = static_cast<int16_t>(row);
    g_SelectedUser.g_TargetAccountId = u->accountId.substr(0, kSelectedNameSize - 1);
    g_SelectedUser.g_TargetNickname = u->nickname.substr(0, kSelectedNameSize - 1);
}

// Menu 8 for the new target: reopened when it is on top, opened when closed.
void OpenUserActionMenu() {
    // A menu opened for the previous target is closed first so that it starts again for the new
    // one. When it is open but lies under another menu, neither branch runs and it stays there
    // with the new target set.
    if (MenuDepth() > 0 && MenuIdAt(MenuDepth()) == kMenuUserAction) {
        CloseTopMenu();
        OpenMenu(kMenuUserAction);
    } else if (!IsMenuOpen(kMenuUserAction)) {
        OpenMenu(kMenuUserAction);
    }
}

// Paints the shape four times, one pixel off in each direction. The body must be drawn afterwards
// to cover the middle and leave a green edge.
void DrawGreenOutline(int row, int x, int y) {
    const uint16_t green = MakeColor16(0, 255, 0);
    UserDraw::DrawSilhouette(row, x - 1, y, green);
    UserDraw::DrawSilhouette(row, x, y - 1, green);
    UserDraw::DrawSilhouette(row, x, y + 1, green);
    UserDraw::DrawSilhouette(row, x + 1, y, green);
}

COLORREF RankColour(const User& u, bool rankOnly) {
    const bool inGuild = rankOnly || u.guildId >= 0;
    if (u.guildRank == 3 && inGuild) return kYellow;
    if (u.guildRank == 2 && inGuild) return Rgb(0, 250, 250);
    return kWhite;
}

void DrawFishingTag(int row, const User& u, int x, int y, bool rankOnly) {
    const int w = 3 * static_cast<int>(u.nickname.size());
    DrawTextOutlined(x - w, y - u.bodyHeight - 18, u.nickname.c_str(), RankColour(u, rankOnly), 0);
    if (u.guildId > 0) DrawGuildMarkIfAny(x - w - 20, y - u.bodyHeight - 20, u.guildId);
    User::DrawFishing(row, x, y);
}

void DrawPartyMark(const User& u, int x, int y) {
    PartySheet().DrawLighten(x - 42, y - 20, u.partyRole == 1 ? 0 : 1);
}

// The rows of a page: calls row(entry, x, y) for up to ten entries after
// page x 10; false when the list ends while skipping.
template <class Row>
bool WalkPage(const UserList& list, int x, int y, int page, Row row) {
    const auto& entries = list.Entries();
    // A negative page is replaced by 0 before the multiplication, as the cast would turn it into a
    // huge number; the next line then rejects it.
    const size_t first = static_cast<size_t>(page < 0 ? 0 : page) * kPanelRows;
    // A start equal to the list's size still counts as a page: with 20 entries and 10 rows, page 2
    // is empty but returns true, and page 3 returns false.
    if (page < 0 || first > entries.size()) return false;
    int drawn = 0;
    // A row function returning false would leave its line free for the next entry. The ones used
    // here return true even for a user without a row, which leaves a blank line.
    for (size_t i = first; i < entries.size() && drawn < kPanelRows; ++i)
        if (row(entries[i], x, y + drawn * kPanelRowStep)) ++drawn;
    return true;
}

std::string RoomText(const User& u) {
    return FormatText("%1%%2%", u.roomNumber + 1, Text("_TEXT_ROOM_NUMBER__", "번방"));
}

// The place column of a zone-screen row.
void DrawPlace(const User& u, int cx, int y, int roomCx, int roomY) {
    // A room comes first, then the lobby state, then the kind of zone. The room text has its own
    // position because the lobby list sets it 10 pixels left of the other texts.
    if (u.roomNumber != -1) {
        Centred(roomCx, roomY, RoomText(u), kLightGrey);
        return;
    }
    if (GAME_SUN == kStateRoomLobby) {
        Centred(cx, y, Text("_TEXT_LOBBY__", "대기실"));
        return;
    }
    const ZoneBase* zone = FindZoneBase(u.zone);
    // An unknown zone leaves the column empty.
    if (!zone) return;
    if (zone->MISSIONZONE)
        Centred(cx, y, Text("_TEXT_DUNGEON__", "던전"));
    else if (zone->MISSION_TYPE == 3 || zone->MISSION_TYPE == 4)
        Centred(cx, y, Text("_TEXT_FIELD__", "필드"));
    else
        Centred(cx, y, Text("_TEXT_VILLAGE__", "마을"));
}

void DrawVillageOrRoom(const User& u, int cx, int y) {
    if (u.roomNumber != -1)
        Centred(cx, y, RoomText(u), kLightGrey);
    else
        Centred(cx, y, Text("_TEXT_VILLAGE__", "마을"));
}

bool MatchesSearch(const User& u) {
    // Without a UI state the text is empty and matches nobody; the reference keeps the temporary
    // string alive until the return.
    const std::string& s = g_pUiState ? g_pUiState->searchText : std::string();
    return !s.empty() && (u.nickname == s || u.accountId == s);
}

void DrawLevel(const User& u, int cx, int y) { Centred(cx, y, FormatText("Lv.%1%", static_cast<int>(u.level))); }

bool LeftClickIn(int x, int y, int w, int h) { return IsMouseClicked(x, y, x + w, y + h); }

// A left or double click on a pick-a-user row.
bool PickedIn(int rx, int ry) {
    // The double click is tested and consumed first, so it counts as one pick and is not left for
    // another row.
    if (IsMouseOver(rx, ry, rx + 246, ry + 23) && MouseDoubleClicked()) {
        ConsumeMouseDoubleClick();
        return true;
    }
    return LeftClickIn(rx, ry, 246, 23);
}

void HoverOutline(int rx, int ry) {
    if (IsMouseOver(rx, ry, rx + 246, ry + 23)) DrawBox(rx, ry, rx + 246, ry + 23, MakeColor16(255, 255, 255));
}

// The online user of a friend entry, null while the friend is offline.
const User* OnlineUser(const UserListEntry& e) { return e.online ? UserRow(e.key) : nullptr; }

// A left click on a row of another user: target and menu 8; transformed users and oneself only consume it.
void ClickForUserMenu(int row, const User& u, int x, int y, int w, int h) {
    if (!LeftClickIn(x, y, w, h)) return;
    if (row == g_localUserIndex || Transformed(u)) return;
    TargetUser(row);
    OpenUserActionMenu();
}

}  // namespace

namespace UserPanels {

void DrawUserHighlights(const UserList& list) {
    const User* me = LocalUser();
    if (!me) return;
    // In the quiz zone with kind 9 the other players are neither drawn nor clickable.
    if (me->zone == kQuizZone && g_QuizState.kind == 9) return;
    const int vx = GetMapViewX(), vy = GetMapViewY();
    for (const UserListEntry& e : list.Entries()) {
        const int row = e.key;
        User* u = UserRow(row);
        if (row == g_localUserIndex || !u || !u->present) continue;
        const int x = u->x - vx, y = u->y - vy;
        if (IsMouseOver(x - u->bodyWidth, y - u->bodyHeight, x + u->bodyWidth, y)) {
            // The outline is made from the body sheet, so it is left out where something else is
            // drawn: fishing, a mount, a monster change. It has to come before the draw calls
            // below, which cover its middle.
            if (u->visible == 1 && !u->fishingState && u->mobileId < 0 && !Transformed(*u) && !LocalTrapped())
                DrawGreenOutline(row, x, y);
            if (MenuDepth() == 0 && MouseClicked() && GAME_SUN == kStateZone && !Transformed(*u) && !Transformed(*me)) {
                // Consumed before the zone test, so in a mission zone the click is used up without
                // a menu. It also keeps an overlapping player further down the list from taking
                // the same click.
                ConsumeMouseClick();
                const ZoneBase* zone = FindZoneBase(me->zone);
                if (!zone || !zone->MISSIONZONE) {
                    TargetUser(row);
                    if (!IsMenuOpen(kMenuUserAction)) OpenMenu(kMenuUserAction);
                }
            }
        }
        if (u->fishingState) {
            DrawFishingTag(row, *u, x, y, false);
        } else if (u->mobileId >= 0) {
            UserDraw::DrawOnMobile(x, y, row);
        } else {
            if (u->partyId >= 0 && g_PartyList.ContainsIndex(row)) DrawPartyMark(*u, x, y);
            if (Transformed(*u))
                g_HudSeams.DrawMonsterChange(row, x, y);
            else
                UserDraw::Draw(row, x, y, 0, -1, 0);
        }
    }
}

}  // namespace UserPanels

void DrawLocalUser() {
    User* me = LocalUser();
    if (me) {
        const int row = g_localUserIndex;
        if (g_pUiState) g_pUiState->DrawPlayerMarker(me->x, me->y - me->bodyHeight - 63);
        const int x = me->x - GetMapViewX(), y = me->y - GetMapViewY();
        if (me->fishingState) {
            DrawFishingTag(row, *me, x, y, true);
            // State 1 may report whatever the random fishing setting; other positive states need a
            // UI state with random fishing off.
            if (me->fishingState > 0 && (me->fishingState == 1 || (g_pUiState && !g_pUiState->randomFishing))) {
                const uint32_t now = timeGetTime();
                // After 40 seconds a frame has a small chance to report: for random numbers from 0
                // to 32767 the scaled value is 5 for 328 to 393, about one in 500. No random
                // number is taken before the time is up, and the unsigned subtraction keeps the
                // wait right when the clock wraps.
                if (now - g_FishingStartTime >= kFishingReportMs && GameRand() * 500 / 32768 == 5) {
                    g_FishingStartTime = now;
                    SendFishingState(me->fishingState);
                }
            }
        } else if (me->mobileId >= 0) {
            UserDraw::DrawOnMobile(x, y, row);
        } else {
            if (me->partyId >= 0) {
                DrawPartyMark(*me, x, y);
                // The local player's own outline shows only in a party, and it too must come
                // before the body.
                if (IsMouseOver(x - me->bodyWidth, y - me->bodyHeight, x + me->bodyWidth, y) && me->visible == 1 &&
                    !LocalTrapped())
                    DrawGreenOutline(row, x, y);
            }
            if (Transformed(*me))
                g_HudSeams.DrawMonsterChange(row, x, y);
            else
                UserDraw::Draw(row, x, y, 0, -1, 0);
        }
    }
    // Particles go over the local player and are drawn even without a local row.
    ParticleSystem::Instance().Draw();
}

bool MinimapLabels::Free(const Spot& s, int ownX, int ownY) const {
    auto meets = [&s](const Spot& p) {
        // Boxes that only touch do not meet, so a label may sit directly against another.
        return s.left < p.right && p.left < s.right && s.top < p.bottom && p.top < s.bottom;
    };
    for (const Spot& p : placed_)
        if (meets(p)) return false;
    // A label's own dot is known by its exact corner and is no obstacle, as the label belongs next
    // to it.
    for (const Spot& d : dots_)
        if ((d.left != ownX || d.top != ownY) && meets(d)) return false;
    return true;
}

MinimapLabels::Spot MinimapLabels::Place(int cx, int y, std::string_view text, int ownX, int ownY) {
    // the text and its outline: the face's letters may be wider than the
    // counted 6 pixels, and a label must stay clear of its neighbour
    const int width = std::max(CenteredTextX(0, text) * -2 + 2, MeasuredTextWidth(g_Font16, text, true));
    // In the width above, CenteredTextX for a centre of 0 gives minus half the counted width, so
    // times -2 restores it: a count of 60 makes 62 with the outline. The left limit is applied
    // last here, so a text wider than the window starts at its left edge.
    const int left = std::max(kLeft + 1, std::min(cx - width / 2, kRight - width));
    auto at = [&](int top) {
        // Candidates go through the same vertical limits as the place asked; one pushed back onto
        // its neighbour is then refused by Free.
        top = std::max(kTop + 1, std::min(top, kBottom - kHeight));
        return Spot{left, top, left + width, top + kHeight};
    };
    // as asked, else the free line nearest to it, just over or under a label
    // placed before; a crowd with no free line keeps the place asked
    const Spot asked = at(y - 1);
    Spot best = asked;
    if (!Free(asked, ownX, ownY)) {
        int bestDistance = -1;
        for (const std::vector<Spot>* boxes : {&placed_, &dots_})
            for (const Spot& p : *boxes)
                for (const Spot& s : {at(p.top - kHeight), at(p.bottom)}) {
                    const int distance = std::abs(s.top - asked.top);
                    // Strictly less, so at equal distance the first one found stays: placed labels
                    // before dots, the place above before the place below.
                    if (Free(s, ownX, ownY) && (bestDistance < 0 || distance < bestDistance)) {
                        best = s;
                        bestDistance = distance;
                    }
                }
    }
    // Recorded even when it overlaps, so that later labels still try to keep off it.
    placed_.push_back(best);
    return best;
}

namespace UserPanels {

void DrawMinimapDots(const UserList& list, int zone, const MinimapLabels::Spot* covered) {
    const User* me = LocalUser();
    if (!me) return;
    // Eight map units make one pixel, and the window starts at 594, 6 on the screen. A place at
    // 3622, 1983 with an origin of 300, 120 lands at 452 + 594 - 300 = 746 and 247 + 6 - 120 =
    // 133.
    auto point = [](int x, int y, int& px, int& py) {
        px = x / 8 + 594 - g_FieldMap.minimap_origin_x;
        py = y / 8 + 6 - g_FieldMap.minimap_origin_y;
    };
    auto inside = [](int px, int py) { return px > 594 && px < 792 && py > 6 && py < 157; };
    int px = 0, py = 0;
    point(me->x, me->y, px, py);
    FillBox(px, py, px + 3, py + 3, MakeColor16(255, 0, 0));
    for (const UserListEntry& e : list.Entries()) {
        const User* u = UserRow(e.key);
        if (e.key == g_localUserIndex || !u) continue;
        point(u->x, u->y, px, py);
        if (!inside(px, py)) continue;
        uint16_t colour = MakeColor16(255, 255, 255);
        // Party is asked before guild, so a guild mate in the same party shows blue. Testing the
        // local player's own ids first keeps two players without a party or guild from matching
        // each other.
        if (me->partyId >= 0 && me->partyId == u->partyId)
            colour = MakeColor16(0, 0, 255);
        else if (me->guildId > 0 && me->guildId == u->guildId)
            colour = MakeColor16(255, 0, 255);
        FillBox(px, py, px + 3, py + 3, colour);
    }
    // the labels stay inside the window, apart and off the other labels'
    // dots; the dots go over them, so that a crowded label hides no dot
    struct Named {
        int px, py;
        std::string text;
    };
    std::vector<Named> named;
    auto label = [&named](int px, int py, const std::string& text) { named.push_back({px, py, text}); };
    auto drawDots = [&named, covered] {
        MinimapLabels labels;
        // Obstacles go in before the first Place; otherwise an early label could cover a dot that
        // comes later in the list.
        if (covered) labels.KeepClear(*covered);
        for (const Named& n : named) labels.KeepDotClear(n.px, n.py);
        for (const Named& n : named) {
            // Asks for a label centred over the 3-pixel dot and 12 pixels above it. The returned
            // box includes the outline, so the text starts one pixel in from its corner.
            const MinimapLabels::Spot s = labels.Place(n.px + 2, n.py - 12, n.text, n.px, n.py);
            DrawTextOutlined(s.left + 1, s.top + 1, n.text.c_str(), kWhite, 0);
        }
        for (const Named& n : named) FillBox(n.px, n.py, n.px + 3, n.py + 3, MakeColor16(255, 255, 255));
    };
    if (zone == kMainVillageZone || zone == kIrasiaVillageZone || zone == kCliffVillageZone) {
        // the slots set up for this zone; the others are empty
        for (const Npc& npc : NpcSlots) {
            if (npc.type == kNpcEmpty) continue;
            point(npc.x, npc.y, px, py);
            if (!inside(px, py)) continue;
            label(px, py, npc.name);
        }
    }
    // Other zones have no fixed places, but the NPC names collected above still have to be drawn
    // before leaving.
    if (zone != kMainVillageZone) return drawDots();
    struct Label {
        const char* key;
        const char* fallback;
        int x, y;
    };
    static constexpr Label kLabels[] = {
        {"_TEXT_MINIMAP_NAME_BATTLE_ROOM__", "BattleRoom", 3622, 1983},
        {"_TEXT_MINIMAP_NAME_ARCADE__", "Arcade", 3042, 1983},
        {"_TEXT_MINIMAP_NAME_MARKET__", "Market", 4576, 1375},
        {"_TEXT_MINIMAP_NAME_SKYZONE__", "SkyZone", 5606, 1407},
        {"_TEXT_MINIMAP_NAME_COLOSSEUM__", "Coliseum", 6686, 1599},
    };
    for (const Label& l : kLabels) {
        point(l.x, l.y, px, py);
        // as the NPCs' names: a place off the mini-map's window has no label on the field
        if (!inside(px, py)) continue;
        label(px, py, Text(l.key, l.fallback));
    }
    drawDots();
}

bool DrawPage(const UserList& list, int x, int y, int page) {
    const bool lobby = GAME_SUN == kStateRoomLobby;
    return WalkPage(list, x, y, page, [lobby](const UserListEntry& e, int rx, int ry) {
        const User* u = UserRow(e.key);
        // The line stays blank, so the entries below keep the places that FindPageOfName counts.
        if (!u) return true;
        // Two layouts share this code: narrow lines of 203 by 16 in the lobby and wide ones of 246
        // by 23 elsewhere.
        const int w = lobby ? 203 : 246, h = lobby ? 16 : 23;
        const bool hover = IsMouseOver(rx, ry, rx + w, ry + h);
        if (hover && !lobby) DrawBox(rx, ry, rx + w, ry + h, MakeColor16(255, 255, 255));
        const int nameY = lobby ? 1 : (hover ? 6 : 4);
        DrawLevel(*u, rx + (lobby ? 127 : 146), ry + (lobby ? 0 : 4));
        Centred(rx + (lobby ? 47 : 57), ry + nameY, u->nickname);
        if (MatchesSearch(*u)) Centred(rx + (lobby ? 47 : 57), ry + (lobby ? 1 : 4), u->nickname, kYellow);
        if (lobby)
            DrawPlace(*u, rx + 186, ry + 1, rx + 176, ry + 1);
        else
            DrawPlace(*u, rx + 206, ry + 4, rx + 206, ry + 4);
        if (lobby && IsMouseRightClicked(rx, ry, rx + w, ry + h)) {
            g_SelectedUserIndex = static_cast<int16_t>(e.key);
            TargetUser(e.key);
            g_LobbyPreviewMode = 0;
        }
        ClickForUserMenu(e.key, *u, rx, ry, w, h);
        return true;
    });
}

bool DrawFriendPage(const UserList& list, int x, int y, int page) {
    // In other states nothing is drawn, and the true returned says only that the list did not end.
    if (GAME_SUN != kStateZone && GAME_SUN != kStateWaitingRoom) return true;
    const bool zone = GAME_SUN == kStateZone;
    return WalkPage(list, x, y, page, [zone](const UserListEntry& e, int rx, int ry) {
        const int w = zone ? 246 : 203, h = zone ? 23 : 16, ty = zone ? 5 : 2;
        const User* u = OnlineUser(e);
        if (!u) {
            // An offline friend has no row to read, so the name and account come from the list
            // entry.
            Centred(rx + 61, ry + ty, e.nickname, kGrey);
            const bool clicked = LeftClickIn(rx, ry, w, h) || IsMouseRightClicked(rx, ry, rx + w, ry + h);
            if (clicked && !IsMenuOpen(kOfflineFriendMenu)) {
                g_SelectedUser.g_TargetAccountId = e.accountId;
                OpenMenu(kOfflineFriendMenu);
            }
            return true;
        }
        Centred(rx + 61, ry + ty, u->nickname);
        if (zone)
            DrawVillageOrRoom(*u, rx + 206, ry + 5);
        else
            DrawVillageOrRoom(*u, rx + 176, ry + 2);
        if (zone) {
            // Unlike ClickForUserMenu, this leaves an open action menu as it is, target included.
            if (LeftClickIn(rx, ry, w, h) && e.key != g_localUserIndex && !Transformed(*u) &&
                !IsMenuOpen(kMenuUserAction)) {
                TargetUser(e.key);
                OpenMenu(kMenuUserAction);
            }
        } else {
            if (IsMouseRightClicked(rx, ry, rx + w, ry + h)) {
                g_SelectedUserIndex = static_cast<int16_t>(e.key);
                g_LobbyPreviewMode = 0;
            }
            LeftClickIn(rx, ry, w, h);
        }
        return true;
    });
}

bool DrawNamePage(const UserList& list, int x, int y, int page) {
    if (GAME_SUN != kStateZone && GAME_SUN != kStateWaitingRoom) return true;
    const bool zone = GAME_SUN == kStateZone;
    return WalkPage(list, x, y, page, [zone](const UserListEntry& e, int rx, int ry) {
        Centred(rx + 61, ry + 5, e.accountId, e.online ? kWhite : kGrey);
        if (zone) LeftClickIn(rx, ry, 246, 23);
        return true;
    });
}

bool DrawSelectPage(const UserList& list, int x, int y, int page) {
    return WalkPage(list, x, y, page, [](const UserListEntry& e, int rx, int ry) {
        const User* u = UserRow(e.key);
        if (!u) return true;
        HoverOutline(rx, ry);
        DrawLevel(*u, rx + 146, ry + 4);
        Centred(rx + 57, ry + 6, u->nickname);
        if (u->roomNumber != -1)
            Centred(rx + 206, ry + 5, RoomText(*u), kLightGrey);
        else
            Centred(rx + 206, ry + 6, Text("_TEXT_VILLAGE__", "마을"));
        if (PickedIn(rx, ry)) TargetUser(e.key);
        return true;
    });
}

bool DrawOnlineSelectPage(const UserList& list, int x, int y, int page) {
    return WalkPage(list, x, y, page, [](const UserListEntry& e, int rx, int ry) {
        const User* u = OnlineUser(e);
        if (!u) {
            Centred(rx + 61, ry + 5, e.nickname, kGrey);
            // TargetUser needs a row, so for an offline friend both names are taken from the
            // entry, and the top menu is closed.
            if (PickedIn(rx, ry)) {
                g_SelectedUser.g_TargetAccountId = e.accountId;
                g_SelectedUser.g_TargetNickname = e.nickname;
                CloseTopMenu();
            }
            return true;
        }
        DrawLevel(*u, rx + 146, ry + 4);
        Centred(rx + 61, ry + 5, u->nickname);
        DrawVillageOrRoom(*u, rx + 206, ry + 5);
        if (PickedIn(rx, ry)) TargetUser(e.key);
        return true;
    });
}

}  // namespace UserPanels

namespace {
// A double click on a row invites the user (request 18) unless it is oneself.
void InviteOnDoubleClick(int row, const User& u, int rx, int ry) {
    if (IsMouseOver(rx, ry, rx + 246, ry + 23) && MouseDoubleClicked()) {
        ConsumeMouseDoubleClick();
        g_SelectedUserIndex = static_cast<int16_t>(row);
        const User* me = LocalUser();
        // Accounts are compared, not row numbers; without a local row the invitation is sent.
        if (!me || me->accountId != u.accountId) SendInviteUser(row);
    }
    LeftClickIn(rx, ry, 246, 23);
}
}  // namespace

namespace UserPanels {

bool DrawInvitePage(const UserList& list, int x, int y, int page) {
    return WalkPage(list, x, y, page, [](const UserListEntry& e, int rx, int ry) {
        const User* u = UserRow(e.key);
        if (!u) return true;
        HoverOutline(rx, ry);
        DrawLevel(*u, rx + 146, ry + 4);
        Centred(rx + 61, ry + 5, u->nickname);
        DrawVillageOrRoom(*u, rx + 206, ry + 5);
        InviteOnDoubleClick(e.key, *u, rx, ry);
        return true;
    });
}

bool DrawFriendInvitePage(const UserList& list, int x, int y, int page) {
    return WalkPage(list, x, y, page, [](const UserListEntry& e, int rx, int ry) {
        const User* u = OnlineUser(e);
        if (!u) {
            Centred(rx + 61, ry + 5, e.nickname, kGrey);
            return true;
        }
        Centred(rx + 61, ry + 5, u->nickname);
        DrawVillageOrRoom(*u, rx + 206, ry + 5);
        InviteOnDoubleClick(e.key, *u, rx, ry);
        return true;
    });
}

bool FindPageOfName(const UserList& list, const char* name) {
    // The text is kept for DrawPage, which paints matching names yellow; a null name clears it.
    if (g_pUiState) g_pUiState->searchText = name ? name : "";
    g_LobbyPlacePage = g_ZoneMenuPlacePage = 0;
    if (!name) return false;
    int passed = 0;
    for (const UserListEntry& e : list.Entries()) {
        if (passed >= kPlaceUserCount) break;
        const User* u = UserRow(e.key);
        if (u && (u->accountId == name || u->nickname == name)) return true;
        // Missing rows count too, since WalkPage gives them a line. With 10 rows a page, the entry
        // at index 22 is found after the counters went up at 10 and 20, so they hold page 2.
        // Without a hit they stay at the last count.
        if (++passed % kPanelRows == 0) {
            ++g_LobbyPlacePage;
            ++g_ZoneMenuPlacePage;
        }
    }
    return false;
}

}  // namespace UserPanels

void DrawLobbyUserLine(int x, int y) {
    // Shows the user last picked by a right click or an invitation in the lists; nothing is drawn
    // when that index has no row.
    const User* u = UserRow(g_SelectedUserIndex);
    if (!u) return;
    TextTable* texts = TextTable::GetInstance();
    DrawTextF(x + 27, y + 5, "Lv.%1%", static_cast<int>(u->level));
    DrawTextOutlined(x + 9, y + 5, u->nickname.c_str(), kGrey, kBlack);
    DrawTextF(x + 9, y + 21, "%1%%2% / %3%%4%", u->wins, texts->GetText("_TEXT_WIN__", ""), u->losses,
              texts->GetText("_TEXT_LOSE__", ""));
}
