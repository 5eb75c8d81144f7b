#pragma once

// Shows page 1, with the debug overlay drawn over it first.
void PresentFrame();
// The frame step keeps the frame counters' value for the overlay.
void StoreFrameCounters();
