/*
 * Defines the shared castle values and flash counters, zero at start.
 */
#include "world/Castles.h"

Castles g_Castles;
