#pragma once

// Fills core's seams (core/CoreSeams.h) with the calls that answer them; once at start-up.
void InstallCoreSeams();
