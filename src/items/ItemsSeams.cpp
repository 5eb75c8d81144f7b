/*
 * Defines the one hook table the items library calls through.
 */
#include "items/ItemsSeams.h"

ItemsSeams g_ItemsSeams;
