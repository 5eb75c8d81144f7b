// Start-up of the player drawing and the status bar: loads their sheets, binds
// the fighter sheets and fills the hook slots of the lower layers that they
// implement.
#pragma once

void InstallHud();
