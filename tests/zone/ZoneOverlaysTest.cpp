/*
 * Exercises what the zone screen lays over the field: rain, the revive offer, falling missiles,
 * the drop banner, reward icons and critters, and also which screen sheet a zone entry loads. The
 * tests put global objects into a chosen state, advance a fake clock and call the update step by
 * hand, so time and steps are controlled separately. A reward passes through a queue:
 * RequestReward adds it, UpdateFirst sends it once its delay is over, an answer fills it in, and
 * DrawFirst draws it while it is showing. Calls made in another order are ignored by the queue,
 * which the tests rely on.
 */
#include <algorithm>

#include "ZoneScreenFixture.h"
#include "app/zone/RewardRequests.h"
#include "app/frame/seams/EnemiesSeamsInstall.h"
#include "app/frame/seams/OnlineSeamsInstall.h"
#include "app/kit/ScreenSheet.h"
#include "enemies/EnemiesSeams.h"
#include "app/zone/ZoneAmbience.h"
#include "app/zone/ZoneOverlays.h"
#include "media/Display.h"
#include "media/TextDraw.h"
#include "items/ItemTables.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "online/OnlineSeams.h"
#include "online/place/ZoneChangeMessages.h"
#include "platform/GameRandom.h"
#include "world/MapClass.h"
#include "world/WorldSeams.h"
#include "world/Zone.h"
#include "support/SeamOverride.h"
#include "writers/SpriteWriter.h"

