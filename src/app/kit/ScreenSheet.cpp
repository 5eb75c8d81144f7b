/*
 * Defines the one sprite that screens share as their sheet.
 */
#include "app/kit/ScreenSheet.h"

Sprite g_ScreenSheet;
