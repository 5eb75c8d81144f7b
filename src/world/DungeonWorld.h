// The dungeon world map (game state 35): six pages of dungeon stages over one
// picture each. A click on an open stage enters it, alone through the dungeon
// loading view, as a party leader by a zone-change request for the party; the
// leader's pointer is mirrored on the members' maps (peer message 50).
#pragma once
#include <cstdint>

class Sprite;

inline constexpr int kDungeonEntryCount = 15;
inline constexpr int kDungeonPageCount = 6;
inline constexpr int kDungeonRequiredLevelDefault = 65;
inline constexpr const char* kDungeonPageArchive = "Sprite0015.ark";

// One clickable stage of a page.
struct DungeonEntry {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t highlightX = 0, highlightY = 0;
    int32_t highlightFrame = 0;
    int32_t pressedFrame = 0;
    int32_t zone = -1;  // -1: no entry
    int32_t startPoint = 0;
    int32_t openFrame = -1;
    int32_t requiredLevel = kDungeonRequiredLevelDefault;
    uint8_t direct = 0;  // an ordinary place: always open, a plain zone change
};

struct DungeonWorld {
    DungeonEntry entries[kDungeonEntryCount];
    int32_t page = 0;
    int32_t highlightAlpha[kDungeonEntryCount] = {256, 256, 256, 256, 256, 256, 256, 256,
                                                  256, 256, 256, 256, 256, 256, 256};
    int32_t chosenZone = -1;  // the zone last chosen on the map
    uint8_t hoverSoundPlayed = 0;
    // The entry the party leader points at (told by the leader), -1 none.
    int32_t leaderChoice = -1;
    uint32_t loadingStart = 0;  // of this map's own loading view
    // the leader's two send intervals, each measured from the first time it is tested
    uint32_t hoverSendTime = 0, noneSendTime = 0;
    uint8_t hoverSendTimed = 0, noneSendTimed = 0;

    void OpenPage(int page);
    void Update();
    void Draw();
    void UpdateFirstPages();
    void UpdateMiddlePages();
    void UpdateLastPages();
    void DrawFirstPages();
    void DrawMiddlePages();
    void DrawLastPages();
    static void ReleaseSheet();
    // This map's own loading view (state 36): the music stops, the loading
    // pictures are loaded; its picture follows the page, and after 5 s its
    // clock only starts again.
    void ShowLoading();
    void DrawLoading();
    // A dungeon entry by zone id, with the party rules of a click on a stage
    // but no level test; the arcade stages 429..432 are entered at once.
    void EnterDungeon(int zone, int startPoint);
    // In zone 426 the ending scene 8 after 300 ms; elsewhere the dungeon-entry
    // request (kind 1) with the value.
    void RequestEntry(int value);

private:
    void UpdatePage();
    void DrawPage();
    // Steps 3.1 to 3.11 of a click on entry i; false ends the update.
    bool ChooseEntry(int i);
    bool IsOpen(const DungeonEntry& e) const;
};
extern DungeonWorld g_DungeonWorld;
// The current page's picture: frame 0 the background, then the entries' frames.
extern Sprite DungeonPageSheet;

// Escape pressed or the right button released since the last call; clears both.
bool ConsumeCancelInput();
// The stages of a page 0..5 from its table, entry 0 first; other entries untouched.
void FillDungeonPage(int page, DungeonEntry (&out)[kDungeonEntryCount]);
// The file name of a page's picture, "NewDungeonWorld00.spr" .. "05".
const char* DungeonPageSheetName(int page);
// The release at shut-down.
void ReleaseDungeonWorld();
// The page that entering a zone shows, -1 for a place of the field: the
// dungeon maps' places, where the player comes through an entrance's portal
// and where the pages' tabs lead.
int DungeonPageOfZone(int zone);
