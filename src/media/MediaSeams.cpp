/*
 * Defines the single MediaSeams object that media code calls through.
 */
#include "media/MediaSeams.h"

MediaSeams g_MediaSeams;
