// The text table "data/Text(kor).dat": enciphered UTF-16 pairs of a text key
// and its Korean text, for the title and the front end. Features that show new
// texts add their keys here.
#include <string>
#include <string_view>

#include "BoxText.h"
#include "SampleMaker.h"
#include "media/DataFile.h"
#include "platform/TextCodec.h"
#include "writers/DataFileWriter.h"

namespace {

// The table holds only what the game's code page can say, so the text goes through it.
std::u16string Wide(std::string_view utf8) { return plat::Cp949ToUtf16(plat::Utf8ToCp949(utf8)); }

struct SampleText {
    const char* key;
    const char* text;  // UTF-8
    int width = 0;     // a box that wraps it by bytes: broken between words to fit; 0 as written
};

// The hint boxes of the mix screens' empty boxes.
constexpr int kHint = box_text::kMixHintWidth;

const SampleText kTexts[] = {
    {"_TEXT_GAME_TITLE__", "텀블 브롤 온라인"},
    {"_TEXT_TUMBLEBRAWL__", "텀블브롤"},
    {"_TEXT_KELVDORA__", "켈바도라"},
    {"_TEXT_VAVADOR__", "dede"},
    // the quest giver's name over his head and on the mini-map
    {"_TEXT_NPC_VAVADOR__", "[바바도르]"},
    {"_TEXT_MSGBOX_ERROR__", "에러"},
    {"_TEXT_MSGBOX_INIT_ERROR__", "초기화 에러"},
    {"_TEXT_MSGBOX_FULL_SCREEN_MODE_YN__", "풀스크린 모드 (Y/N)"},
    {"_TEXT_MSG_NOT_CHANGE_16BIT__",
     "자동 16비트 색 변환에 실패 했습니다. 수동으로 16비트 색 변환후 다시 게임을 실행해 주세요."},
    {"_TEXT_LOG_SAFETY_DISCONNECT_CLIENT__", "클라이언트 안전하게 종료"},
    {"_TEXT_MSGBOX_BEING_PREPARE__", "준비중입니다"},
    // also a stall's sign while its owner lays out the goods (122 pixels)
    {"_TEXT_READYING_OPEN_MYSHOP__", "상점오픈을|준비중입니다"},
    {"_TEXT_OPERATOR2__", "운영자"},
    {"_TEXT_OPERATOR_TEAM__", "운영팀"},
    {"_TEXT_OPERATOR_TEAM2__", "운영진"},
    {"_TEXT_WORLD_MAP_DUNGEON_CRYSTALPRISON__", "크리스탈감옥"},
    // the record texts, which the lobby board looks up with no default of its own
    {"_TEXT_WIN__", "승"},
    {"_TEXT_LOSE__", "패"},
    // the names of the quest objectives by event id
    {"_TEXT_QUEST_EVENT_0__", "몬스터 처치"},
    {"_TEXT_QUEST_EVENT_1__", "보스 몬스터 처치"},
    {"_TEXT_QUEST_EVENT_2__", "퀴즈 정답"},
    {"_TEXT_QUEST_EVENT_11__", "바바도르와 대화"},
    {"_TEXT_QUEST_EVENT_15__", "은행 방문"},
    {"_TEXT_QUEST_EVENT_80__", "카드 조합"},
    {"_TEXT_QUEST_EVENT_86__", "아이템 거래"},
    // the skill window's fifth stat, named as the status bar names the gauge
    {"_TEXT_INC_MP__", "KI증가"},
    // Miu's card mixes: their notice, the boxes' hints, the refusals and the fee questions
    {"_TEXT_UPGRADECARD_MSG__", "같은 등급의 카드 세 장을 올려 한 등급 높은 카드로 조합하세요!"},
    {"_TEXT_CARD_MIX_EQUAL_CARD_MIX_CAN__", "같은 등급의 카드를 올리세요.", kHint},
    {"_TEXT_RAISE_SPACE_IN_CARD_MIX__", "조합을 돕는 카드나 아이템을 올리는 칸입니다.", kHint},
    {"_TEXT_UPGRADE_CAN_CARD__", "유니크 이상, 같은 캐릭터의 카드를 올리세요.", kHint},
    {"_TEXT_CARD_CHANGE_UPCARD__", "변환할 캐릭터 카드를 올려주세요.", kHint},
    {"_TEXT_CHANGESTONE_UP__", "변환석을 올려주세요.", kHint},
    {"_TEXT_CHANGESTONE_CHANGECARD__", "변환된 카드가 나오는 칸입니다.", kHint},
    {"_TEXT_CARD_ADDSKILL_UPCARD__", "신스킬을 더할 카드를 올려주세요.", kHint},
    {"_TEXT_ADDSKILLSTONE_UP__", "신스킬 아이템을 올려주세요.", kHint},
    {"_TEXT_ADDSKILL_CHANGECARD__", "신스킬이 더해진 카드가 나오는 칸입니다.", kHint},
    {"_TEXT_MSGBOX_ENABLE_IF_PUT_MORETHAN_CARD_3SHEET__", "카드를 세 장 올려야 조합할 수 있습니다."},
    {"_TEXT_NO_MIXCARD__", "조합할 수 없는 카드입니다."},
    {"_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_GRADE_CARD__", "같은 등급의 카드끼리만 조합할 수 있습니다."},
    {"_TEXT_CARD_UPGRADE__", "유니크 이상의 카드만 전직할 수 있습니다."},
    {"_TEXT_NO_UPGRADECARD__", "이미 전직한 캐릭터의 카드입니다."},
    {"_TEXT_NO_CHARACTERCARD__", "캐릭터 카드가 아닙니다."},
    {"_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_CHARACTER_CARD__", "같은 캐릭터의 카드끼리만 전직할 수 있습니다."},
    {"_TEXT_NOCHANGE_NORMAL_ZETACARD__", "레전드 이하의 카드만 변환할 수 있습니다."},
    {"_TEXT_ALREADY_ADDSKILL__", "이미 그 신스킬이 있는 카드입니다."},
    {"_TEXT_NEED_A_TUBO_FOR_MIX__", "조합 수수료는 %1% 투보입니다."},
    {"_TEXT_NEED_TUBO_A_FOR_JOB_CHANGE__", "전직 수수료는 %1% 투보입니다."},
    {"_TEXT_NEED_TUBO_FOR_TRANSLATION__", "변환 수수료는 %1% 투보입니다."},
    {"_TEXT_NEWSKILL_DELETE_MIX__", "카드에 더한 신스킬은 사라집니다."},
    {"_TEXT_PROBABILITY_DELETE_MIX__", "카드의 옵션도 함께 사라집니다."},
    {"_TEXT_DO_YOU_MIX__", "조합하시겠습니까?"},
    {"_TEXT_DO_YOU_JOB_CHANGE__", "전직하시겠습니까?"},
    {"_TEXT_DO_YOU_TRANSLATION__", "변환하시겠습니까?"},
    {"_TEXT_DO_YOU_ADDSKILL__", "카드에 신스킬을 조합하시겠습니까?"},
    // Pago's item screens: the fee questions and the hints of the empty boxes
    {"_TEXT_NEED_A_TUBO_FOR_ENCHANT__", "인챈트에는 %1% 투보가 필요합니다."},
    {"_TEXT_DO_YOU_ENCHANT__", "인챈트하시겠습니까?"},
    {"_TEXT_DO_YOU_REMOVECHAR_INITEM__", "아이템의 귀속을 해제하시겠습니까?"},
    {"_TEXT_ITEM_UPITEM__", "조합할 아이템을 올려주세요.", kHint},
    {"_TEXT_MIXSTONE_UPMIXSTONE__", "조합석을 올려주세요.", kHint},
    {"_TEXT_ENCHANTCARD_UPCARD__", "인챈트할 카드를 올려주세요.", kHint},
    {"_TEXT_ENCHANTCARDITEM_UPITEM__", "마법 구슬이나 마법서를 올려주세요.", kHint},
    {"_TEXT_ENCHANTITEM_UPITEM__", "인챈트할 아이템을 올려주세요.", kHint},
    {"_TEXT_ENCHANT_ITEM_UPITEM__", "타격석이나 마법 가루를 올려주세요.", kHint},
    {"_TEXT_ENCHANTCARD_OR_ITEM_UP__", "인챈트할 카드나 아이템을 올려주세요."},
    {"_TEXT_REMOVE_ITEM_UPITEM__", "귀속을 해제할 아이템을 올려주세요."},
    {"_TEXT_HAEJE_ITEM_UPITEM__", "귀속해제 주문서를 올려주세요."},
    // shown for every item that is no equipment, the stone and token laid in as well
    {"_TEXT_MSGBOX_CONDITION_CANT_MIXING_ITEM__", "조합할 수 없는 아이템입니다."},
    // Boxes and signs wrap by bytes, a Korean character as 16 pixels: a "|"
    // breaks their lines between words, as the game's own texts do.
    // The purchase boxes (280 pixels wide).
    {"_TEXT_MSGBOX_BUY_SELECTED_ITEM_CHECK_INVENTORY__", "선택하신 아이템을 구입하였습니다.|보관함에서 확인하세요"},
    {"_TEXT_MSGBOX_RECEIVE_SELECTED_ITEM_CHECK_INVEN__", "선택하신 아이템을 지급받았습니다.|보관함에서 확인하세요"},
    // A new stall's sign (122 pixels): "<nickname>님의" over "상점입니다".
    {"_TEXT_MYSHOP_SHOP__", "|상점입니다"},
    // The help box over an empty character slot (200 pixels).
    {"_TEXT_CHARACTER_NOTICE_01__", "캐릭터 카드를 슬롯에|등록하면 그 캐릭터로 바꿔|플레이할 수 있습니다."},
    {"_TEXT_CHARACTER_CARD_DBCLICK__", "카드함의 캐릭터 카드를|더블클릭하면 빈 슬롯에|등록됩니다."},
    // a few of the match-loading screen's tips (tip 01 has a text of its own)
    {"_TEXT_LOADING_TIP_02__", "방향키 위로 점프하고, 문 앞에서 누르면 문으로 들어갑니다."},
    {"_TEXT_LOADING_TIP_03__", "Z는 주먹, X는 발차기, C는 막기, V는 필살기입니다."},
    {"_TEXT_LOADING_TIP_13__", "경기 시간이 끝나면 별이 쏟아집니다. 별을 피하면서 싸우세요!"},
};

bool WriteTextTable(const SampleContext&) {
    std::u16string text;
    for (const SampleText& t : kTexts) {
        const std::u16string shown = t.width ? plat::Cp949ToUtf16(box_text::Reflowed(t.text, t.width)) : Wide(t.text);
        text += u"<" + Wide(t.key) + u">\t<" + shown + u">\r\n";
    }
    return WriteEncipheredUnicodeFile("data/Text(kor).dat", text, kGameDataStamp);
}

SampleStep step("text table", 10, &WriteTextTable);

}  // namespace
