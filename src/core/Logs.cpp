/*
 * Each log call builds its whole line first and appends it with one platform call, keeping no
 * state in between. The start-up and packet logs use the stamped form of AppendLogLine, while the
 * time line formats its own.
 */
#include "core/Logs.h"

#include <ctime>
#include <string>

#include "platform/Clock.h"
#include "platform/Files.h"

namespace {

bool LocalNow(std::tm& out) {
    const std::time_t now = static_cast<std::time_t>(CalendarTimeNow());
    return localtime_r(&now, &out) != nullptr;
}

int Append(const char* file, const std::string& line) { return plat::AppendToFile(file, line) ? 0 : -1; }

}  // namespace

int AppendLogLine(bool stamped, const char* file, std::string_view text) {
    if (!file) return -1;
    // Position 0 is valid even for an empty view, so substr cannot throw.
    const std::string cut(text.substr(0, kLogLineMax));
    if (!stamped) return Append(file, cut + "\n");
    // Stays empty when the local time cannot be had; the line is then still written, after "[] ".
    char stamp[32] = "";
    std::tm t{};
    if (LocalNow(t)) std::strftime(stamp, sizeof stamp, "%m/%d/%y %H:%M:%S", &t);
    return Append(file, std::string("[") + stamp + "] " + cut + "\n");
}

int LogStartInfo(std::string_view text) { return AppendLogLine(true, kStartInfoFile, text); }

int LogPacketInfo(std::string_view text) { return AppendLogLine(true, kPacketInfoFile, text); }

int LogTimeLine(std::string_view text) {
    std::tm t{};
    // Unlike the stamped logs, this one writes nothing without a local time.
    if (!LocalNow(t)) return -1;
    // The numbers are not padded: five past nine and seven seconds gives "9:5:7 ;".
    return Append(kTimeLineFile, std::to_string(t.tm_hour) + ":" + std::to_string(t.tm_min) + ":" +
                                     std::to_string(t.tm_sec) + " ;" + std::string(text.substr(0, kTimeLineMax)) +
                                     "\n");
}

int SendDebugLog(int level, const char* sourceFile, int line, const char* text, const char* extra) {
    const std::string place = std::to_string(line) + " line in " + (sourceFile ? sourceFile : "");
    return SendDebugLogRecord(level, "TBC", place.c_str(), text, extra);
}

int SendDebugLogRecord(int, const char*, const char*, const char*, const char*) {
    // the log window is a Windows program that receives copied data; none runs here
    return 0;
}
