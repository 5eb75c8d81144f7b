#pragma once

// Fills the interface's seams (ui/UiSeams.h) with the calls that answer them; once at start-up.
void InstallUiSeams();
