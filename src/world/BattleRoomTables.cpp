/*
 * Holds the constant tables behind a battle room and the lookups into them. A room kind leads to a
 * category and a variant, and that pair selects the map record with its files, start layout,
 * music, rules and mode. Kind 4, for instance, gives category 2, variant 2, which is the
 * soccer.map record with mode 7. A miss comes back as nullptr, an empty record or an empty string,
 * depending on the lookup. Display texts are fetched from the text table by key, with the UTF-8
 * string stored here passed along as the default.
 */
#include "world/BattleRoomTables.h"

#include "media/TextTable.h"

namespace {
// The position in this list is the kind code, so a row inserted in the middle renumbers the kinds
// after it. Several kinds may share one map: 0, 1 and 16 all name (8, 0) and differ only in the
// extra value, while 12 and 14 are identical. Each pair named here has a record in the map table
// below. A row left out at the end would still compile and read as category 0, variant 0, for
// which the map table has no record.
constexpr RoomKindRow kKinds[kRoomKindCount] = {
    {8, 0, 0},  {8, 0, 1},          {3, 0, 4}, {3, 1, 5},          {2, 2, kKeepExtra}, {2, 3, kKeepExtra},
    {2, 4, kKeepExtra}, {5, 1, 4},  {4, 1, 5}, {4, 0, 4},          {6, 5, kKeepExtra}, {6, 0, kKeepExtra},
    {6, 1, kKeepExtra}, {6, 2, kKeepExtra}, {6, 1, kKeepExtra}, {6, 3, kKeepExtra}, {8, 0, 4},
    {9, 0, kKeepExtra}, {1, 0, 4},  {9, 1, kKeepExtra}, {9, 2, kKeepExtra}, {10, 0, 4},
};

// One map record with the pair that finds it. The pair is stored in the row, so the position of a
// row carries no meaning and categories may have gaps, such as 7. One map file can appear under
// several pairs with other settings: treasure2.map has start layout 2 without sudden death at (2,
// 1), but layout 0 with sudden death at (3, 5).
struct Row {
    int category, variant;
    BattleMapRecord record;
};

// Expands to three separate initialisers, which fill mapFile, tileFile and backdrop in that order.
// The record is initialised by position, so swapping two arguments would still compile, as the
// three are plain strings. The macro is undefined again right after the table.
#define FILES(m, t, b) m, t, b

// The listed records; every other (category, variant) is empty.
const Row BattleMapTable[] = {
    {1, 0, {"_TEXT_OCLRA_CAVE_MAP__", "오클라동굴", FILES("TagModeMap.map", "TagModeMap.til", "Boss.spr"), 61, 0, 3, {0, 0, 0, 0}, 0, 1, 1}},
    {1, 1, {"_TEXT_CHRISTMAS_MAP__", "크리스마스맵", FILES("XMas.map", "XMas.til", "XMasBack.spr"), 98, 0, 21, {0, 0, 0, 0}, 0, 1, 1}},
    {2, 0, {"_TEXT_DARK_FOREST_MAP__", "어둠의숲", FILES("forest.map", "forest.til", "forest_back.spr"), 59, 2, 3, {0, 0, 0, 0}, 0, 0, 1}},
    {2, 1, {"_TEXT_PIRATE_FOREST_MAP__", "", FILES("treasure2.map", "Treasure2.til", "Treasure.spr"), 60, 2, 3, {0, 0, 0, 0}, 0, 0, 1}},
    {2, 2, {"_TEXT_FOOTBALL_ARENA_MAP__", "축구경기장", FILES("soccer.map", "Soccer.til", "Sky.spr"), 52, 2, 7, {1, 0, 0, 0}, 7, 0, 1}},
    {2, 3, {"_TEXT_VOLLEYBALL_ARENA_MAP__", "배구경기장", FILES("VolleyBall.map", "VolleyBall.til", "SingleMap.spr"), 53, 2, 7, {1, 0, 0, 0}, 11, 0, 1}},
    {2, 4, {"_TEXT_CASTL_BATTLE_PRACTICE_MAP__", "공성전연습", FILES("Castle.map", "Castle.til", "CastleBack.spr"), 51, 2, 3, {1, 0, 0, 0}, 8, 0, 1}},
    {3, 0, {"_TEXT_DARK_FIELD_MAP__", "다크필드", FILES("DarkField.map", "DarkField.til", "Boss.spr"), 76, 0, 3, {0, 0, 0, 0}, 0, 1, 1}},
    {3, 1, {"_TEXT_BEST_OF_BEST_ARENA_MAP__", "오리엔탈 결투장", FILES("ShortTagMap.map", "ShortTagMap.til", "forest_back.spr"), 77, 2, 3, {0, 0, 0, 0}, 0, 0, 1}},
    {3, 2, {"_TEXT_SUNSET_FOREST_MAP__", "실버브릿지1", FILES("LongTagMap.map", "LongTagMap.til", "Treasure.spr"), 78, 2, 3, {0, 0, 0, 0}, 0, 0, 1}},
    {3, 3, {"_TEXT_CUBE_MAP__", "잊혀진 우주함선", FILES("Cube.map", "Cube.til", "CubeBack.spr"), 55, 0, 3, {0, 0, 0, 0}, 0, 1, 1}},
    {3, 4, {"_TEXT_DRAGON_MAP__", "크리스탈 채굴장", FILES("DragonMap.map", "DragonMap.til", "Magma.spr"), 56, 0, 3, {0, 0, 0, 0}, 0, 1, 1}},
    {3, 5, {"_TEXT_PIRATE_FOREST_MAP__", "", FILES("treasure2.map", "Treasure2.til", "Treasure.spr"), 60, 0, 3, {0, 0, 0, 0}, 0, 1, 1}},
    {3, 6, {"_TEXT_DARK_FIELD_2_MAP__", "누비크타운", FILES("DropMap.map", "DropMap.til", "DropBack.spr"), 61, 0, 3, {0, 0, 0, 0}, 1, 1, 1}},
    {3, 7, {"_TEXT_PIRATE_FOREST_3_MAP__", "해적의숲3", FILES("treasure1.map", "Treasure.til", "Treasure.spr"), 59, 0, 3, {0, 0, 0, 0}, 2, 1, 1}},
    {3, 8, {"_TEXT_TOY_LAND_MAP__", "토이랜드", FILES("toyland.map", "ToyLand.til", "ToyLand.spr"), 64, 0, 3, {0, 0, 0, 0}, 2, 1, 1}},
    {4, 0, {"_TEXT_DARK_FIELD_MAP__", "다크필드", FILES("DarkField.map", "DarkField.til", "Boss.spr"), 76, 0, 3, {0, 0, 0, 0}, 0, 1, 1}},
    {4, 1, {"_TEXT_BEST_OF_BEST_ARENA_MAP__", "오리엔탈 결투장", FILES("ShortTagMap.map", "ShortTagMap.til", "forest_back.spr"), 77, 2, 3, {0, 0, 0, 0}, 0, 0, 1}},
    {4, 2, {"_TEXT_SUNSET_FOREST_MAP__", "실버브릿지1", FILES("LongTagMap.map", "LongTagMap.til", "Treasure.spr"), 78, 2, 3, {0, 0, 0, 0}, 0, 0, 1}},
    {4, 3, {"_TEXT_DARK_FOREST_MAP__", "어둠의숲", FILES("forest.map", "forest.til", "forest_back.spr"), 59, 2, 3, {0, 0, 0, 0}, 0, 0, 1}},
    {4, 4, {"_TEXT_CUBE_MAP__", "잊혀진 우주함선", FILES("Cube.map", "Cube.til", "CubeBack.spr"), 55, 0, 3, {0, 0, 0, 0}, 0, 1, 1}},
    {4, 5, {"_TEXT_DRAGON_MAP__", "크리스탈 채굴장", FILES("DragonMap.map", "DragonMap.til", "Magma.spr"), 56, 0, 3, {0, 0, 0, 0}, 0, 1, 1}},
    {4, 6, {"_TEXT_PIRATE_FOREST_MAP__", "", FILES("treasure2.map", "Treasure2.til", "Treasure.spr"), 60, 0, 3, {0, 0, 0, 0}, 0, 1, 1}},
    {4, 7, {"_TEXT_DARK_FIELD_2_MAP__", "누비크타운", FILES("DropMap.map", "DropMap.til", "DropBack.spr"), 61, 0, 3, {0, 0, 0, 0}, 1, 1, 1}},
    {4, 8, {"_TEXT_PIRATE_FOREST_3_MAP__", "해적의숲3", FILES("treasure1.map", "Treasure.til", "Treasure.spr"), 59, 0, 3, {0, 0, 0, 0}, 2, 1, 1}},
    {4, 9, {"_TEXT_TOY_LAND_MAP__", "토이랜드", FILES("toyland.map", "ToyLand.til", "ToyLand.spr"), 64, 0, 3, {0, 0, 0, 0}, 2, 1, 1}},
    {5, 0, {"_TEXT_DARK_FOREST_PVP_MAP__", "어둠의숲(대전맵)", FILES("forest.map", "forest.til", "forest_back.spr"), 59, 2, 3, {0, 0, 0, 0}, 0, 0, 1}},
    {5, 1, {"_TEXT_SUNSET_FOREST_MAP__", "실버브릿지1", FILES("LongTagMap.map", "LongTagMap.til", "Treasure.spr"), 78, 2, 3, {0, 0, 0, 0}, 0, 0, 1}},
    {6, 0, {"_TEXT_JEWEL_GETTING_MAP__", "보석쟁탈전", FILES("Juwel.map", "Juwel.til", "JuwelBack.spr"), 50, 4, 3, {1, 0, 0, 0}, 4, 0, 0}},
    {6, 1, {"_TEXT_JUM_JUMP_MAP__", "점프점프", FILES("JumpJump.map", "JumpJump.til", "JumpJumpBack.spr"), 58, 4, 7, {0, 1, 1, 0}, 3, 0, 0}},
    {6, 2, {"_TEXT_MONSTER_HUNTER_MAP__", "몬스터헌터", FILES("MonsterJapki.map", "MonsterJapki.til", "Sky.spr"), 57, 0, 3, {1, 1, 0, 0}, 12, 1, 1}},
    {6, 3, {"_TEXT_MISSILE_AVOID_MAP__", "미사일피하기", FILES("Missile.map", "Missile.til", "Cow_BGI.spr"), 54, 4, 3, {0, 1, 0, 0}, 9, 0, 0}},
    {6, 4, {"_TEXT_TYPING_MAP__", "타자", FILES("Taja.map", "Taja.til", "Star_BGI.spr"), 54, 7, 3, {0, 1, 1, 0}, 10, 0, 0}},
    {6, 5, {"_TEXT_BOSS_MODE_MAP__", "보스모드", FILES("MonsterJapki.map", "MonsterJapki.til", "Sky.spr"), 63, 0, 3, {0, 0, 0, 0}, 13, 0, 1}},
    {8, 0, {"_TEXT_DRAGON_MAP__", "크리스탈 채굴장", FILES("DragonMap.map", "DragonMap.til", "Magma.spr"), 56, 0, 3, {0, 0, 0, 0}, 0, 1, 1}},
    {8, 1, {"_TEXT_PIRATE_FOREST_3_MAP__", "해적의숲3", FILES("treasure1.map", "Treasure.til", "Treasure.spr"), 60, 0, 3, {0, 0, 0, 0}, 2, 1, 1}},
    {9, 0, {"_TEXT_QUIZ_MAP__", "퀴즈맵", FILES("Quiz.map", "Quiz.til", "QuizQuiz_BGI.spr"), 55, 0, 5, {1, 1, 0, 0}, 14, 0, 0}},
    {9, 1, {"_TEXT_BATTLE_QUIZ_MAP__", "배틀퀴즈맵", FILES("Quiz.map", "Quiz.til", "QuizQuiz_BGI.spr"), 55, 0, 5, {1, 0, 0, 0}, 14, 0, 0}},
    {9, 2, {"_TEXT_SURVIVAL_QUIZ_MAP__", "서바이벌퀴즈맵", FILES("Quiz.map", "Quiz.til", "QuizQuiz_BGI.spr"), 55, 0, 5, {1, 1, 0, 0}, 14, 0, 0}},
    {10, 0, {"_TEXT_ORAKSIL_MAP__", "팩토리", FILES("Oraksil.map", "Oraksil.til", "Treasure.spr"), 106, 2, 3, {0, 0, 0, 0}, 0, 0, 1}},
    {10, 1, {"_TEXT_SUNSET_FOREST_MAP__", "실버브릿지1", FILES("LongTagMap.map", "LongTagMap.til", "Treasure.spr"), 78, 2, 3, {0, 0, 0, 0}, 0, 0, 1}},
    {10, 2, {"_TEXT_TUBO_ARENA_MAP__", "투보경기장", FILES("SingleMap.map", "SingleMap.til", "SingleMap.spr"), 94, 2, 3, {0, 0, 0, 0}, 0, 0, 1}},
    {10, 3, {"_TEXT_BEST_OF_BEST_ARENA_MAP__", "오리엔탈 결투장", FILES("ShortTagMap.map", "ShortTagMap.til", "forest_back.spr"), 77, 2, 3, {0, 0, 0, 0}, 0, 0, 1}},
    {10, 4, {"_TEXT_CHRISTMAS_MAP__", "크리스마스맵", FILES("XMas.map", "XMas.til", "XMasBack.spr"), 98, 2, 21, {0, 0, 0, 0}, 0, 0, 1}},
};
#undef FILES

// The result for a pair without a row. Its strings are "" and not null, and its numbers are 0, so
// a caller can read the fields without a null check. It has to be a lasting object because
// FindBattleMap returns a reference to it.
const BattleMapRecord kEmptyRecord{};
}  // namespace

