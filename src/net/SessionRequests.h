// Builders of the session, chat and social requests that need nothing but
// what their callers hand in. Each writes its type byte and fields with the
// payload codec and leaves through SendToGameServer (which holds everything
// but the login back until the login reply); none waits for an answer. Each
// returns true when the connection took the request.
//
// A text longer than its field is refused, never cut: nothing is sent.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/Packet.h"

// The request buffers that bound free text (whole request, type byte included).
inline constexpr size_t kChatRequestCapacity = 1035;
inline constexpr size_t kMemoRequestCapacity = 1024;
inline constexpr size_t kShortRequestCapacity = 256;  // requests 67 and 94
inline constexpr size_t kAliveCheckRequestCapacity = 4096;

// Set while the player is in the world: from the first own-information record
// until the client goes back to the channel list. Gates the keep-alive.
extern bool g_InWorld;

// Request 0: the local address (the chosen channel's port plus 10), the
// launcher cookie (empty without a hand-off), the third login text of the
// channel server, u8 0, u32 32. The texts are secrets: never logged.
bool SendLogin(const SockAddr& localAddress, const std::string& cpCookie, const std::string& loginText3);
// Request 1 (C_ENTER), no fields: the village entry.
bool SendEnterRequest();
// Request 9: the skill list as text; nothing leaves unless g_InWorld is set.
bool SendGameAliveCheck(const std::string& skillListText);
// Request 38: the shout item's inventory page and slot and the message.
bool SendShoutMessage(uint16_t page, uint16_t slot, const std::string& message);
// Request 53. The menu checks the friend list before and adds the user after.
bool SendFriendAdd(const std::string& accountId, const std::string& nickname);
// Request 54 as it leaves; SendFriendRemove (world) edits the list first.
bool SendFriendRemoveRequest(const std::string& accountId);
// Request 67: where an account is; only ids of digits and 'a'..'z' are sent.
bool SendUserLocationQuery(const std::string& accountId);
// Request 87, no fields: the peer connections to a place or room are started.
bool SendPeerSetupDone();
// Request 94: the joined coupon text and the second text.
bool SendCouponCode(const std::string& coupon, const std::string& text);
// Request 96, no fields: the player leaves the game or the channel.
bool SendExitNotice();
// Request 105 sub 1: asks for cash items bought on the web site.
bool SendWebCashItemQuery();
// Request 105 sub 2: takes the offered web cash item.
bool SendWebCashItemAccept(uint32_t offerId);
// Request 109 sub 1: asks for waiting gifts.
bool SendGiftQuery();
// Request 109 sub 2: takes the offered gift.
bool SendGiftAccept(uint32_t firstValue, uint32_t secondValue);
// Request 100 sub 1, no fields: the cash shop's balance again.
bool SendCashShopRefresh();
// Request 100 sub 2, no fields: the cash shop's list.
bool SendCashShopListRequest();
// Request 39: two values, a user's position and a value; no sender of this
// client fills the unlabelled fields.
bool SendUserPositionEvent(uint16_t first, uint16_t second, uint16_t x, uint16_t y, uint16_t last);
// Request 112: a scene trigger's phase (0 start, 1 end) and its id, sent by
// the party leader's scene timer.
bool SendSceneTriggerState(uint8_t phase, uint32_t triggerId);
// Request 62: a user's enemy kill. The team letter follows only when the
// user's team-play value is 0 or more; a user outside 0..399 sends nothing.
struct EnemyKillReport {
    int user = 0;
    uint16_t slot = 0, type = 0, x = 0, y = 0, value = 0;
    uint8_t king = 0;
    uint16_t secondValue = 0;
    int16_t teamPlay = -1;
    uint8_t teamLetter = 0;
};
bool SendEnemyKillReport(const EnemyKillReport& report);
