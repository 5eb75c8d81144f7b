#pragma once

// The chat commands' seam that the user panels answer: the lobby list's page of a name.
void InstallMessagesSeamsFromHud();
