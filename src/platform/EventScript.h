// A script of input events played into the window's message queue, for
// driving the real program headless (end-to-end tests). The file named by the
// environment variable TB_EVENT_SCRIPT holds one command a line:
//   wait MS | move X Y | click X Y | rclick X Y | key VK | probe | close
// "probe" prints "probe: " and the installed probe's text to standard output.
#pragma once
#include <functional>
#include <string>

#include "platform/WinTypes.h"

namespace plat {
// Reads the script named by TB_EVENT_SCRIPT, if any. False when it is named but unreadable.
bool LoadEventScriptFromEnvironment();
bool LoadEventScript(const std::string& text);
// The next message the script has due now; false when none is due.
bool NextScriptedMessage(WinMsg& msg);
// Counts a drawn step: "wait MS" lasts MS milliseconds and at least the
// MS / 20 drawn steps a 50-step second gives them, however slow the machine.
void NoteScriptedStepDrawn();
void SetScriptProbe(std::function<std::string()> probe);
}  // namespace plat
