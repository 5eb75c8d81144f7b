// What the guild window (game state 19) shows and the guild messages write:
// the guild list page, the join-request and member rows with their page keys,
// the information record of one guild, and the mark being painted for a new
// guild. Every field is plain; the server's replies fill them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr int kGuildListSlots = 14;  // the page shows the first six
inline constexpr int kGuildListShown = 6;
inline constexpr int kGuildRowSlots = 14;
inline constexpr int kGuildPageKeys = 200;
inline constexpr size_t kGuildNameBytes = 50;        // with the terminator
inline constexpr size_t kGuildMasterNameBytes = 40;  // with the terminator
inline constexpr size_t kGuildRowNameBytes = 50;     // with the terminator
inline constexpr uint32_t kGuildPageGapMs = 1000;

enum GuildSection : int8_t {
    kGuildSectionList = 1,
    kGuildSectionJoinRequests = 2,
    kGuildSectionMembers = 3,
    kGuildSectionCreate = 4,
    kGuildSectionMine = 5,
};

// A user's rank in its guild (User::guildRank).
enum GuildRank : uint8_t {
    kGuildRankMember = 1,
    kGuildRankSubMaster = 2,
    kGuildRankMaster = 3,
};

struct GuildListSlot {
    int32_t guildId = 0;
    char name[kGuildNameBytes] = {};
    char masterName[kGuildMasterNameBytes] = {};
    int32_t number = 0;  // shown under the name
    bool Empty() const { return name[0] == '\0'; }
};

// A join request or a member; an empty name is an empty row.
struct GuildRow {
    char name[kGuildRowNameBytes] = {};
    uint64_t userId = 0;
    int8_t level = 0;
    uint8_t rank = 0;  // 1 member, 2 sub-master
    bool Empty() const { return name[0] == '\0'; }
};

// One guild's information page (message 55).
struct GuildRecord {
    std::string name, masterName;
    int32_t firstValue = 0;
    int32_t memberCount = 0, memberLimit = 0;
    int32_t secondValue = 0;
    std::string notice;   // one line
    std::string message;  // the message of the day, wrapped
};

struct GuildWindowState {
    int8_t section = kGuildSectionList;
    // Section 1: the guild id of the first listed guild; sections 2 and 3:
    // the key of the last row received.
    int32_t listCursor = 0;
    int32_t selectedGuild = -1;
    GuildListSlot list[kGuildListSlots];
    GuildRow rows[kGuildRowSlots];
    int32_t pageKeys[kGuildPageKeys] = {};
    int32_t pageDepth = 0;
    int32_t nextKey = -1;  // the key of the page's first row, -1 none
    uint32_t pageClock = 0;
    bool pageClockSet = false;  // set at the window's first update of the run
    GuildRecord record;
    uint8_t editingNotice = 0, editingMessage = 0;
    std::string savedNotice, savedMessage;

    void EmptyList();
    void EmptyRows();
};
extern GuildWindowState g_GuildWindow;

inline constexpr int kMarkSide = 15;
inline constexpr int kMarkPixels = kMarkSide * kMarkSide;
inline constexpr uint16_t kMarkTransparent = 0x07FF;
inline constexpr int kColourPickers = 3;

// The mark painted for a new guild, in the mark file's pixel order, and the
// colours the pickers read from the screen.
struct GuildMarkEditor {
    uint16_t pixels[kMarkPixels] = {};  // 0 black at start
    uint16_t paintColour = 0, nameColour = 0, outlineColour = 0;
    // paint, name and outline colour pickers
    int pickerX[kColourPickers] = {67, 235, 423};
    int pickerY[kColourPickers] = {230, 231, 519};

    void ClearPixels();
};
extern GuildMarkEditor g_GuildMarkEditor;

// Sets a user row's guild number and name (cut to the row's 39 bytes).
struct User;
void SetUserGuild(User& row, int32_t guildId, const std::string& name);

