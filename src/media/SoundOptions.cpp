#include "media/SoundOptions.h"

// Until the options land, the sound layer keeps its own copies at the
// options' start values (sound on, music by place).
int g_SoundOptionSeam = 1;
int g_MusicModeSeam = 1;

int SoundOptionOn() { return g_SoundOptionSeam; }
int MusicOptionMode() { return g_MusicModeSeam; }
