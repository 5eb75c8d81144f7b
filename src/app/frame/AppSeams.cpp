/*
 * Defines the one set of hook slots the program shares.
 */
#include "app/frame/AppSeams.h"

AppSeams g_AppSeams;
