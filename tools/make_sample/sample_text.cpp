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
// The message box.
constexpr int kBox = box_text::kMessageBoxWidth;

const SampleText kTexts[] = {
    {"_TEXT_GAME_TITLE__", "텀블 브롤 온라인"},
    {"_TEXT_TUMBLEBRAWL__", "텀블브롤"},
    {"_TEXT_KELVDORA__", "켈바도라"},
    {"_TEXT_VAVADOR__", "dede"},
    // the quest giver's name over his head and on the mini-map
    {"_TEXT_NPC_VAVADOR__", "[바바도르]"},
    {"_TEXT_MSGBOX_ERROR__", "에러", kBox},
    {"_TEXT_MSGBOX_INIT_ERROR__", "초기화 에러", kBox},
    {"_TEXT_MSGBOX_FULL_SCREEN_MODE_YN__", "풀스크린 모드 (Y/N)", kBox},
    {"_TEXT_MSG_NOT_CHANGE_16BIT__",
     "자동 16비트 색 변환에 실패 했습니다. 수동으로 16비트 색 변환후 다시 게임을 실행해 주세요."},
    {"_TEXT_LOG_SAFETY_DISCONNECT_CLIENT__", "클라이언트 안전하게 종료"},
    {"_TEXT_MSGBOX_BEING_PREPARE__", "준비중입니다", kBox},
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
    {"_TEXT_MSGBOX_ENABLE_IF_PUT_MORETHAN_CARD_3SHEET__", "카드를 세 장 올려야 조합할 수 있습니다.", kBox},
    {"_TEXT_NO_MIXCARD__", "조합할 수 없는 카드입니다."},
    {"_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_GRADE_CARD__", "같은 등급의 카드끼리만 조합할 수 있습니다.", kBox},
    {"_TEXT_CARD_UPGRADE__", "유니크 이상의 카드만 전직할 수 있습니다."},
    {"_TEXT_NO_UPGRADECARD__", "이미 전직한 캐릭터의 카드입니다."},
    {"_TEXT_NO_CHARACTERCARD__", "캐릭터 카드가 아닙니다."},
    {"_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_CHARACTER_CARD__", "같은 캐릭터의 카드끼리만 전직할 수 있습니다.", kBox},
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
    {"_TEXT_MSGBOX_CONDITION_CANT_MIXING_ITEM__", "조합할 수 없는 아이템입니다.", kBox},
    // Boxes and signs wrap by bytes, a Korean character as 16 pixels: a "|"
    // breaks their lines between words, as the game's own texts do.
    // The purchase boxes (280 pixels wide).
    {"_TEXT_MSGBOX_BUY_SELECTED_ITEM_CHECK_INVENTORY__", "선택하신 아이템을 구입하였습니다.|보관함에서 확인하세요"},
    {"_TEXT_MSGBOX_RECEIVE_SELECTED_ITEM_CHECK_INVEN__", "선택하신 아이템을 지급받았습니다.|보관함에서 확인하세요"},
    // The game's message boxes whose words would not fit a line, in their own words.
    {"_TEXT_MSGBOX_CANT_INIT_SSO_WEBBROWSER_MODULE__", "SSO WebBrowser 모듈을 초기화할 수 없습니다.", kBox},
    {"_TEXT_MSGBOX_REMOVE_ALL_EQUIP_BECAUSE_EXIST_EQUIP_ITEM1__", "해당 캐릭터에 장착된 아이템이 있습니다.", kBox},
    {"_TEXT_MSGBOX_REMOVE_ALL_EQUIP_BECAUSE_EXIST_EQUIP_ITEM2__", "장착된 아이템을 모두 해제하여 주십시요", kBox},
    {"_TEXT_MSGBOX_NO_CANCEL_LESSTHAN_1CARD__", "장착된 캐릭터가 한개 이하일때는 해제할수 없습니다", kBox},
    {"_TEXT_MSGBOX_NO_CANCEL_CURRENT_SELECTED_CHARACTER__", "현재 선택되어진 캐릭터는 해제할수 없습니다", kBox},
    {"_TEXT_MSGBOX_START_VOLLEYBALL_MODE_LESSTHAN_6USER__", "[배구모드는 6명이하일때만 시작됩니다]", kBox},
    {"_TEXT_MSGBOX_START_GILD_MODE_LESSTHAN_6USER__", "[길드모드는 6명이상일때만 시작됩니다]", kBox},
    {"_TEXT_MSGBOX_PRESS_ACCEPT_AFTER_CHAT_MESSAGE_DELETE__", "채팅창에 글씨를 지우신후 승인을 누르세요", kBox},
    {"_TEXT_MSGBOX_CAN_NOT_EQUAL_ITEM_DUPLICATE_UPWARD__", "똑같은 아이템을 중복해서 올릴수 없습니다", kBox},
    {"_TEXT_MSGBOX_CAN_MAKE_OVER__", "길드는 다음 레벨부터 만들 수 있습니다", kBox},
    {"_TEXT_MSGBOX_CAN_USE_ONLY_GUILDMASTER_OR_GUILDSUBMASTER__", "길드마스터나 부마스터만 사용할 수 있습니다", kBox},
    {"_TEXT_MSGBOX_NO_REMOVAL_CURRENT_SELECTED_CHARATER__", "현재 선택되어진 캐릭터는 해제할수 없습니다", kBox},
    {"_TEXT_MSGBOX_NO_REMOVAL_LESSTHAN_1EQUIPED_CHARACTER__", "장착된 캐릭터가 한개 이하일때는 해제할수 없습니다", kBox},
    {"_TEXT_MSGBOX_CAN_NOT_EQUIP_UNDER_THAN_UNIQUE_CARD_STAR5__", "유니크카드(별5개) 미만은 장착할수 없습니다", kBox},
    {"_TEXT_MSGBOX_CANT_BUY_BECAUSE_LOW_LEVEL__", "레벨이 낮아 해당 아이템을 구입 할 수 없습니다.", kBox},
    {"_TEXT_MSGBOX_BUY_FAIL_PLEASE_AGAIN__", "구입을 실패했습니다. 다시 시도해 주세요", kBox},
    {"_TEXT_MSGBOX_SUCCESS_CHANGE2_ITEM__", "아이템에 스킬5 능력치가 부여되었습니다.", kBox},
    {"_TEXT_MSGBOX_CONDITION_CANT_ENCHANTING1__", "던전 공격력이 최상급입니다. 더 이상 인챈트 할수 없습니다", kBox},
    {"_TEXT_MSGBOX_CONDITION_CANT_ENCHANTING2__", "카드 능력치가 최상급입니다. 더 이상 인챈트 할수 없습니다", kBox},
    {"_TEXT_MSGBOX_MUSTBE_HAVE_UNIQUEJEWEL_FACING_USER__", "상대방이 유니크주얼을 가지고 있어야 합니다.", kBox},
    {"_TEXT_MSGBOX_MUSTBE_HAVE_EPICJEWEL_FACING_USER__", "상대방이 에픽주얼을 가지고 있어야 합니다.", kBox},
    {"_TEXT_MSGBOX_MUSTBE_HAVE_HEROJEWEL_FACING_USER__", "상대방이 히어로주얼을 가지고 있어야 합니다.", kBox},
    {"_TEXT_MSGBOX_MUSTBE_HAVE_MYTHJEWEL_FACING_USER__", "상대방이 미쓰주얼을 가지고 있어야 합니다.", kBox},
    {"_TEXT_MSGBOX_MUSTBE_HAVE_LEGENDJEWEL_FACING_USER__", "상대방이 레전드주얼을 가지고 있어야 합니다.", kBox},
    {"_TEXT_MSGBOX_CANT_UPRAISE_MORETHAN_1_UNIQUE_UP_CARD__", "유니크 이상 카드는 한장이상 올릴수 없습니다.", kBox},
    {"_TEXT_MSGBOX_TRADE_COMPLETE_IF_TRADE_DECISION_BUTTON_PUSH__", "교환결정 버튼을 누르시면 거래가 완료됩니다.", kBox},
    {"_TEXT_MSGBOX_TEST_SERVER_NOTICE2__", "설날 특별 이벤트!! 토,일,월 3일간 대전방에서 전 캐릭터 사용 가능!!", kBox},
    {"_TEXT_MSGBOX_BLOCKED_ID_CALL_INFO_CENTER__", "게임접속이 차단된 아이디입니다. 1:1게시판에 문의해 주시기 바랍니다.", kBox},
    {"_TEXT_MSGBOX_LOGIN_FAIL_PLEASE_RECONNECT__", "로그인에 실패했습니다. 다시 접속해 주세요.", kBox},
    {"_TEXT_MSGBOX_FAIL_CHARACTER_CREATE_PLEASE_TRY_AGAIN__", "캐릭터 생성에 실패했습니다. 다시 시도해 주세요.", kBox},
    {"_TEXT_MSGBOX_FAIL_IN_GUILDJOIN_CHARACTER_DELETE__", "길드에 가입된 캐릭터는 삭제할 수 없습니다.", kBox},
    {"_TEXT_MSGBOX_DISMATCH_LEVEL_USE_ANOTHER_SERVER__", "레벨이 맞지 않습니다. 다른 채널을 이용해 주세요", kBox},
    {"_TEXT_MSGBOX_SERVER_CONNECT_FAIL_USE_ANOTHER_SERVER__", "서버 접속에 실패했습니다. 다른 서버를 이용해 주세요.", kBox},
    {"_TEXT_MSGBOX_CONNECTED_FAIL_TRY_AGAIN__", "접속에 실패했습니다. 다시 시도해 주세요.", kBox},
    {"_TEXT_MSGBOX_EXCEED_TOTAL_CONNECTED_USER_FOR_ANOTHER_SERVER_USE__", "접속자가 많아 접속할 수 없습니다. 다른 서버를 이용해 주세요.", kBox},
    {"_TEXT_MSGBOX_EXCEED_TOTAL_CONNECTED_USER_FOR_ANOTHER_CHANNEL_USE__", "접속자가 많아 접속할 수 없습니다. 다른 채널을 이용해 주세요.", kBox},
    {"_TEXT_MSGBOX_FAIL_SEVER_CONNECT_USE_ANOTHER_SERVER__", "서버 접속에 실패했습니다. 다른 서버를 이용해 주세요.", kBox},
    {"_TEXT_MSGBOX_EVENT_GIFT_20000TUBO__", "금일 이벤트 미션을 완수하여 2만투보가 지급됩니다", kBox},
    {"_TEXT_MSGBOX_EVENT_NEXT_AGAIN__", "다음 미션은 내일 또 다시 수행이 가능합니다", kBox},
    {"_TEXT_MSGBOX_ALREADY_RECOMMANDATION_NEXT_AGAIN__", "오늘은 이미 추천하셨습니다. 내일 추천해주세요~", kBox},
    {"_TEXT_MSGBOX_RECOMMANDATION_FRIEND__", "친구추천을 하셨습니다. 내일도 꼭 추천해주세요", kBox},
    {"_TEXT_MSGBOX_MAGIC_CHECK_CARD_INVEN__", "매직카드를 발급받으셨습니다 카드함을 확인해 보세요", kBox},
    {"_TEXT_MSGBOX_RARE_CHECK_CARD_INVEN__", "레어카드를 발급받으셨습니다 카드함을 확인해 보세요", kBox},
    {"_TEXT_MSGBOX_NEWYEAR_EVENT_01__", "설날 특별 이벤트!! 토,일,월 3일간 대전방에서 전 캐릭터 사용 가능!!", kBox},
    {"_TEXT_MSGBOX_CAN_LEAVE_WHEN_NOTHING_GUILD_MEMBER__", "길마는 길드원이 없을때만 탈퇴가 가능합니다", kBox},
    {"_TEXT_MSGBOX_CANT_OFFER_FOR_LIMITED_USER__", "제한 인원을 넘어서 더이상 승인해줄수 없습니다", kBox},
    {"_TEXT_MSGBOX_QUEST_BUY_GO_MIDAS__", "도전 퀘스트 라이센스를 먼저 습득하셔야 합니다. 라이센스 습득은 마이다스를 찾아가 보세요.", kBox},
    {"_TEXT_MSGBOX_EXIST_CURRENT_PROGRESS_QUEST_AND_CAN_PROGRESS_ONLY_ONEQUEST__", "이미 진행중인 퀘스트가 있습니다. 한번에 한가지 퀘스트만 진행이 가능합니다", kBox},
    {"_TEXT_MSGBOX_CAN_OCCUPATION_CASTLE_ONLY_JOINED_GUILD__", "길드에 가입한 사람만 점령할 수 있습니다", kBox},
    {"_TEXT_MSGBOX_EXIST_NO_MATCH_LEVEL_USER__", "파티원중에 레벨이 맞지않는 유저가 있습니다", kBox},
    {"_TEXT_MSGBOX_EXIST_PARTY_USER_IN_ANOTHERPLACE_IN_PARTY_MEMBER__", "파티원중에 다른 장소에 있는 파티원이 있습니다", kBox},
    // A new stall's sign (122 pixels): "<nickname>님의" over "상점입니다".
    {"_TEXT_MYSHOP_SHOP__", "|상점입니다"},
    // The help box over an empty character slot (200 pixels).
    {"_TEXT_CHARACTER_NOTICE_01__", "캐릭터 카드를 슬롯에|등록하면 그 캐릭터로 바꿔|플레이할 수 있습니다."},
    {"_TEXT_CHARACTER_CARD_DBCLICK__", "카드함의 캐릭터 카드를|더블클릭하면 빈 슬롯에|등록됩니다."},
    // a few of the match-loading screen's tips (tip 01 has a text of its own)
    {"_TEXT_LOADING_TIP_02__", "방향키 위로 점프하고, 문 앞에서 누르면 문으로 들어갑니다."},
    {"_TEXT_LOADING_TIP_03__", "Z는 주먹, X는 발차기, C는 막기, V는 필살기입니다."},
    {"_TEXT_LOADING_TIP_13__", "경기 시간이 끝나면 별이 쏟아집니다. 별을 피하면서 싸우세요!"},
    // the colosseum's welcome on one chat line, its full stop not left alone on the next
    {"_TEXT_COLOSSEUMZONE_NOTICE_00__", "심판관 : 콜로세움에 오신 것을 환영합니다."},
    // the sky arena's welcome on one line, and Midas's broken between its two
    // sentences, not in the middle of a word
    {"_TEXT_SKYZONE_NOTICE_00__", "에이스 : 스카이경기장에 오신 것을 환영합니다"},
    {"_TEXT_MSG_SAY_MIDAS_WELCOME_TOURNAMENT__", "마이다스 : 토너먼트존에 오신 것을 환영합니다 20초 뒤에 토너먼트전을 진행합니다"},
    // the typing room's words that have no text of their own, short words a player types
    {"_TEXT_WORD_04__", "apple"}, {"_TEXT_WORD_05__", "river"}, {"_TEXT_WORD_06__", "stone"},
    {"_TEXT_WORD_07__", "cloud"}, {"_TEXT_WORD_09__", "tiger"}, {"_TEXT_WORD_10__", "dragon"},
    {"_TEXT_WORD_11__", "castle"}, {"_TEXT_WORD_12__", "forest"}, {"_TEXT_WORD_13__", "jump"},
    {"_TEXT_WORD_14__", "punch"}, {"_TEXT_WORD_15__", "kick"}, {"_TEXT_WORD_16__", "guard"},
    {"_TEXT_WORD_17__", "shield"}, {"_TEXT_WORD_18__", "sword"}, {"_TEXT_WORD_19__", "arrow"},
    {"_TEXT_WORD_20__", "magic"}, {"_TEXT_WORD_21__", "flower"}, {"_TEXT_WORD_22__", "winter"},
    {"_TEXT_WORD_23__", "summer"}, {"_TEXT_WORD_24__", "autumn"}, {"_TEXT_WORD_25__", "spring"},
    {"_TEXT_WORD_26__", "ocean"}, {"_TEXT_WORD_29__", "island"}, {"_TEXT_WORD_30__", "bridge"},
    {"_TEXT_WORD_31__", "tower"}, {"_TEXT_WORD_32__", "garden"}, {"_TEXT_WORD_33__", "market"},
    {"_TEXT_WORD_34__", "window"}, {"_TEXT_WORD_35__", "button"}, {"_TEXT_WORD_36__", "rocket"},
    {"_TEXT_WORD_37__", "planet"}, {"_TEXT_WORD_38__", "orange"}, {"_TEXT_WORD_39__", "silver"},
    {"_TEXT_WORD_40__", "golden"}, {"_TEXT_WORD_41__", "purple"}, {"_TEXT_WORD_42__", "yellow"},
    {"_TEXT_WORD_43__", "candle"}, {"_TEXT_WORD_44__", "pencil"}, {"_TEXT_WORD_45__", "basket"},
    {"_TEXT_WORD_46__", "monkey"}, {"_TEXT_WORD_47__", "rabbit"}, {"_TEXT_WORD_48__", "turtle"},
    {"_TEXT_WORD_49__", "eagle"}, {"_TEXT_WORD_50__", "falcon"}, {"_TEXT_WORD_51__", "wizard"},
    {"_TEXT_WORD_52__", "knight"}, {"_TEXT_WORD_53__", "hammer"}, {"_TEXT_WORD_54__", "ladder"},
    {"_TEXT_WORD_55__", "bottle"}, {"_TEXT_WORD_56__", "mirror"}, {"_TEXT_WORD_57__", "pillow"},
    {"_TEXT_WORD_58__", "blanket"}, {"_TEXT_WORD_59__", "thunder"}, {"_TEXT_WORD_60__", "storm"},
    {"_TEXT_WORD_61__", "rain"}, {"_TEXT_WORD_62__", "snow"}, {"_TEXT_WORD_63__", "sunny"},
    {"_TEXT_WORD_64__", "moon"}, {"_TEXT_WORD_65__", "star"}, {"_TEXT_WORD_66__", "comet"},
    {"_TEXT_WORD_67__", "meteor"}, {"_TEXT_WORD_68__", "lava"}, {"_TEXT_WORD_69__", "volcano"},
    {"_TEXT_WORD_70__", "desert"}, {"_TEXT_WORD_71__", "valley"}, {"_TEXT_WORD_72__", "meadow"},
    {"_TEXT_WORD_73__", "harbor"}, {"_TEXT_WORD_74__", "village"}, {"_TEXT_WORD_75__", "temple"},
    {"_TEXT_WORD_76__", "palace"}, {"_TEXT_WORD_77__", "lantern"}, {"_TEXT_WORD_78__", "ribbon"},
    {"_TEXT_WORD_79__", "puzzle"}, {"_TEXT_WORD_80__", "riddle"}, {"_TEXT_WORD_81__", "quiz"},
    {"_TEXT_WORD_82__", "battle"}, {"_TEXT_WORD_83__", "victory"}, {"_TEXT_WORD_84__", "brave"},
    {"_TEXT_WORD_85__", "swift"}, {"_TEXT_WORD_86__", "gentle"}, {"_TEXT_WORD_87__", "happy"},
    {"_TEXT_WORD_88__", "cookie"}, {"_TEXT_WORD_89__", "coffee"}, {"_TEXT_WORD_90__", "circle"},
    {"_TEXT_WORD_91__", "square"}, {"_TEXT_WORD_92__", "feather"}, {"_TEXT_WORD_93__", "shadow"},
    {"_TEXT_WORD_94__", "spirit"}, {"_TEXT_WORD_95__", "crystal"},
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
