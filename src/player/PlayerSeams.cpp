/*
 * Defines the one seam table; its hooks start with their header defaults.
 */
#include "player/PlayerSeams.h"

PlayerSeams g_PlayerSeams;
