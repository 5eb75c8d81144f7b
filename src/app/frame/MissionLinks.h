// The mission devices of the enemy subsystem, and the few things of the
// screens they reach through slots: the step rate, the arcade menu's marks,
// the zone screen's sheet and the chat log.
#pragma once

void InstallMissions();
