#include "world/ItemQuestEvents.h"

#include "items/ItemScreen.h"
#include "world/WorldSeams.h"

void ReportItemQuestEvents(int32_t itemIndex) {
    const int event = ItemQuestEvent(itemIndex);
    if (event >= 0) g_WorldSeams.OnQuestEvent(event);
}
