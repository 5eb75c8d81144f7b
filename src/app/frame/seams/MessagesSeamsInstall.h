#pragma once

// The chat commands' seams that the app answers: the zone and monster-change tables.
void InstallMessagesSeams();
