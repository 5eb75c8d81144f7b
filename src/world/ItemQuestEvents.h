// The quest events that gaining an item reports to the quest tracker.
#pragma once
#include <cstdint>

// Called by the handlers of item gains; an item outside the quest ranges
// reports nothing.
void ReportItemQuestEvents(int32_t itemIndex);
