#include "platform/EventScript.h"

#include <algorithm>
#include <atomic>
#include <bitset>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/TypedText.h"
#include "platform/Window.h"

namespace plat {
namespace {

struct Command {
    std::string verb;
    long a = 0, b = 0;
    std::string text;
    // a "loop" or an "if": its lines; a loop's end in game time once entered, the step it last judged on
    std::vector<Command> body;
    bool entered = false;
    uint32_t deadline = 0, judgedMs = 0;
};

std::deque<Command> g_commands;
std::deque<WinMsg> g_pending;
std::function<std::string()> g_probe;
// the one field an "until" asks the probe for, while it asks; empty: all
std::string g_probedField;
// The game's time: the periods of the steps run so far. A loaded machine
// runs fewer steps a second, or late ones back to back without drawing them;
// a key held for a time of these lasts the same steps however loaded it is.
uint32_t g_gameMs = 0;
uint32_t g_drawnSteps = 0;
// the keys the script holds down
std::bitset<256> g_heldKeys;
// a "wait" holding the script: its end in game time and, when no key is
// held, on the clock and in drawn steps
struct Wait {
    uint32_t gameEnd = 0, clockEnd = 0, drawnEnd = 0;
    bool stepsOnly = false;
};
std::optional<Wait> g_wait;
// an "until" holding the script: the field and value it awaits ("=" for the
// value itself, ">=" or "<=" for a bound on the field's first number), its end
// in game time, and the drawn step it last judged the probe on
struct Until {
    std::string field, op, value;
    uint32_t ms = 0, deadline = 0, judgedStep = 0;
};
std::optional<Until> g_until;
std::optional<uint32_t> g_seed;
std::optional<uint16_t> g_udpPort;
std::vector<std::pair<int, uint8_t>> g_optionBytes;
std::function<std::string()> g_tracer;
uint32_t g_traceEvery = 0;
// the script's clock; any fixed start serves, the game compares differences only
constexpr uint32_t kScriptClockStart = 1000000;
std::atomic<uint32_t> g_scriptNow{kScriptClockStart};
uint32_t g_clockStep = 0;
bool g_ownsClock = false;

void UseScriptClock(uint32_t step) {
    g_clockStep = step;
    if (step) {
        g_scriptNow = kScriptClockStart;
        SetClock([] { return g_scriptNow.load(); });
        g_ownsClock = true;
    } else if (g_ownsClock) {
        // only the clock this unit installed; a test's own clock stays
        SetClock(nullptr);
        g_ownsClock = false;
    }
}

bool TakeDueMessage(WinMsg& msg);

// Whether a time has come: unsigned differences, so wrap-around behaves.
bool Reached(uint32_t now, uint32_t end) { return now - end <= 0x7FFFFFFFu; }

void StartWait(long ms) {
    Wait w;
    const uint32_t span = ms > 0 ? static_cast<uint32_t>(ms) : 0;
    w.gameEnd = g_gameMs + span;
    w.clockEnd = timeGetTime() + span;
    // each drawn step shows at least one move of the script's clock
    w.drawnEnd = g_drawnSteps + span / std::max<uint32_t>(20, g_clockStep);
    // a held key lasts its steps alone, as the field reads it every step;
    // otherwise what the clock's rules time (a double click, a server's
    // answer) and what the screens read while drawing see the whole wait
    w.stepsOnly = g_heldKeys.any();
    g_wait = w;
}

bool WaitOver() {
    const Wait& w = *g_wait;
    if (!Reached(g_gameMs, w.gameEnd)) return false;
    return w.stepsOnly || (Reached(timeGetTime(), w.clockEnd) && Reached(g_drawnSteps, w.drawnEnd));
}

// The value of " FIELD=" in a probe's text (its first field has no space
// before it); nullopt when the text has no such field.
std::optional<std::string> ProbeField(const std::string& probe, const std::string& field) {
    const std::string padded = " " + probe;
    const size_t at = padded.find(" " + field + "=");
    if (at == std::string::npos) return std::nullopt;
    const size_t from = at + field.size() + 2;
    return padded.substr(from, padded.find(' ', from) - from);
}

Until ParseCondition(const std::string& condition, long ms) {
    Until u;
    const size_t eq = condition.find('=');
    u.field = condition.substr(0, eq);
    u.op = "=";
    if (eq != std::string::npos && eq > 0 && (condition[eq - 1] == '>' || condition[eq - 1] == '<')) {
        u.field.pop_back();
        u.op = condition.substr(eq - 1, 2);
    }
    u.value = eq == std::string::npos ? std::string() : condition.substr(eq + 1);
    u.ms = ms > 0 ? static_cast<uint32_t>(ms) : kScriptUntilDefaultMs;
    u.deadline = g_gameMs + u.ms;
    return u;
}

void StartUntil(const std::string& condition, long ms) {
    Until u = ParseCondition(condition, ms);
    // the input before the line is seen by a step first
    u.judgedStep = g_drawnSteps;
    g_until = u;
}

// Whether a field's first number is within the bound; false when not shown.
bool WithinBound(const std::optional<std::string>& shown, const Until& u) {
    if (!shown) return false;
    char* end = nullptr;
    const long number = std::strtol(shown->c_str(), &end, 10);
    if (end == shown->c_str()) return false;
    const long bound = std::strtol(u.value.c_str(), nullptr, 10);
    return u.op == ">=" ? number >= bound : number <= bound;
}

// The probe as an "until" reads it: parts that cost a scan of the page are
// made only when the field asked for is theirs.
std::optional<std::string> ProbedField(const std::string& field) {
    if (!g_probe) return std::nullopt;
    g_probedField = field;
    const std::string probe = g_probe();
    g_probedField.clear();
    return ProbeField(probe, field);
}

bool ConditionMet(const Until& u) {
    return u.op == "=" ? ProbedField(u.field) == u.value : WithinBound(ProbedField(u.field), u);
}

void SayTimedOut(const Until& u) {
    const std::optional<std::string> last = ProbedField(u.field);
    std::printf("until: timed out after %u ms waiting for %s%s%s (%s=%s)\n", static_cast<unsigned>(u.ms),
                u.field.c_str(), u.op.c_str(), u.value.c_str(), u.field.c_str(), last ? last->c_str() : "?");
    std::fflush(stdout);
}

// True once the until is over: its value shown, or its time up (said on stdout).
bool UntilOver() {
    Until& u = *g_until;
    if (u.op != "=") {
        // a bound is judged after every step, drawn or not: a key held until
        // a place is reached is let go on the step that got there, however
        // many steps a loaded machine runs between two drawn ones
        if (WithinBound(ProbedField(u.field), u)) return true;
    } else if (g_drawnSteps != u.judgedStep) {
        u.judgedStep = g_drawnSteps;
        if (ProbedField(u.field) == u.value) return true;
    }
    if (!Reached(g_gameMs, u.deadline)) return false;
    SayTimedOut(u);
    return true;
}

// A "loop" at the front of the script: false while it waits for the next
// step; otherwise it has ended or put another pass of its lines first.
bool RunLoop() {
    Command c = g_commands.front();
    Until u = ParseCondition(c.text, c.a);
    if (!c.entered) {
        c.entered = true;
        c.deadline = u.deadline;
    } else if (c.judgedMs == g_gameMs) {
        return false;  // one pass a step at most
    }
    g_commands.pop_front();
    if (ConditionMet(u)) return true;
    if (Reached(g_gameMs, c.deadline)) {
        SayTimedOut(u);
        return true;
    }
    c.judgedMs = g_gameMs;
    g_commands.push_front(c);
    for (auto it = c.body.rbegin(); it != c.body.rend(); ++it) g_commands.push_front(*it);
    return true;
}

}  // namespace

bool LoadEventScript(const std::string& text) {
    g_commands.clear();
    g_pending.clear();
    g_wait.reset();
    g_until.reset();
    g_gameMs = 0;
    g_drawnSteps = 0;
    g_heldKeys.reset();
    g_seed.reset();
    g_udpPort.reset();
    g_optionBytes.clear();
    g_traceEvery = 0;
    uint32_t clockStep = 0;
    std::istringstream in(text);
    std::string line;
    // the loops being read, innermost last
    std::vector<Command> open;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        Command c;
        if (!(ls >> c.verb) || c.verb[0] == '#') continue;
        if (c.verb == "text")
            std::getline(ls >> std::ws, c.text);
        else if (c.verb == "until" || c.verb == "loop" || c.verb == "if")
            ls >> c.text >> c.a;
        else
            ls >> c.a >> c.b;
        if (c.verb == "loop" || c.verb == "if") {
            open.push_back(c);
            continue;
        }
        if (c.verb == "end") {
            if (open.empty()) continue;
            c = open.back();
            open.pop_back();
        }
        if (!open.empty() && c.verb != "seed" && c.verb != "udpport" && c.verb != "option" && c.verb != "trace" &&
            c.verb != "clock") {
            open.back().body.push_back(c);
            continue;
        }
        if (c.verb == "seed")
            g_seed = static_cast<uint32_t>(c.a);
        else if (c.verb == "udpport") {
            if (c.a > 0 && c.a <= 65535) g_udpPort = static_cast<uint16_t>(c.a);
        } else if (c.verb == "option") {
            if (c.a >= 0 && c.b >= 0 && c.b <= 255)
                g_optionBytes.emplace_back(static_cast<int>(c.a), static_cast<uint8_t>(c.b));
        } else if (c.verb == "trace")
            g_traceEvery = c.a > 0 ? static_cast<uint32_t>(c.a) : 0;
        else if (c.verb == "clock")
            clockStep = c.a > 0 ? static_cast<uint32_t>(c.a) : 0;
        else
            g_commands.push_back(c);
    }
    // a loop left open ends with the script
    while (!open.empty()) {
        Command c = open.back();
        open.pop_back();
        if (open.empty())
            g_commands.push_back(c);
        else
            open.back().body.push_back(c);
    }
    UseScriptClock(clockStep);
    return true;
}

