// The real program started headless (dummy video and audio) in the current
// folder under an input script, timed until its first "trace: " line, for the
// start-up benchmark. It is then left to end as its script says.
#pragma once
#include <string>

struct FirstTraceRun {
    bool ok = false;           // the trace came and the program ended with status 0
    double seconds = 0;        // from the start of the process to the trace line
    double residentMb = 0;     // resident memory when the trace came
};

FirstTraceRun RunToFirstTrace(const char* exe, const std::string& scriptPath);
