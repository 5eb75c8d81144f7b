// The panel reset that every item screen does when it opens.
#pragma once

// Restarts the slide-in of the field inventory panel (menu 20), drops a held
// card or character card and reapplies the local player's looks.
void ResetInventoryPanel();
