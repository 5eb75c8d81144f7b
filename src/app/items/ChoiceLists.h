// Four popup menus that show a short list of choices on one shared frame,
// each taken with one left click: fishing (70), the town teleport of a return
// item (72), the actions on the own growth pet (81) and the contact links of
// another user (100, which nothing opens and which does nothing).
#pragma once
#include <string>
#include <vector>

enum ChoiceListMenu : int {
    kMenuPetAction = 81,
    kMenuPetInfo = 82,
    kMenuLiveChat = 100,
};

// The towns a return item may take the player to, then the close row.
struct TownChoice {
    const char* key;
    const char* text;
    int zone;
    int startPoint;
};
// The rows of menu 72 by the options' service level (towns, then close).
std::vector<std::string> TownTeleportRows(int serviceLevel);
const TownChoice& TownChoiceAt(int row);

// The list frame's geometry: row i's text and click rectangle stand at
// y = 264 + 23 i, while the frame grows by 20 pixels a row.
inline constexpr int kChoiceRowTop = 264;
inline constexpr int kChoiceRowStep = 23;
inline constexpr int kChoiceFrameStep = 20;
int ChoiceRowY(int row);
// The row under a click, -1 none; rows count only among the first `rows`.
int ClickedChoiceRow(int rows);

// Starts fishing with the rod's kind (steps of menu 70's rows 0 and 1): the
// chat line, the start time, the fishing mode sent, the rod's animations.
void StartLocalFishingWithKind(int kind);
// StartFishing: the same for the current fishing kind, leaving the flag alone.
void StartFishing();

void ProcessFishingMenu(int slot);
void DrawFishingMenu(int slot);
void ProcessTownTeleportMenu(int slot);
void DrawTownTeleportMenu(int slot);
void ProcessPetActionMenu(int slot);
void DrawPetActionMenu(int slot);
void ProcessLiveChatMenu(int slot);
void DrawLiveChatMenu(int slot);

// The probe's words on the local fisher and pet: " fishing=S pet=ID,LEVEL,GRADE petat=X,Y".
std::string FishingPetProbeText();

// Registers menus 70, 72, 81 and 100.
void RegisterChoiceListMenus();
