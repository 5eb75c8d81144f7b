/*
 * Tests a fighter's list of active buffs, from adding, copying and sending it to its timers, and
 * then BuffLookup, which works on the lists of the user rows. BuffLookup turns effect 10 into a
 * monster disguise, asks for buffs to be removed and draws the bar of icons. The buffs come from
 * the definitions below, whose effect order matters for what can be added together. Time moves by
 * the fixture's clock, and spawned effects are recorded instead of shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InputLatches.h"
#include "items/BuffList.h"
#include "items/PlayFixture.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "net/Packet.h"
#include "player/BuffLookup.h"
#include "player/PlayerSeams.h"
#include "player/UserOperations.h"
#include "support/LittleEndian.h"
#include "support/SeamOverride.h"

namespace {

enum : int32_t {
    kPower = 1,          // effects 5, 7
    kLateSkill = 2,      // effects 5, then new skill 22
    kEarlySkill = 3,     // new skill 22, then 5
    kDisguise = 4,       // monster 17
    kBadDisguise = 5,    // monster 250
    kCashBuff = 6,       // effect 30
    kTypeSkill = 7,      // TYPE 3, new skill 2 (effect 23 = 23)
    kPunch = 8,          // effect 0 = 20
};

std::string BuffDefinitions() {
    // kPower has TYPE -1 so that the search for the first type has something to skip, and its
    // effect 5 collides with that of both skill buffs.
    return BuffRecord(kPower, "*NAME \"Power\"\n*KEEP_TIME 600\n*SPRITE_INDEX 3\n*TYPE -1\n*EFFECT 5 9\n*EFFECT 7 1\n") +
           BuffRecord(kLateSkill, "*EFFECT 5 1\n*EFFECT 22 22\n") + BuffRecord(kEarlySkill, "*EFFECT 22 22\n*EFFECT 5 1\n") +
           BuffRecord(kDisguise, "*KEEP_TIME 90\n*SPRITE_INDEX 1\n*EFFECT 10 17\n") +
           BuffRecord(kBadDisguise, "*EFFECT 10 250\n") +
           BuffRecord(kCashBuff, "*CASHBUFF 1\n*SPRITE_INDEX 2\n*EFFECT 30 1\n") +
           BuffRecord(kTypeSkill, "*TYPE 3\n*EFFECT 23 23\n") + BuffRecord(kPunch, "*TYPE 2\n*EFFECT 0 20\n");
}

struct Seen {
    std::vector<std::vector<int>> effects;
};
// Global because the recording lambda captures nothing; SetUp empties it, so no test sees the
// effects of another.
Seen g_seen;

class Buffs : public PlayFixture {
protected:
    Buffs() : PlayFixture("", BuffDefinitions()) {}
    SeamOverrides seams;
    void SetUp() override {
        PlayFixture::SetUp();
        g_seen = Seen{};
        // Stands in for the real effect and records row, kind, x and y of each call.
        seams.Put(g_PlayerSeams.SpawnUserEffect, 
            [](int row, int kind, int x, int y) { g_seen.effects.push_back({row, kind, x, y}); });
    }
    // Lists the indexes in the order GetAll gives, so a comparison also checks the order of
    // adding.
    static std::vector<int32_t> Indexes(const BuffList& list) {
        std::vector<Buff*> all;
        list.GetAll(all);
        std::vector<int32_t> out;
        for (const Buff* b : all) out.push_back(b->GetIndex());
        return out;
    }
    BuffLookup lookup;
};

}  // namespace

TEST_F(Buffs, ABuffAlreadyActiveIsNotAddedAgainNorRestarted) {
    BuffList list;
    ASSERT_EQ(list.Add(kPower), 0);
    const int64_t started = list.Find(kPower)->GetStartTime();
    // Half a minute passes so that a restart by the second Add would show as a changed start time.
    clock.Advance(30000);
    EXPECT_EQ(list.Add(kPower), -1);
    EXPECT_EQ(list.Find(kPower)->GetStartTime(), started);
    EXPECT_EQ(list.Add(99), -1);
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.Remove(kPower), 0);
    EXPECT_EQ(list.Remove(kPower), -1);
}

TEST_F(Buffs, AnEffectAlreadyGivenRefusesABuffUnlessANewSkillComesFirst) {
    BuffList list;
    list.Add(kPower);
    // The effects of the new buff are looked at in turn. kLateSkill meets effect 5, already given
    // by kPower, and is refused; kEarlySkill has its new skill 22 in front and is accepted before
    // its own effect 5 matters.
    EXPECT_EQ(list.Add(kLateSkill), -1);
    EXPECT_EQ(list.Add(kEarlySkill), 0);
    EXPECT_EQ(Indexes(list), std::vector<int32_t>({kPower, kEarlySkill}));
    EXPECT_FALSE(list.CanAdd(nullptr));
    // a copy passes the same test
    BuffList other;
    EXPECT_EQ(other.AddCopy(list.Find(kPower)), 0);
    EXPECT_EQ(other.AddCopy(list.Find(kPower)), -1);
    EXPECT_EQ(other.AddCopy(nullptr), -1);
}

TEST_F(Buffs, EffectValuesTypesAndNewSkills) {
    BuffList list;
    list.Add(kPower);
    list.Add(kPunch);
    list.Add(kTypeSkill);
    EXPECT_EQ(list.GetEffectValue(5), 9);
    EXPECT_EQ(list.GetEffectValue(0), 20);
    EXPECT_EQ(list.GetEffectValue(4), -1);
    EXPECT_EQ(list.GetFirstType(), 2);  // the first TYPE 0 or more
    // The question is whether a buff of the type has the effect with a value equal to the effect's
    // id. kTypeSkill has 23 for effect 23; kPunch has 20 for effect 0, so type 2 with 0 fails.
    EXPECT_TRUE(list.HasTypeWithEffectValue(3, 23));
    EXPECT_FALSE(list.HasTypeWithEffectValue(2, 23));
    EXPECT_FALSE(list.HasTypeWithEffectValue(2, 0));  // 20 is not the effect id
}

TEST_F(Buffs, AListFromAMessageKeepsTheEntriesItCanAdd) {
    std::string bytes;
    bytes += static_cast<char>(5);  // one entry more than follow: not compared
    // Each entry is a 32-bit index and the remaining seconds. Index -1 and 99 have no definition
    // and the second kPower is a duplicate, so one of the four entries is kept, with the 90
    // seconds of the first.
    for (auto [index, remaining] : {std::pair{-1, 50}, {99, 50}, {kPower, 90}, {kPower, 70}}) {
        Put32(bytes, static_cast<uint32_t>(index));
        Put32(bytes, static_cast<uint32_t>(remaining));
    }
    BuffList list;
    list.Add(kPunch);
    PayloadReader in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // Reading replaces the old list, so kPunch is gone. What was accepted before the data ran out
    // stays in the list despite the exception.
    EXPECT_THROW(list.Read(in), InvalidPacketException);  // the fifth entry is missing
    EXPECT_EQ(Indexes(list), std::vector<int32_t>{kPower});
    EXPECT_EQ(list.Find(kPower)->GetRemainingSeconds(), 90);

    PayloadWriter out;
    list.Write(out);
    PayloadReader back(out.Bytes());
    BuffList again;
    // A written list reads back in full: no bytes remain, and the remaining time survives along
    // with the index.
    again.Read(back);
    EXPECT_EQ(back.Remaining(), 0u);
    EXPECT_EQ(Indexes(again), std::vector<int32_t>{kPower});
    EXPECT_EQ(again.Find(kPower)->GetRemainingSeconds(), 90);
}

TEST_F(Buffs, TimersRunDownOnTheClockAndTheClientNeverDropsABuff) {
    BuffList list;
    list.Add(kPower);
    Buff& b = *list.Find(kPower);
    EXPECT_EQ(b.GetRemainingSeconds(), 600);
    clock.Advance(90000);
    EXPECT_EQ(b.GetRemainingSeconds(), 510);
    EXPECT_FALSE(b.IsExpired());
    // 90 and 510 seconds make up the whole 600, so the buff counts as expired exactly at zero.
    // After that the remaining time goes negative and the entry stays in the list.
    clock.Advance(510000);
    EXPECT_TRUE(b.IsExpired());
    clock.Advance(100000);
    EXPECT_EQ(b.GetRemainingSeconds(), -100);
    EXPECT_EQ(list.Count(), 1u);

    struct Case {
        int64_t seconds;
        const char* text;
    };
    // The largest unit that fits is used and the rest is cut off: 3599 seconds are 59 minutes,
    // 3600 are one hour. A negative time is shown as 0 seconds.
    for (const Case& c : {Case{90, "1_TEXT_MINUTE__"}, Case{3599, "59_TEXT_MINUTE__"}, Case{86400, "1_TEXT_DAY__"},
                          Case{59, "59_TEXT_SECOND__"}, Case{3600, "1_TEXT_TIME__"}, Case{-5, "0_TEXT_SECOND__"}})
        EXPECT_EQ(FormatBuffTime(c.seconds), c.text) << c.seconds;
}

TEST_F(Buffs, TheDisguiseFollowsEffectTen) {
    me->x = 300;
    me->y = 400;
    me->running = 1;
    me->buffs.Add(kDisguise);
    // The value of effect 10 is the monster id, 17 for kDisguise.
    lookup.UpdateDisguise(0);
    EXPECT_EQ(me->monsterChange.GetId(), 17);
    EXPECT_EQ(me->running, 0);  // the local action was reset

    // removing the last buff of effect 10 ends it with HP 1000 and effect 139
    me->hp = 5;
    lookup.RemoveUserBuff(0, kDisguise);
    EXPECT_FALSE(me->monsterChange.IsActive());
    EXPECT_EQ(me->hp, 1000);
    EXPECT_EQ(g_seen.effects, (std::vector<std::vector<int>>{{0, 139, 300, 400}}));

    // a fighter without a disguise only loses the buff
    me->hp = 5;
    // The HP of 5 would jump to 1000 if the end of a disguise were played here, so it shows that
    // nothing but the buff went away.
    me->buffs.Add(kPower);
    lookup.RemoveUserBuff(0, kPower);
    EXPECT_EQ(me->buffs.Count(), 0u);
    EXPECT_EQ(me->hp, 5);
    EXPECT_EQ(g_seen.effects.size(), 1u);

    // a value past the monster ids changes nothing; no effect 10 ends a disguise
    me->buffs.Add(kBadDisguise);
    lookup.UpdateDisguise(0);
    EXPECT_FALSE(me->monsterChange.IsActive());
    EXPECT_EQ(me->hp, 5);
    // The id is set by hand with no buff behind it. UpdateDisguise finds no effect 10 in the empty
    // list and ends the disguise, HP refill included.
    me->monsterChange.SetId(5);
    me->buffs.Clear();
    lookup.UpdateDisguise(0);
    EXPECT_FALSE(me->monsterChange.IsActive());
    EXPECT_EQ(me->hp, 1000);
    // another row is disguised without being stopped
    User& other = *UserRow(7);
    other.running = 1;
    other.buffs.Clear();
    other.buffs.Add(kDisguise);
    lookup.UpdateDisguise(7);
    EXPECT_EQ(other.monsterChange.GetId(), 17);
    EXPECT_EQ(other.running, 1);
    // Row 7 is not a row of this test alone, so its buffs and disguise are taken off again.
    other.buffs.Clear();
    other.monsterChange.SetId(-1);
}

// The monster's look (with its HP refill, effect, closed menus and party leave)
// comes only with a new monster id, not with each unrelated buff.
TEST_F(Buffs, AnUnrelatedBuffLeavesTheDisguiseAsItIs) {
    static int applied;
    // A static keeps its value when the test is repeated in one process, so the count is set back
    // by hand.
    applied = 0;
    // The replacement only counts. The HP of the fighter therefore changes in this test just if
    // UpdateDisguise or RemoveUserBuff itself does it.
    seams.Put(g_PlayerSeams.ApplyMonsterChange, [](int) { ++applied; });
    me->buffs.Add(kDisguise);
    lookup.UpdateDisguise(0);
    ASSERT_EQ(applied, 1);
    struct Case {
        const char* name;
        void (*change)(BuffLookup&, User&);
    };
    // The cases depend on their order: the second removes the kPower that the first added.
    for (const Case& c : {Case{"added", [](BuffLookup& l, User& u) {
                                   u.buffs.Add(kPower);
                                   l.UpdateDisguise(0);
                               }},
                          Case{"removed", [](BuffLookup& l, User&) { l.RemoveUserBuff(0, kPower); }}}) {
        me->hp = 5;
        c.change(lookup, *me);
        EXPECT_EQ(me->monsterChange.GetId(), 17) << c.name;
        EXPECT_EQ(applied, 1) << c.name;
        EXPECT_EQ(me->hp, 5) << c.name;
        EXPECT_TRUE(g_seen.effects.empty()) << c.name;
    }
    me->buffs.Clear();
    me->monsterChange.SetId(-1);
}

TEST_F(Buffs, TheZoneScreensQuestionsAndTheRemoveRequests) {
    me->buffs.Add(kPower);
    me->buffs.Add(kEarlySkill);
    me->buffs.Add(kDisguise);
    EXPECT_EQ(lookup.FindLocalBuffWithEffect(123, 10), kDisguise);
    // Effect 22 gets the same -1 as the unused 99, although kEarlySkill, which carries it, is
    // active.
    EXPECT_EQ(lookup.FindLocalBuffWithEffect(0, 22), -1);
    EXPECT_EQ(lookup.FindLocalBuffWithEffect(0, 99), -1);
    lookup.RequestRemoveAllLocalBuffs();
    std::vector<std::vector<uint8_t>> bodies;
    for (const SentRequest& r : Requests()) bodies.push_back(r.body);
    // One request for each active buff, in list order: 110, 1 and the index as 32 bits, low byte
    // first.
    EXPECT_EQ(bodies, (std::vector<std::vector<uint8_t>>{
                          {110, 1, kPower, 0, 0, 0}, {110, 1, kEarlySkill, 0, 0, 0}, {110, 1, kDisguise, 0, 0, 0}}));
}

TEST_F(Buffs, TheBarShowsTheBuffsInOrderAndAClickAsksToCancelOne) {
    std::vector<uint16_t> page(800 * 600, 0);
    uint16_t* saved = g_DrawPixels;
    const int savedFormat = g_Rgb565;
    g_DrawPixels = page.data();
    g_Rgb565 = 1;
    for (int frame = 0; frame < 4; ++frame) {
        // Each frame is filled with one colour, 0x100 plus its number, so a single pixel tells
        // which icon was drawn where.
        std::vector<uint16_t> px(kBuffIconSize * kBuffIconSize, static_cast<uint16_t>(0x100 + frame));
        g_BuffIconSprite.SetFrame(frame, kBuffIconSize, kBuffIconSize, px.data());
    }
    me->buffs.Add(kPower);      // frame 3
    me->buffs.Add(kCashBuff);   // frame 2
    me->buffs.Add(kDisguise);   // frame 1
    g_MouseX = g_MouseY = 0;
    lookup.DrawBuffBar(kBuffBarX, kBuffBarY);
    const int y = kBuffBarY;
    for (int i = 0; i < 3; ++i) {
        const int x = BuffBarIconX(kBuffBarX, 3, i);
        // The sprite indexes of the three buffs are 3, 2 and 1, so the colours fall from 0x103 to
        // 0x101 in the order of adding.
        EXPECT_EQ(page[(y + 1) * 800 + x + 1], 0x103 - i) << i;
    }
    EXPECT_EQ(BuffBarIconX(kBuffBarX, 3, 0), kBuffBarX - 42);

    // away from the bar it sinks 14 pixels
    for (int frame = 0; frame < 20; ++frame) lookup.DrawBuffBar(kBuffBarX, kBuffBarY);
    // The page is wiped first, as the icons drawn in the raised position would otherwise still be
    // there.
    page.assign(page.size(), 0);
    lookup.DrawBuffBar(kBuffBarX, kBuffBarY);
    EXPECT_EQ(page[(y + 1) * 800 + BuffBarIconX(kBuffBarX, 3, 0) + 1], 0);
    EXPECT_EQ(page[(y + kBuffBarSlide + 1) * 800 + BuffBarIconX(kBuffBarX, 3, 0) + 1], 0x103);

    // pointing raises it; a click on the cash buff does nothing, on another asks
    auto clickIcon = [&](int i) {
        for (int frame = 0; frame < 20; ++frame) {
            g_MouseX = BuffBarIconX(kBuffBarX, 3, i) + 13;
            g_MouseY = y + 13;
            lookup.DrawBuffBar(kBuffBarX, kBuffBarY);
        }
        clock.Advance(1000);
        g_MouseClicked = 1;
        lookup.DrawBuffBar(kBuffBarX, kBuffBarY);
        g_MouseClicked = 0;
    };
    clickIcon(1);
    EXPECT_FALSE(IsMenuOpen(kBuffCancelMenu));
    clickIcon(2);
    EXPECT_TRUE(IsMenuOpen(kBuffCancelMenu));
    // The lookup remembers which buff the open menu is about, here the third icon. The next click,
    // on the first icon, must not change it while the menu is open.
    EXPECT_EQ(lookup.cancelIndex, kDisguise);
    // with a menu open another click is left alone
    clickIcon(0);
    EXPECT_EQ(lookup.cancelIndex, kDisguise);

    g_BuffIconSprite.Release();
    // g_DrawPixels still points into the local page and has to be restored before that memory is
    // freed.
    g_DrawPixels = saved;
    g_Rgb565 = savedFormat;
}
