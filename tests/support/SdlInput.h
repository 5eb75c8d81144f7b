// Input queued as the system would queue it, for the platform's own windows
// that read SDL's queue themselves.
#pragma once

// A key press (key codes as SDL's: a letter's is the lower-case letter,
// Return's '\r', Escape's 27).
void QueueKeyPress(int keyCode);
