// The local player in zone play for the tests of item use, queries and buffs:
// row 0 emptied, small item, buff and zone tables lent, requests recorded, a
// manual clock, and a text table whose refusal texts are their own keys.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/app/GameReset.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "items/ItemFixture.h"
#include "items/ItemUseState.h"
#include "media/TextTable.h"
#include "net/Send.h"
#include "support/SendRecorder.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "support/ManualClock.h"
#include "support/MessageBoxRecorder.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

// Texts whose key the tests look for: each is shown as the key itself.
inline constexpr const char* kShownKeys[] = {
    "_TEXT_NO_MYSHOP__",
    "_TEXT_NOPOS_MYSHOP__",
    "_TEXT_ALREADY_OPEN_MYSHOP__",
    "_TEXT_MSGBOX_LACK_INVENTORY_SPACE2__",
    "_TEXT_NO_EQUIP_DUNGEON_AIRMOBILE__",
    "_TEXT_MSGBOX_NO_EQUIP_BECAUSE_LOW_LEVEL__",
    "_TEXT_MSGBOX_CANT_USE_PLACE__",
    "_TEXT_MSGBOX_CAN_USE_FISHINGZONE__",
    "_TEXT_MSGBOX_CANT_RETURN_PLACE__",
    "_TEXT_MSG_BEING_COOL_TIME__",
    "_TEXT_MSG_FULL_RECOVERED_HP__",
    "_TEXT_MSG_FULL_RECOVERED_MP__",
    "_TEXT_MSG_RANDOM_ACQUIRE_TUBO_OR_ITEM__",
    "_TEXT_USE_ITEM_PLACE_DISGUISED_DISABLE__",
    "_TEXT_USE_ITEM_CAN_DISGUISE_ONLY_BOSS_ZONE2__",
    "_TEXT_USE_ITEM_EXCEED_DISGUISE_USER__",
    "_TEXT_USE_ITEM_CAN_BOSS1_T0_BOSS2__",
    "_TEXT_MOBILE_NOTCHANGE_MONSTER__",
    "_TEXT_AUTO_FISHING__",
    "_TEXT_MINUTE__",
    "_TEXT_SECOND__",
    "_TEXT_TIME__",
    "_TEXT_DAY__",
};

// Zones of the lent table.
inline constexpr int kMissionZone = 100;  // a dungeon: mission zone, mobiles allowed
inline constexpr int kRideZone = 200;     // a field with mobiles
inline constexpr int kOtherFishingZone = 400;  // fishing allowed, not the fishing ground

class PlayFixture : public ::testing::Test {
protected:
    explicit PlayFixture(const std::string& itemText, const std::string& buffText = "")
        : tables(itemText, buffText) {
        zones.ParseText(Zone(kMainVillageZone, "*ENABLE_MOBILE 1\n") + Zone(kMarketZone) +
                        Zone(kMissionZone, "*MISSIONZONE 1\n*ENABLE_MOBILE 1\n") + Zone(kRideZone, "*ENABLE_MOBILE 1\n") +
                        Zone(kFishingZone, "*ENABLE_FISHING 1\n") + Zone(kOtherFishingZone, "*ENABLE_FISHING 1\n") +
                        Zone(kBossZone) + Zone(1) + Zone(22) + Zone(5));
    }

    void SetUp() override {
        {
            MessageBoxRecorder quiet;  // no text table file here
            TextTable::DestroyAndFree();
            std::u16string entries;
            for (const char* key : kShownKeys) {
                const std::u16string k(key, key + std::char_traits<char>::length(key));
                entries += u"<" + k + u">\t<" + k + u">\n";
            }
            TextTable::GetInstance()->ParseEntries(entries);
        }
        ResetGameState();
        SetGameServerLoggedIn(true);
        g_FoundItemPage = g_FoundItemSlot = -1;  // the last item search's answer
        CreateUserRows();
        g_localUserIndex = 0;
        me = UserRow(0);
        ClearRow(*me);
        me->zone = kMainVillageZone;
        me->hp = 1000;
        me->level = 10;
        LendZoneTable(&zones);
        tables.cooldowns.ClearAll();
        tables.cooldowns.Init();
        sent = std::make_unique<SendRecorder>();
        GAME_SUN = kStateZone;
    }
    void TearDown() override {
        sent.reset();
        LendZoneTable(nullptr);
        ClearRow(*me);
        ResetGameState();
        SetGameServerLoggedIn(false);
        TextTable::DestroyAndFree();
    }

    static std::string Zone(int index, const std::string& keys = "") {
        return "*ZONE_INFO\n{\n*INDEX " + std::to_string(index) + "\n" + keys + "}\n";
    }
    static void ClearRow(User& u) {
        for (auto& page : u.inventory)
            for (Item& it : page) it.Reset();
        for (auto& set : u.equipment)
            for (Item& it : set) it.Reset();
        for (Card& c : u.cards) c.Reset();
        u.buffs.Clear();
        u.monsterChange.SetId(-1);
        u.throwSlots = ThrowSlots{};
        u.hp = 0;
        u.zone = 0;
        u.x = u.y = 0;
        u.actionState = u.previousActionState = 0;
        u.hitReaction = 0;
        u.fishingState = 0;
        u.timedItemActive = 0;
        u.mobileId = -1;
        u.level = 0;
        u.characterType = 0;
    }
    // Puts a stack of the item into a slot of the local inventory.
    Item& Put(int page, int slot, int32_t index, int32_t count = 1) {
        Item& it = me->inventory[page][slot];
        it.Reset();
        it.Bind(index);
        it.SetCount(count);
        return it;
    }
    // The first line of the message box, when it is open.
    static std::string BoxText() { return g_MessageBox.open ? g_MessageBox.lines[0] : ""; }
    std::vector<SentRequest> Requests() const { return sent->Requests(); }

    ManualClock clock;
    std::unique_ptr<SendRecorder> sent;
    LentTables tables;
    ZoneTable zones;
    User* me = nullptr;
};
