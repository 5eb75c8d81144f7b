/*
 * Defines the one shared zone-screen state, starting from its member defaults.
 */
#include "app/zone/ZoneState.h"

ZoneScreenState g_Zone;
