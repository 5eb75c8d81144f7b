// X errors are logged, never fatal. Xlib's own handler ends the program on any
// error, even one about a window that is already gone.
#pragma once

namespace plat {

// Puts the logging handler in Xlib's place, when SDL's video runs on X11
// (again after each start of the video: SDL puts its own in).
void LogXErrorsInstead();

}  // namespace plat
