// The name header of sprite sheets, animations and collision sets, for the
// writers of those files.
#pragma once
#include <cstdint>

// Writes the header for name (at most 63 bytes of it are kept).
void WriteNameHeader(uint8_t out[64], const char* name);
