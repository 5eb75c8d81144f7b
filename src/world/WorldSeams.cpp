/*
 * Defines the one hook table that world code calls through.
 */
#include "world/WorldSeams.h"

WorldSeams g_WorldSeams;
