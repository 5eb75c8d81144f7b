/*
 * Applies the server's answers about used items, cash-shop purchases and gifts.
 * HandleItemUseResult reads a leading code byte and passes the rest of the payload to the helper
 * for that code, which must read its fields in the order they were sent. Results that name a user
 * change that user's row, whoever it is, while sounds and message boxes follow for the local
 * player alone. Card reveals and box openings go into g_CashShop, which plays them; offers are
 * stored in g_pUiState before their menu opens. A user index without a row ends the handling with
 * InvalidPacketException.
 */
#include "online/items/ItemUseResults.h"

#include <array>
#include <cstdio>
#include <string>

#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Options.h"
#include "enemies/MissionState.h"
#include "fight/FightSeams.h"
#include "items/CashShopState.h"
#include "items/ItemRecords.h"
#include "media/SoundFrontDoor.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "net/Packet.h"
#include "player/User.h"
#include "player/UserOperations.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiState.h"
#include "world/Mission.h"
#include "world/WorldRows.h"

namespace {

constexpr int kCannotUseCountdown = 30;
constexpr int kErrorCodeCountdown = 5000;
// Values for respawnCounter after a revival: Revival gives the long one to kind 1 and the short
// one to the other kinds.
constexpr int16_t kLongRevivalCounter = -3500;
constexpr int16_t kShortRevivalCounter = -50;

// Throwing leaves the whole handler at once, so a check belongs before the first change to game
// state.
void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// Turns an index from the payload into a row, or throws; callers can use the reference without a
// null test.
User& CheckedUser(int index) {
    User* u = UserRow(index);
    Check(u != nullptr);
    return *u;
}

// Decides by row position, not by name, whether the result concerns the player at this client.
bool IsLocal(const User& u) { return u.Row() == g_localUserIndex; }

User* Local() { return UserRow(g_localUserIndex); }

void ItemSound() { PlaySoundEffect(kItemUsedSound, 1); }

// The second argument is the text shown when the table has no entry for the key.
void Box(const char* key, const char* utf8) { ShowMessageBox(Text(key, utf8)); }

// An empty box with two lines of its own.
void BoxLines(const char* first, const char* second) {
    // Opening comes first, as the lines belong to the opened box. The "%s" format keeps a percent
    // sign in a translated text literal, and snprintf cuts a line that would not fit in
    // kBoxLineSize.
    OpenMessageBox("");
    std::snprintf(g_MessageBox.lines[0], kBoxLineSize, "%s", first);
    std::snprintf(g_MessageBox.lines[1], kBoxLineSize, "%s", second);
}

// Counterpart of the cash purchase in SendShopBuy, which saved the screen state before it began to
// wait. The state is restored for any reason code, otherwise the screen would stay waiting; reason
// 1 merely adds a message.
void PurchaseFailed(PayloadReader& in) {
    const uint8_t reason = GetU8(in);
    if (reason == 1) Box("_TEXT_MSGBOX_BUY_FAIL_PLEASE_AGAIN__", "구입을 실패했습니다. 다시 시도해 주세요");
    GAME_SUN = g_CashShop.returnState;
}

void ErrorCode(PayloadReader& in) {
    // Read as signed, so 4294967295 on the wire is shown as -1.
    const int32_t code = static_cast<int32_t>(GetU32(in));
    // the localized label may be any length: the line is built, not cut
    ShowMessageBox(std::string(Text("_TEXT_ERROR_CODE__", "에러코드")) + " : " + std::to_string(code));
    g_MessageBox.MessageBoxCountdown = kErrorCodeCountdown;
}

void SkillReset(PayloadReader& in) {
    User& u = CheckedUser(GetU16(in));
    // Sent ahead of the skill text, so it is read for another user too, although only the local
    // row takes it.
    const int32_t freePoints = static_cast<int32_t>(GetU32(in));
    std::string skills;
    GetStdString(in, skills);
    u.skills.Parse(skills);
    if (!IsLocal(u)) return;
    ItemSound();
    u.skills.ClearEntries();
    u.SetSkillPointsFree(freePoints);
    Box("_TEXT_MSGBOX_BECOME_CLEAR_SKILL__", "스킬이 초기화 되었습니다");
}

void RecordReset(PayloadReader& in) {
    User& u = CheckedUser(GetU16(in));
    // The record is cleared on the row of whichever user is named; the sound and the box are for
    // the owner.
    u.wins = 0;
    u.losses = 0;
    if (!IsLocal(u)) return;
    ItemSound();
    Box("_TEXT_MSGBOX_BECOME_CLEAR_RECORD__", "전적이 초기화 되었습니다");
}

void SkillPointsAdded(PayloadReader& in) {
    // The payload has no user index: this answer is about the local player. The box appears even
    // when there is no local row to store the points in.
    const int32_t freePoints = static_cast<int32_t>(GetU32(in));
    if (User* me = Local()) me->SetSkillPointsFree(freePoints);
    BoxLines(Text("_TEXT_MSGBOX_ADDITION_SKILLPOINT__", "스킬포인트가 추가되었습니다"),
             Text("_TEXT_MSGBOX_CHECK_SKILL_WINDOW__", "스킬창을 확인해 보세요"));
}

// While no options are loaded, a default-built GameOptions supplies the answer.
bool ReviveOffersOn() {
    const GameOptions* options = GameData::Instance()->GetGameOptions();
    return options ? options->reviveOffers() : GameOptions().reviveOffers();
}

// Hides the user and fills the HP for any kind, then splits. Kind 3 with revive offers switched
// off stops there, leaving the counter and the mission flags alone. Otherwise kind 1 sets the
// counter to -3500, and kind 2, or 3 with offers on, sets it to -50.
void Revival(PayloadReader& in) {
    const uint8_t kind = GetU8(in);
    User& u = CheckedUser(GetU16(in));
    u.visible = 0;
    u.SetHp(u.GetMaxHp(), u.Row());
    if (kind == 3 && !ReviveOffersOn()) return;
    u.respawnCounter = kind == 1 ? kLongRevivalCounter : kShortRevivalCounter;
    // Puts the mission back into its running state, also when it is another user who was revived.
    g_MissionCleared = 0;
    g_MissionEnded = 0;
    g_MissionRunning = 1;
    if (!IsLocal(u)) return;
    // From here on the local fighter is restored: full ki, menus closed, and the knocked-out and
    // death-reported marks cleared before the get-up is sent.
    if (g_pGame) g_pGame->SetKi(LocalMaxKi());
    ItemSound();
    CloseAllMenus();
    if (g_pGame) {
        g_pGame->knockedOut = 0;
        g_pGame->deathReported = 0;
    }
    g_FightSeams.SendGetUp(1);
}

// The payload gives no card count; the size of the array passed in fixes how many records are
// read.
template <size_t N>
void ReadCards(PayloadReader& in, std::array<Card, N>& cards) {
    for (Card& c : cards) GetCardRecord(in, c);
}

void FiveCards(PayloadReader& in) {
    // Decoded into a local array first, so the shop's cards change only once all five have been
    // read. The reveal starts last, when its cards are in place.
    std::array<Card, 5> cards;
    ReadCards(in, cards);
    for (size_t i = 0; i < cards.size(); ++i) g_CashShop.cards[i].CopyFrom(cards[i]);
    g_CashShop.StartFiveCardReveal();
}

void SingleCard(PayloadReader& in) {
    std::array<Card, 1> card;
    ReadCards(in, card);
    // Index 2 is the middle of the five places. The five-card reveal is started as usual, then the
    // other four places are turned off, which leaves this card alone to be flipped.
    g_CashShop.cards[2].CopyFrom(card[0]);
    g_CashShop.StartFiveCardReveal();
    for (int i : {0, 1, 3, 4}) g_CashShop.active[i] = 0;
    g_CashShop.FlipOpenCards();
}

void TenCards(PayloadReader& in) {
    std::array<Card, kRevealCardCount> cards;
    // Same order as FiveCards, with kRevealCardCount records and the ten-card reveal.
    ReadCards(in, cards);
    for (size_t i = 0; i < cards.size(); ++i) g_CashShop.cards[i].CopyFrom(cards[i]);
    g_CashShop.StartTenCardReveal();
}

void NicknameChanged(PayloadReader& in) {
    User& u = CheckedUser(GetU16(in));
    std::string nickname;
    GetStdString(in, nickname);
    u.nickname = nickname;
    if (!IsLocal(u)) return;
    ItemSound();
    // Menus are closed before the box is opened, and only for the player whose own name changed;
    // for others the new name just replaces the old one.
    CloseAllMenus();
    Box("_TEXT_MSGBOX_CHANGED_NICKNAME__", "닉네임이 변경되었습니다");
}

void LimitedSaleCounts(PayloadReader& in) {
    // The counts are collected before any is stored, so the shop does not show a mix of old and
    // new ones. Exactly kLimitedSaleCount values are expected.
    std::array<int32_t, kLimitedSaleCount> counts;
    for (int32_t& c : counts) c = static_cast<int32_t>(GetU32(in));
    for (int i = 0; i < kLimitedSaleCount; ++i) g_CashShop.limitedSaleCounts[i] = counts[i];
}

// Supplies the first line of a two-line box. Codes 22 and 23 share one text. The caller passes 16
// to 27, so the default stands for 27.
const char* CharacterCardText(int code) {
    switch (code) {
    case 16: return Text("_TEXT_CHECK_GOLIAT_UNIQUE_CARD_AND_CHANGE_STON__", "골리앗 유니크카드와 골리앗 변환석을");
    case 17: return Text("_TEXT_CHECK_HIKARU_UNIQUE_CARD_AND_CHANGE_STON__", "히카루 유니크카드와 히카루 변환석을");
    case 18: return Text("_TEXT_CHECK_RYOL_UNIQUE_CARD_AND_CHANGE_STON__", "리올 유니크카드와 리올 변환석을");
    case 19:
        return Text("_TEXT_CHECK_CARIBBEAN_UNIQUE_CARD_AND_CHANGE_STON__", "캐리비안 유니크카드와 캐리비안 변환석을");
    case 20: return Text("_TEXT_CHECK_KANGHYUK_UNIQUE_CARD_AND_CHANGE_STON__", "강혁 유니크카드와 강혁 변환석을");
    case 21: return Text("_TEXT_CHECK_MARSHALL_UNIQUE_CARD_AND_CHANGE_STON__", "마샬 유니크카드와 마샬 변환석을");
    case 22:
    case 23: return Text("_TEXT_CHECK_CHRIS_UNIQUE_CARD_AND_CHANGE_STON__", "크리스 유니크카드와 크리스 변환석을");
    case 24: return Text("_TEXT_CHECK_KYLE_UNIQUE_CARD_AND_CHANGE_STON__", "카일 유니크카드와 카일 변환석을");
    case 25: return Text("_TEXT_CHECK_RAIZIN_UNIQUE_CARD_AND_CHANGE_STON__", "라이진 유니크카드와 라이진 변환석을");
    case 26: return Text("_TEXT_CHECK_TIEN_UNIQUE_CARD_AND_CHANGE_STON__", "티엔 유니크카드와 티엔 변환석을");
    default: return Text("_TEXT_CHECK_SARB_UNIQUE_CARD_AND_CHANGE_STON__", "사륜비 유니크카드와 사륜비 변환석을");
    }
}

// Codes 50 and 52..54: the glint sheet is read again, the box starts rolling,
// then the prize (and for 50 and 54 the new money) is stored.
void BoxOpened(PayloadReader& in, void (CashShop::*startOpening)(), bool withMoney) {
    // Both values are taken from the payload before the opening starts. Codes 52 and 53 carry no
    // money, so nothing more may be read for them.
    const uint32_t prize = GetU32(in);
    const uint64_t money = withMoney ? GetU64(in) : 0;
    g_CashShop.ReloadEffectSheet();
    (g_CashShop.*startOpening)();
    g_CashShop.prize = prize;
    if (!withMoney) return;
    // The amount is the new balance and replaces the old one; it is not a gain to add.
    if (User* me = Local()) me->money = static_cast<int64_t>(money);
}

// Links a prize number to its chat text: the key for the text table and the wording used when the
// key is missing. %1% is where the winner's name goes.
struct PrizeText {
    uint32_t prize;
    const char* key;
    const char* utf8;
};

constexpr PrizeText kMagicBoxPrizes[] = {
    {3, "_TEXT_GET_MAGIC_BOX_MSG_1__", "%1%님이 마법상자에서 히어로카드를 획득하셨습니다."},
    {4, "_TEXT_GET_MAGIC_BOX_MSG_4__", "%1%님이 마법상자에서 미쓰카드를 획득하셨습니다."},
    {5, "_TEXT_GET_MAGIC_BOX_MSG_5__", "%1%님이 마법상자에서 레전드카드를 획득하셨습니다."},
    {281, "_TEXT_GET_MAGIC_BOX_MSG_281__", "%1%님이 마법상자에서 유니크랜덤카드를 획득하셨습니다."},
    {294, "_TEXT_GET_MAGIC_BOX_MSG_294__", "%1%님이 마법상자에서 에픽랜덤카드를 획득하셨습니다."},
    {1806, "_TEXT_GET_MAGIC_BOX_MSG_1806__", "%1%님이 마법상자에서 히어로보석을 획득하셨습니다."},
    {1000000, "_TEXT_GET_MAGIC_BOX_MSG_1000000__", "%1%님이 마법상자에서 100만투보를 획득하셨습니다."},
    {5000000, "_TEXT_GET_MAGIC_BOX_MSG_5000000__", "%1%님이 마법상자에서 500만투보를 획득하셨습니다."},
};

// Kept apart from the first table because the numbers overlap: 4 and 5 appear in both and name
// different prizes.
constexpr PrizeText kMagicBox2Prizes[] = {
    {4, "_TEXT_GET_MAGIC_BOX2_MSG_4__", "%1%님이 마법상자II에서 히어로대전세트를 획득하셨습니다."},
    {5, "_TEXT_GET_MAGIC_BOX2_MSG_5__", "%1%님이 마법상자II에서 미쓰대전세트를 획득하셨습니다."},
    {6, "_TEXT_GET_MAGIC_BOX2_MSG_6__", "%1%님이 마법상자II에서 레전드대전세트를 획득하셨습니다."},
    {1388, "_TEXT_GET_MAGIC_BOX2_MSG_1388__", "%1%님이 마법상자II에서 100 스킬북을 획득하셨습니다."},
    {5191, "_TEXT_GET_MAGIC_BOX2_MSG_5191__", "%1%님이 마법상자II에서 미쓰아이템 100％조합성공을 획득하셨습니다."},
    {5187, "_TEXT_GET_MAGIC_BOX2_MSG_5187__", "%1%님이 마법상자II에서 미쓰카드 100％조합성공을 획득하셨습니다."},
};

// The name from the server is an argument of the text, never its format.
template <size_t N>
void AnnouncePrize(PayloadReader& in, const PrizeText (&table)[N]) {
    // The name precedes the prize number in the payload. With 1806 and the first table, the sixth
    // row matches and its text goes to the chat with the name filled in; a number that is in
    // neither row set announces nothing.
    std::string name;
    GetStdString(in, name);
    const uint32_t prize = GetU32(in);
    for (const PrizeText& p : table) {
        if (p.prize != prize) continue;
        AddChatMessage(-1, FormatText(Text(p.key, p.utf8), name), kChatSystem, kChatTargetField);
        return;
    }
}

}  // namespace

