// The castle gate on a war field: its drawing (standing with its bar, kept
// clear of the war's overlays, broken, shaking with white flashes), the
// occupation ask from the cells beside it, the fighter's attack box, and the
// per-frame blows and hold on the field.
#include <algorithm>
#include <vector>

#include "ZoneScreenFixture.h"
#include "app/arena/CastleGates.h"
#include "fight/LocalHit.h"
#include "media/Sprite.h"
#include "online/road/LoginState.h"
#include "player/CastleHolders.h"
#include "ui/MessageBox.h"
#include "world/CastleSiege.h"
#include "world/Castles.h"
#include "world/MapClass.h"
#include "support/WorldResets.h"
#include "ui/UiResources.h"
#include "world/GuildWar.h"

namespace {

constexpr int kWarField1 = 5;  // castle 1's gate: facing 2, front to the right
constexpr int kGateX = 320, kGateY = 352;
constexpr int kGuild = 77;

class CastleGatesTest : public ZoneScreenTest {
protected:
    void SetUp() override {
        ZoneScreenTest::SetUp();
        ResetSiege();
        g_FieldMap.SetSize(40, 30);
        for (int c = 0; c < kMapGridSize; ++c)
            for (int r = 0; r < kMapGridSize; ++r) g_FieldMap.SetAttributeAt(c, r, 0);
        CastleSiege& s = GetCastleSiege();
        s.gateX[1] = kGateX;
        s.gateY[1] = kGateY;
        g_Castles.values[1] = kCastleMaxHp;
        std::vector<uint16_t> blue(179 * 207, MakeColor16(0, 0, 255)), red(179 * 185, MakeColor16(255, 0, 0));
        field.SetFrame(0, 179, 207, blue.data());
        field.SetFrame(1, 179, 185, red.data());
        zones.ParseText(Zone(0) + Zone(kWarField1));
        Enter(kWarField1);
        me->guildId = kGuild;
        g_MessageBox = MessageBoxState{};
        Clear();
    }
    void TearDown() override {
        ResetSiege();
        ResetCastleState();
        g_MessageBox = MessageBoxState{};
        ZoneScreenTest::TearDown();
    }
    static void ResetSiege() {
        CastleSiege& s = GetCastleSiege();
        for (int c = 0; c < kCastleTableSize; ++c) {
            s.gateX[c] = s.gateY[c] = 0;
            s.hitCounter[c] = 0;
            s.occupyAsked[c] = 0;
        }
        s.hitReported = 0;
        s.lastHitTime = 0;
        g_Castles = Castles{};
    }
    static void Clear() { FillBox(0, 0, 799, 599, 0); }
    static uint16_t At(int x, int y) { return g_DrawPixels[y * 800 + x]; }
    // The fighter's feet where the cell beside its chest (right) holds the code.
    void StandBesideCell(int code) {
        me->x = 200;
        me->y = 400;
        for (int c = 0; c < kMapGridSize; ++c)
            for (int r = 0; r < kMapGridSize; ++r) g_FieldMap.SetAttributeAt(c, r, 0);
        g_FieldMap.SetAttributeAt((me->x + 32) / 32 + 2, (me->y - 15) / 32 + 2, code);
    }
    Sprite field;
};

const uint16_t kYellow = MakeColor16(255, 255, 0), kWhiteInk = MakeColor16(255, 255, 255);

TEST_F(CastleGatesTest, AStandingGateCarriesItsHitPointsBarFilledInProportion) {
    struct Case {
        int16_t hp;
        int filled;  // hp x 100 / max x 160 / 100
    };
    const int left = kGateX + 9, top = kGateY - 33, middle = top + 6;
    for (const Case c : {Case{kCastleMaxHp, 160}, Case{6090, 78}, Case{1, 0}}) {
        SCOPED_TRACE(c.hp);
        Clear();
        g_Castles.values[1] = c.hp;
        DrawCastleGate(1, field);
        EXPECT_EQ(At(kGateX + 5, kGateY + 5), MakeColor16(0, 0, 255));  // frame 0 at the gate's place
        EXPECT_EQ(At(left, top), kWhiteInk);                            // the outline's corners
        EXPECT_EQ(At(left + 159, top + 12), kWhiteInk);
        if (c.filled > 1) {
            EXPECT_EQ(At(left + std::min(c.filled, 159) - 1, middle), kYellow);  // inside the outline
        }
        if (c.filled < 159) {
            EXPECT_NE(At(left + c.filled + 1, middle), kYellow);
        }
    }
}

// The war's heads-up display (the field sheet's frame 5 at the top), its
// mini-map (the world sheet's frame 77 at (528, 62) while shown) and the
// server caption under it (its line at y 170, right-aligned to x 790) are
// drawn over the gate: a bar they would cover goes down to just under them.
TEST_F(CastleGatesTest, TheBarStaysClearOfTheWarsHudMiniMapAndServerCaption) {
    const std::vector<uint16_t> ink(800 * 110, 0x0101);
    WorldSheet().SetFrame(76, 240, 90, ink.data());
    WorldSheet().SetFrame(77, 258, 110, ink.data());
    field.SetFrame(5, 800, 52, ink.data());
    LoginState& login = GetLoginState();
    const LoginState saved = login;
    login.selectedServer = 0;
    login.selectedChannel = 0;
    login.channels[0].name = "Loopback 1";  // "제 1 서버 [Loopback 1]": 22 bytes, from x 658
    struct Case {
        const char* what;
        int left, top;
        bool mapShown, captioned;
        int expected;
    };
    for (const Case c : {Case{"in the open", 100, 300, true, true, 300},
                         Case{"under the HUD", 100, 10, true, true, 56},
                         Case{"under the mini-map, clear of the caption", 400, 120, true, true, 176},
                         Case{"under the mini-map and then the caption", 600, 120, true, true, 192},
                         Case{"under the mini-map, no caption drawn", 600, 120, true, false, 176},
                         Case{"touching the mini-map's left edge", 528 - 159, 100, true, true, 176},
                         Case{"left of the mini-map", 528 - 160, 100, true, true, 100},
                         Case{"under the hidden mini-map, on the caption", 600, 165, false, true, 192},
                         Case{"under the hidden mini-map, over the caption", 600, 120, false, true, 120}}) {
        SCOPED_TRACE(c.what);
        GetGuildWar().miniMapShown = c.mapShown ? 1 : 0;
        login.selectedChannel = c.captioned ? 0 : -1;
        EXPECT_EQ(CastleBarTop(c.left, c.top, field.GetHeight(5)), c.expected);
    }
    login = saved;
    GetGuildWar().miniMapShown = 1;
    WorldSheet().Release();
}

TEST_F(CastleGatesTest, ABrokenGateLies22PixelsLowerWithoutABar) {
    g_Castles.values[1] = 0;
    DrawCastleGate(1, field);
    EXPECT_EQ(At(kGateX + 5, kGateY + 22), MakeColor16(255, 0, 0));
    EXPECT_EQ(At(kGateX + 5, kGateY + 21), 0);
    EXPECT_EQ(At(kGateX + 9, kGateY - 33), 0);
}

TEST_F(CastleGatesTest, AShakingGateSwaysTwoPixelsAndFlashesWhiteOnOddCounts) {
    g_Castles.flashCounters[1] = kCastleFlashSteps;
    struct Step {
        int dx;
        bool white;
    };
    // 10 -> 9 (left, white), 9 -> 8 (right), 8 -> 7 (left, white), ...
    for (const Step s : {Step{-2, true}, Step{2, false}, Step{-2, true}, Step{2, false}}) {
        Clear();
        DrawCastleGate(1, field);
        const int y = kGateY + 100;
        EXPECT_EQ(At(kGateX + s.dx, y), s.white ? kWhiteInk : MakeColor16(0, 0, 255)) << s.dx;
        EXPECT_EQ(At(kGateX + s.dx - 1, y), 0) << s.dx;
    }
    EXPECT_EQ(g_Castles.flashCounters[1], 6);
    for (int i = 0; i < 10; ++i) DrawCastleGate(1, field);
    EXPECT_EQ(g_Castles.flashCounters[1], 0);
    Clear();
    DrawCastleGate(1, field);
    EXPECT_EQ(At(kGateX, kGateY + 100), MakeColor16(0, 0, 255));  // still again
}

TEST_F(CastleGatesTest, StandingBesideAnOccupationCellAsksOnceUntilTheFighterStepsAway) {
    StandBesideCell(21);
    DrawCastleGate(1, field);
    DrawCastleGate(1, field);
    EXPECT_EQ(RequestsOfType(42), (std::vector<std::vector<uint8_t>>{{42, 1}}));
    StandBesideCell(0);
    DrawCastleGate(1, field);
    StandBesideCell(21);
    DrawCastleGate(1, field);
    EXPECT_EQ(RequestsOfType(42).size(), 2u);
    // the guild that holds the castle asks nothing
    g_CastleState.holders[1] = kGuild;
    StandBesideCell(0);
    DrawCastleGate(1, field);
    StandBesideCell(21);
    DrawCastleGate(1, field);
    EXPECT_EQ(RequestsOfType(42).size(), 2u);
    // without a guild: the message, no request
    g_CastleState.holders[1] = 0;
    me->guildId = 0;
    StandBesideCell(0);
    DrawCastleGate(1, field);
    StandBesideCell(21);
    DrawCastleGate(1, field);
    EXPECT_EQ(RequestsOfType(42).size(), 2u);
    EXPECT_TRUE(g_MessageBox.open);
}

TEST_F(CastleGatesTest, TheAttackBoxIsTheFramesHittingBoxMirroredByFacing) {
    me->motion = 3;
    struct Case {
        int kind, facing;
        bool has;
        int left, right;
    };
    for (const Case c : {Case{1, kFacingRight, true, 410, 450}, Case{9, kFacingLeft, true, 350, 390},
                         Case{10, kFacingRight, false, 0, 0}}) {
        SCOPED_TRACE(c.kind);
        me->bodyCollision.Clear();
        me->bodyCollision.SetBox(3, CollisionBox{0, 10, -60, 50, -20, c.kind});
        me->facing = static_cast<uint8_t>(c.facing);
        HitBox box;
        ASSERT_EQ(CastleAttackBox(*me, box), c.has);
        if (!c.has) continue;
        EXPECT_EQ(box.left, c.left);
        EXPECT_EQ(box.right, c.right);
        EXPECT_EQ(box.top, 240);
        EXPECT_EQ(box.bottom, 280);
    }
    // riding a mobile that does not fight: no box at all
    me->bodyCollision.SetBox(3, CollisionBox{0, 10, -60, 50, -20, 1});
    me->mobileId = 20023;
    HitBox box;
    EXPECT_FALSE(CastleAttackBox(*me, box));
    me->mobileId = -1;
}

TEST_F(CastleGatesTest, OnAWarFieldTheSixthBlowReportsTheHitAndTheGateHoldsTheFighterOff) {
    me->x = 480;  // inside the gate's hold: its front is to the right
    me->y = 575;
    me->facing = kFacingLeft;
    me->motion = 3;
    me->attackPower = 40;
    me->bodyCollision.SetBox(3, CollisionBox{0, 10, -60, 50, -20, 1});
    UpdateCastleGates();
    EXPECT_EQ(me->x, 490);
    for (int frame = 1; frame < 6; ++frame) UpdateCastleGates();
    const auto hits = RequestsOfType(41);
    ASSERT_EQ(hits.size(), 1u);
    ASSERT_GE(hits[0].size(), 5u);
    EXPECT_GE(hits[0][1], 4);
    EXPECT_EQ(hits[0][2], 1);  // castle 1 on field 1
    EXPECT_EQ(hits[0][3] | hits[0][4] << 8, 40);
    EXPECT_EQ(g_Castles.flashCounters[1], kCastleFlashSteps);
    // no gate outside the war fields
    Enter(kCastleTownZone);
    EXPECT_EQ(GateCastleHere(), -1);
}

}  // namespace