// The range test comes before the indexing, so -1 and 22 both give nullptr. A caller has to test
// the pointer before reading the row, unlike with FindBattleMap, which hands back a readable
// record in every case.
const RoomKindRow* FindRoomKind(int kind) { return kind >= 0 && kind < kRoomKindCount ? &kKinds[kind] : nullptr; }

// Scans the table from the top and returns the first row where both numbers match. The pairs are
// unique now; if one were entered twice, the later row would never be found. For (6, 5) the scan
// passes the other rows of category 6 and ends at the record with mode 13, while (7, 0) matches
// nothing and gives the empty record. The reference points into constant data, so it stays valid
// for the whole run.
const BattleMapRecord& FindBattleMap(int category, int variant) {
    for (const Row& r : BattleMapTable)
        if (r.category == category && r.variant == variant) return r.record;
    return kEmptyRecord;
}

// An empty key marks the empty record, so the text table is not asked about a map that does not
// exist. The test is on the key and not on the default name: (2, 1) has an empty default but a
// real key, and its name is still looked up.
const char* BattleMapName(const BattleMapRecord& record) {
    if (!*record.nameKey) return "";
    return TextTable::GetInstance()->GetText(record.nameKey, record.name);
}

// A const array is private to its source file by default; the extern declaration in the included
// header is what makes this one visible elsewhere. The index runs one behind the number in the
// key: index 0 is tip 01 and index 34 is tip 35. The array size is fixed by kLoadingTipCount, so a
// tip removed without lowering the count would leave a last entry with null pointers.
const TextEntry LoadingTips[kLoadingTipCount] = {
    {"_TEXT_LOADING_TIP_01__", "캐릭터카드 3장으로 카드조합을 할 수 있습니다."},
    {"_TEXT_LOADING_TIP_02__", ""},
    {"_TEXT_LOADING_TIP_03__", ""},
    {"_TEXT_LOADING_TIP_04__", ""},
    {"_TEXT_LOADING_TIP_05__", ""},
    {"_TEXT_LOADING_TIP_06__", ""},
    {"_TEXT_LOADING_TIP_07__", ""},
    {"_TEXT_LOADING_TIP_08__", ""},
    {"_TEXT_LOADING_TIP_09__", ""},
    {"_TEXT_LOADING_TIP_10__", ""},
    {"_TEXT_LOADING_TIP_11__", ""},
    {"_TEXT_LOADING_TIP_12__", ""},
    {"_TEXT_LOADING_TIP_13__", ""},
    {"_TEXT_LOADING_TIP_14__", ""},
    {"_TEXT_LOADING_TIP_15__", ""},
    {"_TEXT_LOADING_TIP_16__", ""},
    {"_TEXT_LOADING_TIP_17__", ""},
    {"_TEXT_LOADING_TIP_18__", ""},
    {"_TEXT_LOADING_TIP_19__", ""},
    {"_TEXT_LOADING_TIP_20__", ""},
    {"_TEXT_LOADING_TIP_21__", ""},
    {"_TEXT_LOADING_TIP_22__", ""},
    {"_TEXT_LOADING_TIP_23__", ""},
    {"_TEXT_LOADING_TIP_24__", ""},
    {"_TEXT_LOADING_TIP_25__", ""},
    {"_TEXT_LOADING_TIP_26__", ""},
    {"_TEXT_LOADING_TIP_27__", ""},
    {"_TEXT_LOADING_TIP_28__", ""},
    {"_TEXT_LOADING_TIP_29__", ""},
    {"_TEXT_LOADING_TIP_30__", ""},
    {"_TEXT_LOADING_TIP_31__", ""},
    {"_TEXT_LOADING_TIP_32__", ""},
    {"_TEXT_LOADING_TIP_33__", ""},
    {"_TEXT_LOADING_TIP_34__", ""},
    {"_TEXT_LOADING_TIP_35__", ""},
};