// The code is unsigned here, so a sub-code of -2 arrives as 254 and -1 as 255. A code without a
// case or range below is ignored, and its remaining bytes stay unread.
void HandleItemUseResult(PayloadReader& in) {
    const uint8_t code = GetU8(in);
    switch (code) {
    case 254: PurchaseFailed(in); break;
    case 255:
        Box("_TEXT_MSGBOX_CANT_AVAILABLE__", "사용할수 없습니다");
        // Set after the box is opened, to replace its countdown with a shorter or longer one for
        // this message.
        g_MessageBox.MessageBoxCountdown = kCannotUseCountdown;
        break;
    case 0: ErrorCode(in); break;
    case 1: {
        // The new cash balance, not a difference. It is read even without a local row.
        const int32_t cash = static_cast<int32_t>(GetU32(in));
        if (User* me = Local()) me->cash = cash;
        break;
    }
    case 2: SkillReset(in); break;
    case 3: RecordReset(in); break;
    case 4: SkillPointsAdded(in); break;
    case 5: Revival(in); break;
    case 6: FiveCards(in); break;
    case 7: NicknameChanged(in); break;
    // The wish for a new name was turned down: menus stay open, unlike in NicknameChanged, and the
    // input is emptied for another try.
    case 8:
        Box("_TEXT_MSGBOX_EXIST_EQUAL_NICKNAME2__", "중복된 닉네임이 있습니다");
        ClearTextInput();
        break;
    case 9:
        ItemSound();
        Box("_TEXT_MSGBOX_RECEIVE_LUCKY_CARD_CHECK_CARD_INVEN__", "");
        break;
    case 10:
        ItemSound();
        Box("_TEXT_MSGBOX_RECEIVE_INSURANCE_CHECK_CARD_INVEN__", "");
        break;
    case 11: LimitedSaleCounts(in); break;
    case 12: Box("_TEXT_MSGBOX_COMPLETE_LIMITED_SALE__", "한정판매가 모두 완료되었습니다"); break;
    case 13: SingleCard(in); break;
    case 14: TenCards(in); break;
    case 15:
        ItemSound();
        BoxLines(Text("_TEXT_RECIEVED_MIX100_CARD__", "조합 100％ 카드를 발급받으셨습니다"),
                 Text("_TEXT_CHECK_CARD_SLOT2__", "카드함을 확인해 보세요"));
        break;
    case 50: BoxOpened(in, &CashShop::StartBoxOpening3, true); break;
    case 51: AnnouncePrize(in, kMagicBoxPrizes); break;
    case 52: BoxOpened(in, &CashShop::StartBoxOpening4, false); break;
    case 53: BoxOpened(in, &CashShop::StartBoxOpening5, false); break;
    case 54: BoxOpened(in, &CashShop::StartBoxOpening6, true); break;
    case 55: AnnouncePrize(in, kMagicBox2Prizes); break;
    default:
        // Twelve codes share one layout, such as 20: the first line comes from CharacterCardText,
        // the second is the same for all. Codes 28 to 49 and 56 to 253 end here without effect.
        if (code >= 16 && code <= 27) {
            ItemSound();
            BoxLines(CharacterCardText(code), Text("_TEXT_CHECK_GIVE_EACH_5PAIR__", "각각 5개씩 발급하였습니다"));
        }
        break;
    }
}

