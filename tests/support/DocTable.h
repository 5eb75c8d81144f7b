// The rows of a table of a page of the documentation (README.md or docs/),
// so that a test can hold the page's word against what the sample folder holds.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace doc {

inline std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// The cells of each row of the first table after the line `heading` (the
// whole line, such as "## Fighters") of `page` (a path from the source tree's
// top, such as "docs/kinds.md"), header and rule left out; empty when the
// page, the heading or its table is missing.
inline std::vector<std::vector<std::string>> TableRows(const std::string& page, const std::string& heading) {
    const char* source = std::getenv("TB_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(source ? source : ".") / page);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool found = false;
    int seen = 0;
    while (std::getline(in, line)) {
        if (!found) {
            found = line == heading;
            continue;
        }
        if (line.rfind("#", 0) == 0) break;  // the next heading ends the section
        if (line.rfind("|", 0) != 0) {
            if (seen > 0) break;  // the first table has ended
            continue;
        }
        if (seen++ < 2) continue;  // the header and the rule
        std::vector<std::string> cells;
        size_t from = 1;
        for (size_t bar; (bar = line.find('|', from)) != std::string::npos; from = bar + 1)
            cells.push_back(Trim(line.substr(from, bar - from)));
        rows.push_back(cells);
    }
    return rows;
}

// Runs the check named by each row's first cell of the table (three cells a
// row); a row without a check, or a check without a row, fails.
inline void ExpectEachRowHolds(const std::string& page, const std::string& heading,
                               const std::map<std::string, std::function<void()>>& checks) {
    const auto rows = TableRows(page, heading);
    ASSERT_FALSE(rows.empty());
    std::map<std::string, bool> seen;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 3u);
        SCOPED_TRACE(row[0]);
        const auto check = checks.find(row[0]);
        ASSERT_NE(check, checks.end()) << "a row of " << page << " without a check";
        check->second();
        seen[row[0]] = true;
    }
    for (const auto& [kind, check] : checks) EXPECT_TRUE(seen.count(kind)) << kind << ": a check without a row in " << page;
}

}  // namespace doc
