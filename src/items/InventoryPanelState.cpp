#include "items/InventoryPanelState.h"

InventoryPanelState g_InventoryPanel;

void ResetInventoryPanelState() { g_InventoryPanel = InventoryPanelState(); }
