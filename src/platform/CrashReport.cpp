/*
 * Writes a crash log from a signal handler and then passes the signal on. InstallCrashReport does
 * the preparation in normal context: it resolves the log path, reads the program's name and time
 * stamp, warms up the unwinder and sets an alternate stack before it hooks the signals.
 * HandleCrash then works from those static buffers and writes through plain file descriptors, as
 * the heap or stdio may be broken at that point. The chosen filter decides which of three layouts
 * is written.
 */
#include "platform/CrashReport.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/Files.h"

namespace plat {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
constexpr int kMaxFrames = 512;

// Everything the handler touches is made ready before a crash.
char g_path[4096];
CrashFilter g_filter = CrashFilter::Stack;
char g_program[4096];         // the executable's path
uint32_t g_programStamp;      // its last write, as seconds since 1970
char g_programStampText[64];  // the same as the C library's ctime text
// Runs parallel to kSignals: entry i holds the earlier action of kSignals[i].
struct sigaction g_previous[kSignalCount];
// Static, as 512 pointers would take 4 KB of the 64 KB handler stack.
void* g_frames[kMaxFrames];
// A separate stack lets the handler run even when the crash was an overflow of the normal one.
alignas(16) char g_stack[64 * 1024];
int g_CrashLogFile = -1;  // the crash log while the handler writes it

// Uses write directly, without stdio buffers or allocation. Partial writes are continued; the
// first failure gives up on the rest of the text.
void Put(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

// "0x" and the value in hex, digits wide.
void PutHex(int fd, uint64_t value, int digits) {
    char text[2 + 16 + 1] = "0x";
    // Takes the highest digit first; digits may be at most 16, the room in text. Signal 11 with 8
    // digits gives 0x0000000b.
    for (int i = 0; i < digits; ++i) text[2 + i] = "0123456789abcdef"[(value >> (4 * (digits - 1 - i))) & 0xF];
    text[2 + digits] = '\0';
    Put(fd, text);
}

// Prints eight general registers, two to a row, on x86-64; elsewhere it writes nothing and the
// rest of the log goes on.
void PutRegisters(int fd, const void* context) {
#if defined(__x86_64__)
    const auto* uc = static_cast<const ucontext_t*>(context);
    const greg_t* r = uc->uc_mcontext.gregs;
    const struct {
        const char* left;
        int a;
        const char* right;
        int b;
    } rows[] = {{"rax: ", REG_RAX, "\trbx: ", REG_RBX}, {"rcx: ", REG_RCX, "\trdx: ", REG_RDX},
                {"rsi: ", REG_RSI, "\trdi: ", REG_RDI}, {"rbp: ", REG_RBP, "\trsp: ", REG_RSP}};
    for (const auto& row : rows) {
        Put(fd, row.left);
        PutHex(fd, static_cast<uint64_t>(r[row.a]), 16);
        Put(fd, row.right);
        PutHex(fd, static_cast<uint64_t>(r[row.b]), 16);
        Put(fd, "\r\n");
    }
#else
    (void)context;
    (void)fd;
#endif
}

void PutAddress(int fd, const void* context) {
#if defined(__x86_64__)
    Put(fd, "Address:");
    PutHex(fd, static_cast<uint64_t>(static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]), 16);
    Put(fd, "\n");
#else
    (void)context;
    (void)fd;
#endif
}

void WriteStack(int fd, int signal, const void* context) {
    Put(fd, "Exception Type:");
    PutHex(fd, static_cast<uint32_t>(signal), 8);
    Put(fd, "\n\r\n");
    PutRegisters(fd, context);
    PutAddress(fd, context);
    Put(fd, "\r\nVersion : 32       Build : 25\r\n\r\n");
    // The _fd variant used next writes straight to the file, where backtrace_symbols would
    // allocate its result.
    const int frames = ::backtrace(g_frames, kMaxFrames);
    ::backtrace_symbols_fd(g_frames, frames, fd);
    Put(fd, "\r\n");
}

// Takes no backtrace, so it needs no stack walk over memory that may be damaged.
void WriteCrashRegisters(int fd, int signal, const void* context) {
    Put(fd, "Exception Type:");
    PutHex(fd, static_cast<uint32_t>(signal), 8);
    Put(fd, "\n\r\n");
    PutRegisters(fd, context);
    Put(fd, "\r\n");
    PutAddress(fd, context);
    Put(fd, "\r\n");
}

// The name and time stamp come from InstallCrashReport; if they could not be read there, they
// print as empty text and zero.
void WriteCrashReport(int fd, int signal, const void* context) {
    Put(fd, "Module Name: ");
    Put(fd, g_program);
    Put(fd, "\r\nTime Stamp: ");
    PutHex(fd, g_programStamp, 8);
    Put(fd, " - ");
    Put(fd, g_programStampText);
    Put(fd, "\r\nVersion : 32       Build : 25\r\n\r\nException Type: ");
    PutHex(fd, static_cast<uint32_t>(signal), 8);
    Put(fd, "\r\n\r\n");
    PutRegisters(fd, context);
    Put(fd, "\r\n");
    const int frames = ::backtrace(g_frames, kMaxFrames);
    for (int i = 0; i < frames; ++i) {
        PutHex(fd, reinterpret_cast<uintptr_t>(g_frames[i]), 16);
        Put(fd, "\t");
        // the module that holds the address
        Dl_info info{};
        // An address outside any known module keeps its line, with just the number.
        if (::dladdr(g_frames[i], &info) != 0 && info.dli_fname) Put(fd, info.dli_fname);
        Put(fd, "\r\n");
    }
}

int IndexOf(int signal) {
    for (int i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == signal) return i;
    return -1;
}

void HandleCrash(int signal, siginfo_t*, void* context) {
    // Appends, so earlier crashes stay in the log. If the file cannot be opened, the signal is
    // still passed on below.
    g_CrashLogFile = ::open(g_path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (g_CrashLogFile >= 0) {
        switch (g_filter) {
        case CrashFilter::Stack: WriteStack(g_CrashLogFile, signal, context); break;
        case CrashFilter::Registers: WriteCrashRegisters(g_CrashLogFile, signal, context); break;
        case CrashFilter::Report: WriteCrashReport(g_CrashLogFile, signal, context); break;
        }
        ::close(g_CrashLogFile);
        g_CrashLogFile = -1;
    }
    // the signal goes on to whoever had it before, or ends the process
    const int i = IndexOf(signal);
    // Restored before the raise, or the signal would come back to this handler. It is blocked
    // while the handler runs, so the raised one is delivered on return.
    if (i >= 0) ::sigaction(signal, &g_previous[i], nullptr);
    else ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

void InstallCrashReport(const char* gamePath, CrashFilter filter) {
    // once only: a second install would take its own handler for the one before
    static bool installed = false;
    if (installed) return;
    installed = true;
    const std::string path = ResolvePath(gamePath);
    // Without a usable path no handler is installed, and crashes keep their former behaviour.
    if (path.empty() || path.size() >= sizeof g_path) return;
    std::memcpy(g_path, path.c_str(), path.size() + 1);
    g_filter = filter;
    // the program's name and time stamp are read now: the handler may not
    const ssize_t n = ::readlink("/proc/self/exe", g_program, sizeof g_program - 1);
    // readlink adds no terminator, and returns -1 on failure, which here becomes an empty name.
    g_program[n > 0 ? n : 0] = '\0';
    struct stat st{};
    if (n > 0 && ::stat(g_program, &st) == 0) {
        g_programStamp = static_cast<uint32_t>(st.st_mtime);
        const std::time_t stamp = st.st_mtime;
        char text[64] = "";
        // Copies the full 64 bytes; the zeros behind the text come from its initialiser.
        if (::ctime_r(&stamp, text)) std::memcpy(g_programStampText, text, sizeof g_programStampText);
    }
    // the first backtrace loads the unwinder, which may allocate: never in the handler
    ::backtrace(g_frames, 1);
    // An alternate stack belongs to the thread that sets it, so this covers the calling thread.
    stack_t stack{};
    stack.ss_sp = g_stack;
    stack.ss_size = sizeof g_stack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_sigaction = &HandleCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // Comes last, so whatever the handler reads is ready before the first signal can reach it.
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &action, &g_previous[i]);
}

}  // namespace plat
