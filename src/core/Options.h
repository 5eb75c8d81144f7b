// The player's options (the options file) and the two preset records of fixed
// switches that the registry holds (GameOptions, EventSettings).
#pragma once
#include <cstdint>
#include <string>

#include "core/FighterType.h"

// Process-wide options; the values in brackets hold until the file is read.
extern int g_MusicMode;          // [0] 0 none, 1 by place, 2 always track 12, 3 always track 20
extern int g_SoundOn;            // [1] sound effects play only while non-zero
extern int g_RefuseRoomInvites;  // [0]
extern int g_RefuseWhispers;     // [0]
extern int g_RefuseParty;        // [0]
extern int g_RefuseTrade;        // [0]
extern bool g_MinimapOn;         // [false] never taken from the file
extern bool g_OptionRow9;        // [false] stored and shown by the options menu only
extern int g_KeyScheme;          // [0] 1 chord keys, 0 sequence keys
extern int g_ShowEffects;        // [1] a user's effect animation is drawn

inline constexpr int kChatMacroCount = 10;
inline constexpr int kChatMacroBytes = 30;  // a slot of the file, terminator included
extern std::string g_ChatMacros[kChatMacroCount];  // CP949

// 1 while the players of the place may hurt each other: the fighting code and
// the places set it, every options load clears it.
extern int32_t g_FightEnabled;

inline constexpr const char* kOptionsReadPath = ".\\data\\option.cfg";
inline constexpr const char* kOptionsWritePath = ".\\data\\Option.cfg";
inline constexpr int kOptionsFileSize = 348;

// Reads the options file. Without a file nothing changes. A short file sets the
// whole fields it holds and leaves the rest. The minimap always ends up off and
// combat disabled.
void LoadOptions();
// Writes every option (all ten macro slots). 0 on success, -1 when the file
// cannot be written (the old file then stays whole).
int SaveOptions();
// A new player's options (the tutorial's start, a created character), saved.
void ResetToNewPlayerOptions();

// The file image of the current options (348 bytes), and its reading.
void EncodeOptions(uint8_t (&out)[kOptionsFileSize]);
void DecodeOptions(const uint8_t* data, size_t size);

// 49 switch bytes with two presets. The readers name the bytes by number.
struct GameOptions {
    static constexpr int kSize = 49;
    static constexpr int kAttackKeyLink = 8;    // the local player's attack-key handlers
    static constexpr int kInventoryPages = 9;   // a count read by the inventory panel
    static constexpr int kWorldMapSpot47 = 6;   // the world map's spot of zone 47 is there
    static constexpr int kAltActionKeys = 10;   // A, S, D, F act as alternate actions
    static constexpr int kEventNotices = 11;
    static constexpr int kQuestMode = 12;
    static constexpr int kFighterEnabled = 13;  // 13 + fighter type, types 0..25
    static constexpr int kServiceLevel = 39;    // 0..3, which zones are open
    static constexpr int kCrystalPrison = 40;
    static constexpr int kReviveOffers = 41;
    static constexpr int kCashShopOpen = 42;
    static constexpr int kReuseRandomItem = 46;  // a finished reveal offers the next item

    uint8_t bytes[kSize];

    GameOptions() : bytes{} { SetDefaults(); }
    void SetDefaults();
    void SetAlternate();

    uint8_t& operator[](int i) { return bytes[i]; }
    uint8_t operator[](int i) const { return bytes[i]; }

    bool altActionKeys() const { return bytes[kAltActionKeys] != 0; }
    bool linkedAttackKeys() const { return bytes[kAttackKeyLink] != 0; }
    int8_t serviceLevel() const { return static_cast<int8_t>(bytes[kServiceLevel]); }
    bool crystalPrisonOpen() const { return bytes[kCrystalPrison] != 0; }
    bool worldMapSpot47() const { return bytes[kWorldMapSpot47] != 0; }
    bool reviveOffers() const { return bytes[kReviveOffers] != 0; }
    // Out-of-range types count as disabled.
    bool FighterEnabled(int type) const {
        return type >= 0 && type <= kFighterRobot && bytes[kFighterEnabled + type] != 0;
    }
};
static_assert(sizeof(GameOptions) == 49);

// Six switch bytes and a count; byte 1 switches the event icon, byte 3 the daily
// battle bonus box.
struct EventSettings {
    uint8_t bytes[6];
    int32_t count;

    EventSettings() : bytes{}, count(0) { SetDefaults(); }
    void SetDefaults();
    void SetAlternate();
};
