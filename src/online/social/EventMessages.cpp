/*
 * Turns the server's answers about events, gifts and coupons into boxes, system lines and changes
 * to the local user, and builds the two coupon requests. HandleEventMessage and HandleEventReward
 * each switch on a leading code that decides what the rest of the message holds. Values needed
 * later go into g_EventState, g_RecommendEventValue, the UI state or the exchange screen, while
 * money, experience and cards go straight into the local user's row. Cards are read in full into
 * temporaries before they replace anything, and the exchange screen's counts are refreshed after
 * the gifts that call for it.
 */
#include "online/social/EventMessages.h"

#include <initializer_list>
#include <string>

#include "core/GameState.h"
#include "items/Card.h"
#include "items/ItemRecords.h"
#include "media/SoundFrontDoor.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "online/items/ExchangeScreenState.h"
#include "online/items/ItemMessages.h"
#include "online/place/OwnInfo.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/MessageBox.h"
#include "ui/TextInput.h"
#include "ui/UiState.h"

EventState g_EventState;
uint32_t g_RecommendEventValue = 0;

namespace {

constexpr int kExchangeResultSound = 293;
constexpr uint32_t kRecommendedValue = 100;
constexpr int kNameLimit = 1024;
constexpr uint8_t kCardCouponRequest = 72;

void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// Fixed texts that have no key, converted once.
std::string Cp949(const char* utf8) { return plat::Utf8ToCp949(utf8); }

// The reference needs no null test: without a local row the message is dropped here. What a
// handler stored or showed before the call stays, so card readers finish reading before they ask
// for the row.
User& Me() {
    User* me = FighterRow(g_localUserIndex);
    Check(me != nullptr);
    return *me;
}

void Box(const char* key, const char* utf8) { ShowMessageBox(Text(key, utf8)); }

// An empty box whose first lines are the texts, open for the given steps.
void FramedBox(std::initializer_list<std::string> lines, int steps) {
    // The box is opened with an empty text first, and its lines and countdown are written over
    // that. The list must not hold more entries than the box has lines; the callers here pass two
    // or three. A line longer than kBoxLineSize is cut.
    OpenMessageBox("");
    int i = 0;
    for (const std::string& line : lines) plat::CopyTextBounded(g_MessageBox.lines[i++], kBoxLineSize, line);
    g_MessageBox.MessageBoxCountdown = steps;
}

// A name of at most 1,024 bytes; a longer one drops the message.
std::string Name(PayloadReader& in) {
    // One byte more than the limit, for the terminator.
    char name[kNameLimit + 1];
    GetString(in, name, sizeof name);
    return name;
}

// The bonus-event numbers and the twelve mission bytes (subs 4, 5, 6, 13).
void ReadMissionRecord(PayloadReader& in) {
    // The record is 20 bytes long: two 32-bit numbers and the twelve mission bytes. It is read
    // whole before anything is stored, so a failed read leaves the old values. Subs 5 and 6 carry
    // the money directly behind it.
    const uint32_t battles = GetU32(in);
    const uint32_t second = GetU32(in);
    uint8_t missions[kEventMissionBytes];
    for (uint8_t& b : missions) b = GetU8(in);
    // Without a UI state the battle count is dropped, while the second number and the missions are
    // still kept.
    if (g_pUiState) g_pUiState->dailyBattleCount = static_cast<int32_t>(battles);
    g_EventState.bonusSecond = second;
    for (int i = 0; i < kEventMissionBytes; ++i) g_EventState.missions[i] = missions[i];
}

// The coupon kinds of subs 29..32 and their refusal texts for results -1..-4
// (a null key: no box).
struct CouponTexts {
    const char* key[4];
    const char* utf8[4];
};
constexpr CouponTexts kCouponTexts[4] = {
    {{"_TEXT_NOT_GAME_COUPON__", "_TEXT_ALREADY_INPUT_GAME_COUPON__", "_TEXT_ALREADY_INPUT_GAME_COUPON_USER__",
      "_TEXT_NOT_GAME_COUPON__"},
     {"게임쿠폰번호가 아닙니다", "이미 사용된 게임쿠폰번호입니다", "이미 게임쿠폰으로 선물을 받았습니다",
      "게임쿠폰번호가 아닙니다"}},
    {{"_TEXT_INPUT_TEEN_COUPON__", "_TEXT_ALREADY_INPUT_TEEN_COUPON__", "_TEXT_ALREADY_INPUT_TEEN_COUPON_USER__",
      "_TEXT_NOT_TEEN_COUPON__"},
     {"틴캐시쿠폰번호를 입력해주세요", "이미 사용된 틴캐시쿠폰번호입니다", "이미 틴캐시쿠폰으로 선물을 받았습니다",
      "틴캐시쿠폰번호가 아닙니다"}},
    {{"_TEXT_INPUT_DMBSERIAL__", "_TEXT_ALREADY_INPUT_DMBSERIAL__", "_TEXT_ALREADY_INPUT_DMBSERIAL_USER__",
      "_TEXT_NOT_DMBSERIAL__"},
     {"DMB쿠폰번호를 입력해주세요", "이미 사용된 DMB쿠폰번호입니다", "이미 DMB쿠폰으로 선물을 받았습니다",
      "DMB쿠폰번호가 아닙니다"}},
    {{"_TEXT_INPUT_GOLBANGISERIAL__", "_TEXT_ALREADY_INPUT_GOLBANGISERIAL__", nullptr, "_TEXT_NOT_GOLBANGISERIAL__"},
     {"골뱅이 쿠폰번호를 입력해주세요", "이미 사용된 골뱅이쿠폰번호입니다", nullptr, "골뱅이 쿠폰번호가 아닙니다"}},
};
constexpr uint8_t kFirstCouponSub = 29, kCardCouponSub = 32;

void CouponResult(uint8_t sub, int32_t result) {
    // Of the four coupon kinds only the card coupon shows a line on success. The others return
    // silently and leave the typed text in the input.
    if (result == 1) {
        if (sub == kCardCouponSub)
            ShowSystemMessage(Text("_TEXT_SUCCESS_GOLBANGISERIAL__", "축하합니다. 유니크카드 2장이 지급되었습니다."), 100);
        return;
    }
    // Any result other than 1 empties the input, even one without a refusal text, such as 0.
    ClearTextInput();
    if (result < -4 || result > -1) return;
    // The row is the sub less 29 and the column is the negated result less 1: sub 31 with result
    // -2 gives row 2, column 1, the text for a DMB coupon number already used. Sub 32 with result
    // -3 meets the null key and shows no box.
    const CouponTexts& t = kCouponTexts[sub - kFirstCouponSub];
    const int i = -result - 1;
    if (t.key[i]) Box(t.key[i], t.utf8[i]);
}

// The first line is the same for each caller; the second gives the particular reason.
void TicketsGone(const char* secondKey, const char* secondUtf8) {
    FramedBox({Text("_TEXT_NO_EVENT_TICKET__", "문화상품권이 모두 소진되었습니다."), Text(secondKey, secondUtf8)},
              kTicketBoxSteps);
}

// ---- type 102

// The local card box as the server sends it: 30 records into slots 0..29,
// all read before any is stored.
void ReadCardBox(PayloadReader& in) {
    // The message is read into this temporary box first. A bad record, or a missing local row,
    // drops it with the user's own cards untouched.
    Card box[kCardSlotCount];
    for (Card& c : box) GetCardRecord(in, c);
    User& me = Me();
    for (int i = 0; i < kCardSlotCount; ++i) me.cards[i].CopyFrom(box[i]);
}

// Called after the card box has been replaced, so that the exchange screen does not go on showing
// counts of the old cards. Gifts that call RecountSets refresh the gem sets alone.
void Recount() {
    g_ExchangeScreen.CountGems();
    g_ExchangeScreen.CountGemSets();
}

void RecountSets() { g_ExchangeScreen.CountGemSets(); }

// The cards are read before the box opens, so a message that breaks off does not announce a gift
// that was never stored.
void CardBoxWithBox(PayloadReader& in, const char* key, const char* utf8) {
    ReadCardBox(in);
    Box(key, utf8);
    Recount();
}

// A slot, then one card when it is 0 or more; false for a negative slot.
bool CardIntoSlot(PayloadReader& in) {
    const int16_t slot = GetI16(in);
    if (slot < 0) return false;
    // Slots 0 to 29 pass; 30 and above drop the message before the card is read. A negative slot
    // has already returned, because no card follows it.
    Check(slot < kCardSlotCount);
    Card card;
    GetCardRecord(in, card);
    Me().cards[slot].CopyFrom(card);
    return true;
}

constexpr const char* kUniqueBox = "        유니크카드를 발급받으셨습니다         카드함을 확인해 보세요";
constexpr const char* kEpicBox = "         에픽 카드를 발급받으셨습니다         카드함을 확인해 보세요";
constexpr const char* kBasicBox = "        베이직카드를 발급받으셨습니다          카드함을 확인해 보세요";
constexpr const char* kHeroBox = "         히어로카드를 발급받으셨습니다         카드함을 확인해 보세요";
constexpr const char* kSpecialBox = "        스페셜카드를 발급받으셨습니다         카드함을 확인해 보세요";
constexpr const char* kCharacterCardBox = "캐릭터카드가 지급되었습니다.";

}  // namespace

