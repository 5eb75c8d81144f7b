// The room match objects and the UDP server's pushes over the peer link: each
// message's effect on its object, the index checks that drop a bad message,
// and that none of them stamps a sender. Bodies are written field by field
// from the message layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PeerFixture.h"
#include "core/GameData.h"
#include "media/SoundBank.h"
#include "media/SoundFrontDoor.h"
#include "media/TextTable.h"
#include "online/peer/RoomPeerHandlers.h"
#include "support/MessageBoxRecorder.h"
#include "world/BattleRoomTables.h"
#include "world/Castles.h"
#include "world/RoomMatchState.h"
#include "support/WorldResets.h"

namespace {

// These are the message numbers handed to the dispatcher. The room list message carries a second
// kind in its first byte: of 0, 1 and 2 sent below, 1 alone changes an entry.
constexpr int kBall = 17, kGate = 18, kJewel = 22, kCountdown = 23, kCastle = 26, kItemSpawn = 30, kItemTaken = 31,
              kDropSpawn = 33, kWordShow = 35, kWordClear = 36, kListKind = 48;

// The handlers write to globals, so the room state and the castles are reset both before and after
// a test; otherwise one test's values would leak into the next.
class RoomMessages : public PeerTest {
protected:
    void SetUp() override {
        PeerTest::SetUp();
        GAME_SUN = kStateMatch;
        ResetRoomState();
        g_Castles = Castles();
        // a bank of our own: an effect that was asked for keeps an entry
        savedBank_ = std::move(GameData::Instance()->Held(GameData::kSoundBank));
        // The old handle must be moved out first, as this assignment replaces it. The new bank has
        // no entries, which is the baseline that NoSoundPlayed relies on.
        GameData::Instance()->Held(GameData::kSoundBank) = OwnedHandle(MakeOwned<SoundBank>());
    }
    void TearDown() override {
        // Moving the saved handle back also drops the test's own bank, so effects asked for here
        // don't stay in the shared one.
        GameData::Instance()->Held(GameData::kSoundBank) = std::move(savedBank_);
        ResetRoomState();
        g_Castles = Castles();
        PeerTest::TearDown();
    }

    // An entry shows that the effect was asked for at some point since the bank was made, not how
    // often or by which message. A test that checks the same effect twice needs a fresh bank in
    // between.
    static bool SoundPlayed(int effect) { return GetFrontDoorSoundBank().FindEffect(effect) != nullptr; }
    // Counts entries of any effect, so it has to be checked before the first message in a test
    // that makes a sound.
    static bool NoSoundPlayed() { return GetFrontDoorSoundBank().EffectSlotCount() == 0; }

    // From peer A (a room member) or from the UDP server.
    static void FromPeer(int number, const Body& body) { DispatchPeerMessage(number, body, kPeerAAddress, 1000); }
    // The source address is what tells the two helpers apart. The arrival time of 1000 is not
    // zero, so a handler that stamped its sender would show in the row's lastReceiveTime.
    static void FromServer(int number, const Body& body) { DispatchPeerMessage(number, body, kUdpServer, 1000); }
    // Targeted bodies begin with our index, 0.
    static Body ToUs() { return Body().I16(0); }

