/*
 * Reads the parts of the own-record message and spreads them over the local user's row,
 * OwnInfoState and the castle, guild war and tournament state. HandleMyInfo picks the part by its
 * first byte, and the user row is written only after that part's fields have been read and
 * checked. Parts 1 to 5 bring one inventory page each. Part 7 is gathered in an Account, stored,
 * and then handed to EnterFirstZone, which relies on the stored values and starts the peer links
 * through ConnectZonePeers.
 */
#include "online/place/OwnInfo.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "core/Game.h"
#include "core/GameState.h"
#include "core/Options.h"
#include "core/ZoneId.h"
#include "hud/QuickSlots.h"
#include "items/BankState.h"
#include "items/ItemRecords.h"
#include "items/PersonalShop.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "net/Packet.h"
#include "net/SessionRequests.h"
#include "online/items/ExchangeScreenState.h"
#include "online/social/EventMessages.h"
#include "online/OnlineSeams.h"
#include "online/peer/PeerLink.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/CastleHolders.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/UiSeams.h"
#include "ui/UiState.h"
#include "world/GuildWar.h"
#include "world/Tournament.h"
#include "world/Zone.h"

namespace {

constexpr int kMaxGuildMessageBytes = 1024;
constexpr int kLowLevelKeyScheme = 8;  // below it the chord keys are switched on
constexpr int kVillageFade = 10;

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

// The local row, or a refusal of the whole message when the login left none.
User& LocalRow() {
    User* users = GameData::Instance()->GetUsers();
    // Throwing instead of returning null lets the handlers below use the row without a check of
    // their own.
    if (!users || g_localUserIndex < 0 || g_localUserIndex >= kPlaceUserCount) throw InvalidPacketException();
    return users[g_localUserIndex];
}

using Page = std::array<std::optional<Item>, kInventoryPageSize>;

// 30 entries: a slot 0..29 and its item, or a lone number that leaves its slot.
void ReadPage(PayloadReader& in, Page& page) {
    for (int i = 0; i < kInventoryPageSize; ++i) {
        const uint8_t slot = GetU8(in);
        // A number of 30 or more has no item behind it, so reading one here would shift every
        // later entry. The bytes 3, item, 255, 4, item make three entries and fill slots 3 and 4.
        // A slot named twice keeps the later item.
        if (slot >= kInventoryPageSize) continue;
        Item item;
        GetItemInstance(in, item);
        page[slot] = item;
    }
}

// Slots the page did not name keep what the row already held; nothing is cleared here.
void StorePage(User& me, int pageIndex, const Page& page) {
    for (int s = 0; s < kInventoryPageSize; ++s)
        if (page[s]) me.inventory[pageIndex][s] = *page[s];
}

void ShowEventBanner() {
    // Scales a random value of 0 to 32767 to an index of 0 to 2: 10922 gives 0, 10923 gives 1 and
    // 32767 gives 2.
    const int pick = GameRand() * 3 / 32768;
    if (g_pUiState) g_pUiState->ShowBanner(g_ExchangeScreen.eventMessages[pick]);
}

// Holds the whole of part 7 until it has been read, so a count or text that is refused leaves the
// user row and the global state as they were.
struct Account {
    std::array<Card, kCardSlotCount> cards;
    int16_t tutorialStep = 0;
    uint32_t castleOwners[kCastleCount] = {};
    uint8_t castleIndex = 0;
    std::vector<Card> characters;
    uint8_t guildWarState = 0;
    uint8_t tournamentRunning = 0, tournamentZoneFlag = 0;
    std::string guildMessage;
    uint8_t pageCount = 0;
    // [0] becomes the free points, [1] the total.
    uint32_t skillPoints[2] = {};
};

// The order of the reads is the layout of the message. The bytes read without being stored must
// still be taken, or every field after them would come from the wrong place.
void ReadAccount(PayloadReader& in, Account& a) {
    for (Card& card : a.cards) GetCardRecord(in, card);
    a.tutorialStep = GetI16(in);
    GetU8(in);  // kept by the server's record, no use here
    for (uint32_t& owner : a.castleOwners) owner = GetU32(in);
    a.castleIndex = GetU8(in);
    GetU8(in);
    const uint8_t count = GetU8(in);
    // the record holds one card per fighter type
    if (count > kCharacterRecordCount) throw InvalidPacketException();
    // The count is a byte from the message and sizes the list, so it is checked against the row's
    // records first.
    a.characters.resize(count);
    for (Card& card : a.characters) GetCardRecord(in, card);
    a.guildWarState = GetU8(in);
    a.tournamentRunning = GetU8(in);
    a.tournamentZoneFlag = GetU8(in);
    GetStdString(in, a.guildMessage);
    if (a.guildMessage.size() > kMaxGuildMessageBytes) throw InvalidPacketException();
    a.pageCount = GetU8(in);
    a.skillPoints[0] = GetU32(in);
    a.skillPoints[1] = GetU32(in);
}

// The end of the login road: the village (or the tutorial) and its links.
void EnterFirstZone(User& me, const Account& a) {
    OwnInfoState& own = GetOwnInfo();
    // A guild number below 1 gets no greeting. The text comes from OwnInfoState, so the caller has
    // to store the message before it calls this.
    if (me.guildId >= 1) {
        const std::string line = std::string(Text("_TEXT_MSG_GUILD_MSG_TODAY__", "오늘의 길드메세지")) + " : " +
                                 own.guildMessage;
        AddChatMessage(-1, line, kChatPersonal, kChatTargetCurrent);
    }
    own.lobbyCharacter = me.characterType;
    g_MessageBox.open = false;
    g_QuickSlotBar.Load();
    // Step 0 sends the user to the tutorial zone; with another step the zone already in the row is
    // entered.
    if (a.tutorialStep != 0)
        EnterZone(me.zone, true);
    else
        g_UiSeams.ChangeZone(kTutorialZone, 0);
    if (g_pGame && HasChatBalloonItem()) g_pGame->chatDisplay = 1;
    ThePersonalShop().ClearSlots(true);
    ThePersonalShop().ResetListedSources();
    GAME_SUN = kStateZone;
    g_InWorld = true;
    g_QuickSlotBar.ClearEquipSlots();
    // Peers are chosen by me.zone, as it stands after the zone choice above.
    ConnectZonePeers(me);
    SendPeerSetupDone();
    StampUdpRegistration();
    // Both timers start from the same reading of the clock.
    if (g_pUiState) g_pUiState->keepAliveTime = g_pUiState->udpCheckTime = timeGetTime();
    if (own.newYearEvent) {
        if (g_pUiState)
            g_pUiState->ShowBanner(Text("_TEXT_MSGBOX_TEST_SERVER_NOTICE2__",
                                        "설날 특별 이벤트!! 토,일,월 3일간 대전방에서 전 캐릭터 사용 가능!!"));
        g_EventState.g_EventEffectFlags[0] = g_EventState.g_EventEffectFlags[1] = 1;
    }
    // Only switches the scheme on: level 7 sets it, while from level 8 the present setting stays.
    if (me.level < kLowLevelKeyScheme) g_KeyScheme = 1;
    if (me.zone != kTutorialZone) g_MinimapOn = true;
    SendCashShopRefresh();
    SendWebCashItemQuery();
    SendGiftQuery();
    if (g_pUiState) g_pUiState->StartFade(kVillageFade);
    g_BankStore.RequestContentsOnce();
}

}  // namespace

