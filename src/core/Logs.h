// The plain text logs beside the game: lines appended one call at a time,
// with or without a date stamp.
#pragma once
#include <string_view>

inline constexpr int kLogLineMax = 1023;      // longer texts are cut

// Appends "[mm/dd/yy hh:mm:ss] text\n" (stamped) or "text\n" to the file.
// 0, or -1 when the file could not be written (the line is then skipped).
int AppendLogLine(bool stamped, const char* file, std::string_view text);
