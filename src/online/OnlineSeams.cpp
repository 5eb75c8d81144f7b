/*
 * Defines the single hook table shared by the online code.
 */
#include "online/OnlineSeams.h"

OnlineSeams g_OnlineSeams;
