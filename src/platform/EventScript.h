// A script of input events played into the window's message queue, for
// driving the real program headless (end-to-end tests). The file named by the
// environment variable TB_EVENT_SCRIPT holds one command a line:
//   wait MS | until FIELD=VALUE [MS] | until FIELD>=N [MS] |
//   until FIELD<=N [MS] | move X Y | click X Y | ldown X Y |
//   lup X Y | rclick X Y | key VK | keydown VK | keyup VK | text UTF8 | probe |
//   close | loop CONDITION [MS] ... end | if CONDITION ... end
// "key" presses and releases at once; "keydown" holds the key until its "keyup",
// "ldown" the left button until its "lup".
// "wait MS" holds the script for MS ms of the game's time: the steps the game
// runs (50 a second, MS / 20 of them). While the script holds a key down that
// is all it lasts, whatever is drawn: a key held for a time lasts the same
// steps on a loaded machine, which runs late steps back to back without
// drawing them. Otherwise a wait also lasts MS ms of the clock and MS / 20
// drawn steps, so that what the clock's rules time (a double click) and what
// the screens read while drawing see the whole wait.
// "text" types the rest of its line as the window's text events would.
// "probe" prints "probe: " and the installed probe's text to standard output.
// "until FIELD=VALUE [MS]" holds the script, the game stepping on, until the
// probe shows FIELD=VALUE (a "key=value" field of its text), judged once a
// drawn step from the step after the line; at most MS ms of the game's time
// (30000 when not given). A time-out prints "until: timed out after MS ms
// waiting for FIELD=VALUE (FIELD=LAST)" and the script goes on.
// "loop CONDITION [MS]" ... "end" plays the lines between again and again
// until the probe meets the condition (as an "until" writes it: FIELD=VALUE,
// FIELD>=N, FIELD<=N), judged before each pass and at most once a step; at
// most MS ms of the game's time (30000 when not given), after which it says
// it timed out as an "until" does and the script goes on. Loops nest.
// "if CONDITION" ... "end" plays the lines between once when the probe meets
// the condition as the line is reached, and none otherwise; ifs and loops
// nest in each other.
// "until FIELD>=N [MS]" and "until FIELD<=N [MS]" hold likewise until the
// field's first number is at least or at most N, judged after every step,
// drawn or not (a bound already met goes on at once): a key held until the
// player stands somewhere is let go on the step that got there, however many
// steps a loaded machine runs between two drawn ones.
// Three lines set up a repeatable run, wherever they stand:
//   seed N    the game's generator starts from N
//   clock MS  the clock is the script's own: it stands still while the program
//             works and moves MS ms each time the game has nothing to do, so a
//             run takes the same steps however fast or loaded the machine is;
//             above 20 (a step) the steps between two idle passes run back to
//             back and only the last is drawn, and a wait of W ms asks for
//             W / MS drawn steps instead of W / 20
//   trace N   every N drawn steps prints "trace: step=S " and the tracer's text
//   udpport N the UDP socket binds port N whatever port it asks for, so that
//             several clients share one host
//   option N V the game's switch byte N is V for the run (such as a fighter
//             type that both presets keep off)
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/WinTypes.h"

namespace plat {
// Reads the script named by TB_EVENT_SCRIPT, if any. False when it is named but unreadable.
bool LoadEventScriptFromEnvironment();
bool LoadEventScript(const std::string& text);
// How long an "until" holds at most when its line names no time.
inline constexpr uint32_t kScriptUntilDefaultMs = 30000;
// The next message the script has due now; false when none is due.
bool NextScriptedMessage(WinMsg& msg);
// The game has nothing to do until its next step: the script's clock, if the
// script has one, moves on (true).
bool AdvanceScriptClock();
// Counts a step the game runs, of its period in ms: the game's time.
void NoteScriptedStep(uint32_t periodMs);
// Counts a drawn step (after its NoteScriptedStep).
void NoteScriptedStepDrawn();
void SetScriptProbe(std::function<std::string()> probe);
// False while an "until" asks the probe for another field than this one: a
// probe part that costs much may then be left out.
bool ScriptProbeWants(const char* field);
// Ended from outside before its script did: prints what the script was
// waiting for and the probe ("stopped: ..."), for the run's report.
void SayWhereTheScriptStopped();
void SetScriptTracer(std::function<std::string()> tracer);
// The seed the script asks for, if any.
std::optional<uint32_t> ScriptedSeed();
// The UDP bind port the script asks for, if any.
std::optional<uint16_t> ScriptedUdpPort();
// The switch bytes the script sets (byte, value), in script order.
std::vector<std::pair<int, uint8_t>> ScriptedOptionBytes();
}  // namespace plat