    OwnedHandle savedBank_;
};

TEST_F(RoomMessages, TheBallTakesTheHostsStateAndStampsNobody) {
    // The starting values differ from the expected ones, so a field that the message resets can be
    // told from one that it leaves alone, as it does kickGate.
    g_Ball.stepCounter = 2;
    g_Ball.bounce = 3;
    g_Ball.kickGate = 10;
    // target 0, sender 5, x 300, y 200, motion 68, vx 6, vy -9
    const std::vector<uint8_t> bytes = {0x00, 0x00, 0x05, 0x00, 0x2C, 0x01, 0xC8, 0x00,
                                        0x44, 0x00, 0x06, 0x00, 0xF7, 0xFF};
    // The bytes are written out by hand to pin the wire order: low byte first, so 2C 01 is 0x012C
    // = 300, and F7 FF is 0xFFF7, which is -9 as a signed 16-bit value.
    DispatchPeerMessage(kBall, bytes, kPeerAAddress, 1000);
    EXPECT_EQ(GetPeerDispatchCounts().applied, 1u);
    EXPECT_EQ(g_Ball.lastSender, kPeerA);
    EXPECT_EQ(g_Ball.x, 300);
    EXPECT_EQ(g_Ball.y, 200);
    EXPECT_EQ(g_Ball.motion, 68);
    EXPECT_EQ(g_Ball.vx, 6);
    EXPECT_EQ(g_Ball.vy, -9);
    EXPECT_EQ(g_Ball.stepCounter, 0);
    // The bounce restarts from the vertical speed in the message, replacing the 3 set above.
    EXPECT_EQ(g_Ball.bounce, -9);
    EXPECT_EQ(g_Ball.kickGate, 10);
    EXPECT_EQ(Row(kPeerA).lastReceiveTime, 0u);
}

TEST_F(RoomMessages, ABallFromABadSenderIsDropped) {
    // the last sender goes to the server with a goal, so even a message past
    // the source check must name a row
    for (int sender : {400, -1, 0x7FFF, -32768}) {
        // This body starts at the sender, without the target index, because the handler is called
        // directly here and reads on from that point. 400 is the first number past the rows.
        const Body body = Body().I16(sender).I16(300).I16(200).I16(68).I16(6).I16(9);
        PayloadReader in(body);
        EXPECT_EQ(HandleUdpBallState(in, PeerDatagram{.number = kBall, .source = kPeerAAddress}), -1);
        // -1 is the value for no sender, so a dropped message leaves the ball without one.
        EXPECT_EQ(g_Ball.lastSender, -1) << sender;
        EXPECT_EQ(g_Ball.x, 0) << sender;
    }
}

TEST_F(RoomMessages, AGatekeeperHitShakesTheGateOfItsSide) {
    struct Case {
        int side, gate;
    };
    for (const Case c : {Case{1, 0}, Case{2, 1}}) {
        // The second case needs a clean start: the first has left a shake of 10 on gate 0 and an
        // entry for the hit sound in the bank.
        ResetRoomState();
        GameData::Instance()->Held(GameData::kSoundBank) = OwnedHandle(MakeOwned<SoundBank>());
        g_Gatekeepers[0].hp = g_Gatekeepers[1].hp = 30000;
        FromPeer(kGate, ToUs().I8(c.side).I16(-25));  // the HP may fall below 0
        // The message carries the HP that remains, not the damage: 30000 becomes -25, not 29975.
        EXPECT_EQ(g_Gatekeepers[c.gate].hp, -25) << c.side;
        EXPECT_EQ(g_Gatekeepers[c.gate].shake, 10) << c.side;
        EXPECT_EQ(g_Gatekeepers[1 - c.gate].hp, 30000) << c.side;
        EXPECT_EQ(g_Gatekeepers[1 - c.gate].shake, 0) << c.side;
        EXPECT_TRUE(SoundPlayed(kGatekeeperHitSound)) << c.side;
    }
}

TEST_F(RoomMessages, AGatekeeperHitOfNoSideIsDroppedSilently) {
    // Sides count from 1 and gates from 0, so side 0 would index gate -1 and side 3 would index
    // gate 2.
    for (int side : {0, 3, -1, 0x7F}) FromPeer(kGate, ToUs().I8(side).I16(100));
    for (const Gatekeeper& g : g_Gatekeepers) {
        EXPECT_EQ(g.hp, 0);
        EXPECT_EQ(g.shake, 0);
    }
    EXPECT_TRUE(NoSoundPlayed());
}

TEST_F(RoomMessages, TheJewelIsThrownUpWhenDroppedAndOnlyChangesHandsOtherwise) {
    // The step counter starts at 2 so that the test can tell a plain change of holder, which keeps
    // it, from a drop, which sets it back to 0.
    g_Gem = GemState{.x = 395, .y = 142, .motion = 0, .visible = 1, .speed = 0, .stepCounter = 2};
    FromPeer(kJewel, ToUs().I16(7));
    EXPECT_EQ(g_GemHolder, 7);
    EXPECT_EQ(g_Gem.motion, 0);
    EXPECT_EQ(g_Gem.speed, 0);
    EXPECT_EQ(g_Gem.stepCounter, 2);

    // A holder of -1 means that nobody has the jewel. It is a valid value and the one that starts
    // the throw.
    FromPeer(kJewel, ToUs().I16(-1));
    EXPECT_EQ(g_GemHolder, -1);
    EXPECT_EQ(g_Gem.motion, 8);
    EXPECT_EQ(g_Gem.speed, 8);
    EXPECT_EQ(g_Gem.stepCounter, 0);
    EXPECT_EQ(g_Gem.x, 395);  // it leaves from where it was drawn
    EXPECT_EQ(g_Gem.y, 142);
}

TEST_F(RoomMessages, AJewelHolderOutsideTheRowsIsDropped) {
    // 399 is the last valid row, so it must be accepted; the bad holders below are then seen to
    // leave it in place.
    FromPeer(kJewel, ToUs().I16(399));
    // A marker: a bad holder treated as a drop would turn this motion into 8.
    g_Gem.motion = 22;
    for (int holder : {400, -2, 0x7FFF, -32768}) FromPeer(kJewel, ToUs().I16(holder));
    EXPECT_EQ(g_GemHolder, 399);
    EXPECT_EQ(g_Gem.motion, 22);
}

TEST_F(RoomMessages, TheCountdownTakesTheHostsSeconds) {
    g_ModeCountdown = 180;
    FromPeer(kCountdown, ToUs().I16(179));
    EXPECT_EQ(g_ModeCountdown, 179);
    FromPeer(kCountdown, ToUs().I16(0));
    EXPECT_EQ(g_ModeCountdown, 0);
}

TEST_F(RoomMessages, ACastleValueSetsTheValueAndAFlashFlagFlashes) {
    // unused, flash flag, castle, value
    FromServer(kCastle, Body().I16(0x1234).I8(0).I8(0).I16(-7));
    EXPECT_EQ(g_Castles.values[0], -7);
    EXPECT_EQ(g_Castles.flashCounters[0], 0);
    EXPECT_TRUE(NoSoundPlayed());

    FromServer(kCastle, Body().I16(0).I8(1).I8(9).I16(1234));
    // Castle 9 is the last of the ten. Its flash flag is set, so it also gets a counter of 10 and
    // the sound, which castle 0 above did not.
    EXPECT_EQ(g_Castles.values[9], 1234);
    EXPECT_EQ(g_Castles.flashCounters[9], 10);
    EXPECT_TRUE(SoundPlayed(kCastleFlashSound));
    EXPECT_EQ(g_Castles.values[0], -7);
}

TEST_F(RoomMessages, ACastleOutsideTheTenIsDropped) {
    // The flash flag is set so that a message let through by mistake would also show as a sound.
    for (int castle : {10, -1, 0x7F}) FromServer(kCastle, Body().I16(0).I8(1).I8(castle).I16(500));
    for (int i = 0; i < kCastleValueCount; ++i) {
        EXPECT_EQ(g_Castles.values[i], 0) << i;
        EXPECT_EQ(g_Castles.flashCounters[i], 0) << i;
    }
    EXPECT_TRUE(NoSoundPlayed());
}

TEST_F(RoomMessages, RoomItemsAppearFromTheServerAndGoWhenTaken) {
    // The slot is filled with stale values first, to prove that a spawn clears all three and
    // overwrites the rest.
    g_RoomItemSlots[5] = RoomItemSlot{.item = 1, .values = {4, 5, 6}, .present = 0, .value = 9};
    // slot, value, item
    FromServer(kItemSpawn, Body().I8(5).I8(3).I16(1200));
    const RoomItemSlot& s = g_RoomItemSlots[5];
    EXPECT_EQ(s.item, 1200);
    EXPECT_EQ(s.values[0], 0);
    EXPECT_EQ(s.values[1], 0);
    EXPECT_EQ(s.values[2], 0);
    EXPECT_EQ(s.present, 1);
    EXPECT_EQ(s.value, 3);
    EXPECT_TRUE(NoSoundPlayed());

    FromPeer(kItemTaken, ToUs().I8(5));
    EXPECT_EQ(s.present, 0);
    // Taking an item clears just the present flag; the item number stays in the slot until
    // something overwrites it.
    EXPECT_EQ(s.item, 1200);
    EXPECT_TRUE(SoundPlayed(kRoomItemTakenSound));
}

TEST_F(RoomMessages, RoomItemSlotsOutsideTheSixAreDropped) {
    // Slot 0 is marked present so that a bad index brought into range as 0 would be noticed when
    // the item is taken.
    g_RoomItemSlots[0].present = 1;
    for (int slot : {6, -1, 0x7F}) {
        FromServer(kItemSpawn, Body().I8(slot).I8(3).I16(1200));
        FromPeer(kItemTaken, ToUs().I8(slot));
    }
    for (const RoomItemSlot& s : g_RoomItemSlots) EXPECT_EQ(s.item, 0);
    EXPECT_EQ(g_RoomItemSlots[0].present, 1);
    EXPECT_TRUE(NoSoundPlayed());
}

TEST_F(RoomMessages, ADropSpawnStartsTheFallingObjectOfItsIndex) {
    g_ThrowingStars.records[19].frame = 11;
    g_ThrowingStars.records[19].tick = 2;
    // no target: index, then the four values
    FromPeer(kDropSpawn, Body().I8(19).I16(640).I16(-50).I16(-3).I16(4));
    const FallingObject& o = g_ThrowingStars.records[19];
    EXPECT_EQ(o.active, 1);
    EXPECT_EQ(o.x, 640);
    EXPECT_EQ(o.y, -50);
    EXPECT_EQ(o.dx, -3);
    EXPECT_EQ(o.dy, 4);
    // The spawn sets the frame to 9 whatever the record held before, here 11.
    EXPECT_EQ(o.frame, 9);
    for (int i = 0; i < 19; ++i) EXPECT_EQ(g_ThrowingStars.records[i].active, 0) << i;

    // Index 19 is the last record, so 20 is the first one out of range.
    for (int index : {20, -1, 0x7F}) FromPeer(kDropSpawn, Body().I8(index).I16(1).I16(2).I16(3).I16(4));
    for (int i = 0; i < 19; ++i) EXPECT_EQ(g_ThrowingStars.records[i].active, 0) << i;
}

TEST_F(RoomMessages, ATypingWordEntersAtTheRightEdgeAndIsCleared) {
    TypingWordLine& w = g_Room.words[3][29];
    w.x = 123;  // wherever the sender's word stood
    // seat, word number, word slot, y
    FromPeer(kWordShow, ToUs().I16(3).I16(0).I16(29).I16(250));
    EXPECT_EQ(w.active, 1);
    // The message has no x: the receiver places the word at 800 itself, whatever the line held
    // before.
    EXPECT_EQ(w.x, 800);
    EXPECT_EQ(w.y, 250);
    EXPECT_STREQ(w.text, TypingWordText(0));
    EXPECT_GT(std::strlen(w.text), 0u);

    // This covers the opposite ends of the ranges: the last seat and the last word with the first
    // slot, and a y above the screen's top edge.
    FromPeer(kWordShow, ToUs().I16(19).I16(kTypingWordCount - 1).I16(0).I16(-10));
    EXPECT_EQ(g_Room.words[19][0].active, 1);
    EXPECT_STREQ(g_Room.words[19][0].text, TypingWordText(kTypingWordCount - 1));

    // seat, word slot
    FromPeer(kWordClear, ToUs().I16(3).I16(29));
    EXPECT_EQ(w.active, 0);
    // Clearing goes by seat and slot together, so the word of another seat stays.
    EXPECT_EQ(g_Room.words[19][0].active, 1);
}

TEST_F(RoomMessages, TypingWordsOutsideTheirTablesAreDropped) {
    struct Case {
        int seat, word, slot;
    };
    // Each case breaks one index and keeps the other two valid, so each bound is tested on its
    // own.
    const Case shows[] = {{20, 0, 0}, {-1, 0, 0}, {0, 0, 30}, {0, 0, -1}, {0, kTypingWordCount, 0}, {0, -1, 0}};
    for (const Case& c : shows) FromPeer(kWordShow, ToUs().I16(c.seat).I16(c.word).I16(c.slot).I16(100));
    for (const auto& seat : g_Room.words)
        for (const TypingWordLine& w : seat) EXPECT_EQ(w.active, 0);

    g_Room.words[0][0].active = 1;
    // The clear message has no word number, so the word field of these cases is not sent.
    for (const Case& c : {Case{20, 0, 0}, Case{-1, 0, 0}, Case{0, 0, 30}, Case{0, 0, -1}})
        FromPeer(kWordClear, ToUs().I16(c.seat).I16(c.slot));
    EXPECT_EQ(g_Room.words[0][0].active, 1);
}

TEST_F(RoomMessages, ALongWordIsCutOnACharacterBoundary) {
    MessageBoxRecorder quiet;  // no text table file here
    TextTable::DestroyAndFree();
    // ten double-byte characters: 20 bytes do not fit 19 and the terminator
    TextTable::GetInstance()->ParseEntries(u"<_TEXT_WORD_04__>\t<가나다라마바사아자차>");
    FromPeer(kWordShow, ToUs().I16(0).I16(3).I16(0).I16(100));
    const std::string text = g_Room.words[0][0].text;
    // 19 bytes would fit before the terminator, but the 19th is the first half of the tenth
    // character. The cut falls back to nine whole characters: 9 * 2 = 18.
    EXPECT_EQ(text.size(), 18u);
    EXPECT_EQ(text, std::string(TypingWordText(3)).substr(0, 18));
    // The one-word table is destroyed again so that later tests don't read their words from it.
    TextTable::DestroyAndFree();
}

TEST_F(RoomMessages, RoomListKindOneSetsTheEntrysKindAndItemUse) {
    g_RoomList[161].InitForKind(0);
    const RoomKindRow* row = FindRoomKind(7);
    // The row is dereferenced below, so a missing kind has to end the test here.
    ASSERT_NE(row, nullptr);
    // kind 1: room number, room kind, item-use flag
    FromServer(kListKind, Body().I8(1).I16(161).I8(7).I8(1));
    const RoomListEntry& e = g_RoomList[161];
    EXPECT_EQ(e.kind, 7);
    EXPECT_EQ(e.itemUse, 1);
    EXPECT_EQ(e.category, row->category);
    EXPECT_EQ(e.variant, row->variant);
    EXPECT_EQ(e.inUse, 1);
    EXPECT_EQ(e.playerCount, 1);
}

TEST_F(RoomMessages, OtherListKindsAndRoomsOutsideTheListChangeNothing) {
    g_RoomList[0].InitForKind(0);
    const RoomListEntry before = g_RoomList[0];
    FromServer(kListKind, Body().I8(2).I16(0).I8(7).I8(1));
    FromServer(kListKind, Body().I8(0).I16(0).I8(7).I8(1));
    for (int room : {162, -1, 0x7FFF}) FromServer(kListKind, Body().I8(1).I16(room).I8(7).I8(1));
    EXPECT_EQ(g_RoomList[0].kind, before.kind);
    EXPECT_EQ(g_RoomList[0].itemUse, before.itemUse);
    EXPECT_EQ(g_RoomList[0].category, before.category);
    EXPECT_EQ(g_RoomList[161].kind, 0);
    EXPECT_EQ(g_RoomList[161].itemUse, 0);
    // Two other kinds and three bad rooms make five. A message that decodes but is then ignored
    // for its content still counts as applied, not as refused or undecodable.
    EXPECT_EQ(GetPeerDispatchCounts().applied, 5u);
}

TEST_F(RoomMessages, ShortBodiesAreCaughtBeforeAnyObjectChanges) {
    // Zero is what a spawn writes, so the value has to start at something else for an early write
    // to show.
    g_RoomItemSlots[1].values[0] = 1;  // an item spawn would clear it
    FromPeer(kBall, ToUs().I16(kPeerA).I16(300).I16(200).I16(68).I16(6));  // no vy
    FromPeer(kGate, ToUs().I8(1).I8(0x10));                                // half an HP
    FromServer(kCastle, Body().I16(0).I8(1).I8(2));                       // no value
    FromServer(kItemSpawn, Body().I8(1).I8(3));                           // no item
    FromPeer(kDropSpawn, Body().I8(2).I16(1).I16(2).I16(3));              // three values
    FromPeer(kWordShow, ToUs().I16(1).I16(0).I16(2));                      // no y
    FromServer(kListKind, Body().I8(1).I16(5).I8(7));                     // no item-use flag
    EXPECT_EQ(GetPeerDispatchCounts().undecodable, 7u);
    // A handler has to read its whole body before it writes anything; one that stored fields as it
    // read them would leave an object half changed.
    EXPECT_EQ(GetPeerDispatchCounts().applied, 0u);
    EXPECT_EQ(g_Ball.lastSender, -1);
    EXPECT_EQ(g_Gatekeepers[0].shake, 0);
    EXPECT_EQ(g_Castles.values[2], 0);
    EXPECT_EQ(g_RoomItemSlots[1].values[0], 1);
    EXPECT_EQ(g_ThrowingStars.records[2].active, 0);
    EXPECT_EQ(g_Room.words[1][2].active, 0);
    EXPECT_EQ(g_RoomList[5].kind, 0);
    EXPECT_TRUE(NoSoundPlayed());
}

TEST_F(RoomMessages, TheServersPushesComeOnlyFromTheServer) {
    g_RoomItemSlots[1].values[0] = 1;  // an item spawn would clear it
    // These three bodies are complete and their indexes valid, so the source address is the one
    // reason left to turn them away.
    FromPeer(kCastle, Body().I16(0).I8(1).I8(2).I16(500));
    FromPeer(kItemSpawn, Body().I8(1).I8(3).I16(1200));
    FromPeer(kListKind, Body().I8(1).I16(5).I8(7).I8(1));
    EXPECT_EQ(GetPeerDispatchCounts().refused, 3u);
    EXPECT_EQ(g_Castles.values[2], 0);
    EXPECT_EQ(g_RoomItemSlots[1].values[0], 1);
    EXPECT_EQ(g_RoomList[5].kind, 0);
}

}  // namespace
