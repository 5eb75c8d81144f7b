// The plain text logs beside the game: lines appended one call at a time,
// with or without a date stamp, and the start-up, packet and time-line logs.
#pragma once
#include <string_view>

inline constexpr int kLogLineMax = 1023;      // longer texts are cut
inline constexpr int kTimeLineMax = 2047;
inline constexpr const char* kStartInfoFile = "TBStartInfo.txt";
inline constexpr const char* kPacketInfoFile = "TBPacketInfo.txt";
inline constexpr const char* kTimeLineFile = "log.txt";

// Appends "[mm/dd/yy hh:mm:ss] text\n" (stamped) or "text\n" to the file.
// 0, or -1 when the file could not be written (the line is then skipped).
int AppendLogLine(bool stamped, const char* file, std::string_view text);
int LogStartInfo(std::string_view text);
int LogPacketInfo(std::string_view text);
// Appends "h:m:s ;text\n" with the local time to "log.txt".
int LogTimeLine(std::string_view text);

// A trace line of the development build; this build writes none.
inline void DebugTrace(const char*) {}

// The external log window's record: where it is sent from ("<line> line in
// <file>"), under the tag "TBC". No log window exists on this system, so
// nothing is sent and the result is 0, as without one.
int SendDebugLog(int level, const char* sourceFile, int line, const char* text, const char* extra);
int SendDebugLogRecord(int level, const char* tag, const char* place, const char* text, const char* extra);

// The older log record: made with its level, source place and category and
// written with a format, it keeps and sends nothing.
class LogRecord {
public:
    LogRecord(int level, const char* sourceFile, int line, const char* category) {}
    void Write(const char* format, ...) {}
};
