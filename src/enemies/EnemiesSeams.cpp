/*
 * Holds the single EnemiesSeams instance that the header declares extern.
 */
#include "enemies/EnemiesSeams.h"

EnemiesSeams g_EnemiesSeams;
