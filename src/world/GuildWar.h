// The guild war over the castles: guild masters apply at the board in the
// castle town (zone 3); the server pairs two guilds on each of the four war
// fields (zones 4..7, field z fights for castle z), where the sides fight over
// five flags. The server drives every step (game-server message 45); this
// object keeps the war table, the applications, the flags and the local
// capture, and runs the board's input, the field's rules and the flags.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "media/Ani.h"

class Sprite;

inline constexpr int kWarFieldCount = 4;
inline constexpr int kWarFlagCount = 5;
inline constexpr int kWarBoardRows = 7;
inline constexpr int kWarGaugeMax = 194;
inline constexpr uint8_t kNoWarSide = 255;

// The phase of the global g_GuildWarPhase (world/UserList.h).
enum GuildWarPhaseValue : int8_t { kWarNone = 0, kWarApplications = 1, kWarBegun = 2, kWarBattle = 3 };
enum WarFlagState : uint8_t { kFlagIdle = 0, kFlagBeingCaptured = 1, kFlagCaptured = 2 };
enum WarNotice : int32_t { kNoticeNone = 0, kNoticeWarBegun = 1, kNoticeBattle = 2, kNoticeWarOver = 3 };

// The request 41 sub-codes; a castle hit sends a random first byte of 4..99.
inline constexpr uint8_t kWarApply = 1, kWarStartCapture = 2, kWarGiveUpCapture = 3;
inline constexpr int kFirstCastleHitCode = 4, kLastCastleHitCode = 99;

struct WarApplication {
    int32_t guildId = 0;
    std::string name;  // CP949
    int32_t number = 0;
};

class GuildWar {
public:
    GuildWar();
    virtual ~GuildWar() = default;

    // Loads the five flag animations and the two soldier flags.
    void LoadFlags();
    // Request, scroll, applications, war table, scores, mini-map.
    void Reset();
    // The flags, the local capture, the board and the mini-map.
    void ResetFlags();

    void AddApplication(int32_t guildId, const std::string& name, int32_t number);
    void RemoveApplication(int32_t guildId);
    std::string FindApplicationName(int32_t guildId) const;
    bool HasApplied(int32_t guildId) const;
    // 0 or 1: the first match in field order, side 0 before side 1;
    // kNoWarSide when the guild is not in the war table.
    uint8_t FindGuildSide(int32_t guildId) const;
    // The field 0..3 the guild fights on, -1 when it takes no part.
    int FindGuildField(int32_t guildId) const;
    // The current map is one of the war fields 4..7.
    static bool IsInWarZone();
    // Sets the global phase and the fighting engine's castle-war byte together.
    static void SetPhase(int phase);
    void SetNotice(int32_t notice);

    // Per frame in zone 3 (phase 1): the board's buttons.
    void UpdateWarBoard();
    // Per frame in zones 4..7, in this order: nothing, the field's rules, then
    // the flags and the local capture, which the capture stance at a flag
    // starts and leaving the stance gives up.
    void UpdateIdle() {}
    void UpdateField();
    void UpdateKeys();
    // The two under the names the war field's frame uses.
    void UpdateWarField() { UpdateField(); }
    void UpdateWarFlags() { UpdateKeys(); }

    // The soldier flag of the fighter's side (User::team) over a fighter whose
    // guild is not in the war table (screen point, the fighter's facing).
    void DrawTeamMark(int row, int x, int y, const Sprite* sheet) const;
    // Zones 4..7: the flags at their map places, over the one being captured
    // the capture gauge.
    void DrawField(const Sprite& fieldSheet) const;
    // Zones 4..7, over the field: the heads-up display (the two sides' marks,
    // the local guild's name, the scores and the fighters of each side on
    // the field), then the notice.
    void DrawScores(const Sprite& fieldSheet);
    // Zone 3, phase 1, while the board is shown: the applications from the scroll row on.
    void DrawJoinPanel(const Sprite& fieldSheet) const;
    // The war fields' mini-map: flags by owner, the own side's fighters, the local player.
    void DrawWarMap() const;
    // Where the mini-map covers the screen while it is shown (its frame's
    // box); false while it is hidden or its sheet lacks the frame.
    bool WarMapBox(int& left, int& top, int& right, int& bottom) const;
    // Where flag k's capture gauge covers the screen in the current view (its
    // darkened box, which holds the gauge).
    void CaptureGaugeBox(int k, int& left, int& top, int& right, int& bottom) const;

    int32_t warTable[kWarFieldCount][2];
    int32_t boardScroll = 0;
    uint8_t requestPending = 0;
    int32_t flagX[kWarFlagCount] = {}, flagY[kWarFlagCount] = {};
    int32_t flagOwner[kWarFlagCount] = {}, previousOwner[kWarFlagCount] = {};
    uint8_t flagState[kWarFlagCount] = {};
    uint8_t flagMark[kWarFlagCount] = {};  // 3 neutral, 4/5 a side captures, 6/7 the sides' closing
    int32_t scores[2] = {};
    int32_t capturer[kWarFlagCount] = {};
    Ani flagAni[kWarFlagCount];
    Ani soldierFlagAni[2];
    uint8_t capturing = 0;
    int32_t targetFlag = -1;
    uint32_t captureClock = 0;
    int32_t captureGauge = 0;
    int32_t notice = kNoticeNone;
    uint32_t noticeTime = 0;
    int32_t miniMapShown = 1;
    std::vector<WarApplication> applications;
};

GuildWar& GetGuildWar();
// The war's per-frame draws under the names the zone's frame uses.
inline void DrawWarBoard(const Sprite& fieldSheet) { GetGuildWar().DrawJoinPanel(fieldSheet); }
inline void DrawWarMiniMap() { GetGuildWar().DrawWarMap(); }
inline void DrawWarFlags(const Sprite& fieldSheet) { GetGuildWar().DrawField(fieldSheet); }
inline void DrawWarHud(const Sprite& fieldSheet) { GetGuildWar().DrawScores(fieldSheet); }
// The war's notice while it lasts: the war-begun one stays, the others end
// after five seconds.
void DrawWarNotice(const Sprite& fieldSheet);


// Request 41: apply for the war; start or give up capturing a flag.
void RequestGuildWarJoin();
void SendFlagCapture(uint8_t subCode, int flag);

inline constexpr int kFlagCaptureAction1 = 12, kFlagCaptureAction2 = 16;
// Flag positions after a reset.
inline constexpr int kFlagStartX[kWarFlagCount] = {2290, 5402, 5402, 5031, 8471};
inline constexpr int kFlagStartY[kWarFlagCount] = {2463, 1535, 2495, 3455, 2463};
