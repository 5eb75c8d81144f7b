/*
 * Maps each game-server message type to its name and to the function that handles it. The table is
 * a compile-time constant whose row number is also the message type, so a lookup is a plain array
 * access with no search. A check run by the compiler holds the rows to that order, and
 * GameMessageEntryOf relies on it when it hands out a row. The handlers themselves live in the
 * login, zone, party, dungeon and enemy modules included here; this table only stores their
 * addresses.
 */
#include "online/GameMessageTable.h"

#include <array>

#include "enemies/EnemyServerMessages.h"
#include "online/DungeonMessages.h"
#include "online/GameDispatcher.h"
#include "online/LoginReply.h"
#include "online/OwnInfo.h"
#include "online/PartyMessages.h"
#include "online/UsersEnter.h"
#include "online/ZoneUsers.h"

namespace {

// Each row holds the type, the handler's name and its address. A null address means that no
// function is attached to the type, so whoever calls through a row has to test the pointer first.
// Rows 79 and 121 have a null name as well, which matters to code that prints it. To attach a
// handler, include the header that declares it and replace the nullptr in the row of its type. A
// new type goes at the end, together with a larger kGameMessageTypes; putting a row in the middle
// would shift the later ones away from their index.
constexpr std::array<GameMessageEntry, kGameMessageTypes> kGameMessages = {{
    {0, "HandleServerKey", &HandleServerKey},
    {1, "HandleLoginResult", &HandleLoginResult},
    {2, "HandleServerNotice", nullptr},
    {3, "HandleUserLogout", &HandleUserLogout},
    {4, "HandleEnter", &HandleEnter},
    {5, "HandleUdpSetting", nullptr},
    {6, "HandleRoomCreateResult", nullptr},
    {7, "HandleRoomListEntry", nullptr},
    {8, "HandleRoomJoinResult", nullptr},
    {9, "HandleRoomSlotInfo", nullptr},
    {10, "HandleRoomSecondCharacter", nullptr},
    {11, "HandleMatchEnd", nullptr},
    {12, "HandleRoomListEntryStatus", nullptr},
    {13, "HandleRoomHostChange", nullptr},
    {14, "HandleRoomLeave", nullptr},
    {15, "HandleMatchStart", nullptr},
    {16, "HandleRoomReadyFlag", nullptr},
    {17, "HandleMatchLoading", nullptr},
    {18, "HandleRoomCharacterChange", nullptr},
    {19, "HandleRoomTeamMode", nullptr},
    {20, "HandleRoomSlotChange", nullptr},
    {21, "HandleChat", nullptr},
    {22, "HandleRankingList", nullptr},
    {23, "HandleRoomMemberList", nullptr},
    {24, "HandleRoomVariant", nullptr},
    {25, "HandleRoomInvitation", nullptr},
    {26, "HandleTeamGoal", nullptr},
    {27, "HandleBallScore", nullptr},
    {28, "HandleRoomModeChange", nullptr},
    {29, "HandleRoomKick", nullptr},
    {30, "HandleCombatNotice", nullptr},
    {31, "HandleUserStats", nullptr},
    {32, "HandleGuildListRow", nullptr},
    {33, "HandleGuildCreateResult", nullptr},
    {34, "HandleGuildJoinOfferResult", nullptr},
    {35, "HandleGuildOfferCancelResult", nullptr},
    {36, "HandleGuildLeaveResult", nullptr},
    {37, "HandleGuildAcceptList", nullptr},
    {38, "HandleMyInfo", &HandleMyInfo},
    {39, "HandleShopBuyResult", nullptr},
    {40, "HandleItemSellResult", nullptr},
    {41, "HandleWhisper", nullptr},
    {42, "HandleUserPlace", &HandleUserPlace},
    {43, "HandleZoneEnter", &HandleZoneEnter},
    {44, "HandleCastleFallen", nullptr},
    {45, "HandleGuildWar", nullptr},
    {46, "HandleCastleHp", nullptr},
    {47, "HandleRoomExtraValue", nullptr},
    {48, "HandleMatchResultFlag", nullptr},
    {49, "HandleItemNotice", nullptr},
    {50, "HandleRoomItemMode", nullptr},
    {51, "HandleQuizPhase", nullptr},
    {52, "HandleTournament", nullptr},
    {53, "HandleBoutWinner", nullptr},
    {54, "HandleTournamentClose", nullptr},
    {55, "HandleGuildInfo", nullptr},
    {56, "HandleFriendAdded", nullptr},
    {57, "HandleCardSlot", nullptr},
    {58, "HandleCardSelect", nullptr},
    {59, "HandleParty", &HandleParty},
    {60, "HandlePartyInvitation", nullptr},
    {61, "HandlePartyMemberLeft", nullptr},
    {62, "HandlePartyMemberState", nullptr},
    {63, "HandlePartyCommand", nullptr},
    {64, "HandleMissionResult", nullptr},
    {65, "HandleEnemyKill", nullptr},
    {66, "HandleGuildJoinApproval", nullptr},
    {67, "HandleGuildKicked", nullptr},
    {68, "HandleRewardGain", nullptr},
    {69, "HandleEventMessage", nullptr},
    {70, "HandleFishingResult", nullptr},
    {71, "HandleUserInfoCard", nullptr},
    {72, "HandleGuildInvitation", nullptr},
    {73, "HandleItemAcquired", nullptr},
    {74, "HandleTradeMessage", nullptr},
    {75, "HandleEquipment", nullptr},
    {76, "HandleUserCounterEffect", nullptr},
    {77, "HandleMixResult", nullptr},
    {78, "HandleUserRecord", nullptr},
    {79, nullptr, nullptr},  // ignored
    {80, "HandleQuestNpcStates", nullptr},
    {81, "HandleQuestOffer", nullptr},
    {82, "HandleQuestAcceptResult", nullptr},
    {83, "HandleQuestNotice", nullptr},
    {84, "HandleQuestReward", nullptr},
    {85, "HandleQuestCounters", nullptr},
    {86, "HandleQuestBuyResult", nullptr},
    {87, "HandleCardGained", nullptr},
    {88, "HandleTagSwitch", nullptr},
    {89, "HandleUserKo", nullptr},
    {90, "HandleDungeonJoin", nullptr},
    {91, "HandleOtherUserItemSlot", nullptr},
    {92, "HandleTournamentFlags", nullptr},
    {93, "HandleUdpConnectSuccess", &HandleUdpConnectSuccess},
    {94, "HandlePeerConnectRequest", &HandlePeerConnectRequest},
    {95, "HandleInventoryMove", nullptr},
    {96, "HandleLevelUp", nullptr},
    {97, "HandleCardSwap", nullptr},
    {98, "HandleSkillLevel", nullptr},
    {99, "HandleAccountMessage", nullptr},
    {100, "HandleFighterKo", nullptr},
    {101, "HandleRoomPeerAddresses", nullptr},
    {102, "HandleEventReward", nullptr},
    {103, "HandleNewYearEvent", nullptr},
    {104, "HandleEventFlag", nullptr},
    {105, "HandleDungeonEnemyStates", &HandleDungeonEnemyStates},
    {106, "HandleQuizAnswerResult", nullptr},
    {107, "HandleRoomSlotOpen", nullptr},
    {108, "HandleItemUseResult", nullptr},
    {109, "HandleDungeonMove", &HandleDungeonMove},
    {110, "HandleWebCashItemOffer", nullptr},
    {111, "HandleZoneChangeResult", nullptr},
    {112, "HandlePartyDirectory", nullptr},
    {113, "HandleBossSpawn", nullptr},
    {114, "HandleEnemyMessage", nullptr},
    {115, "HandleGroundItemList", nullptr},
    {116, "HandleGiftOffer", nullptr},
    {117, "HandleBuffMessage", nullptr},
    {118, "HandleRewardReply", nullptr},
    {119, "HandleSceneMessage", nullptr},
    {120, "HandlePersonalShopMessage", nullptr},
    {121, nullptr, nullptr},  // ignored
    {122, "HandleArenaBoardMessage", nullptr},
    {123, "HandlePetMessage", nullptr},
    {124, "HandleBankMessage", nullptr},
    {125, "HandleSortResult", nullptr},
}};

// Compares the number written in each row with the row's position. Swapping rows 42 and 43, for
// example, would put type 43 at index 42, and the function would return false at t = 42.
constexpr bool RowsInTypeOrder() {
    for (int t = 0; t < kGameMessageTypes; ++t)
        if (kGameMessages[t].type != t) return false;
    return true;
}
// Stops the build when rows are swapped, repeated or left out. If kGameMessageTypes is raised
// without adding a row, the array fills the gap with zeroed entries, whose type 0 does not match
// their index, so that mistake is caught here too. Surplus rows are already refused by the array's
// fixed size.
static_assert(RowsInTypeOrder(), "row t of the table must be type t");

}  // namespace

// The type is used directly as the index, so the caller must keep it within 0 to kGameMessageTypes
// - 1, which is 125 with the rows above. The reference points into the constant table and stays
// valid for the whole run; the pointers inside it may still be null.
const GameMessageEntry& GameMessageEntryOf(int type) { return kGameMessages[type]; }