namespace {

// Gives the tests a 40 by 30 map without attributes. The full grid is cleared, not just that part,
// so nothing an earlier map left behind can affect the results.
class OverlayTest : public ZoneScreenTest {
protected:
    void SetUp() override {
        ZoneScreenTest::SetUp();
        g_FieldMap.SetSize(40, 30);
        for (int c = 0; c < kMapGridSize; ++c)
            for (int r = 0; r < kMapGridSize; ++r) g_FieldMap.SetAttributeAt(c, r, 0);
    }
};

// ---- rain

TEST_F(OverlayTest, ADropPastTheBottomIsRebornAboveTheTop) {
    g_RainField.count = 1;
    g_RainField.state[0] = 1;
    g_RainField.x[0] = 100;
    // The drop starts 5 pixels above the bottom edge and falls 10 a step, so one update carries it
    // past. Rows are 32 pixels high.
    g_RainField.y[0] = GetMapBottomRow() * 32 - 5;
    g_RainField.speed[0] = 10;
    g_RainField.length[0] = 20;
    g_RainField.Update();
    EXPECT_EQ(g_RainField.state[0], 1);
    // Rebirth picks a new length from 15 to 24 and starts the drop that far above the top, so the
    // streak slides into view and does not pop up.
    EXPECT_EQ(g_RainField.y[0], -g_RainField.length[0]);
    EXPECT_GE(g_RainField.length[0], 15);
    EXPECT_LE(g_RainField.length[0], 24);
}

TEST_F(OverlayTest, ADropSplashesOnAPartyMemberAndTheSplashLastsSevenSteps) {
    // Drops are tested against the party list, so the local player has to be in it to be hit.
    g_PartyList.AddUser("me", "Me", 0);
    g_RainField.count = 1;
    g_RainField.state[0] = 1;
    g_RainField.x[0] = me->x;
    g_RainField.y[0] = me->y - 60;  // the streak reaches into the body box
    g_RainField.speed[0] = 10;
    g_RainField.length[0] = 20;
    g_RainField.Update();
    ASSERT_EQ(g_RainField.state[0], 2);
    EXPECT_EQ(g_RainField.speed[0], 0);
    // The update that caused the splash counts as step 1, so six more updates make the expected 7.
    // The cap of 20 ends the loop should a splash never finish.
    int steps = 1;  // the step that splashed, up to the one that ends the splash
    while (g_RainField.state[0] == 2 && steps < 20) {
        g_RainField.Update();
        ++steps;
    }
    EXPECT_EQ(steps, 7);
    EXPECT_EQ(g_RainField.state[0], 0);
    // The splash ends in state 0 for one step, and the next update sets the drop falling again.
    g_RainField.Update();  // reborn the step after
    EXPECT_EQ(g_RainField.state[0], 1);
}

TEST_F(OverlayTest, SpawningNoDropsLeavesTheFieldEmpty) {
    g_RainField.Spawn(0);
    g_RainField.Update();
    g_RainField.Draw();
    EXPECT_EQ(g_RainField.count, 0);
    // A request for more drops than the arrays hold is cut down to kRainDropMax. With none,
    // Update() and Draw() above simply have nothing to go through.
    g_RainField.Spawn(500);
    EXPECT_EQ(g_RainField.count, kRainDropMax);
}

// ---- revive offer and get-up

TEST_F(OverlayTest, TheReviveOfferPrefersTheSagePotion) {
    struct Case {
        bool life, sage;
        int menu;  // 0: the get-up request instead
    };
    const Case cases[] = {{true, true, kMenuSageRevive}, {true, false, kMenuRevive},
                          {false, true, kMenuSageRevive}, {false, false, 0}};
    for (const Case& c : cases) {
        ResetPopupMenus();
        // The bag is emptied between cases, because potions from the case before would change
        // which menu is offered.
        for (Item& it : me->inventory[0]) it.Reset();
        if (c.life) Put(0, 193);
        if (c.sage) Put(1, 20023);
        // The recorder keeps its requests across cases, so the check compares with the count from
        // just before the offer.
        const size_t before = RequestsOfType(ToByte(RequestType::kGetUp)).size();
        OfferRevive();
        if (c.menu) {
            EXPECT_TRUE(IsMenuOpen(c.menu)) << c.life << c.sage;
            EXPECT_EQ(RequestsOfType(ToByte(RequestType::kGetUp)).size(), before);
        } else {
            EXPECT_EQ(RequestsOfType(ToByte(RequestType::kGetUp)).size(), before + 1);
        }
    }
}

TEST_F(OverlayTest, ScheduleGetUpShowsTheBalloonOnlyWhereTheZoneHasADungeon) {
    Enter(0);  // DUNGEON_ZONE stays at its default -2
    ScheduleGetUp();
    EXPECT_EQ(me->balloonTime, 0);
    EXPECT_EQ(g_pGame->knockedOut, 1);
    // The request goes out even in a zone without a dungeon. Only the balloon depends on the
    // dungeon.
    EXPECT_EQ(RequestsOfType(ToByte(RequestType::kGetUp)).size(), 1u);
    // The knocked-out flag is cleared so that the second call starts from a standing player again.
    g_pGame->knockedOut = 0;
    Enter(kDungeonField);
    ScheduleGetUp();
    EXPECT_GT(me->balloonTime, 0);
    EXPECT_EQ(g_pGame->knockoutCounter, 50);
}

TEST_F(OverlayTest, WithASagePotionScheduleGetUpOpensItsMenuWithoutARequest) {
    Put(0, 20023);
    ScheduleGetUp();
    EXPECT_TRUE(IsMenuOpen(kMenuSageRevive));
    // The player counts as knocked out at once, although the request is held back until the menu
    // is answered.
    EXPECT_EQ(g_pGame->knockedOut, 1);
    EXPECT_TRUE(RequestsOfType(ToByte(RequestType::kGetUp)).empty());
}

// ---- falling missiles

TEST_F(OverlayTest, OnlyThePartyLeaderDropsTimedMissilesWithOneLayoutOfMessage52) {
    g_PartyList.AddUser("me", "Me", 0);
    g_PartyList.AddUser("friend", "Friend", 7);
    // Role 0 is an ordinary member and role 1 the leader. The member tries twice, 5 seconds apart,
    // so the silence comes from the role and not from the timer.
    me->partyRole = 0;
    SpawnRandomFallingMissile();
    clock.Advance(5000);
    SpawnRandomFallingMissile();
    EXPECT_TRUE(sent->PeerMessages().empty());
    me->partyRole = 1;
    clock.Advance(5000);
    SpawnRandomFallingMissile();
    const auto messages = sent->PeerMessages();
    ASSERT_EQ(messages.size(), 1u);
    // The party has two members but just one message goes out, to the friend with index 7. The
    // local player is not sent a copy.
    EXPECT_EQ(messages[0].userIndex, 7);
    EXPECT_EQ(messages[0].opcode, kPeerFallingMissile);
    ASSERT_EQ(messages[0].body.size(), 6u);  // u16 target, i16 x, i16 y
    EXPECT_EQ(messages[0].body[0], 7);
    // The y value is put together low byte first and equals the bottom row, so the target is given
    // in map rows and not in pixels.
    EXPECT_EQ(messages[0].body[4] | messages[0].body[5] << 8, GetMapBottomRow());
}

// ---- drop banner

TEST_F(OverlayTest, TheBannerStartsOffWithoutAFrameAndStaysOff) {
    const SlidingBanner fresh;
    EXPECT_EQ(fresh.state, 0);
    EXPECT_EQ(fresh.frame, -1);
    EXPECT_EQ(fresh.transparency, 0);
    EXPECT_EQ(fresh.y, 0);
    EXPECT_EQ(fresh.speed, 0.0f);
    EXPECT_EQ(fresh.startTime, 0u);
    g_DropBanner = fresh;
    // 10 seconds is longer than the banner's hold time, so a banner that was never started must
    // not begin to move just because time passes.
    clock.Advance(10000);
    g_DropBanner.Update();
    EXPECT_EQ(g_DropBanner.state, 0);
    EXPECT_EQ(g_DropBanner.y, 0);
}

TEST_F(OverlayTest, TheDropBannerHoldsFiveSecondsThenRisesAway) {
    StartDropBanner(3, clock.now);
    // With the clock standing still, 200 updates slide the banner in and leave it resting at y 30.
    // Leaving depends on elapsed time and not on the number of updates.
    for (int i = 0; i < 200; ++i) g_DropBanner.Update();
    EXPECT_EQ(g_DropBanner.state, 1);
    EXPECT_EQ(g_DropBanner.y, 30);
    EXPECT_EQ(g_DropBanner.transparency, 0);
    clock.Advance(5000);
    g_DropBanner.Update();
    EXPECT_EQ(g_DropBanner.state, 2);
    // Rising takes many updates without further time passing. The loop stops at state 0, and the
    // limit keeps a banner that never leaves from hanging the test.
    for (int i = 0; i < 200 && g_DropBanner.state; ++i) g_DropBanner.Update();
    EXPECT_EQ(g_DropBanner.state, 0);
}

// ---- reward requests

class RewardTest : public OverlayTest {
protected:
    // The sheet is a global that some of these tests load, so it is released before the base
    // fixture is taken down.
    void TearDown() override {
        g_ScreenSheet.Release();
        OverlayTest::TearDown();
    }
    // Counts reward requests alone, so other traffic, such as that of entering a zone, does not
    // disturb the numbers.
    size_t Sent() const { return RequestsOfType(ToByte(RequestType::kRewardRequest)).size(); }
};

TEST_F(RewardTest, TheDelayAndSubCodeFollowTheZone) {
    struct Case {
        int zone;
        uint32_t delay;
        uint8_t subCode;
        int8_t after;
    };
    // Zones 23 and 5 ask for an icon, the others for an item, which decides the state after
    // sending. Zone 14 has the short delay of 2 seconds.
    const Case cases[] = {{23, 5000, 2, RewardRequest::kSentIcon}, {5, 5000, 6, RewardRequest::kSentIcon},
                          {14, 2000, 3, RewardRequest::kSentItem}, {22, 5000, 4, RewardRequest::kSentItem},
                          {0, 5000, 1, RewardRequest::kSentItem}};
    for (const Case& c : cases) {
        RewardRequests().Clear();
        Enter(c.zone);
        const size_t before = Sent();
        RequestReward(11, 22);
        // One millisecond before the delay nothing may be sent; exactly at the delay the request
        // must go out.
        clock.Advance(c.delay - 1);
        RewardRequests().UpdateFirst();
        EXPECT_EQ(Sent(), before) << c.zone;
        clock.Advance(1);
        RewardRequests().UpdateFirst();
        ASSERT_EQ(Sent(), before + 1) << c.zone;
        const std::vector<uint8_t> body = RequestsOfType(ToByte(RequestType::kRewardRequest)).back();
        EXPECT_EQ(body[1], c.subCode) << c.zone;
        // Sub-code 1 alone carries the two values given to RequestReward: opcode and sub-code take
        // 2 bytes and the values the other 8.
        EXPECT_EQ(body.size(), c.subCode == 1 ? 10u : 2u);
        EXPECT_EQ(RewardRequests().First()->state, c.after);
    }
}

TEST_F(RewardTest, AnIconRewardShowsFiveSecondsFromItsArrival) {
    Enter(23);
    RequestReward(0, 0);
    clock.Advance(5000);
    RewardRequests().UpdateFirst();
    // The answer comes 3 seconds after the request was sent. Were the 5 seconds counted from
    // sending, the icon would already be gone at the 4,999 ms check.
    clock.Advance(3000);
    RewardRequests().SetIcon(4);
    // For an icon request the answer itself starts the showing, without a call to MarkShown().
    ASSERT_EQ(RewardRequests().First()->state, RewardRequest::kShowing);
    clock.Advance(4999);
    RewardRequests().UpdateFirst();
    EXPECT_EQ(RewardRequests().First()->state, RewardRequest::kShowing);
    clock.Advance(1);
    RewardRequests().UpdateFirst();
    EXPECT_EQ(RewardRequests().First()->state, RewardRequest::kFinished);
    // A finished request stays in the list until the next update, which removes it.
    RewardRequests().UpdateFirst();
    EXPECT_EQ(RewardRequests().Count(), 0u);
}

// An icon reward of an arena zone is drawn from the arena's sheet, at the
// zone's first icon frame plus the icon.
TEST_F(RewardTest, AnIconRewardDrawsItsFrameOfTheArenaSheet) {
    // The variables are static so that the lambda can write them without a capture, which lets it
    // convert to a plain function pointer.
    static int drawnZone, drawnFrame;
    SeamOverride fake(g_OnlineSeams.DrawArenaFrame, [](int zone, int, int, int frame) {
        drawnZone = zone;
        drawnFrame = frame;
    });
    const struct {
        int zone;
        int frame;  // -1: no arena frame
    } cases[] = {{23, 3 + 4}, {5, 169 + 4}, {0, -1}};
    for (const auto& c : cases) {
        RewardRequests().Clear();
        Enter(c.zone);
        RequestReward(0, 0);
        clock.Advance(5000);
        RewardRequests().UpdateFirst();
        RewardRequests().SetIcon(4);
        // Zone 0 gives an item request, which ignores the icon and needs this call to start
        // showing. It can then be checked that it draws no arena frame.
        RewardRequests().MarkShown();
        ASSERT_EQ(RewardRequests().First()->state, RewardRequest::kShowing) << c.zone;
        // Both are set to -1 so that a draw that did not happen can be told from one with a real
        // frame.
        drawnZone = drawnFrame = -1;
        RewardRequests().DrawFirst();
        EXPECT_EQ(drawnFrame, c.frame) << c.zone;
        EXPECT_EQ(drawnZone, c.frame < 0 ? -1 : c.zone);
    }
}

// The guild war's entry loads "GuildWar.spr" as the zone's sheet; a reward
// icon on the war field is its frame icon + 169, centred above the player.
TEST_F(RewardTest, AGuildWarRewardShowsItsIconFromTheSheetTheWarEntryLoaded) {
    constexpr uint16_t kIconColour = 0xF81F;
    // 174 frames make 169 + 4 = 173 the last index. The others are single pixels of another
    // colour, so a wrong frame cannot pass for the icon.
    std::vector<SpriteImage> frames(174, SpriteImage{1, 1, {0x07FF}});
    frames[169 + 4] = SpriteImage{20, 20, std::vector<uint16_t>(400, kIconColour)};
    const std::vector<uint8_t> sheet = BuildSpriteFile("GuildWar.spr", frames);
    dir.Write("Data/GuildWar.spr", std::string(sheet.begin(), sheet.end()));
    InstallEnemiesSeams();
    InstallOnlineSeams();
    Enter(5);
    const std::vector<uint8_t> entry = {9, 0};  // zone-change answer: guild-war entry, side 0
    PayloadReader in(entry.data(), entry.size());
    // The war entry's answer is what loads the sheet, so it has to be handled before the icon is
    // drawn.
    HandleZoneChangeResult(in);
    RequestReward(0, 0);
    clock.Advance(5000);
    RewardRequests().UpdateFirst();
    RewardRequests().SetIcon(4);
    ASSERT_EQ(RewardRequests().First()->state, RewardRequest::kShowing);
    DrawPage& page = *GetPage(1);
    std::fill(page.pixels.get(), page.pixels.get() + page.pixelCount, uint16_t{0});
    RewardRequests().DrawFirst();
    // This is the icon's centre. The picture is 20 pixels wide and high, so 9 pixels up and left
    // is still inside and 11 is outside.
    const int x = me->x - GetMapViewX() - 39;
    const int y = me->y - GetMapViewY() - me->bodyHeight - 80;
    EXPECT_EQ(ReadPixel(x, y), kIconColour);
    EXPECT_EQ(ReadPixel(x - 9, y - 9), kIconColour);
    EXPECT_NE(ReadPixel(x - 11, y - 11), kIconColour);
}

// Every way into a place loads that place's screen sheet: a sheet that a war
// field or a mission left behind is not drawn in the next place.
class PlaceSheetTest : public OverlayTest {
protected:
    // Writes three small sheets into the test folder and installs the real sheet loader, so that a
    // zone entry goes through the same path as in the game.
    void SetUp() override {
        OverlayTest::SetUp();
        WriteSheet("MainWorld.spr", kFieldWidth);
        WriteSheet("GuildWar.spr", kWarWidth);
        WriteSheet("Mission.spr", kMissionWidth);
        g_WorldSeams.LoadPlaceSheet.Install(&LoadPlaceSheet);
    }
    void TearDown() override {
        g_ScreenSheet.Release();
        OverlayTest::TearDown();
    }
    // Each sheet's frame 0 has a width of its own.
    void WriteSheet(const std::string& name, int width) {
        const std::vector<uint8_t> sheet =
            BuildSpriteFile(name, {SpriteImage{width, 1, std::vector<uint16_t>(static_cast<size_t>(width), 0)}});
        dir.Write("Data/" + name, std::string(sheet.begin(), sheet.end()));
    }
    static constexpr int kFieldWidth = 30, kWarWidth = 40, kMissionWidth = 50;
};

TEST_F(PlaceSheetTest, EachZoneEntryPutsItsOwnSheetBackWhateverTheLastPlaceLoaded) {
    struct Case {
        const char* left;  // the sheet the last place loaded
        int zone, width;
    };
    const Case cases[] = {
        {"GuildWar.spr", 1, kFieldWidth},   // the tournament hall after a war
        {"GuildWar.spr", 0, kFieldWidth},   // the village after a war
        {"Mission.spr", 1, kFieldWidth},    // after a mission
        {"MainWorld.spr", 5, kWarWidth},    // a war field however it is entered
        {"Mission.spr", 22, kFieldWidth},   // the sky arena
    };
    for (const Case& c : cases) {
        g_ScreenSheet.Release();
        // Puts the sheet of the last place in memory first. An entry that loaded nothing would
        // keep its width.
        g_ScreenSheet.Load((std::string(".\\Data\\") + c.left).c_str(), c.left, "", "");
        EnterZone(c.zone, false);
        // The width of frame 0 tells which sheet is loaded: 30 for the field, 40 for the war, 50
        // for the mission. No case expects 50, so a leftover mission sheet is noticed.
        EXPECT_EQ(g_ScreenSheet.GetWidth(0), c.width) << c.left << " then zone " << c.zone;
    }
}

TEST_F(RewardTest, ASecondRequestWaitsForTheFirstAndItsDelayCountsFromThen) {
    RequestReward(1, 1);
    RequestReward(2, 2);
    clock.Advance(5000);
    RewardRequests().UpdateFirst();
    EXPECT_EQ(Sent(), 1u);
    // no answer: the first blocks until 30,001 ms after it started
    clock.Advance(25000);
    // At exactly 30,000 ms after the start the unanswered request still holds the queue; the next
    // millisecond drops it.
    RewardRequests().UpdateFirst();
    EXPECT_EQ(RewardRequests().Count(), 2u);
    clock.Advance(1);
    RewardRequests().UpdateFirst();
    EXPECT_EQ(RewardRequests().Count(), 1u);
    // The second request is over 30 seconds old by now but still unsent, since its own 5 seconds
    // begin when it moves to the front.
    EXPECT_EQ(Sent(), 1u);
    clock.Advance(4999);
    RewardRequests().UpdateFirst();
    EXPECT_EQ(Sent(), 1u);
    clock.Advance(1);
    RewardRequests().UpdateFirst();
    ASSERT_EQ(Sent(), 2u);
    EXPECT_EQ(RequestsOfType(ToByte(RequestType::kRewardRequest))[1][2], 2);  // value 1 of the second
}

TEST_F(RewardTest, AnswersOnlyTouchTheFirstRequestInTheRightState) {
    RequestReward(0, 0);
    RewardRequests().SetRewardItem(9);
    RewardRequests().MarkShown();
    // Still waiting for its delay, the request takes neither an item nor the call to show it, and
    // keeps its initial -1.
    EXPECT_EQ(RewardRequests().First()->rewardItem, -1);
    EXPECT_EQ(RewardRequests().First()->state, RewardRequest::kWaiting);
    clock.Advance(5000);
    RewardRequests().UpdateFirst();
    RewardRequests().SetRewardItem(9);
    RewardRequests().SetAmounts(100, 200);
    RewardRequests().SetIcon(3);  // not an icon request
    RewardRequests().MarkShown();
    const RewardRequest* r = RewardRequests().First();
    EXPECT_EQ(r->rewardItem, 9);
    EXPECT_EQ(r->amount2, 200);
    // 255 is the icon's untouched initial value: the request asks for an item, so SetIcon(3) had
    // no effect.
    EXPECT_EQ(r->icon, 255);
    EXPECT_EQ(r->state, RewardRequest::kShowing);
}

TEST_F(RewardTest, AClearedRunAsksItsRewardThroughTheList) {
    InstallEnemiesSeams();
    Enter(0);
    // Goes through the seam that the enemy code calls when a run is cleared, so this checks that
    // the installed function really adds to the list.
    g_EnemiesSeams.RequestMissionReward();
    ASSERT_EQ(RewardRequests().Count(), 1u);
    clock.Advance(5000);
    RewardRequests().UpdateFirst();
    EXPECT_EQ(Sent(), 1u);
}

TEST_F(RewardTest, AnItemRewardShowsItsNameAboveTheAmounts) {
    ASSERT_TRUE(CreateUiFonts());
    tables.items.ReadText(ItemRecord(300, "*NAME \"Potion\"\n"));
    ASSERT_NE(GameItemTable()->Find(300), nullptr);
    Enter(0);
    RequestReward(0, 0);
    clock.Advance(5000);
    RewardRequests().UpdateFirst();
    RewardRequests().SetRewardItem(300);
    RewardRequests().MarkShown();
    ASSERT_EQ(RewardRequests().First()->state, RewardRequest::kShowing);
    DrawPage& page = *GetPage(1);
    // The page is blacked out first, so a lit pixel found below was drawn by DrawFirst().
    std::fill(page.pixels.get(), page.pixels.get() + page.pixelCount, uint16_t{0});
    RewardRequests().DrawFirst();
    const int x = me->x - GetMapViewX();
    const int y = me->y - GetMapViewY() - me->bodyHeight;
    int lit = 0;  // the name's line, above the money lines
    // The 17 rows from 121 to 105 pixels above the top of the player's body hold the name. Pixels
    // off the page are skipped, as the player may stand near an edge.
    for (int row = y - 121; row < y - 104; ++row)
        for (int col = x - 50; col < x + 60; ++col)
            if (row >= 0 && row < page.height && col >= 0 && col < page.width && page.Row(row)[col]) ++lit;
    EXPECT_GT(lit, 0);
}

// ---- critters

TEST_F(OverlayTest, AFishTurnsEvery272StepsOfSwimming) {
    // A fixed seed makes the fish's random choices the same on each run.
    GameSrand(1);
    g_ZoneCritters.SpawnFish();
    ZoneCritters& c = g_ZoneCritters;
    // The first turn seen only sets the starting point, since the fish may begin partway through a
    // stretch. Three turns therefore give two measured intervals of 272 steps.
    int turns = 0, steps = 0, last = -1;
    uint8_t facing = c.facing[5];
    for (int i = 0; i < 2000 && turns < 3; ++i) {
        // A jump is cancelled before the update, because steps spent jumping would be counted here
        // but not by the fish.
        if (c.state[5] == 1) c.state[5] = 0;  // no jumps: they pause the count
        c.UpdateFish();
        ++steps;
        if (c.facing[5] != facing) {
            facing = c.facing[5];
            if (last >= 0) { EXPECT_EQ(steps - last, 272); }
            last = steps;
            ++turns;
        }
    }
    EXPECT_EQ(turns, 3);
}

TEST_F(OverlayTest, AButterflyAtTheLeftEdgeTurnsRight) {
    g_ZoneCritters.SpawnButterflies();
    // Half a pixel from the edge and moving left by 1, the butterfly would leave the map in this
    // step. It has to turn instead, with a new speed between 0 and 2 and its facing changed to
    // match.
    g_ZoneCritters.x[0] = 0.5f;
    g_ZoneCritters.vx[0] = -1.0f;
    g_ZoneCritters.UpdateButterflies();
    EXPECT_GT(g_ZoneCritters.vx[0], 0.0f);
    EXPECT_LT(g_ZoneCritters.vx[0], 2.0f);
    EXPECT_EQ(g_ZoneCritters.facing[0], 1);
}

}  // namespace
