// The quest windows on screen: the offer (32) and current-quest (34) menus of
// the quest window (items/QuestWindow.h) registered, the quest key, the talk
// with a quest NPC, the field quest panel with the server caption, and the
// picture notice.
#pragma once

#include "items/QuestWindow.h"

inline constexpr const char* kQuestNoticeSheetPath = ".\\Data\\Quest.spr";  // frame 0: the notice

void RegisterQuestMenus();

// The zone play screen's quest key (the quest-window binding, default Q).
void UpdateQuestKey();
// Talking to a quest NPC (its type, the quest NPC slot) from the NPC panel.
void TalkToQuestNpc(int npc);
// The field quest panel of the tracked quest, and the server caption.
void DrawQuestHud();
// The box the server caption covers on screen this frame (its outline
// included); false while none is drawn.
bool ServerCaptionBox(int& left, int& top, int& right, int& bottom);
// The frame's common draw of the picture notice.
void DrawQuestNotice();
// Whether a quest is tracked (quests on and one followed).
bool QuestTracked();
