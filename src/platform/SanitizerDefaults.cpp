// Leak reports from inside the system libraries that SDL loads (video, sound,
// fonts) are theirs, not ours; sanitizer builds pick these up by name.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2\nleak:libfontconfig\nleak:libdbus\nleak:libX11\nleak:libxcb\nleak:libasound\n"
           "leak:libpulse\nleak:libfreetype\n";
}
