// The crash report: a fatal signal on any thread appends the signal, the
// registers, the build and the stack of the crashing thread to a text file in
// the game folder, then lets the signal take its course. Nothing is sent.
#pragma once

namespace plat {

// What a crash writes. The game installs the stack report; the other two are
// the shorter and the longer form, kept for whoever wants them.
enum class CrashFilter {
    Stack,      // the signal, the registers, the build and the named frames
    Registers,  // the signal, the registers and the faulting address
    Report,     // the program and its time stamp, the build, the signal, the
                // registers and each frame's address with its module
};

// Resolves the file once and installs the handler for SIGSEGV, SIGBUS,
// SIGFPE, SIGILL and SIGABRT on a stack of its own. The handler allocates
// nothing; after writing it hands the signal to whoever handled it before
// (a sanitizer's report still follows) or to the default action.
void InstallCrashReport(const char* gamePath, CrashFilter filter = CrashFilter::Stack);

}  // namespace plat
