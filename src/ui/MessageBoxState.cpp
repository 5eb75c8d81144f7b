/*
 * Holds the single message box state that its functions and OpenMenu change.
 */
#include "ui/MessageBoxState.h"

MessageBoxState g_MessageBox;
