#pragma once

// The step routine of the routine number MobileStepRoutine gives; nothing for -1.
void UpdateMobileByRoutine(int routine, int row);
