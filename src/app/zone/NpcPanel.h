// The NPC panel (menu 31): the clicked town NPC's rows, each starting one of
// its services, and the close row; and the NPC greeting bar (menu 33), which
// nothing opens yet.
#pragma once

void RegisterNpcPanelMenus();

void ProcessNpcPanelMenu(int slot);
void DrawNpcPanelMenu(int slot);
void ProcessNpcGreetingMenu(int slot);
void DrawNpcGreetingMenu(int slot);

// What a row (0..10) of the panel does for the NPC index; nothing for a row
// the index has no action for.
void RunNpcPanelRow(int npc, int row);
// The page y of a row's text; -1 for an empty row.
int NpcPanelRowY(int row);
