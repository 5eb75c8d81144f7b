#pragma once

// The world's seam that the user drawing answers: a row's equipment preview.
void InstallWorldSeamsFromHud();