// Needs the user rows to exist, since the table is not checked here; HandleMyInfo gets this far
// only after LocalRow has checked it. The connect phase and its timer are set before the first
// link begins.
void ConnectZonePeers(const User& me) {
    SetWorldPeerConnect(1);
    RestartUdpPhaseTime();
    User* users = GameData::Instance()->GetUsers();
    for (int row = 0; row < kPlaceUserCount; ++row) {
        User& u = users[row];
        // Passes over empty rows, the local user, peers whose link is already settled and those in
        // a room, where a number of 0 or more means a room.
        if (!u.present || row == g_localUserIndex || u.peerLinkSettled || u.roomNumber >= 0) continue;
        if (u.zone != me.zone) continue;
        u.BeginPeerConnect();
    }
}

// One object shared by all callers, made on the first call and kept until the program ends.
OwnInfoState& GetOwnInfo() {
    static OwnInfoState state;
    return state;
}

// An unknown part number is ignored without an error.
void HandleMyInfo(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    OwnInfoState& own = GetOwnInfo();
    switch (sub) {
    case 1: {
        const uint8_t eventFlag = GetU8(in);
        own.eventFlag = eventFlag;
        const uint64_t currency = GetU64(in);
        GetU8(in);
        Page page;
        ReadPage(in, page);
        User& me = LocalRow();
        me.money = static_cast<int64_t>(currency);
        StorePage(me, 0, page);
        // The banner picks one of these texts, so they are loaded before it is shown.
        ExchangeScreen::LoadEventMessages();
        if (eventFlag != 0) ShowEventBanner();
        break;
    }
    case 2:
    case 3:
    case 4:
    case 5: {
        Page page;
        ReadPage(in, page);
        // Part 2 fills page 1 and part 5 fills page 4; page 0 came with part 1.
        StorePage(LocalRow(), sub - 1, page);
        break;
    }
    case 6: {
        uint8_t flags[kMissionClearBytes];
        GetBytes(in, flags, sizeof flags);
        User& me = LocalRow();
        // The copy below takes the size of the message's block, so a row array of another size
        // must not compile.
        static_assert(sizeof me.dungeonStages == kMissionClearBytes);
        std::memcpy(me.dungeonStages, flags, sizeof flags);
        break;
    }
    case 7: {
        Account a;
        ReadAccount(in, a);
        User& me = LocalRow();
        for (int i = 0; i < kCardSlotCount; ++i) me.cards[i].CopyFrom(a.cards[i]);
        me.tutorialStage = a.tutorialStep;
        for (int i = 0; i < kCharacterRecordCount; ++i) {
            // Records past the number sent are reset, so a shorter list leaves no old character
            // behind. With 3 sent, records 0 to 2 are copied and the rest emptied.
            if (i < static_cast<int>(a.characters.size()))
                me.characters[i].CopyFrom(a.characters[i]);
            else
                me.characters[i].Reset();
        }
        me.characterCount = static_cast<uint8_t>(a.characters.size());
        me.inventoryPages = a.pageCount;
        std::copy(std::begin(a.castleOwners), std::end(a.castleOwners), own.castleOwners);
        // The same guild numbers are kept twice: unsigned in OwnInfoState and signed in the castle
        // state.
        for (int c = 0; c < kCastleCount; ++c) g_CastleState.holders[c] = static_cast<int32_t>(a.castleOwners[c]);
        g_CastleState.homeCastle = a.castleIndex;
        // A state above kWarBattle counts as phase 0.
        GuildWar::SetPhase(a.guildWarState <= kWarBattle ? static_cast<int>(a.guildWarState) : 0);
        g_Tournament.running = a.tournamentRunning;
        g_Tournament.zoneFlag = a.tournamentZoneFlag;
        own.guildMessage = a.guildMessage;
        me.skills.SetFreePoints(static_cast<int32_t>(a.skillPoints[0]));
        me.skills.SetTotal(static_cast<int32_t>(a.skillPoints[1]));
        // Comes last because it reads the row and the guild message stored above.
        EnterFirstZone(me, a);
        break;
    }
    // The same two tournament values as in part 7, sent alone so they can change without a new
    // login.
    case 8: {
        const uint8_t running = GetU8(in);
        const uint8_t zoneFlag = GetU8(in);
        g_Tournament.running = running;
        g_Tournament.zoneFlag = zoneFlag;
        break;
    }
    case 9: {
        const uint32_t value = GetU32(in);
        // The page count follows only when the value is 1. With another value nothing more is read
        // and the row keeps its present page count.
        const std::optional<uint8_t> pages = value == 1 ? std::optional<uint8_t>(GetU8(in)) : std::nullopt;
        User& me = LocalRow();
        me.extraInventory = static_cast<int32_t>(value);
        if (pages) me.inventoryPages = *pages;
        break;
    }
    default:
        break;
    }
}
