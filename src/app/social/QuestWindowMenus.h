// The quest windows a player sees: the offer window (menu 32) that accepts or
// reports the quest at hand, the current-quest window (menu 34) that gives
// the tracked quest up, the quest key, the talk with a quest NPC, the field
// quest panel with the server caption, and the picture notice.
#pragma once

inline constexpr int kMenuQuestOffer = 32;
inline constexpr const char* kQuestNoticeSheetPath = ".\\Data\\Quest.spr";  // frame 0: the notice
inline constexpr int kMenuCurrentQuest = 34;

// Rectangles of the windows' buttons (left, top, right, bottom).
inline constexpr int kQuestActionLeft = 518, kQuestActionTop = 483, kQuestActionRight = 599,
                     kQuestActionBottom = 509;
inline constexpr int kQuestScrollUpLeft = 573, kQuestScrollDownLeft = 661, kQuestScrollWidth = 36;
inline constexpr int kQuestOfferScrollTop = 331, kQuestCurrentScrollTop = 318, kQuestScrollHeight = 20;

void UpdateQuestOfferMenu(int slot);
void DrawQuestOfferMenu(int slot);
void UpdateCurrentQuestMenu(int slot);
void DrawCurrentQuestMenu(int slot);
void RegisterQuestMenus();

// The zone play screen's quest key (the quest-window binding, default Q).
void UpdateQuestKey();
// Talking to a quest NPC (its type, the quest NPC slot) from the NPC panel.
void TalkToQuestNpc(int npc);
// The field quest panel of the tracked quest, and the server caption.
void DrawQuestHud();
// The frame's common draw of the picture notice.
void DrawQuestNotice();
// Whether a quest is tracked (quests on and one followed).
bool QuestTracked();
