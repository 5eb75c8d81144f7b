// The sample-content maker writes a game folder in every format the client
// reads, drawn and written by our own code. Each source file registers its own
// step; steps run in order of their rank, then of their names.
#pragma once
#include <string>

struct SampleContext {
    std::string gameDir;  // the folder that receives Data/, BGM/, Sound/ ...
};

using SampleStepFn = bool (*)(const SampleContext&);

struct SampleStep {
    SampleStep(const char* name, int rank, SampleStepFn fn);
};

// Registers fn under name; put one at namespace scope in each maker file:
//   static SampleStep step("text table", 10, &WriteTextTable);
