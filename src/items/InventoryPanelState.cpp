/*
 * Gives the shared panel state its one storage, starting from the header's defaults.
 */
#include "items/InventoryPanelState.h"

InventoryPanelState g_InventoryPanel;
