/*
 * Crashes a child process on purpose and reads the report it leaves behind, once for each of the
 * three filters. CrashOnPurpose installs the handler and raises SIGSEGV inside a gtest death test,
 * so the test process itself survives and can check the file in the temporary folder. Register
 * checks apply only to x86-64 builds, because the names differ elsewhere.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <string>
#include <vector>

#include "platform/CrashReport.h"
#include "platform/Files.h"
#include "support/TempDir.h"

namespace {

// Must run only inside EXPECT_EXIT, since the signal would otherwise end the whole test program.
void CrashOnPurpose(const char* file = "ErrorLog2.txt", plat::CrashFilter filter = plat::CrashFilter::Stack) {
    plat::InstallCrashReport(file, filter);
    std::raise(SIGSEGV);
}

// A failed read is not reported here, so callers must first check for text that has to be present.
std::string Read(const char* file) {
    std::vector<uint8_t> bytes;
    plat::ReadWholeFile(file, bytes);
    return std::string(bytes.begin(), bytes.end());
}

// The crash runs in a child; whatever ends it afterwards (the default action
// or a sanitizer's report), the report is already on disk.
TEST(CrashReport, ACrashInAChildLeavesTheSignalTheRegistersTheBuildAndTheStack) {
    TempGameDir dir;
    // Any nonzero status will do, since a signal and a sanitizer end the child differently. The
    // empty pattern accepts whatever it prints to stderr.
    EXPECT_EXIT(CrashOnPurpose(), [](int status) { return status != 0; }, "");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadWholeFile("ErrorLog2.txt", bytes));
    const std::string report(bytes.begin(), bytes.end());
    // A reverse search limited to position 0 is a starts-with test. 0x0000000b is 11, the number
    // of SIGSEGV.
    EXPECT_EQ(report.rfind("Exception Type:0x0000000b\n", 0), 0u) << report;
#if defined(__x86_64__)
    EXPECT_NE(report.find("rax: 0x"), std::string::npos) << report;
    EXPECT_NE(report.find("Address:0x"), std::string::npos) << report;
#endif
    EXPECT_NE(report.find("Version : 32       Build : 25"), std::string::npos);
    // the stack: this test's own binary is among the frames
    EXPECT_NE(report.find("test_platform"), std::string::npos) << report;
}

TEST(CrashReport, TheShortFormHasTheSignalTheRegistersAndTheAddressAndTheLongOneTheProgramAndItsModules) {
    TempGameDir dir;
    EXPECT_EXIT(CrashOnPurpose("ErrorLog1.txt", plat::CrashFilter::Registers), [](int status) { return status != 0; },
                "");
    const std::string registers = Read("ErrorLog1.txt");
    EXPECT_EQ(registers.rfind("Exception Type:0x0000000b\n\r\n", 0), 0u) << registers;
#if defined(__x86_64__)
    EXPECT_NE(registers.find("rsi: 0x"), std::string::npos) << registers;
    EXPECT_NE(registers.find("\r\nAddress:0x"), std::string::npos) << registers;
#endif
    // An empty report would pass this too; the check of the first line above rules that out.
    EXPECT_EQ(registers.find("Version"), std::string::npos) << "no stack and no build in the short form";

    EXPECT_EXIT(CrashOnPurpose("ErrorLog3.txt", plat::CrashFilter::Report), [](int status) { return status != 0; },
                "");
    const std::string report = Read("ErrorLog3.txt");
    // The leading slash shows that the module is named by its absolute path.
    EXPECT_EQ(report.rfind("Module Name: /", 0), 0u) << report;
    EXPECT_NE(report.find("test_platform\r\nTime Stamp: 0x"), std::string::npos) << report;
    EXPECT_NE(report.find("Version : 32       Build : 25\r\n\r\nException Type: 0x0000000b\r\n"),
              std::string::npos)
        << report;
    // each frame's address with the module holding it
    EXPECT_TRUE(std::regex_search(report, std::regex("\r\n0x[0-9a-f]{16}\t[^\r]*test_platform\r\n"))) << report;
}

}  // namespace
