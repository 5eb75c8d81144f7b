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
    const std::string cut(text.substr(0, kLogLineMax));
    if (!stamped) return Append(file, cut + "\n");
    char stamp[32] = "";
    std::tm t{};
    if (LocalNow(t)) std::strftime(stamp, sizeof stamp, "%m/%d/%y %H:%M:%S", &t);
    return Append(file, std::string("[") + stamp + "] " + cut + "\n");
}
