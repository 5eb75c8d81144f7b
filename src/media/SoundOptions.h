// The two options the sound layer obeys: effects on or off, and the music mode
// (0 off, 1 by place, 2 and 3 one fixed track).
#pragma once

int SoundOptionOn();
int MusicOptionMode();

// Stand-ins for the option globals (tests set them).
extern int g_SoundOptionSeam;
extern int g_MusicModeSeam;
