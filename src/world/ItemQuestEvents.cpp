/*
 * Turns an item index into a quest event, reporting only non-negative events.
 */
#include "world/ItemQuestEvents.h"

#include "items/ItemScreen.h"
#include "items/QuestRequests.h"

void ReportItemQuestEvents(int32_t itemIndex) {
    const int event = ItemQuestEvent(itemIndex);
    if (event >= 0) OnQuestEvent(event);
}
