/*
 * Defines the shared g_AppSeams object, through which the inventory search asks whether the
 * personal shop lists a slot.
 */
#include "app/AppSeams.h"

AppSeams g_AppSeams;