// Reached from outside only through TypingWordText, which does the range check. As with the tips,
// the index is one less than the number in the key, so index 26 is word 27 with the default
// "School". Words added or removed need kTypingWordCount changed with them, because that constant
// sets both the array size and the accepted range.
static const TextEntry TypingWords[kTypingWordCount] = {
    {"_TEXT_WORD_01__", "아버지"},
    {"_TEXT_WORD_02__", "어머니"},
    {"_TEXT_WORD_03__", "하늘"},
    {"_TEXT_WORD_04__", ""},
    {"_TEXT_WORD_05__", ""},
    {"_TEXT_WORD_06__", ""},
    {"_TEXT_WORD_07__", ""},
    {"_TEXT_WORD_08__", "텀블브롤"},
    {"_TEXT_WORD_09__", ""},
    {"_TEXT_WORD_10__", ""},
    {"_TEXT_WORD_11__", ""},
    {"_TEXT_WORD_12__", ""},
    {"_TEXT_WORD_13__", ""},
    {"_TEXT_WORD_14__", ""},
    {"_TEXT_WORD_15__", ""},
    {"_TEXT_WORD_16__", ""},
    {"_TEXT_WORD_17__", ""},
    {"_TEXT_WORD_18__", ""},
    {"_TEXT_WORD_19__", ""},
    {"_TEXT_WORD_20__", ""},
    {"_TEXT_WORD_21__", ""},
    {"_TEXT_WORD_22__", ""},
    {"_TEXT_WORD_23__", ""},
    {"_TEXT_WORD_24__", ""},
    {"_TEXT_WORD_25__", ""},
    {"_TEXT_WORD_26__", ""},
    {"_TEXT_WORD_27__", "School"},
    {"_TEXT_WORD_28__", "Friend"},
    {"_TEXT_WORD_29__", ""},
    {"_TEXT_WORD_30__", ""},
    {"_TEXT_WORD_31__", ""},
    {"_TEXT_WORD_32__", ""},
    {"_TEXT_WORD_33__", ""},
    {"_TEXT_WORD_34__", ""},
    {"_TEXT_WORD_35__", ""},
    {"_TEXT_WORD_36__", ""},
    {"_TEXT_WORD_37__", ""},
    {"_TEXT_WORD_38__", ""},
    {"_TEXT_WORD_39__", ""},
    {"_TEXT_WORD_40__", ""},
    {"_TEXT_WORD_41__", ""},
    {"_TEXT_WORD_42__", ""},
    {"_TEXT_WORD_43__", ""},
    {"_TEXT_WORD_44__", ""},
    {"_TEXT_WORD_45__", ""},
    {"_TEXT_WORD_46__", ""},
    {"_TEXT_WORD_47__", ""},
    {"_TEXT_WORD_48__", ""},
    {"_TEXT_WORD_49__", ""},
    {"_TEXT_WORD_50__", ""},
    {"_TEXT_WORD_51__", ""},
    {"_TEXT_WORD_52__", ""},
    {"_TEXT_WORD_53__", ""},
    {"_TEXT_WORD_54__", ""},
    {"_TEXT_WORD_55__", ""},
    {"_TEXT_WORD_56__", ""},
    {"_TEXT_WORD_57__", ""},
    {"_TEXT_WORD_58__", ""},
    {"_TEXT_WORD_59__", ""},
    {"_TEXT_WORD_60__", ""},
    {"_TEXT_WORD_61__", ""},
    {"_TEXT_WORD_62__", ""},
    {"_TEXT_WORD_63__", ""},
    {"_TEXT_WORD_64__", ""},
    {"_TEXT_WORD_65__", ""},
    {"_TEXT_WORD_66__", ""},
    {"_TEXT_WORD_67__", ""},
    {"_TEXT_WORD_68__", ""},
    {"_TEXT_WORD_69__", ""},
    {"_TEXT_WORD_70__", ""},
    {"_TEXT_WORD_71__", ""},
    {"_TEXT_WORD_72__", ""},
    {"_TEXT_WORD_73__", ""},
    {"_TEXT_WORD_74__", ""},
    {"_TEXT_WORD_75__", ""},
    {"_TEXT_WORD_76__", ""},
    {"_TEXT_WORD_77__", ""},
    {"_TEXT_WORD_78__", ""},
    {"_TEXT_WORD_79__", ""},
    {"_TEXT_WORD_80__", ""},
    {"_TEXT_WORD_81__", ""},
    {"_TEXT_WORD_82__", ""},
    {"_TEXT_WORD_83__", ""},
    {"_TEXT_WORD_84__", ""},
    {"_TEXT_WORD_85__", ""},
    {"_TEXT_WORD_86__", ""},
    {"_TEXT_WORD_87__", ""},
    {"_TEXT_WORD_88__", ""},
    {"_TEXT_WORD_89__", ""},
    {"_TEXT_WORD_90__", ""},
    {"_TEXT_WORD_91__", ""},
    {"_TEXT_WORD_92__", ""},
    {"_TEXT_WORD_93__", ""},
    {"_TEXT_WORD_94__", ""},
    {"_TEXT_WORD_95__", ""},
    {"_TEXT_WORD_96__", "한잠"},
    {"_TEXT_WORD_97__", "한차례"},
};

const char* TypingWordText(int index) {
    // Valid indexes are 0..96. -1 or 97 gives an empty string, so the result here is never null
    // and no read goes past the table.
    if (index < 0 || index >= kTypingWordCount) return "";
    return TextTable::GetInstance()->GetText(TypingWords[index].key, TypingWords[index].utf8);
}
