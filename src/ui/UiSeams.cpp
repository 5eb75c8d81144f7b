/*
 * Defines the one hook table that callers of g_UiSeams share.
 */
#include "ui/UiSeams.h"

UiSeams g_UiSeams;