void HandleEventMessage(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    switch (sub) {
    case 2:
        // The refusals 2, 3 and 9 end the exchange request that was waiting for an answer. Sub 99
        // clears the same flag without showing a box.
        g_ExchangeRequestPending = 0;
        Box("_TEXT_MSGBOX_LACK_CARD_BOX__", "카드 함이 부족합니다");
        break;
    case 3:
        g_ExchangeRequestPending = 0;
        Box("_TEXT_MSGBOX_LACK_JEWEL__", "보석이 부족합니다");
        break;
    case 4: ReadMissionRecord(in); break;
    case 5:
    case 6: {
        ReadMissionRecord(in);
        // The money is the new total from the server; the 20,000 named in the box is text and is
        // not added here.
        Me().money = static_cast<int64_t>(GetU64(in));
        FramedBox({Text("_TEXT_MSGBOX_EVENT_CELEBRATION__", "축하합니다"),
                   Text("_TEXT_MSGBOX_EVENT_GIFT_20000TUBO__", "금일 이벤트 미션을 완수하여 2만투보가 지급됩니다"),
                   Text("_TEXT_MSGBOX_EVENT_NEXT_AGAIN__", "다음 미션은 내일 또 다시 수행이 가능합니다")},
                  kEventBoxSteps);
        break;
    }
    case 7:
        // Any value but 0 means that the user has already recommended someone today.
        if (GetU8(in) != 0)
            Box("_TEXT_MSGBOX_ALREADY_RECOMMANDATION_NEXT_AGAIN__", "오늘은 이미 추천하셨습니다. 내일 추천해주세요~");
        else
            Box("_TEXT_MSGBOX_RECOMMANDATION_FRIEND__", "친구추천을 하셨습니다. 내일도 꼭 추천해주세요");
        break;
    case 8: {
        const std::string name = Name(in);
        ShowMessageBoxF(Text("_TEXT_USER_RECOMMAND__", "%1%님이 추천하셨습니다"), name);
        break;
    }
    case 9:
        g_ExchangeRequestPending = 0;
        Box("_TEXT_MSGBOX_LACK_FISH__", "해당 물고기가 부족합니다");
        break;
    case 10:
        // Replaces the mission bytes alone; the battle count and the second bonus number keep
        // their values.
        for (uint8_t& b : g_EventState.missions) b = GetU8(in);
        break;
    case 11: {
        // The icon bytes are collected first and the state is set to shown only when all of them
        // have arrived.
        uint8_t bytes[kEventIconBytes];
        for (uint8_t& b : bytes) b = GetU8(in);
        g_EventState.iconState = 1;
        for (int i = 0; i < kEventIconBytes; ++i) g_EventState.iconBytes[i] = bytes[i];
        break;
    }
    case 12:
        g_EventState.iconState = 2;
        // The local clock is noted with the done state, so the icon's age can be measured from
        // here.
        g_EventState.iconDoneTime = timeGetTime();
        break;
    case 13:
        ReadMissionRecord(in);
        FramedBox({Text("_TEXT_MSGBOX_EVENT_CELEBRATION__", "축하합니다"),
                   Cp949("추석이벤트 아이템 유니크주얼을 받았습니다"), Cp949("추석연휴동안 수행이 가능합니다")},
                  kEventBoxSteps);
        break;
    case 14: Box("_TEXT_NO_FRIEND__", "추천할 친구가 같은채널에 없습니다"); break;
    case 15: Box("_TEXT_ALREADY_VOTE_FRIEND__", "이미 추천한 친구입니다."); break;
    case 16: {
        const std::string name = Name(in);
        // Sub 16 carries only a name, so the value is set to a fixed 100 here; subs 17, 18 and 19
        // take it from the message.
        g_RecommendEventValue = kRecommendedValue;
        ShowSystemMessage(
            FormatText(Cp949("%s님이 추천하셨습니다. 이벤트퀘스트를 완료하시면 문화상품권에 당첨됩니다"), name), 100);
        break;
    }
    case 17:
    case 18: g_RecommendEventValue = GetU32(in); break;
    case 19:
        g_RecommendEventValue = GetU32(in);
        TicketsGone("_TEXT_NO_EVENT_TICKET3__", "문화상품권 당첨에 실패하셨습니다.");
        break;
    case 20:
    // Both subs write the same text, so the later message replaces the earlier name.
    case 21: g_EventState.nameText = Name(in); break;
    case 22: TicketsGone("_TEXT_NO_EVENT_TICKET2__", "더이상 추천하실수 없습니다."); break;
    case 23: Box("_TEXT_NO_NEW_USER_FRIEND__", "추천하신 친구는 신규유저가 아닙니다."); break;
    case 24: Box("_TEXT_ALREADY_VOTE_FRIEND2__", "한명이상 추천하실수 없습니다."); break;
    case 26: {
        const std::string name = Name(in);
        const uint32_t amount = GetU32(in);
        // The line is held back in a room, while a match loads and during the match. Sub 27 below
        // has no such test and shows its line in any state.
        if (GAME_SUN == kStateMatch || GAME_SUN == kStateRoomLobby || GAME_SUN == kStateMatchLoading) break;
        ShowSystemMessage(FormatText(Cp949("%s님이 켈바도라 %d 캐쉬를 획득하셨습니다"), name, amount), 200);
        break;
    }
    case 27: {
        const std::string name = Name(in);
        ShowSystemMessage(FormatText(Cp949("%s님이 문화상품권을 획득하셨습니다"), name), 200);
        break;
    }
    case 28: g_EventState.rewardStage = GetU8(in); break;
    case 29:
    case 30:
    case 31:
    // The number is read as unsigned and taken as signed, so 4294967295 on the wire becomes -1,
    // the first refusal.
    case 32: CouponResult(sub, static_cast<int32_t>(GetU32(in))); break;
    case 33:
        // The answer shows no box: the exchange screen keeps the value and a sound marks its
        // arrival.
        g_ExchangeScreen.resultValue = static_cast<int32_t>(GetU32(in));
        PlaySoundEffect(kExchangeResultSound);
        break;
    case 99: g_ExchangeRequestPending = 0; break;
    default: break;  // 25 and unknown subs: nothing
    }
}

