#pragma once

// Puts the shared state back as at start: states 0, no quit, a focused
// windowed display without zoom, no input, no screens and no hooks, the
// command history and the controller readings cleared (test fixtures and benchmarks).
void ResetCoreState();