bool LoadEventScriptFromEnvironment() {
    const char* path = std::getenv("TB_EVENT_SCRIPT");
    if (!path || !*path) return true;
    std::vector<uint8_t> data;
    if (!ReadWholeFile(path, data)) return false;
    return LoadEventScript(std::string(data.begin(), data.end()));
}

void NoteScriptedStep(uint32_t periodMs) { g_gameMs += periodMs; }

void NoteScriptedStepDrawn() {
    ++g_drawnSteps;
    if (g_traceEvery && g_drawnSteps % g_traceEvery == 0) {
        std::printf("trace: step=%u %s\n", static_cast<unsigned>(g_drawnSteps), g_tracer ? g_tracer().c_str() : "");
        std::fflush(stdout);
    }
}

void SetScriptProbe(std::function<std::string()> probe) { g_probe = std::move(probe); }

bool ScriptProbeWants(const char* field) { return g_probedField.empty() || g_probedField == field; }

void SayWhereTheScriptStopped() {
    if (!g_until && !g_wait && g_commands.empty()) return;
    const std::string waiting = g_until   ? "until " + g_until->field + g_until->op + g_until->value
                                : g_wait ? std::string("a wait")
                                         : std::string("its next line");
    std::printf("stopped: at %s (%s)\n", waiting.c_str(), g_probe ? g_probe().c_str() : "");
    std::fflush(stdout);
}
void SetScriptTracer(std::function<std::string()> tracer) { g_tracer = std::move(tracer); }
std::optional<uint32_t> ScriptedSeed() { return g_seed; }
std::optional<uint16_t> ScriptedUdpPort() { return g_udpPort; }
std::vector<std::pair<int, uint8_t>> ScriptedOptionBytes() { return g_optionBytes; }