void HandleEventReward(PayloadReader& in) {
    // The code is one byte read as signed, so 255 is refusal -1 and 250 is refusal -6. The
    // refusals carry no further fields.
    switch (static_cast<int8_t>(GetU8(in))) {
    case 1:
        Me().money = static_cast<int64_t>(GetU64(in));
        AddChatMessage(-1,
                       Text("_TEXT_MSG_RECEIVE_1000TUBO_ON_EVENT_RECOMMANDATION__",
                            "이벤트 추천으로 1000투보를 받으셨습니다"),
                       kChatPersonal, kChatTargetCurrent);
        break;
    case 2: CardBoxWithBox(in, "_TEXT_MSGBOX_UNIQUE_CHECK_CARD_INVEN__", kUniqueBox); break;
    case 3: CardBoxWithBox(in, "_TEXT_MSGBOX_EPIC_CHECK_CARD_INVEN__", kEpicBox); break;
    case 4:
        Me().money = static_cast<int64_t>(GetU64(in));
        Box("_TEXT_MSGBOX_RECEIVE20000TUBO__", "20000투보를 받으셨습니다");
        RecountSets();
        break;
    case 5:
        // Codes 5, 6 and 7 read nothing more from the message: the gift is announced and the gem
        // sets are counted again, but no card is stored here.
        Box("_TEXT_MSGBOX_RECEIVE_BALLOON__", "풍선을 받으셨습니다");
        RecountSets();
        break;
    case 6:
        Box("_TEXT_MSGBOX_RECEIVE_MAGIC_PAPER__", "주문서를 받으셨습니다");
        RecountSets();
        break;
    case 7:
        Box("_TEXT_MSGBOX_RECEIVE_DRAGON_PET__", "드라곤펫을 받으셨습니다");
        RecountSets();
        break;
    case 8:
        ReadCardBox(in);
        Box("_TEXT_MSGBOX_EPIC_CHECK_CARD_INVEN__", kEpicBox);
        RecountSets();
        break;
    case 9: {
        // The experience is read before the box opens, so a failed read shows nothing. It is the
        // new total, not the 10,000 named in the text.
        const uint64_t exp = GetU64(in);
        Box("_TEXT_MSGBOX_RAISE_10000_EXP__", "10000경험치가 상승했습니다");
        Me().exp = static_cast<int64_t>(exp);
        RecountSets();
        break;
    }
    // Replaces the card box silently, with neither a box nor a recount.
    case 10: ReadCardBox(in); break;
    case 11:
        ReadCardBox(in);
        Box("_TEXT_MSGBOX_RECEIVE_CHARACTER_CARD__", kCharacterCardBox);
        break;
    case 12: {
        // The selector stands in front of the cards and must be read first. With 2 the keys are
        // counted again and with 1 the trophies; any other value still replaces the cards but
        // shows nothing.
        const uint8_t which = GetU8(in);
        ReadCardBox(in);
        if (which == 2) {
            Box("_TEXT_MSGBOX_RECEIVE_KAIL_CARD__", "카일 캐릭터카드가 지급되었습니다.");
            g_ExchangeScreen.CountKeys();
        } else if (which == 1) {
            Box("_TEXT_MSGBOX_RECEIVE_CARD_RAZIN__", "라이진 캐릭터카드가 지급되었습니다.");
            g_ExchangeScreen.CountTrophies();
        }
        break;
    }
    // A single card stored without a word; a negative slot changes nothing. Code 15 does the same
    // and then announces the card.
    case 13: CardIntoSlot(in); break;
    case 14: {
        const int16_t slot = GetI16(in);
        if (slot < 0) break;
        Check(slot < kCardSlotCount);
        Card& card = Me().cards[slot];
        // The kind is set after Reset, so the slot surely ends up marked as empty.
        card.Reset();
        card.SetKind(kCardEmpty);
        break;
    }
    case 15:
        if (!CardIntoSlot(in)) break;
        Box("_TEXT_MSGBOX_RECEIVE_CHARACTER_CARD__", kCharacterCardBox);
        // Box opens the message box with its usual settings, so the longer countdown and the
        // item-offer mode have to be written after it.
        g_MessageBox.MessageBoxCountdown = kCharacterCardBoxSteps;
        g_MessageBox.mode = kMessageBoxItemOffer;
        break;
    case 16: CardBoxWithBox(in, "_TEXT_MSGBOX_BASIC_CHECK_CARD_INVEN__", kBasicBox); break;
    case 17: CardBoxWithBox(in, "_TEXT_MSGBOX_HERO_CHECK_CARD_INVEN__", kHeroBox); break;
    case 18:
        CardBoxWithBox(in, "_TEXT_MSGBOX_MAGIC_CHECK_CARD_INVEN__", "매직카드를 발급받으셨습니다 카드함을 확인해 보세요");
        break;
    case 19:
        CardBoxWithBox(in, "_TEXT_MSGBOX_RARE_CHECK_CARD_INVEN__", "레어카드를 발급받으셨습니다 카드함을 확인해 보세요");
        break;
    case 20: CardBoxWithBox(in, "_TEXT_MSGBOX_SPECIAL_CHECK_CARD_INVEN__", kSpecialBox); break;
    case -1: Box("_TEXT_MSGBOX_WRONG_SERIAL_NUMBER__", "잘못된 시리얼 넘버입니다"); break;
    case -2: Box("_TEXT_MSGBOX_ALREADY_USED_SERIAL_NUMBER__", "이미 사용되어진 시리얼 넘버입니다"); break;
    case -3: Box("_TEXT_MSGBOX_ALREADY_EVENT_OFFERED__", "이미 이벤트에 참여하셨습니다"); break;
    case -4: Box("_TEXT_MSGBOX_PASSED_EVENT_PERIOD__", "이벤트 기간이 지났습니다"); break;
    case -5: Box("_TEXT_MSGBOX_WRONG_RECOMMAND_USER_ID__", "잘못된 추천인 아이디 입니다"); break;
    case -6: Box("_TEXT_MSGBOX_MUST_BE_MORETHAN_2BLANK_SLOT__", "빈카드 슬롯이 2개 이상이어야 합니다"); break;
    case -7: Box("_TEXT_MSGBOX_MUST_BE_MORETHAN_1ITEM_SLOT__", "아이템 슬롯이 1개 이상이어야 합니다"); break;
    default: break;
    }
}

