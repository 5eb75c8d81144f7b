#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "HudFixture.h"
#include "media/TextMeasure.h"
#include "messages/SelectedUser.h"
#include "world/MapClass.h"
#include "world/Npc.h"

namespace {

class Panels : public HudTest {
protected:
    // Rows 1..n present, listed in the list in order.
    static void Fill(UserList& list, int n) {
        for (int row = 1; row <= n; ++row) {
            User* u = UserRow(row);
            u->present = 1;
            u->accountId = "acc" + std::to_string(row);
            u->nickname = "nick" + std::to_string(row);
            u->roomNumber = -1;
            u->partyId = -1;
            list.AddUser(u->accountId.c_str(), u->nickname.c_str(), row);
        }
    }
};

TEST_F(Panels, PagesPastTheEndAreRefusedAndEmptyListsAccepted) {
    using Panel = bool (*)(const UserList&, int, int, int);
    const Panel panels[] = {&UserPanels::DrawPage,          &UserPanels::DrawFriendPage,
                            &UserPanels::DrawNamePage,      &UserPanels::DrawSelectPage,
                            &UserPanels::DrawOnlineSelectPage, &UserPanels::DrawInvitePage,
                            &UserPanels::DrawFriendInvitePage,
                            [](const UserList& l, int x, int y, int page) { return l.DrawPartyPage(x, y, page); }};
    UserList empty, ten, eleven;
    Fill(ten, 10);
    Fill(eleven, 11);
    for (size_t i = 0; i < std::size(panels); ++i) {
        EXPECT_TRUE(panels[i](empty, 10, 10, 0)) << i;
        EXPECT_FALSE(panels[i](empty, 10, 10, 1)) << i;
        EXPECT_TRUE(panels[i](eleven, 10, 10, 1)) << i;
        EXPECT_FALSE(panels[i](eleven, 10, 10, 2)) << i;
        EXPECT_FALSE(panels[i](ten, 10, 10, 2)) << i;
    }
    // the friend and name panels draw only in the zone and the waiting room
    GAME_SUN = kStateRoomLobby;
    EXPECT_TRUE(UserPanels::DrawFriendPage(empty, 10, 10, 5));
    EXPECT_TRUE(UserPanels::DrawNamePage(empty, 10, 10, 5));
    EXPECT_FALSE(UserPanels::DrawPage(empty, 10, 10, 5));
}

TEST_F(Panels, FindPageOfNameTurnsBothPlacePanels) {
    UserList list;
    Fill(list, 25);
    struct Case {
        const char* name;
        bool found;
        int page;
    };
    for (const Case c : {Case{"acc1", true, 0}, Case{"nick10", true, 0}, Case{"acc11", true, 1}, Case{"nick21", true, 2},
                         Case{"acc25", true, 2}, Case{"nobody", false, 2}}) {
        g_LobbyPlacePage = g_ZoneMenuPlacePage = 7;
        EXPECT_EQ(UserPanels::FindPageOfName(list, c.name), c.found) << c.name;
        EXPECT_EQ(g_LobbyPlacePage, c.page) << c.name;
        EXPECT_EQ(g_ZoneMenuPlacePage, c.page) << c.name;
        EXPECT_EQ(g_pUiState->searchText, c.name);
    }
    UserList empty;
    EXPECT_FALSE(UserPanels::FindPageOfName(empty, "acc1"));
    EXPECT_EQ(g_LobbyPlacePage, 0);
}

TEST_F(Panels, PartyBoardSkipsPartiesWithoutMembersWithinItsTenEntries) {
    UserList board;
    for (int party : {5, 6, 7, 8}) board.AddIndexName(party, ("party" + std::to_string(party)).c_str());
    // parties 5 and 7 have present members; 6 has only an absent one, who
    // counts all the same; 8 none
    for (auto [row, party, present] : {std::tuple{1, 5, 1}, {2, 6, 0}, {3, 7, 1}, {4, 7, 1}}) {
        User* u = UserRow(row);
        u->partyId = static_cast<int16_t>(party);
        u->present = static_cast<uint8_t>(present);
    }
    const int x = 100, y = 100;
    const auto clickRow = [&](int page, int line) {
        CloseAllMenus();
        g_PartyMenuId = -1;
        LeftClickAt(x + 20, y + line * kPanelRowStep + 5);
        EXPECT_TRUE(board.DrawPartyPage(x, y, page));
        return IsMenuOpen(kPartyMenu) ? g_PartyMenuId : -1;
    };
    EXPECT_EQ(clickRow(0, 1), 6);
    EXPECT_EQ(clickRow(0, 2), 7);
    EXPECT_EQ(clickRow(0, 3), -1);  // party 8 takes no row

    // ten entries a page: the eleventh opens page 1, even with a row free on page 0
    for (int party = 9; party <= 15; ++party) {
        board.AddIndexName(party, "more");
        UserRow(party)->partyId = static_cast<int16_t>(party);
    }
    EXPECT_EQ(board.Count(), 11);
    EXPECT_EQ(clickRow(0, 8), 14);
    EXPECT_EQ(clickRow(0, 9), -1);
    EXPECT_EQ(clickRow(1, 0), 15);
    for (int row = 1; row <= 15; ++row) UserRow(row)->partyId = -1;
}

TEST_F(Panels, ClickOnAPlaceRowTargetsTheUserButNotOneself) {
    UserList list;
    list.AddUser("me", "Me", 0);
    Fill(list, 2);
    const int x = 50, y = 60;
    LeftClickAt(x + 100, y + kPanelRowStep + 10);  // row of user 1
    EXPECT_TRUE(UserPanels::DrawPage(list, x, y, 0));
    EXPECT_EQ(g_SelectedUser.g_TargetUserIndex, 1);
    EXPECT_EQ(g_SelectedUser.g_TargetAccountId, "acc1");
    EXPECT_TRUE(IsMenuOpen(kMenuUserAction));
    CloseAllMenus();
    g_SelectedUser = {};
    LeftClickAt(x + 100, y + 10);  // the local row
    UserPanels::DrawPage(list, x, y, 0);
    EXPECT_EQ(g_SelectedUser.g_TargetUserIndex, -1);
    EXPECT_FALSE(IsMenuOpen(kMenuUserAction));
    EXPECT_FALSE(MouseClicked());  // consumed all the same
}

TEST_F(Panels, MinimapDotsByPartyAndGuildAndTheLocalDotUnclipped) {
    UserList list;
    list.AddUser("me", "Me", 0);
    Fill(list, 3);
    g_FieldMap.minimap_origin_x = 0;
    g_FieldMap.minimap_origin_y = 0;
    me->x = -800;  // left of the box: still drawn (clipped by the page only)
    me->y = 80;
    me->partyId = 3;
    me->guildId = 9;
    const int pos[3][2] = {{80, 80}, {160, 80}, {240, 80}};
    for (int i = 0; i < 3; ++i) {
        User* u = UserRow(i + 1);
        u->x = static_cast<int16_t>(pos[i][0]);
        u->y = static_cast<int16_t>(pos[i][1]);
    }
    UserRow(1)->partyId = 3;
    UserRow(2)->guildId = 9;
    UserPanels::DrawMinimapDots(list, 5);
    auto dot = [](int mapX, int mapY) { return At(mapX / 8 + 594 + 1, mapY / 8 + 6 + 1); };
    EXPECT_EQ(dot(-800, 80), MakeColor16(255, 0, 0));
    EXPECT_EQ(dot(80, 80), MakeColor16(0, 0, 255));
    EXPECT_EQ(dot(160, 80), MakeColor16(255, 0, 255));
    EXPECT_EQ(dot(240, 80), MakeColor16(255, 255, 255));
    // a user outside the box gets no dot
    ClearPage(1, 0);
    UserRow(3)->x = 8 * 200;
    UserPanels::DrawMinimapDots(list, 5);
    EXPECT_EQ(dot(8 * 200, 80), 0);
}

// The town NPCs of the three villages: a white dot for each slot in use
// inside the box; none in other zones.
TEST_F(Panels, MinimapDotsOfTheTownNpcsInTheVillages) {
    UserList list;
    list.AddUser("me", "Me", 0);
    g_FieldMap.minimap_origin_x = 0;
    g_FieldMap.minimap_origin_y = 0;
    me->x = -800;
    me->y = 80;
    ResetTownNpcs();
    for (Npc& npc : NpcSlots) npc.type = kNpcEmpty;
    auto place = [](int slot, int type, int x, int y) {
        NpcSlots[slot].type = static_cast<int8_t>(type);
        NpcSlots[slot].x = x;
        NpcSlots[slot].y = y;
    };
    place(1, kNpcTora, 800, 160);
    place(2, kNpcEmpty, 960, 160);
    place(14, kNpcZuruvu, 1120, 160);
    auto dot = [](int mapX, int mapY) { return At(mapX / 8 + 594 + 1, mapY / 8 + 6 + 1); };
    const uint16_t white = MakeColor16(255, 255, 255);
    for (int zone : {0, 527, 528, 5}) {
        SCOPED_TRACE(zone);
        ClearPage(1, 0);
        UserPanels::DrawMinimapDots(list, zone);
        const bool village = zone != 5;
        EXPECT_EQ(dot(800, 160) == white, village);
        EXPECT_EQ(dot(1120, 160) == white, village);
        EXPECT_NE(dot(960, 160), white);  // an empty slot
    }
    ResetTownNpcs();
}

// The main village's five place labels: a white dot where the place lies
// inside the mini-map's window, and nothing outside it, over the field.
TEST_F(Panels, MinimapPlaceLabelsOnlyInsideTheWindow) {
    UserList list;
    list.AddUser("me", "Me", 0);
    me->x = 0;
    me->y = 0;
    ResetTownNpcs();
    for (Npc& npc : NpcSlots) npc.type = kNpcEmpty;
    const uint16_t white = MakeColor16(255, 255, 255);
    // the window's origin puts BattleRoom (3622, 1983) inside and Arcade (3042, 1983) left of it
    g_FieldMap.minimap_origin_x = 3622 / 8 - 20;
    g_FieldMap.minimap_origin_y = 1983 / 8 - 100;
    auto point = [](int mapX, int mapY) {
        return std::make_pair(mapX / 8 + 594 - g_FieldMap.minimap_origin_x, mapY / 8 + 6 - g_FieldMap.minimap_origin_y);
    };
    ClearPage(1, 0);
    UserPanels::DrawMinimapDots(list, 0);
    const auto [bx, by] = point(3622, 1983);
    EXPECT_EQ(At(bx + 1, by + 1), white);
    const auto [ax, ay] = point(3042, 1983);
    ASSERT_LT(ax, 594);
    for (int y = ay - 14; y <= ay + 4; ++y)
        for (int x = std::max(0, ax - 40); x <= ax + 40 && x < 594; ++x) ASSERT_EQ(At(x, y), 0) << x << "," << y;
    ResetTownNpcs();
}

// The labels of the mini-map stay inside its window, each apart from the
// ones before it: a label centred over a point near an edge moves in, one
// that would land on another moves to the nearest free line over or under it.
TEST(MinimapLabels, EachLabelStaysInsideTheWindowAndApart) {
    using Spot = MinimapLabels::Spot;
    // "[LABEL]" with one pixel of outline each side: the counted 42 pixels,
    // or the face's width where a font is loaded (another test may have)
    const int w = std::max(42 + 2, MeasuredTextWidth(g_Font16, "[LABEL]", true));
    // a label of that width whose centre is asked at cx, kept inside the window (595 to 792)
    auto at = [w](int cx, int top) {
        const int left = std::max(595, std::min(cx - w / 2, 792 - w));
        return Spot{left, top, left + w, top + 14};
    };
    const struct Case {
        const char* what;
        std::vector<std::pair<int, int>> points;  // centre x, top y of each label
        std::vector<Spot> spots;
    } cases[] = {
        {"in the middle: centred as asked", {{700, 80}}, {at(700, 79)}},
        {"at the left edge", {{598, 80}}, {at(598, 79)}},
        {"at the right edge", {{790, 80}}, {at(790, 79)}},
        {"at the top", {{700, 0}}, {at(700, 7)}},
        {"on another: the nearer free line, under it", {{700, 80}, {704, 84}}, {at(700, 79), at(704, 93)}},
        {"on another: over it", {{700, 80}, {704, 76}}, {at(700, 79), at(704, 65)}},
        {"on another at the top: under it", {{700, 10}, {704, 12}}, {at(700, 9), at(704, 23)}},
    };
    ASSERT_EQ(at(598, 0).left, 595);
    ASSERT_EQ(at(790, 0).right, 792);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MinimapLabels labels;
        for (const auto& [x, y] : c.points) labels.Place(x, y, "[LABEL]");
        const std::vector<Spot>& placed = labels.Placed();
        ASSERT_EQ(placed.size(), c.spots.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].left, c.spots[i].left) << i;
            EXPECT_EQ(placed[i].top, c.spots[i].top) << i;
            EXPECT_EQ(placed[i].right, c.spots[i].right) << i;
            EXPECT_EQ(placed[i].bottom, c.spots[i].bottom) << i;
        }
    }
    // a box kept clear (the name tab over the window's top) takes no label:
    // one asked under it goes just below it
    MinimapLabels labels;
    labels.KeepClear({628, -1, 740, 20});
    const Spot s = labels.Place(700, 5, "[LABEL]");
    EXPECT_EQ(s.top, 20);
    EXPECT_EQ(s.left, at(700, 0).left);
    // another point's dot inside the place asked moves the label off it; its
    // own dot, at the foot of the place asked, does not
    MinimapLabels dotted;
    dotted.KeepDotClear(698, 92);  // the label's own point: (698 + 2, 92 - 12)
    dotted.KeepDotClear(710, 85);
    const Spot moved = dotted.Place(700, 80, "[LABEL]", 698, 92);
    EXPECT_TRUE(moved.bottom <= 85 || moved.top >= 89) << moved.top;
    MinimapLabels alone;
    alone.KeepDotClear(698, 92);
    EXPECT_EQ(alone.Place(700, 80, "[LABEL]", 698, 92).top, 79);
}

// With the main village's NPCs and places at the window's corners, nothing
// but the dots' own overhang is drawn outside the mini-map's window.
TEST_F(Panels, MinimapLabelsOfTheVillageDrawNothingOutsideTheWindow) {
    UserList list;
    list.AddUser("me", "Me", 0);
    SetUpZoneNpcs(0);
    const std::pair<int, int> origins[] = {{0, 0}, {300, 150}, {600, 200}, {760, 220}};
    for (const auto& [ox, oy] : origins) {
        SCOPED_TRACE(std::to_string(ox) + "," + std::to_string(oy));
        g_FieldMap.minimap_origin_x = ox;
        g_FieldMap.minimap_origin_y = oy;
        me->x = static_cast<int16_t>(8 * (ox + 100));
        me->y = static_cast<int16_t>(8 * (oy + 70));
        ClearPage(1, 0);
        UserPanels::DrawMinimapDots(list, 0);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (x < MinimapLabels::kLeft || x > MinimapLabels::kRight + 3 || y < MinimapLabels::kTop ||
                    y > MinimapLabels::kBottom + 3) {
                    ASSERT_EQ(At(x, y), 0) << x << "," << y;
                }
    }
    ResetTownNpcs();
}

}  // namespace
