// The installs of the lower libraries' seams (core/CoreSeams.h,
// media/MediaSeams.h, ui/UiSeams.h), each once at start-up.
#pragma once

void InstallCoreSeams();
void InstallMediaSeams();
void InstallUiSeams();