void HandleNewYearEvent(PayloadReader& in) {
    const uint8_t on = GetU8(in);
    GetOwnInfo().newYearEvent = on;
    // The own info keeps the byte as sent while both switches become 0 or 1: a byte of 3 gives
    // newYearEvent 3 and switches of 1. They are set before the UI test, so only the banner
    // depends on a UI state.
    g_EventState.g_EventEffectFlags[0] = g_EventState.g_EventEffectFlags[1] = on ? 1 : 0;
    if (!g_pUiState) return;
    if (on)
        g_pUiState->ShowBanner(Text("_TEXT_MSGBOX_NEWYEAR_EVENT_01__",
                                    "설날 특별 이벤트!! 토,일,월 3일간 대전방에서 전 캐릭터 사용 가능!!"));
    else
        g_pUiState->ShowBanner(Text("_TEXT_MSGBOX_NEWYEAR_EVENT_02__", "설날 특별 이벤트가 종료되었습니다"));
}

// Nothing reads the flag: the byte is only checked to be there.
void HandleEventFlag(PayloadReader& in) { GetOwnInfo().eventFlag = GetU8(in); }

// The fields go out in the order type, kind, code. The kinds sent here are numbered differently
// from the answers, which come back as subs 29 to 32 of HandleEventMessage. The return value is
// that of SendToGameServer and tells nothing about whether the coupon is accepted.
bool SendCoupon(uint8_t sub, const std::string& code) {
    PayloadWriter w;
    PutU8(w, ToByte(RequestType::kExchange));
    PutU8(w, sub);
    PutString(w, code.c_str());
    return SendToGameServer(w);
}

bool SendCardCoupon(uint32_t number) {
    PayloadWriter w;
    PutU8(w, ToByte(RequestType::kExchange));
    PutU8(w, kCardCouponRequest);
    // The card coupon goes out as a 32-bit number, where the typed coupons are sent as a string.
    PutU32(w, number);
    return SendToGameServer(w);
}
