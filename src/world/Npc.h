// The town NPCs: 19 slots that stand at map positions in the villages and a
// few other zones, play their animations, show quest marks, are outlined
// under the mouse and open their option menu (popup menu 31) when clicked.
// Which slot holds which NPC type in which zone is this file's table: each
// zone entry sets all 19 slots up again (SetUpZoneNpcs).
#pragma once
#include <cstdint>
#include <string>

#include "media/Ani.h"
#include "media/Sprite.h"
#include "ui/UiState.h"

inline constexpr int kNpcSlotCount = 19;
inline constexpr int kNpcTypeCount = 19;
inline constexpr int kNpcAniSlots = 21;
inline constexpr int kNpcMenuId = 31;       // the NPC option menu (the NPC panel)
inline constexpr int kNpcGreetingMenuId = 33;
inline constexpr int kQuestRewardMenuId = 32;

enum NpcType : int8_t {
    kNpcEmpty = -1,
    kNpcVavador = 0,  // quests
    kNpcTora = 1,     // item shop
    kNpcCastleGuard = 2,
    kNpcAngre = 3,  // clothes shop
    kNpcMidas = 4,
    kNpcBank = 5,
    kNpcRara = 6,  // magic shop; floats
    kNpcMiu = 7,   // cards
    kNpcGangtaegong = 8,  // fishing
    kNpcRaon = 9,         // exchanges and coupons
    kNpcChuli = 10,       // item shop, second sheet
    kNpcShadDoctor = 11,  // quests
    kNpcHatcci = 12,      // cards (Pyupyu in zone 527)
    kNpcNakoochi = 13,    // item shop (Gunno in zone 528)
    kNpcPago = 14,        // item mixing
    kNpcPagoHelper = 15,  // stands beside Pago, takes no clicks
    kNpcRarin = 16,       // magic shop (Marin in zone 528)
    kNpcAce = 17,
    kNpcZuruvu = 18,  // gold bars
};

class Npc {
public:
    // Fills the slot for a type; the zone picks the variants of types 12, 13
    // and 16. A type outside 0..18 only stores the type.
    void Setup(int type, int zone);
    // One step: the animation, then a pending click on the NPC.
    void Update(const Sprite& tipSheet);
    // One frame at the position minus the camera; the quest marks come from
    // the screen sheet, by the quest state of NPC questIndex.
    void Draw(const Sprite& tipSheet, int questIndex, const Sprite& screenSheet);
    // The mouse box in page coordinates from the hover frame of the tip sheet.
    void MouseBox(const Sprite& tipSheet, int& left, int& top, int& right, int& bottom) const;
    bool IsMouseOverNpc(const Sprite& tipSheet) const;

    int32_t x = 0;
    int32_t y = 0;
    int8_t type = 0;
    int8_t hoverFrame = 0;
    uint8_t specialPlaying = 0;
    int8_t animationMode = 0;  // 0 loops animation 0; above 0 now and then plays animation 1 once
    std::string name;
    int8_t questLevel = 0;
    Ani animation;
};

extern Npc NpcSlots[kNpcSlotCount];
// The option menu's values, shared with the NPC panel: the type of the NPC
// last clicked (NpcMenuNpc, in ui/UiState.h beside the NPCs' quest states)
// and the index of its last option (the close row). The option texts are the
// shared menu choice texts (items/ItemUseState.h).
extern int8_t NpcMenuLastOption;
void ClearNpcMenuOptions();

// The NPCs' sheets: tip sheets A (the village's) and B (the Dark Wood's),
// whose frames size the mouse boxes, and the name plates.
extern Sprite NpcTipSheetA;
extern Sprite NpcTipSheetB;
inline constexpr const char* kNpcTipSheetAName = "NpcTipA.spr";
inline constexpr const char* kNpcTipSheetBName = "NpcTipB.spr";
inline constexpr const char* kNpcNameSheetName = "NpcName.spr";
void LoadNpcSheets();
void ReleaseNpcSheets();

// Type 6's float: one offset for every NPC of that type, never reset.
struct NpcFloat {
    int offset = 0;
    int draws = 0;
    int direction = -1;
};
extern NpcFloat g_NpcFloat;

// The name-plate blink of the quest marks, which the zone step flips every 22 steps.
extern int8_t g_NamePlateBlinkCounter;
extern uint8_t g_NamePlateBlink;

// Set by an NPC under the mouse while no menu is open: the frame's cursor
// may point.
extern uint8_t g_NpcPointingCursor;

// What a click on an NPC of the type does once the click is taken: quest
// events, the required option, then the option menu 31 (or the quest window).
void OpenNpcPanel(int type);

// The slot table of a zone (below), run at every zone entry: slots of the
// zone get their types and places, every other slot is emptied.
struct NpcPlace {
    int zone;
    int slot;
    int8_t type;
    bool placed;  // the zone's draw writes this position into the slot
    int x, y;
};
void SetUpZoneNpcs(int zone);

// The zone hooks' NPC work: the step and the drawing of a zone's slots, the
// village's slots drawn after the local player, the village decorations.
void UpdateZoneNpcs(int zone, const Sprite& screenSheet);
void DrawZoneNpcs(int zone, const Sprite& screenSheet);
void DrawVillageNpcs(const Sprite& screenSheet);
void UpdateVillageDecorations();
void DrawVillageDecorations(const Sprite& screenSheet);

// The slot of the current place that holds an NPC of the type (the NPC
// table that the panel and the greeting read); null when none does.
const Npc* FindTownNpc(int type);

// Empties the slots and the menu values, and frees the animations (tests, reset).
void ResetTownNpcs();
