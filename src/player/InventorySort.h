// The sort buttons of the inventory panel: mode 1 sorts the inventory, 2 the
// card box. Only in the villages and the hub zones; the confirmation menu
// sends the request.
#pragma once

void RequestInventorySort(int mode);
