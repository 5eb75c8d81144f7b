/*
 * Defines the shared seam table; its hooks start with their header defaults.
 */
#include "fight/FightSeams.h"

FightSeams g_FightSeams;