bool NextScriptedMessage(WinMsg& msg) { return TakeDueMessage(msg); }

bool AdvanceScriptClock() {
    if (!g_clockStep) return false;
    g_scriptNow += g_clockStep;
    return true;
}

namespace {
bool TakeDueMessage(WinMsg& msg) {
    while (g_pending.empty()) {
        if (g_wait) {
            if (!WaitOver()) return false;
            g_wait.reset();
        }
        if (g_until) {
            if (!UntilOver()) return false;
            g_until.reset();
        }
        if (g_commands.empty()) return false;
        if (g_commands.front().verb == "loop") {
            if (!RunLoop()) return false;
            continue;
        }
        if (g_commands.front().verb == "if") {
            // its lines once, when the probe meets the condition now
            const Command c = g_commands.front();
            g_commands.pop_front();
            if (ConditionMet(ParseCondition(c.text, 0)))
                for (auto it = c.body.rbegin(); it != c.body.rend(); ++it) g_commands.push_front(*it);
            continue;
        }
        Command c = g_commands.front();
        g_commands.pop_front();
        LPARAM pos = MakeLParam(static_cast<int>(c.a), static_cast<int>(c.b));
        if (c.verb == "wait") {
            StartWait(c.a);
        } else if (c.verb == "until") {
            StartUntil(c.text, c.a);
        } else if (c.verb == "move") {
            g_pending.push_back({WM_MOUSEMOVE, 0, pos});
        } else if (c.verb == "click") {
            g_pending.push_back({WM_MOUSEMOVE, 0, pos});
            g_pending.push_back({WM_LBUTTONDOWN, 1, pos});
            g_pending.push_back({WM_LBUTTONUP, 0, pos});
        } else if (c.verb == "ldown") {
            // held until its lup, so the steps in between see the button down
            g_pending.push_back({WM_MOUSEMOVE, 1, pos});
            g_pending.push_back({WM_LBUTTONDOWN, 1, pos});
        } else if (c.verb == "lup") {
            g_pending.push_back({WM_MOUSEMOVE, 0, pos});
            g_pending.push_back({WM_LBUTTONUP, 0, pos});
        } else if (c.verb == "rclick") {
            g_pending.push_back({WM_MOUSEMOVE, 0, pos});
            g_pending.push_back({WM_RBUTTONDOWN, 2, pos});
            g_pending.push_back({WM_RBUTTONUP, 0, pos});
        } else if (c.verb == "key") {
            g_pending.push_back({WM_KEYDOWN, static_cast<WPARAM>(c.a & 0xFF), 1});
            // as the window sends it: a backspace also types its character
            if ((c.a & 0xFF) == VK_BACK) g_pending.push_back({WM_CHAR, 8, 1});
            g_pending.push_back({WM_KEYUP, static_cast<WPARAM>(c.a & 0xFF), static_cast<LPARAM>(0xC0000001u)});
        } else if (c.verb == "keydown") {
            // held until its keyup, so the steps in between see the key down
            g_pending.push_back({WM_KEYDOWN, static_cast<WPARAM>(c.a & 0xFF), 1});
            g_heldKeys.set(static_cast<size_t>(c.a & 0xFF));
        } else if (c.verb == "keyup") {
            g_heldKeys.reset(static_cast<size_t>(c.a & 0xFF));
            g_pending.push_back({WM_KEYUP, static_cast<WPARAM>(c.a & 0xFF), static_cast<LPARAM>(0xC0000001u)});
        } else if (c.verb == "text") {
            for (const WinMsg& m : TypedTextMessages(c.text)) g_pending.push_back(m);
        } else if (c.verb == "probe") {
            std::printf("probe: %s\n", g_probe ? g_probe().c_str() : "");
            std::fflush(stdout);
        } else if (c.verb == "close") {
            g_pending.push_back({WM_CLOSE, 0, 0});
        }
    }
    msg = g_pending.front();
    g_pending.pop_front();
    return true;
}
}  // namespace

}  // namespace plat
