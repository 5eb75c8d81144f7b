// The crash report: a fatal signal on any thread appends the signal, the
// registers, the build and the stack of the crashing thread to a text file in
// the game folder, then lets the signal take its course. Nothing is sent.
#pragma once

namespace plat {

// Resolves the file once and installs the handler for SIGSEGV, SIGBUS,
// SIGFPE, SIGILL and SIGABRT on a stack of its own. The handler allocates
// nothing; after writing it hands the signal to whoever handled it before
// (a sanitizer's report still follows) or to the default action.
void InstallCrashReport(const char* gamePath);

}  // namespace plat
