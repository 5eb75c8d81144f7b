#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/CrashReport.h"
#include "platform/Files.h"
#include "support/TempDir.h"

namespace {

void CrashOnPurpose() {
    plat::InstallCrashReport("ErrorLog2.txt");
    std::raise(SIGSEGV);
}

// The crash runs in a child; whatever ends it afterwards (the default action
// or a sanitizer's report), the report is already on disk.
TEST(CrashReport, ACrashInAChildLeavesTheSignalTheRegistersTheBuildAndTheStack) {
    TempGameDir dir;
    EXPECT_EXIT(CrashOnPurpose(), [](int status) { return status != 0; }, "");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadWholeFile("ErrorLog2.txt", bytes));
    const std::string report(bytes.begin(), bytes.end());
    EXPECT_EQ(report.rfind("Exception Type:0x0000000b\n", 0), 0u) << report;
#if defined(__x86_64__)
    EXPECT_NE(report.find("rax: 0x"), std::string::npos) << report;
    EXPECT_NE(report.find("Address:0x"), std::string::npos) << report;
#endif
    EXPECT_NE(report.find("Version : 32       Build : 25"), std::string::npos);
    // the stack: this test's own binary is among the frames
    EXPECT_NE(report.find("test_platform"), std::string::npos) << report;
}

}  // namespace
