/*
 * Binds the game server's message numbers to the functions that read them, as one constant table
 * indexed by the number itself. A lookup goes through GameMessageEntryOf, which hands out a
 * reference to the row; its caller takes the handler from there and runs it with a cursor on the
 * message's fields. The check behind the table ties a row's position to its number while the
 * program is being compiled, so the lookup needs neither a search nor a test of the row it finds.
 * The table is constexpr: it is ready before any code runs, and no row can change afterwards.
 */
#include "online/road/GameMessageTable.h"

#include <array>

#include "enemies/EnemyServerMessages.h"
#include "online/items/BankMessages.h"
#include "online/items/CardMessages.h"
#include "online/items/FishingMessages.h"
#include "online/items/ItemMessages.h"
#include "online/items/ItemUseResults.h"
#include "online/items/MixingMessages.h"
#include "online/items/PersonalShopMessages.h"
#include "online/items/PetMessages.h"
#include "online/items/TradeMessages.h"
#include "online/place/ArenaBoardMessages.h"
#include "online/place/BuffMessages.h"
#include "online/place/CombatNotices.h"
#include "online/place/DungeonMessages.h"
#include "online/place/EnemyKillMessages.h"
#include "online/place/OwnInfo.h"
#include "online/place/UserStatsMessages.h"
#include "online/place/UsersEnter.h"
#include "online/place/ZoneChangeMessages.h"
#include "online/place/ZoneUsers.h"
#include "online/road/GameDispatcher.h"
#include "online/road/LoginReply.h"
#include "online/rooms/MatchMessages.h"
#include "online/rooms/MatchProgressMessages.h"
#include "online/rooms/QuizMessages.h"
#include "online/rooms/RankingMessages.h"
#include "online/rooms/RoomMessages.h"
#include "online/rooms/RoomSlotMessages.h"
#include "online/rooms/TournamentMessages.h"
#include "online/social/EventMessages.h"
#include "online/social/GuildMessages.h"
#include "online/social/GuildWarMessages.h"
#include "online/social/Notices.h"
#include "online/social/PartyMessages.h"
#include "online/social/QuestMessages.h"
#include "online/social/SocialMessages.h"

