/*
 * Holds the one HudSeams object that the quick slots and status bar call through.
 */
#include "hud/HudSeams.h"

HudSeams g_HudSeams;
