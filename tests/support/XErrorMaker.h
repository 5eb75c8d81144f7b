// An X error on purpose: a request about a window that is already gone, as
// SDL's own requests can be when a window closes.
#pragma once

// Opens a connection of its own to the display SDL's X11 video uses, sends an
// event to a window it has just destroyed and waits for the server's answer,
// which is the error. False when no X library is loaded or no display opens.
// Under Xlib's own error handler the program ends on the way.
bool MakeXErrorOnGoneWindow();
