#pragma once

// The world's seams that the app answers: the zone screen's particles, weather
// and sounds, and the tutorial.
void InstallWorldSeams();
