// Start-up of the player drawing and the status bar: loads their sheets, binds
// the fighter sheets and fills the frame loop's timed-item check.
#pragma once

void InstallHud();
