/*
 * Defines the single hook table through which core calls higher layers.
 */
#include "core/CoreSeams.h"

CoreSeams g_CoreSeams;
