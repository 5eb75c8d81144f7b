/*
 * Defines the one hook table that the network code shares.
 */
#include "net/NetSeams.h"

NetSeams g_NetSeams;