namespace {

// The position of a row is what a lookup uses, and the number written in it is there for the check
// below: type 59 reads kGameMessages[59], the HandleParty row. A filled row holds the handler's
// identifier twice, as text and as address, and the two must be changed together or a report by
// name points at the wrong function. Rows 79 and 121 have neither name nor handler, which marks a
// type to ignore; a type that falls out of use keeps such a row, because taking the row out would
// shift those behind it. A 127th row does not compile.
constexpr std::array<GameMessageEntry, kGameMessageTypes> kGameMessages = {{
    {0, "HandleServerKey", &HandleServerKey},
    {1, "HandleLoginResult", &HandleLoginResult},
    {2, "HandleServerNotice", &HandleServerNotice},
    {3, "HandleUserLogout", &HandleUserLogout},
    {4, "HandleEnter", &HandleEnter},
    {5, "HandleUdpSetting", &HandleUdpSetting},
    {6, "HandleRoomCreateResult", &HandleRoomCreateResult},
    {7, "HandleRoomListEntry", &HandleRoomListEntry},
    {8, "HandleRoomJoinResult", &HandleRoomJoinResult},
    {9, "HandleRoomSlotInfo", &HandleRoomSlotInfo},
    {10, "HandleRoomSecondCharacter", &HandleRoomSecondCharacter},
    {11, "HandleMatchEnd", &HandleMatchEnd},
    {12, "HandleRoomListEntryStatus", &HandleRoomListEntryStatus},
    {13, "HandleRoomHostChange", &HandleRoomHostChange},
    {14, "HandleRoomLeave", &HandleRoomLeave},
    {15, "HandleMatchStart", &HandleMatchStart},
    {16, "HandleRoomReadyFlag", &HandleRoomReadyFlag},
    {17, "HandleMatchLoading", &HandleMatchLoading},
    {18, "HandleRoomCharacterChange", &HandleRoomCharacterChange},
    {19, "HandleRoomTeamMode", &HandleRoomTeamMode},
    {20, "HandleRoomSlotChange", &HandleRoomSlotChange},
    {21, "HandleChat", &HandleChat},
    {22, "HandleRankingList", &HandleRankingList},
    {23, "HandleRoomMemberList", &HandleRoomMemberList},
    {24, "HandleRoomVariant", &HandleRoomVariant},
    {25, "HandleRoomInvitation", &HandleRoomInvitation},
    {26, "HandleTeamGoal", &HandleTeamGoal},
    {27, "HandleBallScore", &HandleBallScore},
    {28, "HandleRoomModeChange", &HandleRoomModeChange},
    {29, "HandleRoomKick", &HandleRoomKick},
    {30, "HandleCombatNotice", &HandleCombatNotice},
    {31, "HandleUserStats", &HandleUserStats},
    {32, "HandleGuildListRow", &HandleGuildListRow},
    {33, "HandleGuildCreateResult", &HandleGuildCreateResult},
    {34, "HandleGuildJoinOfferResult", &HandleGuildJoinOfferResult},
    {35, "HandleGuildOfferCancelResult", &HandleGuildOfferCancelResult},
    {36, "HandleGuildLeaveResult", &HandleGuildLeaveResult},
    {37, "HandleGuildAcceptList", &HandleGuildAcceptList},
    {38, "HandleMyInfo", &HandleMyInfo},
    {39, "HandleShopBuyResult", &HandleShopBuyResult},
    {40, "HandleItemSellResult", &HandleItemSellResult},
    {41, "HandleWhisper", &HandleWhisper},
    {42, "HandleUserPlace", &HandleUserPlace},
    {43, "HandleZoneEnter", &HandleZoneEnter},
    {44, "HandleCastleFallen", &HandleCastleFallen},
    {45, "HandleGuildWar", &HandleGuildWar},
    {46, "HandleCastleHp", &HandleCastleHp},
    {47, "HandleRoomExtraValue", &HandleRoomExtraValue},
    {48, "HandleMatchResultFlag", &HandleMatchResultFlag},
    {49, "HandleItemNotice", &HandleItemNotice},
    {50, "HandleRoomItemMode", &HandleRoomItemMode},
    {51, "HandleQuizPhase", &HandleQuizPhase},
    {52, "HandleTournament", &HandleTournament},
    {53, "HandleBoutWinner", &HandleBoutWinner},
    {54, "HandleTournamentClose", &HandleTournamentClose},
    {55, "HandleGuildInfo", &HandleGuildInfo},
    {56, "HandleFriendAdded", &HandleFriendAdded},
    {57, "HandleCardSlot", &HandleCardSlot},
    {58, "HandleCardSelect", &HandleCardSelect},
    {59, "HandleParty", &HandleParty},
    {60, "HandlePartyInvitation", &HandlePartyInvitation},
    {61, "HandlePartyMemberLeft", &HandlePartyMemberLeft},
    {62, "HandlePartyMemberState", &HandlePartyMemberState},
    {63, "HandlePartyCommand", &HandlePartyCommand},
    {64, "HandleMissionResult", &HandleMissionResult},
    {65, "HandleEnemyKill", &HandleEnemyKill},
    {66, "HandleGuildJoinApproval", &HandleGuildJoinApproval},
    {67, "HandleGuildKicked", &HandleGuildKicked},
    {68, "HandleRewardGain", &HandleRewardGain},
    {69, "HandleEventMessage", &HandleEventMessage},
    {70, "HandleFishingResult", &HandleFishingResult},
    {71, "HandleUserInfoCard", &HandleUserInfoCard},
    {72, "HandleGuildInvitation", &HandleGuildInvitation},
    {73, "HandleItemAcquired", &HandleItemAcquired},
    {74, "HandleTradeMessage", &HandleTradeMessage},
    {75, "HandleEquipment", &HandleEquipment},
    {76, "HandleUserCounterEffect", &HandleUserCounterEffect},
    {77, "HandleMixResult", &HandleMixResult},
    {78, "HandleUserRecord", &HandleUserRecord},
    {79, nullptr, nullptr},  // ignored
    {80, "HandleQuestNpcStates", &HandleQuestNpcStates},
    {81, "HandleQuestOffer", &HandleQuestOffer},
    {82, "HandleQuestAcceptResult", &HandleQuestAcceptResult},
    {83, "HandleQuestNotice", &HandleQuestNotice},
    {84, "HandleQuestReward", &HandleQuestReward},
    {85, "HandleQuestCounters", &HandleQuestCounters},
    {86, "HandleQuestBuyResult", &HandleQuestBuyResult},
    {87, "HandleCardGained", &HandleCardGained},
    {88, "HandleTagSwitch", &HandleTagSwitch},
    {89, "HandleUserKo", &HandleUserKo},
    {90, "HandleDungeonJoin", &HandleDungeonJoin},
    {91, "HandleOtherUserItemSlot", &HandleOtherUserItemSlot},
    {92, "HandleTournamentFlags", &HandleTournamentFlags},
    {93, "HandleUdpConnectSuccess", &HandleUdpConnectSuccess},
    {94, "HandlePeerConnectRequest", &HandlePeerConnectRequest},
    {95, "HandleInventoryMove", &HandleInventoryMove},
    {96, "HandleLevelUp", &HandleLevelUp},
    {97, "HandleCardSwap", &HandleCardSwap},
    {98, "HandleSkillLevel", &HandleSkillLevel},
    {99, "HandleAccountMessage", &HandleAccountMessage},
    {100, "HandleFighterKo", &HandleFighterKo},
    {101, "HandleRoomPeerAddresses", &HandleRoomPeerAddresses},
    {102, "HandleEventReward", &HandleEventReward},
    {103, "HandleNewYearEvent", &HandleNewYearEvent},
    {104, "HandleEventFlag", &HandleEventFlag},
    {105, "HandleDungeonEnemyStates", &HandleDungeonEnemyStates},
    {106, "HandleQuizAnswerResult", &HandleQuizAnswerResult},
    {107, "HandleRoomSlotOpen", &HandleRoomSlotOpen},
    {108, "HandleItemUseResult", &HandleItemUseResult},
    {109, "HandleDungeonMove", &HandleDungeonMove},
    {110, "HandleWebCashItemOffer", &HandleWebCashItemOffer},
    {111, "HandleZoneChangeResult", &HandleZoneChangeResult},
    {112, "HandlePartyDirectory", &HandlePartyDirectory},
    {113, "HandleBossSpawn", &HandleBossSpawn},
    {114, "HandleEnemyMessage", &HandleEnemyMessage},
    {115, "HandleGroundItemList", &HandleGroundItemList},
    {116, "HandleGiftOffer", &HandleGiftOffer},
    {117, "HandleBuffMessage", &HandleBuffMessage},
    {118, "HandleRewardReply", &HandleRewardReply},
    {119, "HandleSceneMessage", &HandleSceneMessage},
    {120, "HandlePersonalShopMessage", &HandlePersonalShopMessage},
    {121, nullptr, nullptr},  // ignored
    {122, "HandleArenaBoardMessage", &HandleArenaBoardMessage},
    {123, "HandlePetMessage", &HandlePetMessage},
    {124, "HandleBankMessage", &HandleBankMessage},
    {125, "HandleSortResult", &HandleSortResult},
}};

// Compares the number in each row with the row's index and gives up at the first difference: with
// rows 6 and 7 swapped, t = 6 finds type 7 and the answer is false. The numbers are all it looks
// at. A row with the right number and another type's handler passes, so a changed row needs its
// name and function compared by hand.
constexpr bool RowsInTypeOrder() {
    // The bound is the shared constant and not the count of rows written out, so a list that ends
    // early is caught too. With row 125 left out, the array's last element is zero-filled, and at
    // t = 125 its type 0 does not match.
    for (int t = 0; t < kGameMessageTypes; ++t)
        if (kGameMessages[t].type != t) return false;
    return true;
}
// Turns a misplaced row into a build error; at run time it would hand a message to a handler that
// reads a different type's fields. The table and the function both have to stay constexpr for this
// line. The handlers themselves need not be: their addresses are constants, even though their
// bodies are compiled elsewhere.
static_assert(RowsInTypeOrder(), "row t of the table must be type t");

}  // namespace

// The caller must have checked that type lies in 0..125. The array's operator[] makes no test of
// its own, and a type byte can hold up to 255, so the range test comes before this call. The
// reference is to static storage and stays valid as long as the program runs. Types 79 and 121
// give a row like the others, with a null handler, so the handler is to be tested before it is
// called.
const GameMessageEntry& GameMessageEntryOf(int type) { return kGameMessages[type]; }
