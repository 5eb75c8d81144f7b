#pragma once

// The items library's seams that the app answers: the reuse prompt.
void InstallItemsSeams();
