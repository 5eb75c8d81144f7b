#pragma once

// Fills media's seams (media/MediaSeams.h) with the calls that answer them; once at start-up.
void InstallMediaSeams();
