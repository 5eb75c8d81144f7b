/*
 * Defines the one shared set of hooks, empty until installed.
 */
#include "messages/MessagesSeams.h"

MessagesSeams g_MessagesSeams;
