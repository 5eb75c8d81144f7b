// The room kinds (kind code -> arena category, variant, extra value), the
// battle-map table of the categories' maps, the loading tips and the words
// of the typing game.
#pragma once
#include <cstdint>

inline constexpr int kRoomKindCount = 22;
inline constexpr int kBattleMapVariants = 13;
inline constexpr int kLoadingTipCount = 35;
inline constexpr int kTypingWordCount = 97;
inline constexpr int kTypingWordsDrawn = 96;
inline constexpr int kKeepExtra = -1;

struct RoomKindRow {
    int8_t category;
    int8_t variant;
    int8_t extra;  // kKeepExtra: left as it was
};
// The row of a kind, nullptr outside 0..21.
const RoomKindRow* FindRoomKind(int kind);

// Mode codes of the battle maps.
enum BattleMode : uint8_t {
    kModePlain = 0, kModeDrop = 1, kModeTreasure = 2, kModeRace = 3, kModeJewel = 4, kModeSoccer = 7,
    kModeCastle = 8, kModeMissile = 9, kModeTyping = 10, kModeVolleyball = 11, kModeMonsterHunt = 12,
    kModeBoss = 13, kModeQuiz = 14,
};

struct BattleMapRecord {
    const char* nameKey = "";
    const char* name = "";  // UTF-8 default
    const char* mapFile = "";
    const char* tileFile = "";
    const char* backdrop = "";
    int16_t previewFrame = 0;
    uint8_t startLayout = 0;
    int16_t music = 0;
    uint8_t rules[4] = {};
    uint8_t mode = 0;
    uint8_t suddenDeath = 0;
    uint8_t dropFlag = 0;  // the room drops' steps run on the map
};
// The record [category][variant]; an empty record outside the table.
const BattleMapRecord& FindBattleMap(int category, int variant);
// The name of a record in the game's text.
const char* BattleMapName(const BattleMapRecord& record);

struct TextEntry {
    const char* key;
    const char* utf8;  // "" where the text table alone has it
};
extern const TextEntry LoadingTips[kLoadingTipCount];
const char* TypingWordText(int index);
