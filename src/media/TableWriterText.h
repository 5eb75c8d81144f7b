// Pieces the table writers share, so that what they write reads back through
// the table readers as it was.
#pragma once
#include <string>
#include <string_view>

// A number written so that "%f" reads back the same float, and one that reads
// back as the same double.
std::string FloatText(float v);
std::string DoubleText(double v);
// Appends "\t<key>\t<value>\r\n"; false (nothing appended) when the line would
// not fit a reader line.
bool AppendKeyLine(std::string& out, std::string_view key, std::string_view value);
// True when the text can stand between quotes on one line.
bool IsQuotable(std::string_view text);
