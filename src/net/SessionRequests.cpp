/*
 * Builds each request in a PayloadWriter, the type byte first through Begin and then the fields in
 * wire order, and sends it through SendToGameServer. Text is bounded in two ways: FitsString tests
 * one field before anything is written, and SendWithin tests the finished request against a
 * capacity. A false result therefore covers both a request refused here and one that the send path
 * dropped. The one piece of shared state is g_InWorld, which SendGameAliveCheck reads.
 */
#include "net/SessionRequests.h"

#include "net/RequestType.h"
#include "net/Send.h"

bool g_InWorld = false;

namespace {
// Sub codes count per request type: 1 and 2 are query and accept for kWebCashItem and kGift, but
// refresh and list for kCashShopRefresh.
constexpr uint8_t kSubQuery = 1;
constexpr uint8_t kSubAccept = 2;
constexpr uint8_t kSubRefresh = 1;
constexpr uint8_t kSubCashShopList = 2;
constexpr uint8_t kLoginTrailByte = 0;
constexpr uint32_t kLoginTrailValue = 32;

PayloadWriter Begin(RequestType type) {
    PayloadWriter request;
    PutU8(request, ToByte(type));
    return request;
}

// A str field takes at most this many bytes; a longer text would go out cut.
bool FitsString(const std::string& text) { return text.size() <= kMaxPutStringBytes; }

// The capacity covers the type byte and all that the codec writes, not just the text, and a
// request of exactly that size still goes. One that overflowed while it was built is caught by
// SendToGameServer.
bool SendWithin(const PayloadWriter& request, size_t capacity) {
    return request.Size() <= capacity && SendToGameServer(request);
}

bool SendNoFields(RequestType type) { return SendToGameServer(Begin(type)); }

bool SendSubOnly(RequestType type, uint8_t sub) {
    PayloadWriter request = Begin(type);
    PutU8(request, sub);
    return SendToGameServer(request);
}
}  // namespace

bool SendLogin(const SockAddr& localAddress, const std::string& cpCookie, const std::string& loginText3) {
    // Both texts are tested before the first byte is written, so a refusal leaves nothing half
    // built. FitsString measures the whole string, while c_str() passes no length on, so the field
    // ends at the first null byte.
    if (!FitsString(cpCookie) || !FitsString(loginText3)) return false;
    PayloadWriter request = Begin(RequestType::kLogin);
    PutSockAddr(request, localAddress);
    PutString(request, cpCookie.c_str());
    PutString(request, loginText3.c_str());
    PutU8(request, kLoginTrailByte);
    PutU32(request, kLoginTrailValue);
    return SendToGameServer(request);
}

bool SendEnterRequest() { return SendNoFields(RequestType::kEnter); }

bool SendGameAliveCheck(const std::string& skillListText) {
    // Two bounds apply to the list: this one for the single field, then kAliveCheckRequestCapacity
    // for the whole request.
    if (!g_InWorld || !FitsString(skillListText)) return false;
    PayloadWriter request = Begin(RequestType::kGameAliveCheck);
    PutCString(request, skillListText);
    return SendWithin(request, kAliveCheckRequestCapacity);
}

bool SendShoutMessage(uint16_t page, uint16_t slot, const std::string& message) {
    if (!FitsString(message)) return false;
    PayloadWriter request = Begin(RequestType::kShoutMessage);
    PutU16(request, page);
    PutU16(request, slot);
    PutString(request, message.c_str());
    return SendToGameServer(request);
}

bool SendFriendAdd(const std::string& accountId, const std::string& nickname) {
    if (!FitsString(accountId) || !FitsString(nickname)) return false;
    PayloadWriter request = Begin(RequestType::kFriendAdd);
    PutString(request, accountId.c_str());
    PutString(request, nickname.c_str());
    return SendToGameServer(request);
}

bool SendFriendRemoveRequest(const std::string& accountId) {
    if (!FitsString(accountId)) return false;
    PayloadWriter request = Begin(RequestType::kFriendRemove);
    PutString(request, accountId.c_str());
    return SendToGameServer(request);
}

bool SendUserLocationQuery(const std::string& accountId) {
    // Bytes above 0x7F fail this test whether char is signed or not, and one upper-case letter
    // refuses the whole id. An empty id passes the loop and goes out as an empty text.
    for (char c : accountId)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
    PayloadWriter request = Begin(RequestType::kUserLocationQuery);
    PutString(request, accountId.c_str());
    return SendWithin(request, kShortRequestCapacity);
}

bool SendPeerSetupDone() { return SendNoFields(RequestType::kPeerSetupDone); }

// The two texts share one capacity of 256 bytes, so a long first text leaves less room for the
// second.
bool SendCouponCode(const std::string& coupon, const std::string& text) {
    PayloadWriter request = Begin(RequestType::kCouponCode);
    PutString(request, coupon.c_str());
    PutString(request, text.c_str());
    return SendWithin(request, kShortRequestCapacity);
}

bool SendExitNotice() { return SendNoFields(RequestType::kExitNotice); }

bool SendWebCashItemQuery() { return SendSubOnly(RequestType::kWebCashItem, kSubQuery); }

// The type byte is the same as the query's; the sub byte tells the two apart, so it must come
// before the offer id.
bool SendWebCashItemAccept(uint32_t offerId) {
    PayloadWriter request = Begin(RequestType::kWebCashItem);
    PutU8(request, kSubAccept);
    PutU32(request, offerId);
    return SendToGameServer(request);
}

bool SendGiftQuery() { return SendSubOnly(RequestType::kGift, kSubQuery); }

bool SendCashShopRefresh() { return SendSubOnly(RequestType::kCashShopRefresh, kSubRefresh); }

bool SendCashShopListRequest() { return SendSubOnly(RequestType::kCashShopRefresh, kSubCashShopList); }

bool SendGiftAccept(uint32_t firstValue, uint32_t secondValue) {
    PayloadWriter request = Begin(RequestType::kGift);
    PutU8(request, kSubAccept);
    PutU32(request, firstValue);
    PutU32(request, secondValue);
    return SendToGameServer(request);
}

bool SendUserPositionEvent(uint16_t first, uint16_t second, uint16_t x, uint16_t y, uint16_t last) {
    PayloadWriter request = Begin(RequestType::kUserPositionEvent);
    for (uint16_t v : {first, second, x, y, last}) PutU16(request, v);
    return SendToGameServer(request);
}

bool SendEnemyKillReport(const EnemyKillReport& r) {
    // Tested while still an int, because the cast to uint16_t below would turn -1 into 65535.
    if (r.user < 0 || r.user >= 400) return false;
    PayloadWriter request = Begin(RequestType::kEnemyKillReport);
    PutU16(request, static_cast<uint16_t>(r.user));
    // the enemy's y goes 15 pixels up, as the server expects it
    for (uint16_t v : {r.slot, r.type, r.x, static_cast<uint16_t>(r.y - 15), r.value}) PutU16(request, v);
    PutU8(request, r.king);
    PutU16(request, r.secondValue);
    // The letter is left out, not sent as zero: the request is 16 bytes without it and 17 with it.
    // The default teamPlay of -1 gives the short form.
    if (r.teamPlay >= 0) PutU8(request, r.teamLetter);
    return SendToGameServer(request);
}

bool SendSceneTriggerState(uint8_t phase, uint32_t triggerId) {
    PayloadWriter request = Begin(RequestType::kSceneTrigger);
    PutU8(request, phase);
    PutU32(request, triggerId);
    return SendToGameServer(request);
}
