/*
 * Does nothing when called: no file is read, no state changes.
 */
#include "frame/Options.h"

void LoadOptions() {}