void HandleWebCashItemOffer(PayloadReader& in) {
    if (GetU8(in) != 1) return;
    const int32_t item = static_cast<int32_t>(GetU32(in));
    // Stored before the menu opens, so the id is there when the menu needs it.
    if (g_pUiState) g_pUiState->webPurchaseId = item;
    OpenMenuIfClosed(kMenuWebCashItem);
}

void HandleGiftOffer(PayloadReader& in) {
    const uint8_t code = GetU8(in);
    if (code == 255) {
        Box("_TEXT_MSGBOX_FAIL__", "실패했습니다");
        return;
    }
    // Apart from 255, which reports a failure, only code 1 carries an offer; for other codes
    // nothing further is read.
    if (code != 1) return;
    const int32_t id = static_cast<int32_t>(GetU32(in));
    const uint32_t kind = GetU32(in);
    const int32_t value = static_cast<int32_t>(GetU32(in));
    std::string text;
    GetStdString(in, text);
    // The menu takes its contents from the UI state, so without one it is not opened.
    if (!g_pUiState) return;
    g_pUiState->cardMenuValue = id;
    // Keeps the low byte of the 32-bit kind, as a signed value: 261 becomes 5 and 200 becomes -56.
    g_pUiState->cardMenuKind = static_cast<int8_t>(kind & 0xFF);
    g_pUiState->cardMenuId = value;
    g_pUiState->cardMenuText = text;
    OpenMenuIfClosed(kMenuGift);
}
